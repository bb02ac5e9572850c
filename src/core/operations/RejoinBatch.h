#pragma once

#include "operations/Progress.h"
#include "platform/OemCodePage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The batch file that rejoins the parts of a divide in the Windows command interpreter. It works
// in its own folder wherever it is started from, checks that every part is there with the size
// it was written with and that it would replace nothing, copies the parts together in lines the
// interpreter accepts, stops with a message at the first failure, and says "Done" only when the
// joined file has the source's length. The part names and sizes are gathered while the parts
// are written; the file goes to disk in one piece after the last part. Its names follow the
// rules of CBatchName.
class CRejoinBatch {
public:
    // The longest copy line written, a margin below the interpreter's limit of 8191 characters
    // (a byte of the file is at most one character there).
    static constexpr std::size_t MAX_COPY_LINE = 8000;

    // nSize: the bytes the part was written with.
    void AddPart(const std::string& strPartName, std::uint64_t nSize);
    // Completes the text; the whole file content.
    std::string Finish(const std::string& strSourceName);
    // Completes the text and writes it into strFolder. bFlush forces it to the disk.
    void FinishAndWrite(const CRunnerContext& ctx, const std::string& strFolder,
                        const std::string& strSourceName, bool bFlush);

private:
    // strName in the code page, escaped as it stands between double quotes on a batch line.
    std::string Escaped(const std::string& strName) const;
    // The pieces of the text, in their order, each given the joined file's quoted name.
    static std::string EnterOwnFolder();
    std::string CheckParts(const std::string& strJoined) const;
    std::string CopyParts(const std::string& strJoined) const;
    std::string CheckJoined(const std::string& strJoined) const;

    struct CPart {
        std::string m_strEscaped;
        std::uint64_t m_nSize;
    };

    COemCodePage m_codePage = COemCodePage::FromEnvironment();
    std::vector<CPart> m_parts;
    std::uint64_t m_nTotal = 0;
    std::string m_strText;
};
