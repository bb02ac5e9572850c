// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TabPagesCtrl.h"
#include "text/Resource.h"
#include "widgets/Page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A page that writes down when its UpdateTask is called.
class CLoggingPage : public CPage {
public:
    CLoggingPage(int nTemplateID, std::vector<CPage*>* pLog) : CPage(nTemplateID), m_pLog(pLog) {}
    void UpdateTask() override { m_pLog->push_back(this); }

private:
    std::vector<CPage*>* m_pLog;
};

// The main dialog's part: a window holding the control and an edit that can take the focus;
// it records the keys that reach it.
class CHostWindow : public QWidget {
public:
    CHostWindow() {
        resize(600, 500);
        m_pEdit = new QLineEdit(this);
        m_pEdit->setGeometry(5, 5, 100, 20);
        m_pTabs = new CTabPagesCtrl(this);
        m_pTabs->setGeometry(10, 40, 560, 420);
    }
    void keyPressEvent(QKeyEvent* pEvent) override {
        // The modifier keys themselves, pressed first, are not of interest.
        if (pEvent->key() != Qt::Key_Control && pEvent->key() != Qt::Key_Shift)
            m_keys.emplace_back(pEvent->key(), pEvent->modifiers());
        pEvent->accept();
    }

    QLineEdit* m_pEdit;
    CTabPagesCtrl* m_pTabs;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> m_keys;
};

class TabPagesCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.show();
        QApplication::setActiveWindow(&m_host);
    }

    CTabPagesCtrl& Tabs() { return *m_host.m_pTabs; }

    // Adds nCount pages (at most four), the captions General, Advanced, About, General.
    std::vector<QPointer<CPage>> AddPages(int nCount) {
        static const int captions[] = {IDS_PAGE_GENERAL, IDS_PAGE_ADVANCED, IDS_PAGE_ABOUT,
                                       IDS_PAGE_GENERAL};
        std::vector<QPointer<CPage>> pages;
        for (int i = 0; i < nCount; ++i) {
            auto* pPage = new CLoggingPage(i % 2 ? IDD_DIVIDE_ADVANCED : IDD_JOIN_ADVANCED, &m_log);
            pages.emplace_back(pPage);
            Tabs().AddPage(pPage, captions[i % 4]);
        }
        return pages;
    }

    // The page shown, or -1; fails when more than one is.
    int ShownPage(const std::vector<QPointer<CPage>>& pages) {
        int nShown = -1;
        for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
            if (pages[i] && !pages[i]->isHidden()) {
                EXPECT_EQ(nShown, -1) << "two pages shown";
                nShown = i;
            }
        }
        return nShown;
    }

    // Puts the focus outside the control.
    void FocusElsewhere() {
        m_host.m_pEdit->setFocus();
        ASSERT_EQ(m_host.focusWidget(), m_host.m_pEdit);
    }

    std::vector<CPage*> m_log;
    CHostWindow m_host;
};

TEST_F(TabPagesCtrlTest, FirstPageIsSelectedAndShownLaterPagesStayHidden) {
    EXPECT_EQ(Tabs().GetCurPage(), -1);
    const auto pages = AddPages(2);
    EXPECT_EQ(Tabs().GetPageCount(), 2);
    EXPECT_EQ(Tabs().GetCurPage(), 0);
    EXPECT_EQ(Tabs().GetTabBar()->currentIndex(), 0);
    EXPECT_EQ(ShownPage(pages), 0);
    EXPECT_EQ(Tabs().GetTabBar()->tabText(0), "General");
    EXPECT_EQ(Tabs().GetTabBar()->tabText(1), "Advanced");
    // Each page covers the display area, below the row of tabs.
    for (const auto& pPage : pages) {
        EXPECT_EQ(pPage->parentWidget(), &Tabs());
        EXPECT_EQ(pPage->geometry(), Tabs().GetDisplayRect());
        EXPECT_GE(pPage->geometry().top(), Tabs().GetTabBar()->geometry().bottom());
        EXPECT_TRUE(Tabs().rect().contains(pPage->geometry()));
    }
}

