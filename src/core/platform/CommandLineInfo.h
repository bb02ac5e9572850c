#pragma once

#include <string>

// The record a command line is parsed into. The base keeps the first plain argument; derived
// records look at the switches.
class CCommandLineInfo {
public:
    virtual ~CCommandLineInfo() = default;
    // pszParam is the argument without its switch prefix when bFlag is set.
    virtual void ParseParam(const char* pszParam, bool bFlag, bool bLast);

    std::string m_strFileName;

private:
    bool m_bHasFileName = false;
};

// Calls ParseParam for each argument in order. An argument that begins with '-' is a switch;
// one that begins with '/' is a switch unless it is a path: it holds a second '/' or names an
// existing file or folder (absolute paths begin with '/' here).
void ParseCommandLine(CCommandLineInfo& info, int argc, const char* const* argv);
