// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The record a command line is parsed into: derived records take the plain arguments, the
// switches and the long options.
class CCommandLineInfo {
public:
    virtual ~CCommandLineInfo() = default;
    // pszParam is the argument without its switch prefix when bFlag is set.
    virtual void ParseParam(const char* pszParam, bool bFlag, bool bLast) = 0;
    // A switch, pszSwitch without its prefix, with pszNext the argument after it (null when
    // there is none). Answers whether the switch took pszNext as its value (-s 1000). By default
    // the switch goes to ParseParam and takes nothing.
    virtual bool ParseSwitch(const char* pszSwitch, const char* /*pszNext*/, bool bLast) {
        ParseParam(pszSwitch, true, bLast);
        return false;
    }
    // Whether the text after a '/' reads as this record's switches; otherwise the argument is a
    // path (/nonexist). By default every such text is a switch.
    virtual bool ReadsAsSwitch(const char* /*pszSwitch*/) const { return true; }
    // A long option, --NAME or --NAME=VALUE: strName is NAME, pszValue the text after the first
    // '=' (null without one), pszNext the argument after this one (null when there is none).
    // Answers whether the option took pszNext as its value.
    virtual bool ParseLongOption(const std::string& strName, const char* pszValue,
                                 const char* pszNext) = 0;

    // The prefix of the switch that ParseParam is given, '-' or '/', for messages that show the
    // switch as it was typed.
    char m_cSwitchPrefix = '-';
};

// Calls ParseSwitch, ParseParam or ParseLongOption for each argument in order. An argument that
// begins with "--" is a long option; "--" alone ends the options, every later argument is plain.
// An argument that begins with '-' is a switch, except "-" alone, which is plain as in other
// tools; one that begins with '/' is a switch unless it is a path: it holds a second '/', names
// an existing file or folder, or does not read as the record's switches (absolute paths begin
// with '/' here).
void ParseCommandLine(CCommandLineInfo& info, int argc, const char* const* argv);
