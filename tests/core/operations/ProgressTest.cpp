#include "operations/Progress.h"

#include "text/Resource.h"
#include "text/StringTable.h"

#include <gtest/gtest.h>

TEST(ProgressTest, DividePositions) {
    const struct {
        std::uint64_t nLength, nDone;
        int nPos;
    } cases[] = {
        {17, 17, 999},
        {21, 21, 999},
        {1000000, 1000000, 1000},
        {1000000, 32768, 32},
        {1000000, 0, 0},
        {3000000, 1500000, 500},
        {5ull << 30, 5ull << 30, 1000},
        {5ull << 30, 1ull << 30, 200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DividePosition(c.nLength, c.nDone), c.nPos) << c.nLength << " " << c.nDone;
}

TEST(ProgressTest, JoinPositions) {
    EXPECT_EQ(JoinPosition(0, 3), 0);
    EXPECT_EQ(JoinPosition(1, 3), 333);
    EXPECT_EQ(JoinPosition(2, 3), 666);
    EXPECT_EQ(JoinPosition(1, 2), 500);
    EXPECT_EQ(JoinPosition(0, 1), 0);
    EXPECT_EQ(JoinPosition(6, 7), 857);
}

TEST(StringTableTest, TextsStandAsWritten) {
    EXPECT_EQ(LoadText(IDS_ERR_DEST_FOLDER), "The destination folder doesn't exist.");
    EXPECT_EQ(LoadText(IDS_ERR_DEST_ACCESS),
              "An error occurred when accessing the destination folder.");
    EXPECT_EQ(LoadText(IDS_ERR_NO_ACTION), "Please select a correct action ('Divide' or "
                                           "'Join').\nIf you want to finish the program press "
                                           "the 'Cancel' button.");
    EXPECT_EQ(LoadText(IDS_PROGRESS_DIVIDING_PART) + "3" + LoadText(IDS_PROGRESS_OF) + "7...",
              "Dividing part 3 of 7...");
    EXPECT_EQ(LoadText(IDS_BATCH_HEADER).size(), 313u);
    EXPECT_EQ(LoadText(IDS_BATCH_FOOTER).substr(0, 4), "\r\n\r\n");
    EXPECT_EQ(LoadText(IDS_LINK_MAIL).rfind("mailto:", 0), 0u);
    EXPECT_EQ(LoadText(12345), "");
    for (unsigned n = IDS_ERR_DEST_ACCESS; n <= IDS_ERR_BATCH_NAME; ++n)
        EXPECT_FALSE(LoadText(n).empty()) << n;
}
