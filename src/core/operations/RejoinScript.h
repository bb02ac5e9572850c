// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "operations/Progress.h"

#include <cstdint>
#include <string>

// The POSIX sh script that rejoins the parts of a divide on Linux, macOS and other Unix
// systems (zsh too): it checks that every part is there with the size it was written with,
// never replaces a file of the joined name, reads
// the checksum list as sha256sum -c does and stops when the list is there but cannot decide the
// whole file, joins into a temporary file, checks that against the list, and links it under the
// joined name, with the first part's permission bits. Every failure says why, in every POSIX
// shell. All its work is one function called on its last line, so that a script cut short runs
// nothing. Its text grows while the parts are written and goes to disk in one piece after the
// last part.
class CRejoinScript {
public:
    // strText as one word for sh: in single quotes, each ' written as '\''. Every byte but NUL
    // stands for itself there.
    static std::string Quote(const std::string& strText);
    // The script's name for a source name.
    static std::string ScriptFileName(const std::string& strSourceName);

    // nSize: the bytes the part was written with.
    void AddPart(const std::string& strPartName, std::uint64_t nSize);
    // Completes the text; the whole file content.
    std::string Finish(const std::string& strSourceName);
    // Completes the text and writes it into strFolder. bFlush forces it to the disk.
    void FinishAndWrite(const CRunnerContext& ctx, const std::string& strFolder,
                        const std::string& strSourceName, bool bFlush);

private:
    std::string m_strParts;
    std::uint64_t m_nParts = 0;
};
