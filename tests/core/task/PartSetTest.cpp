// SPDX-License-Identifier: GPL-3.0-or-later
#include "task/PartSet.h"

#include "support/FaultFileServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how a whole set of parts is found in a folder from one given name, when the set is
// refused, and how a part of the wrong size is spotted. The helpers build lists of names and turn
// them into full paths. The tests write such files to a temporary folder, let CPartSet::Find read
// it, and compare the parts, the missing ones and the refusal. FindOddSize is tested on bare
// sizes, without files.
std::vector<std::string> InDir(const CTempDir& dir, const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& strName : names)
        paths.push_back(dir / strName);
    return paths;
}

// Both ends are included, and nWidth is a least width: from 9 to 10 with width 1 gives .9 and .10,
// with width 3 gives .009 and .010. Numbers in skipped are left out, which makes the gaps.
std::vector<std::string> Numbered(const std::string& strStem, int nFrom, int nTo, int nWidth,
                                  const std::vector<int>& skipped = {}) {
    std::vector<std::string> names;
    for (int k = nFrom; k <= nTo; ++k) {
        if (std::find(skipped.begin(), skipped.end(), k) != skipped.end())
            continue;
        std::string strDigits = std::to_string(k);
        // The check also keeps the unsigned subtraction below from wrapping when the number is
        // already longer than the width.
        if (static_cast<int>(strDigits.size()) < nWidth)
            strDigits.insert(0, static_cast<std::size_t>(nWidth) - strDigits.size(), '0');
        names.push_back(strStem + "." + strDigits);
    }
    return names;
}

