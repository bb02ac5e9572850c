// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct CCmdLineInfo;

// One option of the command line: how it is written, its line in the help and its effect.
// Adding an option is one row of the table and its apply function.
struct CCmdLineOption {
    // NAME of --NAME, or null. The row with an empty name stands for "--", which ends the
    // options and is handled by the parser itself.
    const char* m_pszLong;
    // The letter of the switch -L and /L, or 0. A letter with a value takes the rest of the
    // switch as the value (-sBYTES); letters without one cluster (-cd is -c -d).
    char m_cLetter;
    // Another letter that does the same, shown as /A, or 0.
    char m_cAlias;
    // The value's name in the help (--bytes=SIZE), null for an option without a value.
    const char* m_pszValue;
    // Text number of the option's line in the help.
    unsigned m_nHelp;
    // Applies the option with its value (empty without one); answers 0, or the text number of
    // the usage error, which names the value.
    unsigned (*m_pfnApply)(CCmdLineInfo& info, const std::string& strValue);
};

// Every option, in the order of the help.
std::span<const CCmdLineOption> CmdLineOptions();

// The option of a switch letter (-c, /c, /?), or null.
const CCmdLineOption* OptionOfLetter(char cLetter);

// A part size: digits, optionally followed by a suffix as split takes them (K, M, G for 1024^n,
// KB, MB, GB for 1000^n, KiB, MiB, GiB, lower-case k and m; text/Numbers.h); false unless it is
// from 1 to 4294967295.
bool ParsePartSize(const std::string& strText, std::uint32_t& nSize);

// The long option that does here what a switch letter of split does (b: "bytes", n: "parts"),
// or null: the hint of the usage error that refuses the letter.
const char* LongFormOfSplitLetter(char cLetter);

// What --help and --version print, each line ending with a line end.
std::string HelpText();
std::string VersionText();
// The two lines of a usage error, as standard error shows them.
std::string UsageErrorText(const std::string& strError);
