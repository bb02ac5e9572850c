// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TaskOutlookCtrl.h"
#include "AppGuiTestSupport.h"

#include "res/Pictures.h"
#include "task/TaskChoices.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "widgets/ReadableColour.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the main dialog: records the keys and context menus that reach it.
class CHostWnd : public QWidget {
public:
    // In order of arrival. A key gets here when the bar, a child of this window, ignores it and Qt
    // passes it to the parent.
    std::vector<int> m_keys;
    int m_nContextMenus = 0;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override {
        // QTest sends the modifiers as key presses of their own. Without this test, Ctrl+Tab would
        // be recorded as two keys.
        if (pEvent->key() != Qt::Key_Control && pEvent->key() != Qt::Key_Shift)
            m_keys.push_back(pEvent->key());
    }
    // Counts the events that the bar leaves to its parent; a menu event the bar accepts does not
    // come here.
    void contextMenuEvent(QContextMenuEvent*) override { ++m_nContextMenus; }
};

// Puts a bar of 90 x 380 at 2, 2 in a shown host of 200 x 400. That leaves room on the right for
// points off the bar, such as 150, 100. The tests that set no task rely on the start with Divide.
class TaskOutlookCtrlTest : public ::testing::Test {
protected:
    TaskOutlookCtrlTest() : m_taskSet(CTaskChoices()) {
        m_host.resize(200, 400);
        m_pBar = new CTaskOutlookCtrl(&m_host);
        m_pBar->setGeometry(2, 2, 90, 380);
        m_pBar->InitTaskBar(&m_taskSet, &m_host);
        m_host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    }

    // The members are still alive in this body, so m_pBar can be used. The test of the pressed
    // frame ends with the button down and relies on this release.
    ~TaskOutlookCtrlTest() override {
        // Leaves no button held for the next test.
        QTest::mouseRelease(m_pBar, Qt::LeftButton, {}, Inside(0));
    }

    // A point in band nBand (or below the bands for 3), in the bar's coordinates.
    QPoint Inside(int nBand, int nDy = 20) const { return BandPoint(m_pBar, nBand, nDy); }
    // The pointer on the bar, with no button down.
    void Hover(int nBand) { HoverAt(m_pBar, Inside(nBand)); }

    // Declared before m_host and so destroyed after it: the bar is given this address and is
    // deleted by m_host as its child.
    CTaskSet m_taskSet;
    CHostWnd m_host;
    CTaskOutlookCtrl* m_pBar;
};

enum StepKind { StepHover, Press, MoveHeld, MoveHeldOutside, Release, ReleaseOutside, DoubleClick };
struct CStep {
    StepKind m_kind;
    // 0 to 2, or 3 for below the bands. The two outside steps take just their height from it.
    int m_nBand;
};
struct CMouseCase {
    const char* m_pszName;
    TaskAction m_start;
    std::vector<CStep> m_steps;
    TaskAction m_expected;
    // How many TaskChanged signals the steps give: none if the task ends as it began, one if it
    // changes.
    int m_nChanges;
};

} // namespace

