#pragma once

#include "platform/CommandLineInfo.h"

#include <string>

struct CCmdLineInfo;

// The command line as start-up reads it: the switches /c /d /j /sBYTES (also with '-', and
// clustered: -cj) and the long options of the option table (terminal/CmdLineOptions.h), written
// into the record it is given.
class CCmdLineParser : public CCommandLineInfo {
public:
    explicit CCmdLineParser(CCmdLineInfo& info) : m_info(info) {}

    void ParseParam(const char* pszParam, bool bFlag, bool bLast) override;
    bool ParseLongOption(const std::string& strName, const char* pszValue,
                         const char* pszNext) override;
    // After the last argument: the choices that only their whole decides (--name with a
    // divide, --yes or --quiet without -c).
    void EndOfArguments();

private:
    void ParseSwitch(const std::string& strSwitch);
    // strHint, when given, is the option to use instead ("--bytes=10M").
    void SetUsageError(unsigned nText, const std::string& strWhat,
                       const std::string& strHint = std::string());

    CCmdLineInfo& m_info;
};

// Parses the arguments into info and ends with the parser's EndOfArguments.
void ReadCommandLine(CCmdLineInfo& info, int argc, const char* const* argv);
