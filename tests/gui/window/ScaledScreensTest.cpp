// SPDX-License-Identifier: GPL-3.0-or-later
// The main window at twice the scale on a laptop's screen (1366 x 768) and a netbook's
// (1024 x 600), with a 14-point desktop font: every page of every task shows each control
// whole, inside its page and the window, and the window on its screen. Runs in
// quarvel_scaled_screens (QT_SCALE_FACTOR=2 on the screens of scaled-screens.json); renders
// each page into renders/ for a look.
#include "AppGuiTestSupport.h"

#include "task/TaskSet.h"
#include "widgets/DialogBuilder.h"
#include "window/QuarvelDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

std::string Describe(const QRect& rc) {
    return std::to_string(rc.x()) + "," + std::to_string(rc.y()) + " " +
           std::to_string(rc.width()) + "x" + std::to_string(rc.height());
}

// Where pWidget lies in the coordinates of pTop, one of its ancestors.
QRect RectIn(const QWidget* pWidget, const QWidget* pTop) {
    return QRect(pWidget->mapTo(pTop, QPoint(0, 0)), pWidget->size());
}

// Every control of pPage's window that shows now, whole: at least as high as it needs to be
// (the indicator of a radio button or check box, the text of a button, a field or a one-line
// text) and inside the widgets around it up to the window.
void ExpectWhole(const QWidget* pWindow, const std::string& strWhere) {
    for (const QWidget* pWidget : pWindow->findChildren<QWidget*>()) {
        if (!pWidget->isVisibleTo(pWindow) || pWidget->isWindow())
            continue;
        const bool bControl = qobject_cast<const QAbstractButton*>(pWidget) ||
                              qobject_cast<const QLineEdit*>(pWidget) ||
                              qobject_cast<const QComboBox*>(pWidget) ||
                              qobject_cast<const QLabel*>(pWidget);
        if (!bControl || pWidget->inherits("QScrollBar") ||
            pWidget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const std::string strName = strWhere + " " + pWidget->metaObject()->className() + " '" +
                                    pWidget->property("text").toString().toStdString() + "' " +
                                    Describe(RectIn(pWidget, pWindow));
        const auto* pLabel = qobject_cast<const QLabel*>(pWidget);
        if (pLabel && pLabel->text().isEmpty() && pLabel->pixmap().isNull())
            continue;
        const QStyle* pStyle = pWidget->style();
        const QFontMetrics fm = pWidget->fontMetrics();
        if (pLabel) {
            // Each line the font's height; a pixel a line is rounding, not a cut.
            const int nNeeded =
                pLabel->wordWrap() ? pLabel->heightForWidth(pLabel->width()) : fm.height();
            const int nLines = std::max(1, nNeeded / std::max(1, fm.lineSpacing()));
            EXPECT_LE(nNeeded - nLines, pLabel->height()) << strName;
        } else if (qobject_cast<const QRadioButton*>(pWidget)) {
            EXPECT_LE(pStyle->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight), pWidget->height())
                << strName;
            EXPECT_LE(fm.height(), pWidget->height()) << strName;
        } else if (qobject_cast<const QCheckBox*>(pWidget)) {
            EXPECT_LE(pStyle->pixelMetric(QStyle::PM_IndicatorHeight), pWidget->height())
                << strName;
            EXPECT_LE(fm.height(), pWidget->height()) << strName;
        } else {
            // A button, a field or a list: its text and a frame around it.
            EXPECT_LE(fm.height() + 2, pWidget->height()) << strName;
        }
        if (pLabel && !pLabel->wordWrap() && pLabel->pixmap().isNull()) {
            EXPECT_LE(fm.horizontalAdvance(CDialogBuilder::StripMnemonic(pLabel->text())),
                      pLabel->width())
                << strName;
        }
        // Inside each widget around it, up to the window or the scrolled area.
        for (const QWidget* pChild = pWidget; pChild->parentWidget() && pChild != pWindow;
             pChild = pChild->parentWidget()) {
            const QWidget* pParent = pChild->parentWidget();
            if (qobject_cast<const QScrollArea*>(pParent ? pParent->parentWidget() : nullptr))
                break;
            EXPECT_TRUE(pParent->rect().contains(pChild->geometry()))
                << strName << " in " << pParent->metaObject()->className() << " "
                << Describe(pParent->rect()) << " at " << Describe(pChild->geometry());
        }
    }
}

TEST(ScaledScreensTest, SmallScreenAtTwiceTheScaleCutsNoControl) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() != 2 || screens[0]->devicePixelRatio() != 2.0)
        GTEST_SKIP() << "needs the screens of scaled-screens.json at QT_SCALE_FACTOR=2";
    const QFont fontBefore = QApplication::font();
    QFont font = fontBefore;
    font.setPointSizeF(14.0);
    QApplication::setFont(font);
    QDir().mkpath(QStringLiteral(QUARVEL_RENDER_DIR));
    for (QScreen* pScreen : screens) {
        const std::string strScreen = pScreen->name().toStdString();
        SCOPED_TRACE(strScreen);
        QCursor::setPos(pScreen->geometry().center());
        CTaskSet taskSet(ParseArgs({}));
        CQuarvelDlg dlg(&taskSet);
        dlg.PlaceOnScreen();
        dlg.show();
        QApplication::processEvents();
        EXPECT_TRUE(pScreen->availableGeometry().contains(dlg.frameGeometry()))
            << Describe(dlg.frameGeometry()) << " on " << Describe(pScreen->availableGeometry());
        for (const TaskAction nAction :
             {TaskAction::Divide, TaskAction::Join, TaskAction::NoAction}) {
            taskSet.SetAction(nAction);
            dlg.ShowCurrentTask();
            CTabPagesCtrl* pTab = dlg.GetCurTab();
            for (int nPage = 0; nPage < pTab->GetPageCount(); ++nPage) {
                pTab->SelectPage(nPage);
                QApplication::processEvents();
                const std::string strWhere = strScreen + " task " +
                                             std::to_string(TaskIndex(nAction)) + " page " +
                                             std::to_string(nPage);
                ExpectWhole(&dlg, strWhere);
                const QString strFile = QStringLiteral(QUARVEL_RENDER_DIR "/scaled-%1-%2-%3.png")
                                            .arg(pScreen->name())
                                            .arg(TaskIndex(nAction))
                                            .arg(nPage);
                EXPECT_TRUE(dlg.grab().save(strFile));
            }
        }
    }
    QApplication::setFont(fontBefore);
}

} // namespace
