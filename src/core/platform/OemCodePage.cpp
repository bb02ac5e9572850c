// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OemCodePage.h"

#include <cerrno>
#include <cstdlib>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <set>

namespace {

// Languages by the OEM code page their Windows uses; a language not listed reads 437, as
// English and the C locale do.
unsigned CodePageOfLanguage(const std::string& strLanguage, const std::string& strTerritory) {
    static const std::set<std::string> western = {
        "af", "br", "ca", "co", "cy", "da", "de", "es", "eu", "fi", "fo", "fr", "fy", "ga", "gd",
        "gl", "id", "is", "it", "lb", "ms", "nb", "nl", "nn", "no", "oc", "pt", "rm", "sv"};
    static const std::set<std::string> central = {"bs", "cs", "hr", "hu", "pl",
                                                  "ro", "sk", "sl", "sq"};
    static const std::set<std::string> cyrillic = {"ba", "be", "bg", "kk", "ky",
                                                   "mk", "mn", "ru", "tt", "uk"};
    if (western.count(strLanguage))
        return 850;
    if (central.count(strLanguage))
        return 852;
    if (cyrillic.count(strLanguage))
        return 866;
    if (strLanguage == "el")
        return 737;
    if (strLanguage == "tr" || strLanguage == "az")
        return 857;
    if (strLanguage == "ja")
        return 932;
    if (strLanguage == "ko")
        return 949;
    if (strLanguage == "zh")
        return strTerritory == "TW" || strTerritory == "HK" || strTerritory == "MO" ? 950 : 936;
    return 437;
}

// The character set of the locale's file names: what the C library says of the locale when it
// is installed, else what its name says. ASCII (the C locale) and no word at all mean UTF-8,
// the file names of every current system.
std::string CharsetOfLocale(const std::string& strLocale, const std::string& strNamed) {
    std::string strCharset;
    if (locale_t loc = ::newlocale(LC_CTYPE_MASK, strLocale.c_str(), nullptr)) {
        strCharset = ::nl_langinfo_l(CODESET, loc);
        ::freelocale(loc);
    }
    if (strCharset.empty())
        strCharset = strNamed;
    if (strCharset.empty() || strCharset == "ANSI_X3.4-1968" || strCharset == "ASCII")
        return "UTF-8";
    return strCharset;
}

std::optional<std::string> Convert(const std::string& strTo, const std::string& strFrom,
                                   const std::string& strText) {
    const iconv_t cd = ::iconv_open(strTo.c_str(), strFrom.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string strOut(strText.size() * 4 + 16, '\0');
    char* pIn = const_cast<char*>(strText.data());
    std::size_t nIn = strText.size();
    char* pOut = strOut.data();
    std::size_t nOut = strOut.size();
    // Every code page here takes at most four bytes a character, so the output never runs out.
    const bool bOk = ::iconv(cd, &pIn, &nIn, &pOut, &nOut) != static_cast<std::size_t>(-1) &&
                     ::iconv(cd, nullptr, nullptr, &pOut, &nOut) != static_cast<std::size_t>(-1);
    ::iconv_close(cd);
    if (!bOk)
        return std::nullopt;
    strOut.resize(strOut.size() - nOut);
    return strOut;
}

} // namespace

COemCodePage COemCodePage::FromEnvironment() {
    for (const char* pszName : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* pszValue = std::getenv(pszName);
        if (pszValue && *pszValue)
            return ForLocale(pszValue);
    }
    return ForLocale("C");
}

COemCodePage COemCodePage::ForLocale(const std::string& strLocale) {
    // language[_territory][.charset][@modifier]
    const std::string strBase = strLocale.substr(0, strLocale.find('@'));
    const std::size_t nDot = strBase.find('.');
    const std::string strNamedCharset = nDot == std::string::npos ? "" : strBase.substr(nDot + 1);
    const std::string strLanguageTerritory = strBase.substr(0, nDot);
    const std::size_t nUnderscore = strLanguageTerritory.find('_');
    const std::string strLanguage = strLanguageTerritory.substr(0, nUnderscore);
    const std::string strTerritory =
        nUnderscore == std::string::npos ? "" : strLanguageTerritory.substr(nUnderscore + 1);
    return COemCodePage(CodePageOfLanguage(strLanguage, strTerritory),
                        CharsetOfLocale(strLocale, strNamedCharset));
}

std::string COemCodePage::GetIconvName() const {
    return "CP" + std::to_string(m_nNumber);
}

std::optional<std::string> COemCodePage::Encode(const std::string& strText) const {
    bool bAscii = true;
    for (const char c : strText)
        bAscii = bAscii && static_cast<unsigned char>(c) < 0x80;
    if (bAscii)
        return strText;
    auto encoded = Convert(GetIconvName(), m_strCharset, strText);
    // Some code pages fold several characters into one; the interpreter would then look for
    // another name than the file's.
    if (!encoded || Convert(m_strCharset, GetIconvName(), *encoded) != strText)
        return std::nullopt;
    return encoded;
}