TEST_F(TabPagesCtrlTest, OnePageIgnoresNextAndPrevious) {
    const auto pages = AddPages(1);
    FocusElsewhere();
    Tabs().NextPage();
    Tabs().PrevPage();
    EXPECT_EQ(Tabs().GetCurPage(), 0);
    EXPECT_EQ(ShownPage(pages), 0);
    EXPECT_EQ(m_host.focusWidget(), m_host.m_pEdit);
}

// Next after the last is the first, previous before the first the last; out-of-range indexes
// wrap to the nearer end, not by the remainder.
TEST_F(TabPagesCtrlTest, SelectionWraps) {
    struct CStep {
        const char* m_pszWhat;
        int m_nIndex; // -100: NextPage, -200: PrevPage, else SelectPage(m_nIndex)
        int m_nExpected;
    };
    const CStep steps[] = {
        {"prev from the first", -200, 2},
        {"next from the last", -100, 0},
        {"next", -100, 1},
        {"select -1", -1, 2},
        {"select count", 3, 0},
        {"select far beyond", 7, 0},
        {"select far below", -5, 2},
        {"select in range", 1, 1},
    };
    const auto pages = AddPages(3);
    for (const CStep& step : steps) {
        FocusElsewhere();
        if (step.m_nIndex == -100)
            Tabs().NextPage();
        else if (step.m_nIndex == -200)
            Tabs().PrevPage();
        else
            Tabs().SelectPage(step.m_nIndex);
        EXPECT_EQ(Tabs().GetCurPage(), step.m_nExpected) << step.m_pszWhat;
        EXPECT_EQ(Tabs().GetTabBar()->currentIndex(), step.m_nExpected) << step.m_pszWhat;
        EXPECT_EQ(ShownPage(pages), step.m_nExpected) << step.m_pszWhat;
        EXPECT_EQ(m_host.focusWidget(), Tabs().GetTabBar()) << step.m_pszWhat;
    }
}

TEST_F(TabPagesCtrlTest, TwoPagesSwapBothWays) {
    const auto pages = AddPages(2);
    Tabs().SelectPage(1);
    Tabs().NextPage();
    EXPECT_EQ(Tabs().GetCurPage(), 0);
    Tabs().PrevPage();
    EXPECT_EQ(Tabs().GetCurPage(), 1);
    EXPECT_EQ(ShownPage(pages), 1);
}

TEST_F(TabPagesCtrlTest, SelectingTheCurrentPageChangesNothing) {
    const auto pages = AddPages(2);
    Tabs().SelectPage(1);
    FocusElsewhere();
    Tabs().SelectPage(1);
    EXPECT_EQ(Tabs().GetCurPage(), 1);
    EXPECT_EQ(ShownPage(pages), 1);
    EXPECT_EQ(m_host.focusWidget(), m_host.m_pEdit);
}

TEST_F(TabPagesCtrlTest, SelectionWhileHiddenShowsNoPageUntilShown) {
    const auto pages = AddPages(2);
    Tabs().HidePages();
    EXPECT_TRUE(Tabs().isHidden());
    EXPECT_TRUE(Tabs().IsPagesHidden());
    EXPECT_EQ(ShownPage(pages), -1);

    Tabs().SelectPage(1);
    EXPECT_EQ(Tabs().GetCurPage(), 1);
    EXPECT_EQ(Tabs().GetTabBar()->currentIndex(), 1);
    EXPECT_EQ(ShownPage(pages), -1);

    Tabs().ShowPages();
    EXPECT_FALSE(Tabs().isHidden());
    EXPECT_FALSE(Tabs().IsPagesHidden());
    EXPECT_EQ(ShownPage(pages), 1);
    EXPECT_TRUE(pages[1]->isVisible());
}

