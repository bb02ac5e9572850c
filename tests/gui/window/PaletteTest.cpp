// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the program draws in colours of its own choosing, measured on the rendered window
// under a light and a dark palette: the task bar's labels, the caption, the links and the arrow
// beside the parts list.
#include "AppGuiTestSupport.h"

#include "pages/AboutGeneralPage.h"
#include "support/ScriptedMessageBoxes.h"
#include "task/TaskSet.h"
#include "widgets/BitmapStaticCtrl.h"
#include "widgets/LinkStaticCtrl.h"
#include "widgets/ReadableColour.h"
#include "widgets/TaskStaticCtrl.h"
#include "window/QuarvelDlg.h"

#include <QImage>
#include <QPalette>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The strongest contrast of any pixel of the picture against the background colour: a text's
// fully covered pixels are in its own colour.
double TextContrast(const QImage& image, const QColor& back) {
    double dBest = 1.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dBest = std::max(dBest, ContrastRatio(image.pixelColor(x, y), back));
    return dBest;
}

struct CMeasured {
    std::string m_strWhat;
    double m_dContrast;
};

class PaletteTest : public ::testing::TestWithParam<bool> {
protected:
    PaletteTest() : m_paletteBefore(QApplication::palette()) {
        QApplication::setPalette(GetParam() ? DarkPalette()
                                            : QApplication::style()->standardPalette());
    }
    ~PaletteTest() override { QApplication::setPalette(m_paletteBefore); }

    void Expect(const std::string& strWhat, const QImage& image, const QColor& back) {
        const double dContrast = TextContrast(image, back);
        // The figures, for a look in the test's XML report.
        RecordProperty(strWhat, std::to_string(dContrast));
        EXPECT_GE(dContrast, MIN_TEXT_CONTRAST) << strWhat;
    }

    QPalette m_paletteBefore;
    CScriptedMessageBoxes m_boxes;
};

TEST_P(PaletteTest, TheProgramsOwnTextsReadOnEveryPage) {
    CTaskSet taskSet(ParseArgs({}));
    CQuarvelDlg dlg(&taskSet);
    ASSERT_TRUE(ShowActive(&dlg));
    const QPalette palette = QApplication::palette();
    const QColor clrBand = palette.color(QPalette::Dark);
    const QColor clrFace = palette.color(QPalette::Window);
    for (const TaskAction action : {TaskAction::Divide, TaskAction::Join, TaskAction::NoAction}) {
        taskSet.SetAction(action);
        dlg.ShowCurrentTask();
        CTabPagesCtrl* pTab = dlg.GetTab(action);
        for (int nPage = 0; nPage < pTab->GetPageCount(); ++nPage) {
            pTab->SelectPage(nPage);
            const std::string strPage =
                std::to_string(TaskIndex(action)) + "/" + std::to_string(nPage);
            const QImage window = dlg.grab().toImage();
            auto part = [&](const QWidget* pWidget, const QRect& rc) {
                return window.copy(QRect(pWidget->mapTo(&dlg, rc.topLeft()), rc.size()));
            };

            // Each label of the task bar, under its icon.
            const CTaskOutlookCtrl* pBar = dlg.GetTaskBar();
            for (int i = 0; i < CTaskOutlookCtrl::ITEM_COUNT; ++i) {
                QRect rcLabel = pBar->GetBandRect(i);
                rcLabel.setTop(rcLabel.top() + 6 + CTaskOutlookCtrl::ICON_SIZE + 1);
                rcLabel.setHeight(pBar->fontMetrics().height());
                Expect(strPage + " task bar label " + std::to_string(i), part(pBar, rcLabel),
                       clrBand);
            }
            const CTaskStaticCtrl* pCaption = dlg.GetTaskCaption();
            Expect(strPage + " caption", part(pCaption, pCaption->rect()), clrBand);

            const CPage* pPage = pTab->GetPage(nPage);
            for (const CLinkStaticCtrl* pLink : pPage->findChildren<CLinkStaticCtrl*>())
                Expect(strPage + " link " + pLink->text().toStdString(), part(pLink, pLink->rect()),
                       clrFace);
            for (const CBitmapStaticCtrl* pArrow : pPage->findChildren<CBitmapStaticCtrl*>()) {
                const QImage arrow = part(pArrow, pArrow->rect());
                Expect(strPage + " arrow", arrow, clrFace);
                // No strip of another colour behind it: only the face and the ink.
                for (int y = 0; y < arrow.height(); ++y)
                    for (int x = 0; x < arrow.width(); ++x) {
                        const QColor clr = arrow.pixelColor(x, y);
                        EXPECT_TRUE(clr == clrFace || clr == pArrow->GetInkColour())
                            << x << "," << y << " " << clr.name().toStdString();
                    }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, PaletteTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Dark" : "Light"; });

} // namespace