// Each case sets a task, replays its steps and compares the task and the signal count. What counts
// is the band under the release, not the one pressed: with Divide current, a press on band 0
// released on band 2 gives NoAction and one signal.
TEST_F(TaskOutlookCtrlTest, TheTaskSwitchesOnReleaseOverAnotherBand) {
    // In the double click case the first release already switches to band 2. The second finds that
    // task current, so the count stays at 1.
    const std::vector<CMouseCase> cases = {
        {"click on the current task",
         TaskAction::Divide,
         {{StepHover, 0}, {Press, 0}, {Release, 0}},
         TaskAction::Divide,
         0},
        {"click on another task",
         TaskAction::Divide,
         {{StepHover, 1}, {Press, 1}, {Release, 1}},
         TaskAction::Join,
         1},
        {"press on one, release on another",
         TaskAction::Divide,
         {{StepHover, 0}, {Press, 0}, {MoveHeld, 2}, {Release, 2}},
         TaskAction::NoAction,
         1},
        {"press on another, release on the current one",
         TaskAction::Join,
         {{StepHover, 0}, {Press, 0}, {MoveHeld, 1}, {Release, 1}},
         TaskAction::Join,
         0},
        {"press moved off the bar",
         TaskAction::Divide,
         {{StepHover, 1}, {Press, 1}, {MoveHeldOutside, 0}, {ReleaseOutside, 0}},
         TaskAction::Divide,
         0},
        {"click below the bands",
         TaskAction::Join,
         {{StepHover, 3}, {Press, 3}, {Release, 3}},
         TaskAction::Join,
         0},
        {"double click on another task",
         TaskAction::Divide,
         {{StepHover, 2}, {Press, 2}, {Release, 2}, {DoubleClick, 2}, {Release, 2}},
         TaskAction::NoAction,
         1},
    };
    for (const CMouseCase& c : cases) {
        SCOPED_TRACE(c.m_pszName);
        m_taskSet.SetAction(c.m_start);
        // Made anew for each case and after the start is set, so that it counts the signals of
        // these steps alone.
        QSignalSpy spy(m_pBar, &CTaskOutlookCtrl::TaskChanged);
        for (const CStep& step : c.m_steps) {
            const QPoint pt = Inside(step.m_nBand);
            // Past the right edge: with the bar 90 wide, x is 120 in its coordinates.
            const QPoint ptOutside(m_pBar->width() + 30, pt.y());
            switch (step.m_kind) {
            case StepHover:
                Hover(step.m_nBand);
                break;
            case Press:
                QTest::mousePress(m_pBar, Qt::LeftButton, {}, pt);
                break;
            case MoveHeld:
                QTest::mouseMove(m_pBar, pt);
                break;
            case MoveHeldOutside:
                QTest::mouseMove(m_pBar, ptOutside);
                // -1 means no hot item, even though the button is still held.
                EXPECT_EQ(m_pBar->GetHotItem(), -1);
                break;
            case Release:
                QTest::mouseRelease(m_pBar, Qt::LeftButton, {}, pt);
                break;
            case ReleaseOutside:
                QTest::mouseRelease(m_pBar, Qt::LeftButton, {}, ptOutside);
                break;
            case DoubleClick:
                QTest::mouseDClick(m_pBar, Qt::LeftButton, {}, pt);
                break;
            }
        }
        EXPECT_EQ(m_taskSet.GetAction(), c.m_expected);
        EXPECT_EQ(spy.count(), c.m_nChanges);
        EXPECT_FALSE(m_pBar->IsPressedFrame());
        // Off the bar for the next case.
        HoverAt(&m_host, QPoint(150, 390));
    }
}

TEST_F(TaskOutlookCtrlTest, TheHotItemFollowsThePointerAndLeavesWithIt) {
    // The first and last rows of the bands, which are 64 high: row 63 still belongs to band 0, row
    // 64 begins band 1, and row 192, three times 64, is the first below them. A new BAND_HEIGHT
    // needs new numbers here.
    const struct {
        int m_nDy;
        int m_nHot;
    } points[] = {{0, 0}, {63, 0}, {64, 1}, {127, 1}, {128, 2}, {191, 2}, {192, -1}, {300, -1}};
    for (const auto& p : points) {
        SCOPED_TRACE(p.m_nDy);
        HoverAt(m_pBar, m_pBar->GetClientRect().topLeft() + QPoint(10, p.m_nDy));
        EXPECT_EQ(m_pBar->GetHotItem(), p.m_nHot);
    }
    Hover(1);
    EXPECT_EQ(m_pBar->GetHotItem(), 1);
    // x = 150 lies to the right of the bar, so the pointer leaves it and the hot item must go back
    // to -1.
    HoverAt(&m_host, QPoint(150, 100));
    EXPECT_EQ(m_pBar->GetHotItem(), -1);
}

