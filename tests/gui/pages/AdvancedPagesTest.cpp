#include "pages/DivideAdvancedPage.h"
#include "pages/JoinAdvancedPage.h"

#include "PageTestSupport.h"
#include "task/TaskSet.h"
#include "terminal/CmdLineInfo.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace {

const struct {
    std::int32_t bDelete;
    std::int32_t bBatch;
} OPTION_CASES[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

void Click(QAbstractButton* pButton) {
    QTest::mouseClick(pButton, Qt::LeftButton);
}

TEST(AdvancedPagesTest, DivideChoicesComeFromTheOptionAndGoBack) {
    using P = CDivideAdvancedPage;
    const CCmdLineInfo cmdInfo;
    for (const auto& c : OPTION_CASES) {
        SCOPED_TRACE(std::to_string(c.bDelete) + std::to_string(c.bBatch));
        CTaskSet taskSet(cmdInfo);
        CDivideOpt* pOpt = taskSet.GetDivideOpt();
        pOpt->m_bDeleteOriginals = c.bDelete;
        pOpt->m_bCreateBatch = c.bBatch;
        CExposedPage<P> page(&taskSet);
        ASSERT_TRUE(ShowActive(&page));
        EXPECT_EQ(page.CheckedRadio(P::IDC_LEAVE), c.bDelete);
        EXPECT_EQ(page.Item<QAbstractButton>(P::IDC_CREATE_BATCH)->isChecked(), c.bBatch != 0);

        // The clicks reach the option only through UpdateTask.
        Click(page.Item<QAbstractButton>(c.bDelete ? P::IDC_LEAVE : P::IDC_DELETE));
        Click(page.Item<QAbstractButton>(P::IDC_CREATE_BATCH));
        EXPECT_EQ(pOpt->m_bDeleteOriginals, c.bDelete);
        EXPECT_EQ(pOpt->m_bCreateBatch, c.bBatch);
        page.UpdateTask();
        EXPECT_EQ(pOpt->m_bDeleteOriginals, 1 - c.bDelete);
        EXPECT_EQ(pOpt->m_bCreateBatch, 1 - c.bBatch);
    }
}

TEST(AdvancedPagesTest, JoinChoiceComesFromTheOptionAndGoesBack) {
    using P = CJoinAdvancedPage;
    const CCmdLineInfo cmdInfo;
    for (const std::int32_t bDelete : {0, 1}) {
        SCOPED_TRACE(bDelete);
        CTaskSet taskSet(cmdInfo);
        CJoinOpt* pOpt = taskSet.GetJoinOpt();
        pOpt->m_bDeleteOriginals = bDelete;
        CExposedPage<P> page(&taskSet);
        ASSERT_TRUE(ShowActive(&page));
        EXPECT_EQ(page.CheckedRadio(P::IDC_LEAVE), bDelete);

        Click(page.Item<QAbstractButton>(bDelete ? P::IDC_LEAVE : P::IDC_DELETE));
        EXPECT_EQ(pOpt->m_bDeleteOriginals, bDelete);
        page.UpdateTask();
        EXPECT_EQ(pOpt->m_bDeleteOriginals, 1 - bDelete);
        // Again without a change: the same value.
        page.UpdateTask();
        EXPECT_EQ(pOpt->m_bDeleteOriginals, 1 - bDelete);
    }
}

} // namespace
