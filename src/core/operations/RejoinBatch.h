#pragma once

#include "operations/Progress.h"
#include "platform/OemCodePage.h"
#include "task/BatchName.h"

#include <cstddef>
#include <string>
#include <vector>

// The batch file that rejoins the parts of a divide in the Windows command interpreter. It
// checks that every part is there and that it would replace nothing, copies the parts together
// in lines the interpreter accepts, and stops with a message at the first failure. The part
// names are gathered while the parts are written; the file goes to disk in one piece after the
// last part. Its names follow the rules of CBatchName.
class CRejoinBatch : public CBatchName {
public:
    // The longest copy line written, a margin below the interpreter's limit of 8191 characters
    // (a byte of the file is at most one character there).
    static constexpr std::size_t MAX_COPY_LINE = 8000;

    void Start();
    void AddPart(const std::string& strPartName);
    // Completes the text; the whole file content.
    std::string Finish(const std::string& strSourceName);
    // Completes the text and writes it into strFolder. bFlush forces it to the disk.
    void FinishAndWrite(const CRunnerContext& ctx, const std::string& strFolder,
                        const std::string& strSourceName, bool bFlush);

private:
    // strName in the code page, between double quotes, as it stands on a batch line.
    std::string Quoted(const std::string& strName) const;

    COemCodePage m_codePage = COemCodePage::FromEnvironment();
    std::vector<std::string> m_quotedParts;
    std::string m_strText;
};
