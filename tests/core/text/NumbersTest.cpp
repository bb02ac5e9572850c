// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Numbers.h"

#include <gtest/gtest.h>

#include <limits>

// Tables of texts and expected values drive three readers of numbers: plain decimals of 64 bits,
// counts of 32 bits that start at 1, and sizes with a unit suffix. Each loop sets its output to 42
// before the call, a value that no row expects, and compares it again afterwards. A refused text
// must therefore return false and leave the 42 in place, while an accepted one must have replaced
// it.
TEST(NumbersTest, ReadDecimalTakesDigitsOnly) {
    const struct {
        const char* pszText;
        bool bRead;
        std::uint64_t nValue;
    } cases[] = {
        {"0", true, 0},
        {"007", true, 7},
        {"4294967296", true, 4294967296ull},
        {"18446744073709551615", true, std::numeric_limits<std::uint64_t>::max()},
        {"18446744073709551616", false, 0},
        {"", false, 0},
        {"-1", false, 0},
        {"+1", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"1x", false, 0},
        {"0x10", false, 0},
    };
    for (const auto& c : cases) {
        std::uint64_t n = 42;
        EXPECT_EQ(ReadDecimal(c.pszText, n), c.bRead) << '"' << c.pszText << '"';
        EXPECT_EQ(n, c.bRead ? c.nValue : 42u) << '"' << c.pszText << '"';
    }
}

// Counts and plain sizes: what ReadDecimal takes, from 1 to the largest 32-bit number; a text
// refused leaves the value as it was.
TEST(NumbersTest, ReadCountTakesOneTo32Bits) {
    // 4294967296 is 2^32: it fits the 64 bits of ReadDecimal but would wrap to 0 in 32, so the
    // count needs a limit of its own. Leading zeros don't matter, but the value does: "0005" reads
    // as 5, "000" is refused as zero.
    const struct {
        const char* pszText;
        bool bRead;
        std::uint32_t nValue;
    } cases[] = {
        {"1", true, 1},
        {"0005", true, 5},
        {"4294967295", true, 4294967295u},
        {"0", false, 0},
        {"000", false, 0},
        {"4294967296", false, 0},
        {"18446744073709551616", false, 0},
        {"", false, 0},
        {" 1", false, 0},
        {"1k", false, 0},
        {"-1", false, 0},
    };
    for (const auto& c : cases) {
        std::uint32_t n = 42;
        EXPECT_EQ(ReadCount(c.pszText, n), c.bRead) << '"' << c.pszText << '"';
        EXPECT_EQ(n, c.bRead ? c.nValue : 42u) << '"' << c.pszText << '"';
    }
}

// The suffixes as split reads them; the factors past 64 bits stay at the largest number, so
// that no caller takes them for a size.
TEST(NumbersTest, SizeSuffixes) {
    // What a size past 64 bits reads as. 16E is 16 * 2^60 = 2^64, one more than fits, so it gives
    // MAX; 0Q stays 0, because the product decides and not the suffix alone.
    constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
    const struct {
        const char* pszText;
        bool bRead;
        std::uint64_t nBytes;
    } cases[] = {
        {"1457664", true, 1457664},
        {"2b", true, 1024},
        {"1K", true, 1024},
        {"1k", true, 1024},
        {"1KiB", true, 1024},
        {"1kiB", true, 1024},
        {"1KB", true, 1000},
        {"1kB", true, 1000},
        {"3M", true, 3145728},
        {"3m", true, 3145728},
        {"3MB", true, 3000000},
        {"1G", true, 1073741824},
        {"1GB", true, 1000000000},
        {"1T", true, 1099511627776ull},
        {"1TB", true, 1000000000000ull},
        {"1E", true, 1152921504606846976ull},
        {"16E", true, MAX},
        {"1Z", true, MAX},
        {"1Q", true, MAX},
        {"0Q", true, 0},
        {"99999999999999999999", true, MAX},
        {"99999999999999999999K", true, MAX},
        {"", false, 0},
        {"K", false, 0},
        {"1g", false, 0},
        {"1t", false, 0},
        {"1KIB", false, 0},
        {"1Kib", false, 0},
        {"1bB", false, 0},
        {"1 K", false, 0},
        {"1.5M", false, 0},
        {"-1K", false, 0},
    };
    // Overflow is a success here, unlike in ReadDecimal: twenty nines return true with MAX. A
    // caller can't tell from the result alone that the number was cut.
    for (const auto& c : cases) {
        std::uint64_t n = 42;
        EXPECT_EQ(ReadSize(c.pszText, n), c.bRead) << '"' << c.pszText << '"';
        EXPECT_EQ(n, c.bRead ? c.nBytes : 42u) << '"' << c.pszText << '"';
    }
}
