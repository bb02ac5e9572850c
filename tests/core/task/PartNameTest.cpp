#include "task/PartName.h"

#include <gtest/gtest.h>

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

TEST(PartNameTest, FolderDerivation) {
    EXPECT_EQ(FolderOfPath("/data/film.avi"), "/data");
    EXPECT_EQ(FolderOfPath("/film.avi"), "/");
    EXPECT_EQ(FolderOfPath("film.avi"), "");
    EXPECT_EQ(JoinPath("/data", "a"), "/data/a");
    EXPECT_EQ(JoinPath("/", "a"), "/a");
    EXPECT_EQ(JoinPath("/data/", "a"), "/data/a");
}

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
