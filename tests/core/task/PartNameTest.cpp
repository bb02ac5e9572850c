// SPDX-License-Identifier: GPL-3.0-or-later
#include "task/PartName.h"

#include <gtest/gtest.h>

// Checks the rules for part names as plain text: building a name from a stem and a number, cutting
// a path into folder and name, and reading stem, digits and number back. Each test walks a table
// or a few direct calls, and none of them creates a file, so the paths need not exist.
TEST(PartNameTest, NumbersTakeAtLeastThreeDigits) {
    const struct {
        std::uint64_t k;
        const char* pszName;
    } cases[] = {{1, "film.avi.001"},     {7, "film.avi.007"},      {10, "film.avi.010"},
                 {99, "film.avi.099"},    {100, "film.avi.100"},    {999, "film.avi.999"},
                 {1000, "film.avi.1000"}, {12345, "film.avi.12345"}};
    for (const auto& c : cases)
        EXPECT_EQ(PartFileName("film.avi", c.k), c.pszName) << c.k;
}

// The root keeps its slash, since cutting "/film.avi" at the slash would otherwise leave the empty
// text that stands for no folder. JoinPath adds a slash only where the folder does not end in one.
TEST(PartNameTest, FolderDerivation) {
    EXPECT_EQ(FolderOfPath("/data/film.avi"), "/data");
    EXPECT_EQ(FolderOfPath("/film.avi"), "/");
    EXPECT_EQ(FolderOfPath("film.avi"), "");
    EXPECT_EQ(JoinPath("/data", "a"), "/data/a");
    EXPECT_EQ(JoinPath("/", "a"), "/a");
    EXPECT_EQ(JoinPath("/data/", "a"), "/data/a");
}

// An empty result means that there is nothing to suggest: either no number follows the last dot,
// or no stem would remain, as with "/x/.001".
TEST(PartNameTest, SuggestedJoinedName) {
    const struct {
        const char* pszPart;
        const char* pszName;
    } cases[] = {{"/x/movie.avi.001", "movie.avi"},
                 {"/x/part.1234", "part"},
                 {"/x/archive.", "archive"},
                 {"/x/data.bin", ""},
                 {"/x/.001", ""},
                 {"/x/12345", ""},
                 {"movie.avi.001", "movie.avi"}};
    for (const auto& c : cases)
        EXPECT_EQ(SuggestNameFromPart(c.pszPart), c.pszName) << c.pszPart;
}

// The one split of a part name: the expansion and the suggested name both read it.
TEST(PartNameTest, SplitAtTheNumber) {
    // A number too large for 64 bits is held at UINT64_MAX while its digits are still counted, so
    // twenty nines give 20 digits.
    const struct {
        const char* pszPart;
        bool bPart;
        const char* pszStem;
        std::size_t nDigits;
        std::uint64_t nNumber;
    } cases[] = {
        {"film.avi.003", true, "film.avi", 3, 3},
        {"/x/film.avi.000", true, "/x/film.avi", 3, 0},
        {"a.0003", true, "a", 4, 3},
        {"a.1000000", true, "a", 7, 1000000},
        {"a.18446744073709551615", true, "a", 20, UINT64_MAX},
        {"a.99999999999999999999", true, "a", 20, UINT64_MAX},
        {"a.b.7", true, "a.b", 1, 7},
        {"a.", true, "a", 0, 0},
        {"a.txt", false, "", 0, 0},
        {"a7", false, "", 0, 0},
        {".003", false, "", 0, 0},
        {"/x/.003", false, "", 0, 0},
        {"003", false, "", 0, 0},
        {"", false, "", 0, 0},
    };
    for (const auto& c : cases) {
        CPartName part;
        // No case expects 42, so a split that forgets to write the number is caught, as for "a.",
        // which must give 0.
        part.m_nNumber = 42;
        EXPECT_EQ(SplitPartName(c.pszPart, part), c.bPart) << c.pszPart;
        if (c.bPart) {
            EXPECT_EQ(part.m_strStem, c.pszStem) << c.pszPart;
            EXPECT_EQ(part.m_nDigits, c.nDigits) << c.pszPart;
            EXPECT_EQ(part.m_nNumber, c.nNumber) << c.pszPart;
        }
    }
}
