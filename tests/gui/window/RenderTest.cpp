// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the progress dialog, a tab pages control and every dialog template to PNG files in
// the build folder (renders/), for a look at them without a display.
#include "res/Pictures.h"
#include "support/OperationFixture.h"
#include "text/Resource.h"
#include "widgets/DialogBuilder.h"
#include "widgets/Page.h"
#include "widgets/TabPagesCtrl.h"
#include "window/ProgressDlg.h"
#include "window/TaskDoneHandler.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each test draws widgets or an image in memory and writes it under a path from RenderPath,
// through Save for a widget. The pictures are compared with nothing: the checks cover the writing,
// the icons being there and the arrow's size. The folder is made on each call, because saving an
// image does not create one.
QString RenderPath(const char* pszName) {
    QDir().mkpath(QStringLiteral(QUARVEL_RENDER_DIR));
    return QStringLiteral(QUARVEL_RENDER_DIR "/") + QString::fromLatin1(pszName);
}

void Save(QWidget& widget, const char* pszName) {
    EXPECT_TRUE(widget.grab().save(RenderPath(pszName))) << pszName;
}

class RenderTest : public COperationFixture {};

TEST_F(RenderTest, ProgressDialog) {
    SetUpDivide(m_dir.WriteRandom("holiday-film.avi", 6500));
    // 6500 at 1000 a part gives seven parts, the last of 500, which the figures set after the run
    // repeat.
    Divide().SetPartSize(1000);
    struct CDone : ITaskDoneHandler {
        void OnTaskDone(CProgressDlg*) override { m_loop.quit(); }
        QEventLoop m_loop;
    } done;
    CProgressDlg dlg(&m_taskSet);
    dlg.Create();
    dlg.StartTask(&done);
    // Ends the wait after 60 seconds if OnTaskDone has not. The loop is the timer's receiver, so a
    // timer still pending goes with it.
    QTimer::singleShot(60000, &done.m_loop, &QEventLoop::quit);
    done.m_loop.exec();
    // As it looks in the middle of the run.
    dlg.PartBegins(3, 7);
    dlg.PositionMoved(430);
    // Delivers what is still queued for the dialog, so that the picture shows the new figures.
    QCoreApplication::sendPostedEvents(&dlg);
    Save(dlg, "progress.png");
}

TEST(RenderPagesTest, TabPagesControl) {
    QWidget host;
    host.setFont(CDialogBuilder::DialogFont());
    const QFont font = CDialogBuilder::DialogFont();
    // 284 x 210 units leave a margin of 2 around the tabs, which take 280 x 206 from 2, 2.
    host.resize(CDialogBuilder::UnitsToPixelsX(284, font),
                CDialogBuilder::UnitsToPixelsY(210, font));
    auto* pTabs = new CTabPagesCtrl(&host);
    pTabs->setGeometry(CDialogBuilder::UnitsToPixels(2, 2, 280, 206, font));
    pTabs->AddPage(new CPage(IDD_DIVIDE_GENERAL), IDS_PAGE_GENERAL);
    pTabs->AddPage(new CPage(IDD_DIVIDE_ADVANCED), IDS_PAGE_ADVANCED);
    host.show();
    Save(host, "tabpages-general.png");
    // Goes on to the page added second, so the file names depend on the order of the AddPage
    // calls.
    pTabs->NextPage();
    Save(host, "tabpages-advanced.png");
}

TEST(RenderPagesTest, EveryTemplate) {
    for (const int nID : GetDlgTemplateIDs()) {
        // A new widget for each template, or the controls of the one before would still be in the
        // picture.
        QWidget widget;
        widget.setAutoFillBackground(true);
        const CDialogItems items =
            CDialogBuilder::Build(&widget, GetDlgTemplate(nID), CDialogBuilder::DialogFont());
        const std::string strName = "template-" + std::to_string(nID) + ".png";
        Save(widget, strName.c_str());
    }
}

TEST(RenderPagesTest, Pictures) {
    QImage sheet(260, 60, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    // Declared after the sheet, so a failed ASSERT ends the painter before its image goes.
    QPainter painter(&sheet);
    int x = 4;
    for (const int nID : {IDR_MAINFRAME, IDI_DIVIDE, IDI_JOIN, IDI_ABOUT}) {
        const QIcon icon = LoadAppIcon(nID);
        ASSERT_FALSE(icon.isNull()) << nID;
        painter.drawPixmap(x, 4, icon.pixmap(48, 48));
        painter.drawPixmap(x + 8, 40, icon.pixmap(16, 16));
        x += 52;
    }
    painter.drawPixmap(x, 4, LoadAppCursor(IDC_HAND_CURSOR).pixmap());
    const QPixmap arrow = LoadAppBitmap(IDB_ARROW);
    // Counted in the bitmap's own pixels, so 9 x 29 holds at a scale of 1.
    EXPECT_EQ(arrow.size(), QSize(9, 29));
    painter.drawPixmap(x + 40, 4, arrow);
    painter.end();
    // Three times as large, pixel for pixel, to be seen.
    EXPECT_TRUE(sheet.scaled(sheet.size() * 3).save(RenderPath("pictures.png")));
}

} // namespace
