#pragma once

#include "operations/Progress.h"

#include <map>
#include <string>

// The SHA-256 list written beside the parts, in the form `sha256sum -c` reads: one line per
// part, then one for the whole file ("HASH  NAME"). A name with a backslash or a line end is
// written escaped, as sha256sum itself writes it: the line begins with a backslash and the name
// holds \\, \n and \r. The join reads the same list to check the parts it joins.
class CChecksumList {
public:
    // The list's name for a source name.
    static std::string ListFileName(const std::string& strSourceName);
    // One line of the list, line end included.
    static std::string Line(const std::string& strHash, const std::string& strName);
    // What stands before the hash on the line of strName (a backslash or nothing) and after it
    // (the line end excluded).
    static void LineAround(const std::string& strName, std::string& strBefore,
                           std::string& strAfter);
    // Reads one line (without its line end) back into hash and name; false when it is not one.
    static bool ParseLine(const std::string& strLine, std::string& strHash, std::string& strName);

    void AddPart(const std::string& strPartName, const std::string& strHash);
    // Completes the text with the whole file's line; the whole file content.
    std::string Finish(const std::string& strSourceName, const std::string& strHash);
    // Completes the text and writes it into strFolder after the last part. bFlush forces it to
    // the disk.
    void FinishAndWrite(const CRunnerContext& ctx, const std::string& strFolder,
                        const std::string& strSourceName, const std::string& strHash, bool bFlush);

    // Reads the list at strPath; false when there is none or it is no list of ours to read.
    bool Read(const std::string& strPath);
    // The hash listed for strName, or null.
    const std::string* Find(const std::string& strName) const;

private:
    std::string m_strText;
    std::map<std::string, std::string> m_hashes;
};
