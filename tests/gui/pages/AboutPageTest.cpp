#include "pages/AboutGeneralPage.h"

#include "PageTestSupport.h"
#include "text/Resource.h"
#include "text/StringTable.h"
#include "widgets/LinkStaticCtrl.h"

#include <gtest/gtest.h>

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
    } cases[] = {{1004, IDS_LINK_HOME},
                 {1005, IDS_LINK_REGISTER},
                 {1006, IDS_LINK_FEEDBACK},
                 {1007, IDS_LINK_NEWS},
                 {1008, IDS_LINK_MAIL}};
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
    EXPECT_EQ(Text(m_page.Item<QLabel>(1007)), "News");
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

} // namespace
