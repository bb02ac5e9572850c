// SPDX-License-Identifier: GPL-3.0-or-later
#include "operations/Progress.h"
#include "operations/ProgressFigures.h"

#include "text/Resource.h"
#include "text/StringTable.h"

#include <gtest/gtest.h>

// Pins the numbers and texts shown while files are divided or joined. The position functions are
// checked alone, as thousandths cut to whole numbers, then the string table's wording, then
// figures objects fed with part starts and progress by hand. Those objects keep state between
// calls, so their expectations build on the calls before them.
TEST(ProgressTest, DividePositions) {
    const struct {
        std::uint64_t nLength, nDone;
        // A finished source of 17 or 21 bytes expects 999, so the position alone cannot tell that
        // a divide has ended.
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
    // 6000 / 7 is 857.1, cut to 857; dividing first would give 6 * 142 = 852.
    EXPECT_EQ(JoinPosition(6, 7), 857);
}

TEST(StringTableTest, TextsStandAsWritten) {
    EXPECT_EQ(LoadText(IDS_ERR_DEST_FOLDER), "The destination folder doesn't exist.");
    EXPECT_EQ(LoadText(IDS_ERR_DEST_ACCESS),
              "An error occurred when accessing the destination folder.");
    EXPECT_EQ(LoadText(IDS_ERR_NO_ACTION), "Please select a correct action ('Divide' or "
                                           "'Join').\nIf you want to finish the program press "
                                           "the 'Cancel' button.");
    // The fragments carry their own blanks around the numbers, so trimming either one breaks the
    // sentence.
    EXPECT_EQ(LoadText(IDS_PROGRESS_DIVIDING_PART) + "3" + LoadText(IDS_PROGRESS_OF) + "7...",
              "Dividing part 3 of 7...");
    EXPECT_EQ(LoadText(IDS_BATCH_HEADER).size(), 313u);
    EXPECT_EQ(LoadText(IDS_BATCH_FOOTER).substr(0, 4), "\r\n\r\n");
    EXPECT_EQ(LoadText(IDS_LINK_MAIL).rfind("mailto:", 0), 0u);
    EXPECT_EQ(LoadText(12345), "");
    // Walks the ids as one unbroken range: an unused number in between would load as empty and
    // fail here.
    for (unsigned n = IDS_ERR_DEST_ACCESS; n <= IDS_ERR_BATCH_NAME; ++n)
        EXPECT_FALSE(LoadText(n).empty()) << n;
}

// The figures both windows show: a divide counts bytes by the bar's position over its source, a
// join by whole parts and the bytes of the current one, whose bar then moves within the part;
// the rate and the time left come after a second.
TEST(ProgressFiguresTest, BytesPositionAndText) {
    using Clock = CProgressFigures::Clock;
    // Times are passed in, so a fixed start makes the rate exact without waiting.
    const Clock::time_point tStart{};
    CProgressFigures divide(TaskAction::Divide, {3000});
    divide.PartBegins(1, tStart);
    divide.PositionMoved(500);
    EXPECT_EQ(divide.BytesDone(), 1500u);
    EXPECT_EQ(divide.Position(), 500);
    EXPECT_EQ(divide.Text(tStart), "1.5 KiB of 2.9 KiB");
    // 1500 bytes in 3 seconds is 500 B/s, and the 1500 bytes left take 3 more.
    EXPECT_EQ(divide.Text(tStart + std::chrono::seconds(3)),
              "1.5 KiB of 2.9 KiB, 500 B/s, 0:03 left");

    CProgressFigures join(TaskAction::Join, {1000, 3000});
    join.PartBegins(1, tStart);
    join.PartBytesDone(500);
    EXPECT_EQ(join.BytesDone(), 500u);
    EXPECT_EQ(join.Position(), 125);
    join.PartBegins(2, tStart + std::chrono::seconds(1));
    join.PartBytesDone(1000);
    // Starting part 2 counts all 1000 bytes of part 1, though only 500 were reported: 1000 + 1000.
    EXPECT_EQ(join.BytesDone(), 2000u);
    EXPECT_EQ(join.Position(), 500);
    // A span told past a part's size counts the part whole, no more.
    join.PartBytesDone(9999);
    EXPECT_EQ(join.BytesDone(), 4000u);
    join.Finished();
    EXPECT_EQ(join.Position(), PROGRESS_RANGE);
    EXPECT_EQ(join.TotalBytes(), 4000u);

    const CProgressFigures none(TaskAction::Join, {});
    EXPECT_FALSE(none.HasSizes());
    EXPECT_EQ(none.Text(tStart), "");
}
