// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/Progress.h"

#include <string>
#include <vector>

// The SHA-256 list written beside the parts, in the form `sha256sum -c` reads: one line per
// part, then one for the whole file ("HASH  NAME"). A name with a backslash or a line end is
// written escaped, as sha256sum itself writes it: the line begins with a backslash and the name
// holds \\, \n and \r. A file named "-" is written as ./-, which sha256sum opens rather than
// reading its standard input. The join reads the same list, as sha256sum -c reads it, to check
// what it joins.
class CChecksumList {
public:
    // The list's name for a source name.
    static std::string ListFileName(const std::string& strSourceName);
    // One line of the list, line end included.
    static std::string Line(const std::string& strHash, const std::string& strName);
    // Reads one line (without its line end) back into hash and name as sha256sum -c does: blanks
    // before it, one blank or two (or a tab) after the hash, a carriage return before the line
    // end, upper-case digits, the binary mark '*', the escaped
    // form, the tagged form "SHA256 (NAME) = HASH"; the name as the file is named in the list's
    // folder (./ before it dropped). False when it is no checksum line.
    static bool ParseLine(const std::string& strLine, std::string& strHash, std::string& strName);

    void AddPart(const std::string& strPartName, const std::string& strHash);
    // Completes the text with the whole file's line; the whole file content.
    std::string Finish(const std::string& strSourceName, const std::string& strHash);
    // Completes the text and writes it into strFolder after the last part. bFlush forces it to
    // the disk.
    void FinishAndWrite(const CRunnerContext& ctx, const std::string& strFolder,
                        const std::string& strSourceName, const std::string& strHash, bool bFlush);

    // One checksum line of a list read.
    struct CEntry {
        std::string m_strName;
        std::string m_strHash; // lower case
    };
    // Reads the list at strPath, skipping a UTF-8 byte order mark, blank lines and comments
    // (lines that begin with '#'); false when there is none. A list saved as UTF-16 has its
    // first line bad. Throws CError when it exists but
    // cannot be read.
    bool Read(IFileServices& files, const std::string& strPath);
    // The checksum lines read, in the list's order.
    const std::vector<CEntry>& GetEntries() const { return m_entries; }
    // The number of the first line that is no checksum line, 0 when there is none.
    std::size_t GetFirstBadLine() const { return m_nFirstBadLine; }
    // The list is UTF-16 text, which sha256sum cannot read either.
    bool IsUtf16() const { return m_bUtf16; }

private:
    std::string m_strText;
    std::vector<CEntry> m_entries;
    std::size_t m_nFirstBadLine = 0;
    bool m_bUtf16 = false;
};
