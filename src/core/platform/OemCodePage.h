// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <utility>

// The code page in which the Windows command interpreter of the user's language reads a batch
// file (its OEM code page), and the conversion of file names into it.
class COemCodePage {
public:
    // The code page of the locale named by LC_ALL, LC_CTYPE or LANG, the first one set.
    static COemCodePage FromEnvironment();
    // The code page of a locale name such as fr_FR.UTF-8, ja_JP or C.
    static COemCodePage ForLocale(const std::string& strLocale);

    unsigned GetNumber() const { return m_nNumber; }
    // The name iconv knows the code page by.
    std::string GetIconvName() const;

    // strText (in the locale's character set) in the code page; ASCII as it stands. None when
    // a character has no place in the code page, or would come back as another one.
    std::optional<std::string> Encode(const std::string& strText) const;

private:
    COemCodePage(unsigned nNumber, std::string strCharset)
        : m_nNumber(nNumber), m_strCharset(std::move(strCharset)) {}

    unsigned m_nNumber;
    // The character set in which the locale's file names are written.
    std::string m_strCharset;
};
