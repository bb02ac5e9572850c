// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CommandLineInfo.h"

#include <string>

struct CCmdLineInfo;

// The command line as start-up reads it: the switches /c /d /j /sBYTES (also with '-', clustered:
// -cj, and with the size in the next argument: -s 1000) and the long options of the option table
// (terminal/CmdLineOptions.h), written into the record it is given.
class CCmdLineParser : public CCommandLineInfo {
public:
    explicit CCmdLineParser(CCmdLineInfo& info) : m_info(info) {}

    void ParseParam(const char* pszParam, bool bFlag, bool bLast) override;
    bool ParseSwitch(const char* pszSwitch, const char* pszNext, bool bLast) override;
    // Letters of the program's switches, clustered, the last one possibly the part size's with
    // digits after it (/cj, /s1000, /cs); or one character, which is refused as a switch rather
    // than looked for as a file (/x). Anything else after a '/' is a path: /nonexist, /data.
    bool ReadsAsSwitch(const char* pszSwitch) const override;
    bool ParseLongOption(const std::string& strName, const char* pszValue,
                         const char* pszNext) override;
    // After the last argument: the choices that only their whole decides (--name with a
    // divide, --yes or --quiet without -c, a task to run at once without its file, what a
    // stream cannot take).
    void EndOfArguments();

private:
    // Answers whether the value of the switch's last letter was pszNext.
    bool ParseLetters(const std::string& strSwitch, const char* pszNext);
    void CheckStream(bool bStandardInput);
    void CheckStandardOutput();
    // strHint, when given, is the option to use instead ("--bytes=10M").
    void SetUsageError(unsigned nText, const std::string& strWhat,
                       const std::string& strHint = std::string());

    CCmdLineInfo& m_info;
};

// Parses the arguments into info and ends with the parser's EndOfArguments.
void ReadCommandLine(CCmdLineInfo& info, int argc, const char* const* argv);