// The left list is taken by value, so it can be extended and returned without touching the
// caller's list.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// Whichever part is given, the set is every part of its stem and numbering, from .000 or .001 to
// the highest present; a number missing in between refuses it, naming the first few.
TEST(PartSetTest, FindsTheWholeSetFromAnyPart) {
    // missing holds the first five names at most, while nMissing counts them all: with only .001
    // and .009 present, .002 to .008 make 7, of which .002 to .006 are named. A given part that
    // does not exist still raises the end of the range, so f.007 beside .001 to .005 adds .006 and
    // .007.
    const struct {
        const char* pszCase;
        std::vector<std::string> files;
        std::string strGiven;
        std::vector<std::string> expected;
        std::vector<std::string> missing;
        std::uint64_t nMissing;
    } cases[] = {
        {"ours, from the first", Numbered("f", 1, 5, 3), "f.001", Numbered("f", 1, 5, 3), {}, 0},
        {"ours, from a middle part",
         Numbered("f", 1, 5, 3),
         "f.003",
         Numbered("f", 1, 5, 3),
         {},
         0},
        {"ours, from the last", Numbered("f", 1, 5, 3), "f.005", Numbered("f", 1, 5, 3), {}, 0},
        {"a gap from the first",
         Numbered("f", 1, 5, 3, {3}),
         "f.001",
         Numbered("f", 1, 5, 3, {3}),
         {"f.003"},
         1},
        {"a gap from the last",
         Numbered("f", 1, 5, 3, {3}),
         "f.005",
         Numbered("f", 1, 5, 3, {3}),
         {"f.003"},
         1},
        {"split's .000 with .001 missing",
         Numbered("f", 0, 3, 3, {1}),
         "f.000",
         Numbered("f", 0, 3, 3, {1}),
         {"f.001"},
         1},
        {"many missing, the first five named",
         Numbered("f", 1, 1, 3) + Numbered("f", 9, 9, 3),
         "f.001",
         {"f.001", "f.009"},
         Numbered("f", 2, 6, 3),
         7},
        {"the given part missing too",
         Numbered("f", 1, 5, 3),
         "f.007",
         Numbered("f", 1, 5, 3),
         {"f.006", "f.007"},
         2},
        {"split -d, two digits", Numbered("f", 0, 4, 2), "f.00", Numbered("f", 0, 4, 2), {}, 0},
        {"split -d, from the last", Numbered("f", 0, 4, 2), "f.04", Numbered("f", 0, 4, 2), {}, 0},
        {"split -a 4", Numbered("f", 0, 3, 4), "f.0002", Numbered("f", 0, 3, 4), {}, 0},
        {"unpadded, from x.1", Numbered("x", 1, 12, 1), "x.1", Numbered("x", 1, 12, 1), {}, 0},
        {"unpadded, from x.10", Numbered("x", 1, 12, 1), "x.10", Numbered("x", 1, 12, 1), {}, 0},
        {"a stray .000 beside ours",
         Numbered("f", 0, 4, 3),
         "f.002",
         Numbered("f", 0, 4, 3),
         {},
         0},
        {"other widths and stems are other sets",
         Numbered("f", 1, 3, 3) + Numbered("f", 1, 2, 4) + Numbered("f", 1, 2, 2) +
             std::vector<std::string>{"g.004", "f.001.bak", "f.x04", "ff.004", "f.004.sha256"},
         "f.002",
         Numbered("f", 1, 3, 3),
         {},
         0},
        {"the four-digit set beside ours",
         Numbered("f", 1, 3, 3) + Numbered("f", 1, 2, 4),
         "f.0001",
         Numbered("f", 1, 2, 4),
         {},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // A new folder for each case keeps the files of one case from joining the set of the next.
        CTempDir dir;
        for (const std::string& strName : c.files)
            dir.Write(strName, "x");
        // The bound lies far above every number in the table, so a refusal here can only come from
        // a gap.
        const CPartSet set = CPartSet::Find(PosixFileServices(), dir / c.strGiven, 1000000);
        // The parts found are listed even when the set is refused, and the order counts.
        EXPECT_EQ(set.GetParts(), InDir(dir, c.expected));
        EXPECT_EQ(set.GetMissing(), InDir(dir, c.missing));
        EXPECT_EQ(set.GetMissingCount(), c.nMissing);
        EXPECT_EQ(set.GetRefusal(), c.nMissing ? PartSetRefusal::Missing : PartSetRefusal::None);
    }
}

// Our divide writes .1000 after .999: the same set, from either side.
TEST(PartSetTest, NumbersGrowPastThreeDigits) {
    CTempDir dir;
    const auto names = Numbered("g", 1, 1001, 3);
    for (const std::string& strName : names)
        dir.Write(strName, "");
    for (const char* pszGiven : {"g.001", "g.500", "g.1001"}) {
        const CPartSet set = CPartSet::Find(PosixFileServices(), dir / pszGiven, 1000000);
        // The order must follow the numbers: sorted as text, g.1000 would come between g.100 and
        // g.101.
        EXPECT_EQ(set.GetParts(), InDir(dir, names)) << pszGiven;
        EXPECT_EQ(set.GetRefusal(), PartSetRefusal::None) << pszGiven;
    }
}

// The folder is read once, whatever the number of parts: no name is looked up on its own.
TEST(PartSetTest, ReadsTheFolderOnce) {
    CTempDir dir;
    for (const std::string& strName : Numbered("f", 1, 300, 3))
        dir.Write(strName, "");
    // This file service counts its calls, which shows that the cost does not grow with the 300
    // parts.
    CFaultFileServices files;
    const CPartSet set = CPartSet::Find(files, dir / "f.150", 1000000);
    EXPECT_EQ(set.GetParts().size(), 300u);
    EXPECT_EQ(files.m_nFolderReads, 1);
    EXPECT_EQ(files.m_nStatusQueries, 0);
}

// Past the bound the given name stands alone and is refused; so is a date-like number.
TEST(PartSetTest, BoundOfParts) {
    CTempDir dir;
    for (const std::string& strName : Numbered("b", 1, 5, 3))
        dir.Write(strName, "");
    // The bound counts the parts after the first: five parts are 4 beyond .001, so a bound of 4
    // takes them and the bound of 3 below refuses them.
    EXPECT_EQ(CPartSet::Find(PosixFileServices(), dir / "b.001", 4).GetRefusal(),
              PartSetRefusal::None);
    const CPartSet past = CPartSet::Find(PosixFileServices(), dir / "b.003", 3);
    EXPECT_EQ(past.GetRefusal(), PartSetRefusal::TooMany);
    EXPECT_EQ(past.GetParts(), std::vector<std::string>{dir / "b.003"});
    // One file alone is enough for the refusal, because the number itself lies beyond the bound.
    dir.Write("photo.20261221", "");
    EXPECT_EQ(CPartSet::Find(PosixFileServices(), dir / "photo.20261221", 1000000).GetRefusal(),
              PartSetRefusal::TooMany);
}

// A name without a number is no part: the first part of that name is named where it exists.
TEST(PartSetTest, NameWithoutNumber) {
    CTempDir dir;
    dir.Write("film.avi", "");
    CPartSet set = CPartSet::Find(PosixFileServices(), dir / "film.avi", 1000000);
    EXPECT_EQ(set.GetRefusal(), PartSetRefusal::NotNumbered);
    EXPECT_EQ(set.GetParts(), std::vector<std::string>{dir / "film.avi"});
    // No numbered part has been written yet, so there is none to point to.
    EXPECT_EQ(set.GetFirstPart(), "");
    // A first part may be .001 or a two-digit .00. In the second round film.avi.002 has another
    // width and must not be taken for the first part.
    for (const char* pszFirst : {"film.avi.001", "film.avi.00"}) {
        CTempDir parts;
        parts.Write(pszFirst, "");
        parts.Write("film.avi.002", "");
        EXPECT_EQ(CPartSet::Find(PosixFileServices(), parts / "film.avi", 1000000).GetFirstPart(),
                  parts / pszFirst);
    }
}

// One size but the last, which is never larger: the first other part that differs is named,
// with the size most of them have.
TEST(PartSetTest, FindOddSize) {
    // nOdd is an index from zero. In the case of leftovers both sizes occur five times, but with
    // the last part set aside 800 leads by five to four, so index 5, the first 400, is the odd
    // one. For the stray .000 the last part of 100 is allowed, being smaller, and index 0 is
    // named.
    const struct {
        const char* pszCase;
        std::vector<std::uint64_t> sizes;
        int nOdd; // -1 for none
        std::uint64_t nExpected;
    } cases[] = {
        {"a divide's set", {1000, 1000, 1000, 500}, -1, 0},
        {"all of one size", {1000, 1000, 1000}, -1, 0},
        {"one part", {7}, -1, 0},
        {"two parts", {1000, 3}, -1, 0},
        {"a stray .000", {4100, 1000, 1000, 1000, 100}, 0, 1000},
        {"leftovers after a shorter last part",
         {800, 800, 800, 800, 800, 400, 400, 400, 400, 400},
         5,
         800},
        {"a middle part cut short", {1000, 1000, 600, 1000, 1000, 20}, 2, 1000},
        {"a last part larger than the others", {1000, 1000, 1200}, 2, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        std::size_t nOdd = 0;
        std::uint64_t nExpected = 0;
        const bool bFound = CPartSet::FindOddSize(c.sizes, nOdd, nExpected);
        // The assertion ends the test on a mismatch; the index and the size are compared only
        // where an odd part was found.
        ASSERT_EQ(bFound, c.nOdd >= 0);
        if (bFound) {
            EXPECT_EQ(nOdd, static_cast<std::size_t>(c.nOdd));
            EXPECT_EQ(nExpected, c.nExpected);
        }
    }
}
