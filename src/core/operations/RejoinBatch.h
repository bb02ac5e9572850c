#pragma once

#include "operations/Progress.h"
#include "platform/OemCodePage.h"

#include <climits>
#include <cstddef>
#include <string>
#include <vector>

// The batch file that rejoins the parts of a divide in the Windows command interpreter. It
// checks that every part is there and that it would replace nothing, copies the parts together
// in lines the interpreter accepts, and stops with a message at the first failure. The part
// names are gathered while the parts are written; the file goes to disk in one piece after the
// last part.
class CRejoinBatch {
public:
    // The longest name this system's folders hold, as Windows' do; the batch file's own name
    // must stay within it.
    static constexpr std::size_t MAX_NAME_BYTES = NAME_MAX;
    // The longest copy line written, a margin below the interpreter's limit of 8191 characters
    // (a byte of the file is at most one character there).
    static constexpr std::size_t MAX_COPY_LINE = 8000;

    // False when the batch file cannot carry the source name: a Windows folder cannot hold it
    // (a forbidden or control character, a trailing dot or blank, a device name), the batch
    // file's name would be too long, or the code page of the user's interpreter has no place
    // for one of its characters.
    static bool CanCarryName(const std::string& strName);
    // The batch file's name for a source name.
    static std::string BatchFileName(const std::string& strSourceName);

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
