// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/Pictures.h"
#include "text/Resource.h"
#include "text/StringTable.h"
#include "widgets/BitmapStaticCtrl.h"
#include "widgets/LinkStaticCtrl.h"
#include "widgets/TaskStaticCtrl.h"

#include <QAccessible>
#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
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

// Underlined in the palette's link colour on the dialog face; where that colour is too faint
// there, in the palette's window-text or highlighted-text colour, whichever reads better.
TEST_F(LinkStaticCtrlTest, UnderlinedInTheLinkColourOrAReadableOne) {
    EXPECT_TRUE(m_link.GetLinkFont().underline());
    const struct {
        QColor m_face;
        QColor m_link;
        QColor m_expected;
    } cases[] = {
        {QColor(0xEF, 0xEF, 0xEF), QColor(0, 0, 255), QColor(0, 0, 255)},
        {QColor(0xEF, 0xEF, 0xEF), QColor(0, 0x66, 0xCC), QColor(0, 0x66, 0xCC)},
        // The dark desktop's face under the classic blue: 1.9:1.
        {QColor(0x22, 0x20, 0x20), QColor(0, 0, 255), QColor(255, 255, 255)},
        {QColor(0, 0, 255), QColor(0, 0, 255), QColor(255, 255, 255)},
        {QColor(0xF0, 0xF0, 0xF0), QColor(0xC0, 0xC0, 0xFF), QColor(0, 0, 0)},
    };
    for (const auto& c : cases) {
        QPalette palette = m_link.palette();
        palette.setColor(QPalette::Window, c.m_face);
        palette.setColor(QPalette::Link, c.m_link);
        palette.setColor(QPalette::WindowText,
                         c.m_face.lightness() < 128 ? QColor(0xEE, 0xEE, 0xEE) : Qt::black);
        palette.setColor(QPalette::HighlightedText, Qt::white);
        m_link.setPalette(palette);
        EXPECT_EQ(m_link.GetTextColour(), c.m_expected) << c.m_face.name().toStdString();
        EXPECT_TRUE(HasColour(Painted(m_link), c.m_expected)) << c.m_face.name().toStdString();
    }
}

// A tab stop: Enter, the keypad's Enter and Space open the link; other keys, and Space with a
// modifier, do not; the focus shows as a frame.
TEST_F(LinkStaticCtrlTest, EnterOrSpaceOpensTheLinkWithTheFocus) {
    EXPECT_EQ(m_link.focusPolicy(), Qt::StrongFocus);
    m_link.SetLink(IDS_LINK_NEWS);
    m_link.show();
    QApplication::setActiveWindow(&m_link);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_link));
    m_link.clearFocus();
    const QImage unfocused = Painted(m_link);
    m_link.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(m_link.hasFocus());
    EXPECT_NE(Painted(m_link), unfocused);
    const struct {
        int m_nKey;
        Qt::KeyboardModifiers m_modifiers;
        bool m_bOpens;
    } keys[] = {
        {Qt::Key_Return, {}, true}, {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Space, {}, true},  {Qt::Key_Space, Qt::ControlModifier, false},
        {Qt::Key_A, {}, false},     {Qt::Key_Tab, {}, false},
    };
    for (const auto& k : keys) {
        m_opened.clear();
        QTest::keyClick(&m_link, static_cast<Qt::Key>(k.m_nKey), k.m_modifiers);
        EXPECT_EQ(m_opened.size(), k.m_bOpens ? 1u : 0u) << k.m_nKey;
    }
    // A screen reader's press opens it too.
    m_opened.clear();
    QAccessibleInterface* pLink = QAccessible::queryAccessibleInterface(&m_link);
    ASSERT_NE(pLink, nullptr);
    EXPECT_EQ(pLink->role(), QAccessible::Link);
    EXPECT_TRUE(pLink->state().focusable);
    ASSERT_NE(pLink->actionInterface(), nullptr);
    pLink->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_opened, std::vector<std::string>{LoadText(IDS_LINK_NEWS)});
}

