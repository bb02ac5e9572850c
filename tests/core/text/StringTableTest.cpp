// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/StringTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string ReadSource(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::filesystem::path SOURCE = QUARVEL_SOURCE_DIR "/src";

// Every match of the first group of pattern in strText, with how often it occurs.
std::map<std::string, int> Count(const std::string& strText, const std::regex& pattern) {
    std::map<std::string, int> found;
    for (auto it = std::sregex_iterator(strText.begin(), strText.end(), pattern);
         it != std::sregex_iterator(); ++it)
        ++found[(*it)[1]];
    return found;
}

// The text numbers as Resource.h defines them, by name.
std::map<std::string, unsigned> TextNumbers() {
    const std::string strHeader = ReadSource(SOURCE / "core/text/Resource.h");
    const std::regex define(R"(#define\s+(IDS_\w+)\s+(\d+))");
    std::map<std::string, unsigned> numbers;
    for (auto it = std::sregex_iterator(strHeader.begin(), strHeader.end(), define);
         it != std::sregex_iterator(); ++it) {
        EXPECT_TRUE(numbers.emplace((*it)[1], std::stoul((*it)[2])).second)
            << (*it)[1] << " is defined twice";
    }
    return numbers;
}

} // namespace

// One number is one text: two names with one number show the text of the other (the window
// module's failure once read "Changed while it was read").
TEST(StringTableTest, EveryNumberIsGivenOnce) {
    const auto numbers = TextNumbers();
    ASSERT_GT(numbers.size(), 50u);
    std::map<unsigned, std::string> byNumber;
    for (const auto& [strName, nNumber] : numbers) {
        const auto [it, bNew] = byNumber.emplace(nNumber, strName);
        EXPECT_TRUE(bNew) << strName << " and " << it->second << " are both " << nNumber;
    }
    // A second entry for a name in the table would be dropped without a word.
    const auto entries =
        Count(ReadSource(SOURCE / "core/text/StringTable.cpp"), std::regex(R"(\{\s*(IDS_\w+),)"));
    for (const auto& [strName, nCount] : entries)
        EXPECT_EQ(nCount, 1) << strName << " has " << nCount << " entries in the table";
}

// Every text number that the code uses is defined and has its text: a missing one would show an
// empty box or line.
TEST(StringTableTest, EveryNumberUsedHasItsText) {
    const auto numbers = TextNumbers();
    std::set<std::string> used;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SOURCE)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h"))
            for (const auto& [strName, nCount] :
                 Count(ReadSource(entry.path()), std::regex(R"(\b(IDS_\w+))")))
                used.insert(strName);
    }
    ASSERT_FALSE(used.empty());
    for (const auto& strName : used) {
        const auto it = numbers.find(strName);
        ASSERT_NE(it, numbers.end()) << strName << " is used but not defined";
        EXPECT_FALSE(LoadText(it->second).empty()) << strName << " has no text";
    }
}
