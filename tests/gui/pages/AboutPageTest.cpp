// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/AboutGeneralPage.h"

#include "PageTestSupport.h"
#include "text/Resource.h"
#include "text/StringTable.h"
#include "widgets/LinkStaticCtrl.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class AboutPageTest : public ::testing::Test {
protected:
    AboutPageTest()
        : m_fnPrevious(CLinkStaticCtrl::SetLinkOpener(
              [this](const std::string& strTarget) { m_opened.push_back(strTarget); })) {
        EXPECT_TRUE(ShowActive(&m_page));
    }
    ~AboutPageTest() override { CLinkStaticCtrl::SetLinkOpener(m_fnPrevious); }

    CLinkStaticCtrl::LinkOpener m_fnPrevious;
    std::vector<std::string> m_opened;
    CExposedPage<CAboutGeneralPage> m_page;
};

TEST_F(AboutPageTest, EachLinkOpensTheTextOfItsNumber) {
    const struct {
        int nID;
        unsigned nLink;
    } cases[] = {{AboutIDs::IDC_HOME_LINK, IDS_LINK_HOME},
                 {AboutIDs::IDC_REGISTER_LINK, IDS_LINK_REGISTER},
                 {AboutIDs::IDC_FEEDBACK_LINK, IDS_LINK_FEEDBACK},
                 {AboutIDs::IDC_NEWS_LINK, IDS_LINK_NEWS},
                 {AboutIDs::IDC_MAIL_LINK, IDS_LINK_MAIL}};
    for (const auto& c : cases) {
        CLinkStaticCtrl* pLink = m_page.GetLinkCtrl(c.nID);
        ASSERT_NE(pLink, nullptr) << c.nID;
        EXPECT_EQ(pLink, m_page.Item<CLinkStaticCtrl>(c.nID));
        EXPECT_EQ(pLink->GetLink(), c.nLink) << c.nID;
        m_opened.clear();
        QTest::mouseClick(pLink, Qt::LeftButton);
        ASSERT_EQ(m_opened.size(), 1u) << c.nID;
        EXPECT_EQ(m_opened[0], LoadText(c.nLink)) << c.nID;
        EXPECT_FALSE(m_opened[0].empty());
    }
    EXPECT_EQ(Text(m_page.Item<QLabel>(AboutIDs::IDC_NEWS_LINK)), "News");
    // Every address shows whole, however long the build made it.
    for (const auto& c : cases) {
        const CLinkStaticCtrl* pLink = m_page.GetLinkCtrl(c.nID);
        EXPECT_GE(pLink->width(),
                  QFontMetrics(pLink->GetLinkFont()).horizontalAdvance(pLink->text()))
            << c.nID;
    }
    const std::string strMail = LoadText(IDS_LINK_MAIL);
    EXPECT_EQ(strMail.rfind("mailto:", 0), 0u);
    EXPECT_NE(strMail.find("subject=File Quarvel 2.52"), std::string::npos);
}

TEST_F(AboutPageTest, OtherTextsAreNoLinks) {
    int nPlainTexts = 0;
    bool bNameShown = false;
    bool bIconShown = false;
    for (QLabel* pLabel : m_page.findChildren<QLabel*>()) {
        if (qobject_cast<CLinkStaticCtrl*>(pLabel))
            continue;
        ++nPlainTexts;
        bNameShown = bNameShown || pLabel->text() == "File Quarvel 2.52";
        bIconShown = bIconShown || !pLabel->pixmap().isNull();
        QTest::mouseClick(pLabel, Qt::LeftButton);
    }
    EXPECT_TRUE(m_opened.empty());
    EXPECT_GE(nPlainTexts, 9);
    EXPECT_TRUE(bNameShown);
    EXPECT_TRUE(bIconShown);
}

// "Registration | Feedback | News": each separator as far from the link before it as from the
// link after it, and both gaps the same all along the row, whatever the font makes of the texts.
TEST_F(AboutPageTest, TheSeparatorsAreEvenlySpaced) {
    std::vector<QLabel*> bars;
    for (QLabel* pLabel : m_page.findChildren<QLabel*>())
        if (pLabel->text() == "|")
            bars.push_back(pLabel);
    ASSERT_EQ(bars.size(), 2u);
    const CLinkStaticCtrl* const row[] = {m_page.GetLinkCtrl(AboutIDs::IDC_REGISTER_LINK),
                                          m_page.GetLinkCtrl(AboutIDs::IDC_FEEDBACK_LINK),
                                          m_page.GetLinkCtrl(AboutIDs::IDC_NEWS_LINK)};
    // The gaps between the drawn texts: a link's text ends at its control's right, the bar's
    // stands in the middle of its control.
    std::vector<int> gaps;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int nBarWidth = bars[i]->fontMetrics().horizontalAdvance("|");
        const int nBarLeft = bars[i]->x() + (bars[i]->width() - nBarWidth) / 2;
        gaps.push_back(nBarLeft - (row[i]->x() + row[i]->GetTextWidth()));
        gaps.push_back(row[i + 1]->x() - (nBarLeft + nBarWidth));
    }
    for (const int nGap : gaps) {
        EXPECT_GT(nGap, 0);
        EXPECT_LE(std::abs(nGap - gaps[0]), 1)
            << gaps[0] << " " << gaps[1] << " " << gaps[2] << " " << gaps[3];
    }
    // One row, and the links as wide as their texts.
    for (const CLinkStaticCtrl* pLink : row) {
        EXPECT_EQ(pLink->y(), row[0]->y());
        EXPECT_EQ(pLink->width(), pLink->GetTextWidth());
    }
}

// The links are tab stops, in the order of the page; Enter opens the one with the focus.
TEST_F(AboutPageTest, TabWalksTheLinksAndEnterOpensOne) {
    const std::vector<int> order = {AboutIDs::IDC_HOME_LINK, AboutIDs::IDC_REGISTER_LINK,
                                    AboutIDs::IDC_FEEDBACK_LINK, AboutIDs::IDC_NEWS_LINK,
                                    AboutIDs::IDC_MAIL_LINK};
    m_page.GetLinkCtrl(order.front())->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_EQ(QApplication::focusWidget(), m_page.GetLinkCtrl(order[i])) << i;
        if (i + 1 < order.size())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(m_opened, std::vector<std::string>{LoadText(IDS_LINK_MAIL)});
}

} // namespace

// The licence the program is given under stands on the page, whole.
TEST_F(AboutPageTest, TheLicenceStandsOnThePage) {
    const QLabel* pLicence = nullptr;
    for (const QLabel* pLabel : m_page.findChildren<QLabel*>())
        if (pLabel->text().contains("GNU GPL, version 3 or later"))
            pLicence = pLabel;
    ASSERT_NE(pLicence, nullptr);
    EXPECT_GE(pLicence->width(), pLicence->fontMetrics().horizontalAdvance(pLicence->text()));
}
