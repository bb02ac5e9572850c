// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DivideAdvancedPage.h"
#include "pages/JoinAdvancedPage.h"

#include "PageTestSupport.h"
#include "task/TaskChoices.h"
#include "task/TaskSet.h"

#include <QAbstractButton>

#include <utility>

#include <gtest/gtest.h>

namespace {

// Drives the advanced pages for dividing and joining through a full round trip: options are set in
// a task set, a page is built over it, its controls are compared with the options, clicked, and
// written back. The options have to be set before the page is built, since that is what the page
// is expected to show. Clicks change the controls alone until UpdateTask copies them into the
// option. Two further tests look only at the layout. Each row here is one starting state of the
// divide option.
const struct {
    bool bDelete;
    bool bBatch;
    bool bChecksums;
    bool bScript;
    bool bSync;
} OPTION_CASES[] = {{false, false, false, false, false},
                    {true, false, true, false, true},
                    {false, true, false, true, false},
                    {true, true, true, true, true},
                    {false, false, true, true, true}};

// Sends a mouse press and release to the middle of the button instead of calling setChecked, so
// the button must be shown and enabled for the click to count.
void Click(QAbstractButton* pButton) {
    QTest::mouseClick(pButton, Qt::LeftButton);
}

// Checks both directions for each row: from the option to the controls when the page opens, and
// back after every control was flipped.
TEST(AdvancedPagesTest, DivideChoicesComeFromTheOptionAndGoBack) {
    using P = CDivideAdvancedPage;
    const CTaskChoices choices;
    for (const auto& c : OPTION_CASES) {
        // Names the row in a failure by its flags as digits, in the order of the fields: the
        // second row reads "10101".
        SCOPED_TRACE(std::to_string(c.bDelete) + std::to_string(c.bBatch) +
                     std::to_string(c.bChecksums) + std::to_string(c.bScript) +
                     std::to_string(c.bSync));
        // A new task set for each row, so that nothing an earlier row wrote back reaches the next
        // one.
        CTaskSet taskSet(choices);
        CDivideOpt* pOpt = taskSet.GetDivideOpt();
        pOpt->m_bDeleteOriginals = c.bDelete;
        pOpt->m_bCreateBatch = c.bBatch;
        pOpt->m_bCreateChecksums = c.bChecksums;
        pOpt->m_bCreateScript = c.bScript;
        pOpt->m_bSync = c.bSync;
        CExposedPage<P> page(&taskSet);
        ASSERT_TRUE(ShowActive(&page));
        // CheckedRadio gives the position within the group that starts at the given button: 0 is
        // leaving the originals, 1 is deleting them.
        EXPECT_EQ(page.CheckedRadio(P::IDC_LEAVE), c.bDelete ? 1 : 0);
        // Pairs each check box with the option's field it stands for, so that one table serves
        // both the comparison and the clicks below.
        const std::pair<int, bool CDivideOpt::*> checks[] = {
            {P::IDC_CREATE_BATCH, &CDivideOpt::m_bCreateBatch},
            {P::IDC_CREATE_CHECKSUMS, &CDivideOpt::m_bCreateChecksums},
            {P::IDC_CREATE_SCRIPT, &CDivideOpt::m_bCreateScript},
            {P::IDC_SYNC, &CDivideOpt::m_bSync}};
        for (const auto& [nID, pField] : checks)
            EXPECT_EQ(page.Item<QAbstractButton>(nID)->isChecked(), pOpt->*pField) << nID;

        // The clicks reach the option only through UpdateTask.
        Click(page.Item<QAbstractButton>(c.bDelete ? P::IDC_LEAVE : P::IDC_DELETE));
        // One click turns a check box over, so after this loop each control shows the opposite of
        // the row.
        for (const auto& [nID, pField] : checks)
            Click(page.Item<QAbstractButton>(nID));
        // Still the row's values: a page that wrote on each click would fail here, and a dialog
        // left without UpdateTask would have changed the task.
        EXPECT_EQ(pOpt->m_bDeleteOriginals, c.bDelete);
        EXPECT_EQ(pOpt->m_bCreateBatch, c.bBatch);
        EXPECT_EQ(pOpt->m_bCreateChecksums, c.bChecksums);
        EXPECT_EQ(pOpt->m_bCreateScript, c.bScript);
        EXPECT_EQ(pOpt->m_bSync, c.bSync);
        page.UpdateTask();
        EXPECT_EQ(pOpt->m_bDeleteOriginals, !c.bDelete);
        EXPECT_EQ(pOpt->m_bCreateBatch, !c.bBatch);
        EXPECT_EQ(pOpt->m_bCreateChecksums, !c.bChecksums);
        EXPECT_EQ(pOpt->m_bCreateScript, !c.bScript);
        EXPECT_EQ(pOpt->m_bSync, !c.bSync);
    }
}

// The new group lies below the batch file's at the same pitch, and its texts fit their boxes.
TEST(AdvancedPagesTest, DivideChecksLaidOutAsTheBatchCheck) {
    using P = CDivideAdvancedPage;
    const CTaskChoices choices;
    CTaskSet taskSet(choices);
    CExposedPage<P> page(&taskSet);
    // Showing is enough here; the page needn't be active, as only geometry and texts are read.
    page.show();
    const QRect batch = page.Item<QAbstractButton>(P::IDC_CREATE_BATCH)->geometry();
    const QRect checksums = page.Item<QAbstractButton>(P::IDC_CREATE_CHECKSUMS)->geometry();
    const QRect script = page.Item<QAbstractButton>(P::IDC_CREATE_SCRIPT)->geometry();
    EXPECT_EQ(checksums.left(), batch.left());
    EXPECT_EQ(script.left(), batch.left());
    // QRect's bottom is the last pixel row inside the box, so boxes that touch pass: one at 100
    // with height 20 ends at 119, and the next may start at 120.
    EXPECT_GT(checksums.top(), batch.bottom());
    EXPECT_GT(script.top(), checksums.bottom());
    EXPECT_LE(script.bottom(), page.height());
    for (const int nID : {P::IDC_CREATE_BATCH, P::IDC_CREATE_CHECKSUMS, P::IDC_CREATE_SCRIPT}) {
        auto* pCheck = page.Item<QAbstractButton>(nID);
        // The size hint is the width that the style and font need for the whole text; a box
        // narrower than that would cut it off.
        EXPECT_LE(pCheck->sizeHint().width(), pCheck->width()) << pCheck->text().toStdString();
    }
    // The ampersand is part of the text and marks the letter for the keyboard shortcut, so moving
    // it changes the key.
    EXPECT_EQ(page.Item<QAbstractButton>(P::IDC_CREATE_CHECKSUMS)->text(),
              "Write a &checksum list (SHA-256)");
    EXPECT_EQ(page.Item<QAbstractButton>(P::IDC_CREATE_SCRIPT)->text(),
              "Generate rejoin &script for Linux and macOS");
}

TEST(AdvancedPagesTest, JoinChoiceComesFromTheOptionAndGoesBack) {
    using P = CJoinAdvancedPage;
    const CTaskChoices choices;
    // Both flags in all four combinations, so that neither can follow the other unnoticed.
    for (const auto& [bDelete, bSync] : {std::pair{false, false}, std::pair{true, false},
                                         std::pair{false, true}, std::pair{true, true}}) {
        SCOPED_TRACE(std::to_string(bDelete) + std::to_string(bSync));
        CTaskSet taskSet(choices);
        CJoinOpt* pOpt = taskSet.GetJoinOpt();
        pOpt->m_bDeleteOriginals = bDelete;
        pOpt->m_bSync = bSync;
        CExposedPage<P> page(&taskSet);
        ASSERT_TRUE(ShowActive(&page));
        EXPECT_EQ(page.CheckedRadio(P::IDC_LEAVE), bDelete ? 1 : 0);
        EXPECT_EQ(page.Item<QAbstractButton>(P::IDC_SYNC)->isChecked(), bSync);

        // The radio button that is not checked is the one to click; a click on the checked one
        // would change nothing.
        Click(page.Item<QAbstractButton>(bDelete ? P::IDC_LEAVE : P::IDC_DELETE));
        Click(page.Item<QAbstractButton>(P::IDC_SYNC));
        EXPECT_EQ(pOpt->m_bDeleteOriginals, bDelete);
        EXPECT_EQ(pOpt->m_bSync, bSync);
        page.UpdateTask();
        EXPECT_EQ(pOpt->m_bDeleteOriginals, !bDelete);
        EXPECT_EQ(pOpt->m_bSync, !bSync);
        // Again without a change: the same value.
        page.UpdateTask();
        EXPECT_EQ(pOpt->m_bDeleteOriginals, !bDelete);
        EXPECT_EQ(pOpt->m_bSync, !bSync);
    }
}

// The check for the disk lies beside the radio buttons of the originals, inside the page, and
// its text fits its box.
TEST(AdvancedPagesTest, TheCheckForTheDiskLiesBesideTheOriginalsChoice) {
    const CTaskChoices choices;
    // Both pages can share one task set, because this test neither clicks nor calls UpdateTask.
    CTaskSet taskSet(choices);
    CExposedPage<CDivideAdvancedPage> divide(&taskSet);
    CExposedPage<CJoinAdvancedPage> join(&taskSet);
    const std::pair<CPage*, std::pair<QAbstractButton*, QAbstractButton*>> pages[] = {
        {&divide,
         {divide.Item<QAbstractButton>(CDivideAdvancedPage::IDC_DELETE),
          divide.Item<QAbstractButton>(CDivideAdvancedPage::IDC_SYNC)}},
        {&join,
         {join.Item<QAbstractButton>(CJoinAdvancedPage::IDC_DELETE),
          join.Item<QAbstractButton>(CJoinAdvancedPage::IDC_SYNC)}}};
    // Structured bindings don't nest, so the inner pair of buttons is taken apart in a second
    // step.
    for (const auto& [pPage, buttons] : pages) {
        pPage->show();
        const auto [pDelete, pSync] = buttons;
        SCOPED_TRACE(pSync->text().toStdString());
        EXPECT_GT(pSync->geometry().left(), pDelete->geometry().right());
        EXPECT_LT(pSync->geometry().top(), pDelete->geometry().top());
        EXPECT_LE(pSync->geometry().right(), pPage->width());
        EXPECT_LE(pSync->sizeHint().width(), pSync->width());
    }
}

} // namespace
