// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/Progress.h"
#include "platform/OemCodePage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The batch file that rejoins the parts of a divide in the Windows command interpreter. It works
// in its own folder wherever it is started from, checks that every part is there with the size
// it was written with and that it would replace nothing, copies the parts together in lines the
// interpreter accepts into a temporary file beside them, stops with a message at the first
// failure, and renames the temporary file to the joined name only when it has the source's
// length and, where certutil can tell and the divide made a checksum list, the list's SHA-256 of
// the whole file: an interrupted run never leaves a joined file, and the next run starts over. The
// part names and sizes are gathered while the parts are written; the file goes to disk in one piece
// after the last part. Its names follow the rules of CBatchName.
class CRejoinBatch {
public:
    // The longest copy line written, a margin below the interpreter's limit of 8191 characters
    // (a byte of the file is at most one character there).
    static constexpr std::size_t MAX_COPY_LINE = 8000;

    // nSize: the bytes the part was written with.
    void AddPart(const std::string& strPartName, std::uint64_t nSize);
    // The SHA-256 of the whole file, as the checksum list's last line gives it: compared with
    // certutil's before the joined file takes its name.
    void SetWholeHash(std::string strHash) { m_strWholeHash = std::move(strHash); }
    // The temporary names of the batch file for a source name: the joined bytes, and certutil's
    // answer. Plain characters only, so that no line that names them needs escapes.
    static std::string TempFileName(const std::string& strSourceName);
    static std::string HashFileName(const std::string& strSourceName);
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
    std::string CopyParts(const std::string& strTemp) const;
    std::string CheckJoined(const std::string& strTemp, const std::string& strHashFile,
                            const std::string& strJoined) const;

    struct CPart {
        std::string m_strEscaped;
        std::uint64_t m_nSize;
    };

    COemCodePage m_codePage = COemCodePage::FromEnvironment();
    std::vector<CPart> m_parts;
    std::uint64_t m_nTotal = 0;
    std::string m_strWholeHash;
    std::string m_strText;
};