// After an operation the main dialog removes all pages and builds them anew: the old pages
// are deleted, the new first page is current, and a hidden control stays hidden.
TEST_F(TabPagesCtrlTest, RebuildAfterRemovingAllPages) {
    for (const bool bHidden : {false, true}) {
        auto oldPages = AddPages(2);
        Tabs().SelectPage(1);
        if (bHidden)
            Tabs().HidePages();
        Tabs().RemoveAllPages();
        EXPECT_EQ(Tabs().GetPageCount(), 0);
        EXPECT_EQ(Tabs().GetCurPage(), -1);
        EXPECT_EQ(Tabs().GetTabBar()->count(), 0);
        EXPECT_EQ(Tabs().GetPage(0), nullptr);
        for (const auto& pPage : oldPages)
            EXPECT_TRUE(pPage.isNull());
        EXPECT_EQ(Tabs().IsPagesHidden(), bHidden);

        const auto pages = AddPages(2);
        EXPECT_EQ(Tabs().GetCurPage(), 0);
        EXPECT_EQ(Tabs().GetTabBar()->currentIndex(), 0);
        EXPECT_EQ(ShownPage(pages), bHidden ? -1 : 0);
        Tabs().ShowPages();
        EXPECT_EQ(ShownPage(pages), 0);
        Tabs().RemoveAllPages();
    }
}

TEST_F(TabPagesCtrlTest, UpdateTasksCallsEveryPageInOrder) {
    const auto pages = AddPages(3);
    Tabs().SelectPage(2);
    Tabs().UpdateTasks();
    EXPECT_EQ(m_log, (std::vector<CPage*>{pages[0], pages[1], pages[2]}));
}

TEST_F(TabPagesCtrlTest, AFifthPageIsRefused) {
    AddPages(4);
    QPointer<CPage> pFifth = new CLoggingPage(IDD_JOIN_ADVANCED, &m_log);
    Tabs().AddPage(pFifth, IDS_PAGE_GENERAL);
    EXPECT_EQ(Tabs().GetPageCount(), 4);
    EXPECT_EQ(Tabs().GetTabBar()->count(), 4);
    EXPECT_TRUE(pFifth.isNull());
}

TEST_F(TabPagesCtrlTest, ClickingATabShowsItsPage) {
    const auto pages = AddPages(2);
    QTabBar* pBar = Tabs().GetTabBar();
    QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(1).center());
    EXPECT_EQ(Tabs().GetCurPage(), 1);
    EXPECT_EQ(ShownPage(pages), 1);
    // The arrow keys on the focused tab row move the selection too.
    QTest::keyClick(pBar, Qt::Key_Left);
    EXPECT_EQ(Tabs().GetCurPage(), 0);
    EXPECT_EQ(ShownPage(pages), 0);
}

// The page keys reach the window that holds the pages, also from a control that would use them
// itself (the list pages with Page Down); other keys stay with the page's controls.
TEST_F(TabPagesCtrlTest, PageKeysGoToTheWindowAroundThePage) {
    struct CKey {
        Qt::Key m_key;
        Qt::KeyboardModifiers m_modifiers;
        bool m_bForwarded;
    };
    const CKey keys[] = {
        {Qt::Key_Tab, Qt::ControlModifier, true},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, true},
        {Qt::Key_PageUp, Qt::ControlModifier, true},
        {Qt::Key_PageDown, Qt::ControlModifier, true},
        {Qt::Key_PageDown, Qt::NoModifier, false},
        {Qt::Key_Down, Qt::ControlModifier, false},
    };
    auto* pPage = new CLoggingPage(IDD_JOIN_GENERAL, &m_log);
    Tabs().AddPage(pPage, IDS_PAGE_GENERAL);
    auto* pList = pPage->findChild<QTreeWidget*>();
    ASSERT_NE(pList, nullptr);
    pList->setColumnCount(1);
    for (int i = 0; i < 50; ++i)
        pList->addTopLevelItem(new QTreeWidgetItem(QStringList(QString::number(i))));
    for (const CKey& key : keys) {
        pList->setFocus();
        pList->setCurrentItem(pList->topLevelItem(0));
        m_host.m_keys.clear();
        QTest::keyClick(pList, key.m_key, key.m_modifiers);
        if (key.m_bForwarded) {
            ASSERT_EQ(m_host.m_keys.size(), 1u) << key.m_key;
            EXPECT_EQ(m_host.m_keys[0].first, key.m_key);
            EXPECT_EQ(pList->currentItem(), pList->topLevelItem(0)) << key.m_key;
        } else {
            EXPECT_TRUE(m_host.m_keys.empty()) << key.m_key;
        }
    }
}

} // namespace