TEST_F(TaskOutlookCtrlTest, ThePressedFrameShowsWhileTheButtonIsDown) {
    Hover(1);
    QTest::mousePress(m_pBar, Qt::LeftButton, {}, Inside(1));
    EXPECT_TRUE(m_pBar->IsPressedFrame());
    EXPECT_TRUE(m_pBar->hasFocus());
    // Still band 1, 40 rows down instead of 20: a move within the band keeps the frame pressed.
    QTest::mouseMove(m_pBar, Inside(1, 40));
    EXPECT_TRUE(m_pBar->IsPressedFrame());
    // Another band shows the raised frame there.
    QTest::mouseMove(m_pBar, Inside(2));
    EXPECT_FALSE(m_pBar->IsPressedFrame());
    EXPECT_EQ(m_pBar->GetHotItem(), 2);
}

// Reads single pixels on the edges of the Join band. Raised, the frame has the face colour at the
// top and left and black at the right and bottom; pressed, the two change places. The offsets 62
// and 63 rest on a band height of 64.
TEST_F(TaskOutlookCtrlTest, FramesArePaintedAroundTheHotBandInTheirModes) {
    // The face is the dialog face, the window colour; the button colour plays no part.
    QPalette palFaces = m_pBar->palette();
    // A colour found nowhere else in the test, so a frame painted with it would fail the checks.
    palFaces.setColor(QPalette::Button, QColor(250, 0, 250));
    m_pBar->setPalette(palFaces);
    const QRgb clrFace = m_pBar->palette().color(QPalette::Window).rgb();
    // Read before the palette changes further down, and expected as the background to the end of
    // the test.
    const QRgb clrBack = m_pBar->palette().color(QPalette::Dark).rgb();
    const QRgb clrBlack = QColor(Qt::black).rgb();
    const QPoint ptOrigin = m_pBar->GetClientRect().topLeft();
    const int nW = m_pBar->GetClientRect().width();
    const int nTop = CTaskOutlookCtrl::BAND_HEIGHT;
    // Points on the top, left, right and bottom edge of the Join band, and one inside.
    auto pixel = [&](const QImage& img, int x, int y) {
        // Takes x and y from the corner of the client area and uses them as image pixels, which
        // fits a scale of 1.
        return QColor(img.pixel(ptOrigin + QPoint(x, y))).rgb();
    };
    auto grab = [&] { return m_pBar->grab().toImage(); };

    Hover(1);
    QImage img = grab();
    EXPECT_EQ(pixel(img, nW / 2, nTop), clrFace);
    EXPECT_EQ(pixel(img, 0, nTop + 30), clrFace);
    EXPECT_EQ(pixel(img, nW - 1, nTop + 30), clrBlack);
    EXPECT_EQ(pixel(img, nW / 2, nTop + 63), clrBlack);
    // One pixel in from the left and bottom edges: the frame is one pixel wide and leaves the
    // band's background as it is.
    EXPECT_EQ(pixel(img, 1, nTop + 62), clrBack);
    // The Divide band has no frame.
    EXPECT_EQ(pixel(img, nW / 2, 0), clrBack);

    QTest::mousePress(m_pBar, Qt::LeftButton, {}, Inside(1));
    img = grab();
    EXPECT_EQ(pixel(img, nW / 2, nTop), clrBlack);
    EXPECT_EQ(pixel(img, 0, nTop + 30), clrBlack);
    EXPECT_EQ(pixel(img, nW - 1, nTop + 30), clrFace);
    EXPECT_EQ(pixel(img, nW / 2, nTop + 63), clrFace);
    // Brings the raised frame back, which the check of the new colour at the top edge needs. As
    // Divide was current, this release also switches the task to Join.
    QTest::mouseRelease(m_pBar, Qt::LeftButton, {}, Inside(1));

    // A new colour scheme reaches the frame at once, the background stays as first read.
    QPalette pal = m_pBar->palette();
    pal.setColor(QPalette::Window, QColor(10, 200, 30));
    pal.setColor(QPalette::Dark, QColor(200, 10, 30));
    m_pBar->setPalette(pal);
    img = grab();
    EXPECT_EQ(pixel(img, nW / 2, nTop), QColor(10, 200, 30).rgb());
    // Still the first Dark colour, not the 200, 10, 30 just set, while the frame above has taken
    // the new Window colour.
    EXPECT_EQ(pixel(img, 1, nTop + 62), clrBack);

    // Off the bar, the frame is gone.
    HoverAt(&m_host, QPoint(150, 100));
    img = grab();
    EXPECT_EQ(pixel(img, nW / 2, nTop), clrBack);
}

