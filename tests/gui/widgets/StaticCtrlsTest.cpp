#include "text/Resource.h"
#include "text/StringTable.h"
#include "widgets/LinkStaticCtrl.h"
#include "widgets/TaskStaticCtrl.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Whether any pixel of the picture has exactly this colour.
bool HasColour(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

QImage Painted(QWidget& widget) {
    return widget.grab().toImage();
}

// The link opener for the tests: records instead of starting a browser.
class LinkStaticCtrlTest : public ::testing::Test {
protected:
    LinkStaticCtrlTest() {
        m_fnPrevious = CLinkStaticCtrl::SetLinkOpener(
            [this](const std::string& strTarget) { m_opened.push_back(strTarget); });
        m_link.setText("Feedback");
        m_link.resize(200, 20);
    }
    ~LinkStaticCtrlTest() override { CLinkStaticCtrl::SetLinkOpener(m_fnPrevious); }

    CLinkStaticCtrl::LinkOpener m_fnPrevious;
    std::vector<std::string> m_opened;
    CLinkStaticCtrl m_link;
};

// A click anywhere on the control, also right of the short text, opens the text of the link
// number; number 0 opens nothing.
TEST_F(LinkStaticCtrlTest, ClickOpensTheTextOfTheLinkNumber) {
    struct CCase {
        std::vector<unsigned> m_links; // SetLink calls, in order
        QPoint m_at;
        std::vector<std::string> m_expected;
    };
    const CCase cases[] = {
        {{IDS_LINK_FEEDBACK}, {5, 5}, {LoadText(IDS_LINK_FEEDBACK)}},
        {{IDS_LINK_MAIL}, {195, 15}, {LoadText(IDS_LINK_MAIL)}},
        {{}, {5, 5}, {}},
        {{IDS_LINK_HOME, 0}, {5, 5}, {}},
        {{IDS_LINK_HOME, IDS_LINK_NEWS}, {5, 5}, {LoadText(IDS_LINK_NEWS)}},
    };
    for (const CCase& c : cases) {
        CLinkStaticCtrl link;
        link.resize(200, 20);
        m_opened.clear();
        for (const unsigned nLink : c.m_links)
            link.SetLink(nLink);
        QTest::mouseClick(&link, Qt::LeftButton, {}, c.m_at);
        EXPECT_EQ(m_opened, c.m_expected);
        EXPECT_EQ(link.GetLinkTarget(), c.m_expected.empty() ? "" : c.m_expected.front());
    }
    EXPECT_EQ(LoadText(IDS_LINK_MAIL).rfind("mailto:", 0), 0u);
}

TEST_F(LinkStaticCtrlTest, ClearingTheLinkForgetsTheTarget) {
    m_link.SetLink(IDS_LINK_HOME);
    QTest::mouseClick(&m_link, Qt::LeftButton);
    EXPECT_EQ(m_link.GetLinkTarget(), LoadText(IDS_LINK_HOME));
    m_link.SetLink(0);
    EXPECT_EQ(m_link.GetLink(), 0u);
    EXPECT_EQ(m_link.GetLinkTarget(), "");
    QTest::mouseClick(&m_link, Qt::LeftButton);
    EXPECT_EQ(m_opened.size(), 1u);
}

TEST_F(LinkStaticCtrlTest, HandCursorWithItsHotSpotAtTheFingerTip) {
    const QCursor cursor = m_link.cursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(5, 0));
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
    // The finger's tip is drawn where the hot spot is.
    const QImage image = cursor.pixmap().toImage();
    EXPECT_EQ(qAlpha(image.pixel(5, 0)), 255);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

TEST_F(LinkStaticCtrlTest, BlueUnderlinedOnTheDialogFaceWhiteOnABlueFace) {
    EXPECT_TRUE(m_link.GetLinkFont().underline());
    const QImage grey = Painted(m_link);
    EXPECT_EQ(m_link.GetTextColour(), QColor(0, 0, 255));
    EXPECT_TRUE(HasColour(grey, QColor(0, 0, 255)));

    QPalette palette = m_link.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    m_link.setPalette(palette);
    EXPECT_EQ(m_link.GetTextColour(), QColor(255, 255, 255));
    const QImage blue = Painted(m_link);
    EXPECT_TRUE(HasColour(blue, QColor(255, 255, 255)));
}

// The topmost row of the picture that holds this colour, -1 if none does.
int TopRowOf(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y)
        if (HasColour(image.copy(0, y, image.width(), 1), colour))
            return y;
    return -1;
}

// The caption band: bold 16-pixel letters in the window colour at its top left, the rest of the
// band in the button-shadow colour, following a change of the palette at the next paint.
TEST(TaskStaticCtrlTest, BoldCaptionOnTheShadowColour) {
    CTaskStaticCtrl caption;
    // Higher than the text, to see it drawn from the top as a plain text is.
    caption.resize(300, 60);
    caption.setText(" Join");
    EXPECT_EQ(caption.GetCaptionFont().pixelSize(), 16);
    EXPECT_EQ(caption.GetCaptionFont().weight(), QFont::Bold);
    EXPECT_EQ(caption.GetCaptionFont().family(), caption.font().family());
    for (const QColor back : {QColor(128, 128, 128), QColor(10, 80, 20)}) {
        QPalette palette = caption.palette();
        palette.setColor(QPalette::Dark, back);
        palette.setColor(QPalette::Base, Qt::white);
        caption.setPalette(palette);
        const QImage image = Painted(caption);
        EXPECT_EQ(image.pixelColor(image.width() - 1, 0).rgb(), back.rgb());
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1).rgb(), back.rgb());
        EXPECT_TRUE(HasColour(image.copy(0, 0, 60, image.height()), Qt::white));
        const int nTop = TopRowOf(image, Qt::white);
        EXPECT_GE(nTop, 0);
        EXPECT_LT(nTop, QFontMetrics(caption.GetCaptionFont()).ascent());
    }
    EXPECT_TRUE(caption.testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace
