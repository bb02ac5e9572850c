// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/RejoinBatch.h"
#include "support/ScopedEnv.h"
#include "task/PartName.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

std::vector<std::string> Lines(const std::string& strText) {
    std::vector<std::string> lines;
    std::size_t nStart = 0;
    for (std::size_t nEnd; (nEnd = strText.find("\r\n", nStart)) != std::string::npos;
         nStart = nEnd + 2)
        lines.push_back(strText.substr(nStart, nEnd - nStart));
    lines.push_back(strText.substr(nStart));
    return lines;
}

// The quoted names of a copy line, after "copy /b ".
std::vector<std::string> Sources(const std::string& strLine) {
    std::vector<std::string> names;
    for (std::size_t i = strLine.find('"'); i != std::string::npos; i = strLine.find('"', i + 1)) {
        const std::size_t nEnd = strLine.find('"', i + 1);
        names.push_back(strLine.substr(i + 1, nEnd - i - 1));
        i = nEnd;
    }
    return names;
}

} // namespace

// However many parts: every part is looked at, with the size it was written with, before
// anything is copied; each copy line stays below the interpreter's limit and is followed by its
// failure check, the first line copies into the joined file and each further one appends to it,
// the parts come in order, and the joined file's length is checked before the footer.
TEST(RejoinBatchTest, CopyLinesBelowTheLimit) {
    const CScopedEnv locale("LC_ALL", "C.UTF-8");
    const struct {
        std::uint64_t nParts;
        bool bOneLine;
    } cases[] = {{1, true}, {2, true}, {300, true}, {400, false}, {2500, false}, {10000, false}};
    for (const auto& [nParts, bOneLine] : cases) {
        SCOPED_TRACE(nParts);
        CRejoinBatch batch;
        std::uint64_t nTotal = 0;
        // Part k holds k + 4,000,000,000 bytes: sizes past 32 bits are written whole.
        const auto size = [](std::uint64_t k) { return k + 4000000000u; };
        for (std::uint64_t k = 1; k <= nParts; ++k) {
            batch.AddPart(PartFileName("film 100%.avi", k), size(k));
            nTotal += size(k);
        }
        const auto lines = Lines(batch.Finish("film 100%.avi"));
        const std::string strTemp = CRejoinBatch::TempFileName("film 100%.avi");

        std::uint64_t nChecked = 0, nCopied = 0, nCopyLines = 0;
        bool bCopying = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& strLine = lines[i];
            if (strLine.rfind("if not exist ", 0) == 0 &&
                strLine.find(" else if ") != std::string::npos) {
                EXPECT_FALSE(bCopying);
                const std::string strPart = PartFileName("film 100%%.avi", ++nChecked);
                EXPECT_EQ(Sources(strLine)[0], strPart);
                EXPECT_NE(strLine.find(" else if not \"%size%\"==\"" +
                                       std::to_string(size(nChecked)) + "\" "),
                          std::string::npos)
                    << strLine;
                EXPECT_EQ(lines[i - 1], "for %%F in (\"" + strPart + "\") do set \"size=%%~zF\"");
            }
            if (strLine.rfind("copy /b ", 0) != 0)
                continue;
            bCopying = true;
            EXPECT_LE(strLine.size(), CRejoinBatch::MAX_COPY_LINE);
            auto names = Sources(strLine);
            EXPECT_EQ(names.back(), strTemp);
            names.pop_back();
            if (nCopyLines++ > 0) {
                EXPECT_EQ(names.front(), strTemp);
                names.erase(names.begin());
            }
            for (const auto& strName : names)
                EXPECT_EQ(strName, PartFileName("film 100%%.avi", ++nCopied));
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(lines[i + 1].rfind("if errorlevel 1 ", 0), 0u);
        }
        EXPECT_EQ(nChecked, nParts);
        EXPECT_EQ(nCopied, nParts);
        EXPECT_EQ(nCopyLines == 1, bOneLine);
        const auto footer = Lines(LoadText(IDS_BATCH_FOOTER));
        ASSERT_GT(lines.size(), footer.size() + 3);
        const std::size_t nAfter = lines.size() - footer.size();
        EXPECT_EQ(lines[nAfter], "popd");
        // The temporary file's length, then the joined name if it is still free.
        EXPECT_EQ(
            lines[nAfter - 4].rfind("if not \"%size%\"==\"" + std::to_string(nTotal) + "\" ", 0),
            0u)
            << lines[nAfter - 4];
        EXPECT_EQ(lines[nAfter - 3].rfind("if exist \"film 100%%.avi\" (", 0), 0u);
        EXPECT_EQ(lines[nAfter - 2], "ren \"" + strTemp + "\" \"film 100%%.avi\"");
        EXPECT_EQ(lines.back(), footer.back());
    }
}
