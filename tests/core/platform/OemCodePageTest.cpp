// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OemCodePage.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

TEST(OemCodePageTest, CodePageOfTheLocale) {
    const struct {
        const char* pszLocale;
        unsigned nCodePage;
    } cases[] = {
        {"C", 437},
        {"POSIX", 437},
        {"C.UTF-8", 437},
        {"en_US.UTF-8", 437},
        {"en_GB", 437},
        {"fr_FR.UTF-8", 850},
        {"de_DE@euro", 850},
        {"pt_BR.UTF-8", 850},
        {"sv_SE", 850},
        {"pl_PL.UTF-8", 852},
        {"cs_CZ", 852},
        {"hu_HU", 852},
        {"ru_RU.UTF-8", 866},
        {"uk_UA.UTF-8", 866},
        {"bg_BG", 866},
        {"el_GR.UTF-8", 737},
        {"tr_TR.UTF-8", 857},
        {"ja_JP.UTF-8", 932},
        {"ja_JP.eucJP", 932},
        {"zh_CN.UTF-8", 936},
        {"zh_SG", 936},
        {"zh_TW.UTF-8", 950},
        {"zh_HK", 950},
        {"zh_MO", 950},
        // A modifier names no territory.
        {"zh_TW@radical", 950},
        {"zh_HK.UTF-8@stroke", 950},
        {"ko_KR.UTF-8", 949},
        {"", 437},
        {"xx_YY.whatever", 437},
    };
    for (const auto& c : cases)
        EXPECT_EQ(COemCodePage::ForLocale(c.pszLocale).GetNumber(), c.nCodePage) << c.pszLocale;
}

// LC_ALL before LC_CTYPE before LANG; an empty one does not count.
TEST(OemCodePageTest, LocaleFromTheEnvironment) {
    const CScopedEnv lang("LANG", "ja_JP.UTF-8");
    const CScopedEnv ctype("LC_CTYPE", "ru_RU.UTF-8");
    const CScopedEnv all("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(COemCodePage::FromEnvironment().GetNumber(), 850u);
    {
        const CScopedEnv noAll("LC_ALL", "");
        EXPECT_EQ(COemCodePage::FromEnvironment().GetNumber(), 866u);
        const CScopedEnv noCtype("LC_CTYPE", "");
        EXPECT_EQ(COemCodePage::FromEnvironment().GetNumber(), 932u);
        const CScopedEnv noLang("LANG", "");
        EXPECT_EQ(COemCodePage::FromEnvironment().GetNumber(), 437u);
    }
}

TEST(OemCodePageTest, Encode) {
    const struct {
        const char* pszLocale;
        std::string strText;
        std::optional<std::string> encoded;
    } cases[] = {
        {"C", "plain name.txt", "plain name.txt"},
        // The C locale's ASCII stands for the UTF-8 names of every current system.
        {"C", "café", "caf\x82"},
        {"POSIX", "café", "caf\x82"},
        {"ja_JP.UTF-8", "a&b%c!", "a&b%c!"},
        {"C.UTF-8", "café", "caf\x82"},
        {"en_US.UTF-8", "Ørsted", std::nullopt},
        {"fr_FR.UTF-8", "Ørsted café", "\x9Drsted caf\x82"},
        {"ru_RU.UTF-8", "фильм", "\xE4\xA8\xAB\xEC\xAC"},
        {"el_GR.UTF-8", "αβγ", "\x98\x99\x9A"},
        {"ja_JP.UTF-8", "映画", "\x89\x66\x89\xE6"},
        // The second byte of 表 is that of a backslash; it still stands for 表.
        {"ja_JP.UTF-8", "表", "\x95\x5C"},
        // ¥ and ‾ would come back as a backslash and a tilde, 〜 as ～: no name of the file.
        {"ja_JP.UTF-8", "¥100", std::nullopt},
        {"ja_JP.UTF-8", "a‾b", std::nullopt},
        {"ja_JP.UTF-8", "〜", std::nullopt},
        {"ru_RU.UTF-8", "映画", std::nullopt},
        // A locale with its own character set: the name's bytes are read in it.
        {"fr_FR.ISO-8859-1", "caf\xE9", "caf\x82"},
        {"fr_FR.UTF-8", "caf\xE9", std::nullopt},
        // A locale that is not installed: its name says the character set, before a modifier.
        {"xx_XX.ISO-8859-1@mod", "caf\xE9", "caf\x82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszLocale) + " " + c.strText);
        EXPECT_EQ(COemCodePage::ForLocale(c.pszLocale).Encode(c.strText), c.encoded);
    }
}
