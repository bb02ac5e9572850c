// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DivideRules.h"

#include <QLocale>

#include <gtest/gtest.h>

// Rows come in pairs around the largest value that still fits. For UNIT_KB, 4194303 * 1024 =
// 4294966272 fits in 32 bits, while 4194304 * 1024 is exactly 2^32 and must give 4294967295
// instead of wrapping to 0.
TEST(DivideRulesTest, UnitProductsSaturateAt32Bits) {
    const struct {
        std::uint32_t nValue;
        int nUnit;
        std::uint32_t nSize;
    } cases[] = {
        {1, UNIT_BYTES, 1},
        {4294967295u, UNIT_BYTES, 4294967295u},
        {1423, UNIT_KB, 1457152},
        {4194303, UNIT_KB, 4294966272u},
        {4194304, UNIT_KB, 4294967295u},
        {4095, UNIT_MB, 4293918720u},
        {4096, UNIT_MB, 4294967295u},
        {4294967, UNIT_DEC_KB, 4294967000u},
        {4294968, UNIT_DEC_KB, 4294967295u},
        {4294, UNIT_DEC_MB, 4294000000u},
        {4295, UNIT_DEC_MB, 4294967295u},
        {4294967295u, UNIT_DEC_MB, 4294967295u},
    };
    for (const auto& c : cases) {
        std::uint32_t nSize = 0;
        ASSERT_TRUE(UnitPartSize(c.nValue, c.nUnit, nSize)) << c.nValue << " unit " << c.nUnit;
        EXPECT_EQ(nSize, c.nSize) << c.nValue << " unit " << c.nUnit;
    }
}

TEST(DivideRulesTest, NoUnitLeavesTheSizeAlone) {
    for (const int nUnit : {-1, 5}) {
        // The preset 77 would show a write to the output on the failing path.
        std::uint32_t nSize = 77;
        EXPECT_FALSE(UnitPartSize(10, nUnit, nSize));
        EXPECT_EQ(nSize, 77u);
    }
}

namespace {

// The desktop's language for a test's numbers, the previous one back at its end.
class CScopedLocale {
public:
    explicit CScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~CScopedLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

} // namespace

// The numbers' digits, without grouping (a language that groups none, as the C locale).
TEST(DivideRulesTest, AttributeTexts) {
    const CScopedLocale digitsOnly(QLocale::c());
    const struct {
        std::uint64_t S;
        bool bByCount;
        std::uint32_t N;
        std::uint32_t P;
        const char* pszParts;
        const char* pszRemainder;
    } cases[] = {
        {10, true, 3, 0, "1 \xC3\x97 4 B", "2 \xC3\x97 3 B"},
        {10, true, 10, 0, "10 \xC3\x97 1 B", ""},
        {3, true, 5, 0, "3 \xC3\x97 1 B", ""},
        {3000000, false, 0, 1457664, "2 \xC3\x97 1457664 B", "1 \xC3\x97 84672 B"},
        {1000, false, 0, 1457664, "0 \xC3\x97 1457664 B", "1 \xC3\x97 1000 B"},
        {2915328, false, 0, 1457664, "2 \xC3\x97 1457664 B", ""},
        {0, true, 4, 0, "4 \xC3\x97 0 B", ""},
        {0, false, 0, 1457664, "0 \xC3\x97 1457664 B", ""},
        // Sources of 4 GiB and more are divided whole, so their texts count every byte.
        {5000000000ull, false, 0, 4294967295u, "1 \xC3\x97 4294967295 B", "1 \xC3\x97 705032705 B"},
        {5000000000ull, true, 3, 0, "2 \xC3\x97 1666666667 B", "1 \xC3\x97 1666666666 B"},
    };
    for (const auto& c : cases) {
        const CDivideAttributes a = DivideAttributes(c.S, c.bByCount, c.N, c.P);
        EXPECT_EQ(a.m_strFileSize, std::to_string(c.S) + " B");
        EXPECT_EQ(a.m_strPartsLine, c.pszParts) << c.S << (c.bByCount ? " by count " : " by size ");
        EXPECT_EQ(a.m_strRemainderLine, c.pszRemainder)
            << c.S << (c.bByCount ? " by count " : " by size ");
    }
    EXPECT_EQ(DivideAttributes(515789987, false, 5, 1457664).m_strFileSize, "515789987 B");
}

// Sizes and counts are grouped as the desktop's language groups digits.
TEST(DivideRulesTest, NumbersAreGroupedInTheLanguagesWay) {
    const struct {
        QLocale m_locale;
        const char* m_pszSize;
        const char* m_pszParts;
        const char* m_pszRemainder;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "515,789,987 B",
         "353 \xC3\x97 1,457,664 B", "1 \xC3\x97 1,234,595 B"},
        {QLocale(QLocale::German, QLocale::Germany), "515.789.987 B", "353 \xC3\x97 1.457.664 B",
         "1 \xC3\x97 1.234.595 B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_locale.name().toStdString());
        const CScopedLocale locale(c.m_locale);
        const CDivideAttributes a = DivideAttributes(515789987, false, 5, 1457664);
        EXPECT_EQ(a.m_strFileSize, c.m_pszSize);
        EXPECT_EQ(a.m_strPartsLine, c.m_pszParts);
        EXPECT_EQ(a.m_strRemainderLine, c.m_pszRemainder);
    }
}

TEST(DivideRulesTest, NumberFields) {
    const struct {
        const char* pszText;
        bool bAccepted;
        std::uint32_t nValue;
    } cases[] = {
        {"1", true, 1},
        {"1423", true, 1423},
        {"0005", true, 5},
        {" 12 ", true, 12},
        {"4294967295", true, 4294967295u},
        {"", false, 0},
        {"   ", false, 0},
        {"0", false, 0},
        {"000", false, 0},
        {"4294967296", false, 0},
        {"99999999999999999999", false, 0},
        {"12a", false, 0},
        {"-1", false, 0},
        {"+1", false, 0},
        {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        // Refused text must leave this 42 in place. Zero is refused however it is written, while
        // leading zeros and outer blanks are accepted, and 4294967296 is one past the largest
        // value.
        std::uint32_t nValue = 42;
        EXPECT_EQ(ParsePageNumber(c.pszText, nValue), c.bAccepted) << '"' << c.pszText << '"';
        EXPECT_EQ(nValue, c.bAccepted ? c.nValue : 42u) << '"' << c.pszText << '"';
    }
}