// The topmost row of the picture that holds this colour, -1 if none does.
int TopRowOf(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y)
        if (HasColour(image.copy(0, y, image.width(), 1), colour))
            return y;
    return -1;
}

// The caption band: bold letters 16/11 as high as the dialog font's (16 pixels at the classic
// 11), in the window colour at its top left, the rest of the band in the button-shadow colour,
// following a change of the palette at the next paint.
TEST(TaskStaticCtrlTest, BoldCaptionOnTheShadowColour) {
    CTaskStaticCtrl caption;
    // Higher than the text, to see it drawn from the top as a plain text is.
    caption.resize(300, 60);
    caption.setText(" Join");
    const struct {
        int m_nBodyPixels; // 0: the 14 points of a large desktop font
        int m_nCaptionPixels;
    } sizes[] = {{11, 16}, {22, 32}, {0, 27}};
    for (const auto& c : sizes) {
        QFont font = caption.font();
        if (c.m_nBodyPixels > 0)
            font.setPixelSize(c.m_nBodyPixels);
        else
            font.setPointSize(14);
        caption.setFont(font);
        EXPECT_EQ(caption.GetCaptionFont().pixelSize(),
                  c.m_nBodyPixels > 0 ? c.m_nCaptionPixels
                                      : std::lround(14 * caption.logicalDpiY() / 72.0 * 16 / 11))
            << c.m_nBodyPixels;
    }
    EXPECT_EQ(caption.GetCaptionFont().weight(), QFont::Bold);
    EXPECT_EQ(caption.GetCaptionFont().family(), caption.font().family());
    // The window colour where it stands out from the band; the text colour where it does not.
    const struct {
        QColor m_back;
        QColor m_text;
    } colours[] = {{QColor(10, 80, 20), Qt::white}, {QColor(159, 159, 159), Qt::black}};
    for (const auto& c : colours) {
        QPalette palette = caption.palette();
        palette.setColor(QPalette::Dark, c.m_back);
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        palette.setColor(QPalette::HighlightedText, Qt::white);
        caption.setPalette(palette);
        EXPECT_EQ(caption.GetTextColour(), c.m_text);
        const QImage image = Painted(caption);
        EXPECT_EQ(image.pixelColor(image.width() - 1, 0).rgb(), c.m_back.rgb());
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1).rgb(), c.m_back.rgb());
        EXPECT_TRUE(HasColour(image.copy(0, 0, 60, image.height()), c.m_text));
        const int nTop = TopRowOf(image, c.m_text);
        EXPECT_GE(nTop, 0);
        EXPECT_LT(nTop, QFontMetrics(caption.GetCaptionFont()).ascent());
    }
    EXPECT_TRUE(caption.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// The arrow's black is drawn in the palette's text colour and its white not at all: on a dark
// face it shows as a light arrow, not as a white strip.
TEST(BitmapStaticCtrlTest, InkInTheTextColourOnTheFaceBehindIt) {
    QWidget face;
    face.setAutoFillBackground(true);
    auto* pArrow = new CBitmapStaticCtrl(LoadAppBitmap(IDB_ARROW), &face);
    pArrow->resize(pArrow->pixmap().deviceIndependentSize().toSize());
    face.resize(pArrow->size());
    for (const auto& [window, text] :
         {std::pair{QColor(0xEF, 0xEF, 0xEF), QColor(Qt::black)},
          std::pair{QColor(0x22, 0x20, 0x20), QColor(0xEE, 0xEE, 0xEE)}}) {
        QPalette palette;
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::WindowText, text);
        face.setPalette(palette);
        EXPECT_EQ(pArrow->GetInkColour(), text);
        const QImage image = Painted(face);
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixelColor(x, y).rgb());
        EXPECT_EQ(colours, (std::set<QRgb>{window.rgb(), text.rgb()}))
            << window.name().toStdString();
        // The stem down the middle, the face at the corners.
        EXPECT_EQ(image.pixelColor(image.width() / 2, 0).rgb(), text.rgb());
        EXPECT_EQ(image.pixelColor(0, 0).rgb(), window.rgb());
    }
}

} // namespace