TEST_F(TaskOutlookCtrlTest, RightButtonDoesNothingAndOpensNoMenu) {
    QSignalSpy spy(m_pBar, &CTaskOutlookCtrl::TaskChanged);
    Hover(2);
    // The focus stays where it was: only the left button gives it to the bar.
    m_host.setFocus();
    // Stops here if the host has no focus, for then the later check could not show that the right
    // button left the focus alone.
    ASSERT_TRUE(m_host.hasFocus());
    QTest::mouseClick(m_pBar, Qt::RightButton, {}, Inside(2));
    QTest::mouseDClick(m_pBar, Qt::RightButton, {}, Inside(2));
    EXPECT_TRUE(m_host.hasFocus());
    QTest::mouseRelease(m_pBar, Qt::RightButton, {}, Inside(2));
    // Sent straight to the bar. If the bar ignored it, Qt would offer it to the parent, and
    // m_nContextMenus would be 1.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, Inside(2), m_pBar->mapToGlobal(Inside(2)));
    QApplication::sendEvent(m_pBar, &menu);
    EXPECT_EQ(m_taskSet.GetAction(), TaskAction::Divide);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(m_pBar->IsPressedFrame());
    EXPECT_EQ(m_host.m_nContextMenus, 0);
}

// The page keys come twice: plain, they must stop at the bar; with Ctrl, they must reach the host.
TEST_F(TaskOutlookCtrlTest, NavigationKeysStopAtTheBarAndPageKeysPassOn) {
    m_pBar->setFocus();
    for (int nKey : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                     Qt::Key_PageDown, Qt::Key_Space})
        QTest::keyClick(m_pBar, static_cast<Qt::Key>(nKey));
    EXPECT_TRUE(m_host.m_keys.empty());
    EXPECT_EQ(m_taskSet.GetAction(), TaskAction::Divide);

    QTest::keyClick(m_pBar, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(m_pBar, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(m_pBar, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(m_pBar, Qt::Key_PageDown, Qt::ControlModifier);
    // The list was empty before these four, and CHostWnd drops Control and Shift, so it must hold
    // just these keys in the order sent.
    EXPECT_EQ(m_host.m_keys,
              (std::vector<int>{Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_PageUp, Qt::Key_PageDown}));
}

namespace {

// On a screen of twice the density the bar draws the pictures made for it, not the small ones
// with every pixel doubled. Run by the test quarvel_high_dpi at a scale of 2.
TEST_F(TaskOutlookCtrlTest, HighDpiDrawsThePicturesMadeForTwiceTheDensity) {
    if (m_pBar->devicePixelRatioF() < 2)
        GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
    const QImage image = m_pBar->grab().toImage();
    // The grabbed image counts device pixels: a bar of 90 x 380 gives 180 x 760.
    ASSERT_EQ(image.size(), m_pBar->size() * 2);
    // In the order of the bands, since nBand picks both the file and the place on the bar.
    const char* const names[] = {"divide", "join", "about"};
    const QRect rcClient = m_pBar->GetClientRect();
    for (int nBand = 0; nBand < CTaskOutlookCtrl::ITEM_COUNT; ++nBand) {
        SCOPED_TRACE(names[nBand]);
        const QImage picture(QStringLiteral(":/pictures/%1-32@2x.xpm").arg(names[nBand]));
        ASSERT_EQ(picture.size(), QSize(64, 64));
        // Where the bar puts the icon, in the image's pixels.
        const QPoint ptIcon =
            (rcClient.topLeft() + QPoint((rcClient.width() - CTaskOutlookCtrl::ICON_SIZE) / 2,
                                         CTaskOutlookCtrl::BAND_HEIGHT * nBand + 6)) *
            2;
        int nDiffering = 0;
        int nOpaque = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const QColor colour = picture.pixelColor(x, y);
                // Where the picture is not fully opaque, the bar's background shows through and
                // the colours would differ rightly.
                if (colour.alpha() != 255)
                    continue;
                ++nOpaque;
                nDiffering += image.pixelColor(ptIcon + QPoint(x, y)).rgb() != colour.rgb();
            }
        // Guards the next check: a blank picture would have no pixels to compare and so none that
        // differ. The whole picture has 4096.
        EXPECT_GT(nOpaque, 1000);
        EXPECT_EQ(nDiffering, 0);
    }
    // The arrow beside the list of parts and the About page's icon come the same way.
    EXPECT_EQ(LoadAppBitmap(IDB_ARROW).size(), QSize(18, 58));
    // The same bitmap in layout units: 18 x 58 pixels at a ratio of 2 take the room of 9 x 29.
    EXPECT_EQ(LoadAppBitmap(IDB_ARROW).deviceIndependentSize().toSize(), QSize(9, 29));
    EXPECT_EQ(LoadAppIcon(IDR_MAINFRAME).pixmap(32, 32).size(), QSize(64, 64));
}

} // namespace

// The current task is marked on its band, for the eye as for a screen reader, wherever the
// pointer is: a bar in the labels' colour at the band's left edge, on no other band.
TEST_F(TaskOutlookCtrlTest, TheCurrentTaskIsMarked) {
    const QPoint ptOrigin = m_pBar->GetClientRect().topLeft();
    // One pixel inside the mark's left edge and half way down the band, away from the frame.
    const QPoint ptMark(CTaskOutlookCtrl::CURRENT_MARK_INSET + 1,
                        CTaskOutlookCtrl::BAND_HEIGHT / 2);
    const QPalette palette = m_pBar->palette();
    const QColor clrBand = palette.color(QPalette::Dark);
    const QRgb clrText = ReadableColour(palette.color(QPalette::Base), clrBand, palette).rgb();
    // The test tells the mark from the band by colour, so the two must differ clearly.
    EXPECT_GE(ContrastRatio(QColor(clrText), clrBand), 3.0);
    HoverAt(&m_host, QPoint(150, 100));
    // Begins with Join because Divide is current at the start; so each round changes the task, and
    // the mark has to move.
    for (const TaskAction nTask : {TaskAction::Join, TaskAction::NoAction, TaskAction::Divide}) {
        SCOPED_TRACE(TaskIndex(nTask));
        m_taskSet.SetAction(nTask);
        m_pBar->OnTaskShown();
        const QImage img = m_pBar->grab().toImage();
        for (int nBand = 0; nBand < CTaskOutlookCtrl::ITEM_COUNT; ++nBand) {
            const QPoint pt = ptOrigin + ptMark + QPoint(0, CTaskOutlookCtrl::BAND_HEIGHT * nBand);
            // Compares two truths, so it checks the mark on the current band and its absence on
            // the others: for Join, band 1 must match and bands 0 and 2 must not.
            EXPECT_EQ(QColor(img.pixel(pt)).rgb() == clrText, nBand == TaskIndex(nTask)) << nBand;
        }
    }
}
