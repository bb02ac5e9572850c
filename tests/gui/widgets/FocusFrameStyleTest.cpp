// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FocusFrameStyle.h"

#include "res/DialogTemplates.h"
#include "text/Resource.h"
#include "widgets/DialogBuilder.h"
#include "widgets/ReadableColour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <gtest/gtest.h>

#include <string>

namespace {

QPalette PaletteOf(const QColor& clrWindow, const QColor& clrText, const QColor& clrHighlight) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, clrWindow);
    palette.setColor(QPalette::WindowText, clrText);
    palette.setColor(QPalette::Highlight, clrHighlight);
    return palette;
}

} // namespace

// In a light, a dark and a high-contrast palette, and in one whose highlight is as faint as
// the frame that was reported, every pixel of the focus frame stands out from the face behind
// it by 3:1 at least, on all four sides.
TEST(FocusFrameStyleTest, TheFrameStandsOutFromTheFace) {
    const struct {
        const char* m_pszName;
        QPalette m_palette;
    } cases[] = {
        {"light", PaletteOf(QColor(0xEF, 0xEF, 0xEF), Qt::black, QColor(0x30, 0x8C, 0xC6))},
        {"dark",
         PaletteOf(QColor(0x22, 0x20, 0x20), QColor(0xEE, 0xEE, 0xEE), QColor(0x30, 0x8C, 0xC6))},
        {"high contrast", PaletteOf(Qt::black, Qt::white, QColor(0x00, 0xFF, 0xFF))},
        {"faint highlight",
         PaletteOf(QColor(0xEF, 0xEF, 0xEF), QColor(0x99, 0x99, 0x99), QColor(0xA8, 0xC8, 0xE8))},
    };
    CFocusFrameStyle style;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pszName);
        const QColor clrBack = c.m_palette.color(QPalette::Window);
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(clrBack);
        QStyleOptionFocusRect frame;
        frame.palette = c.m_palette;
        frame.rect = QRect(5, 5, 50, 20);
        frame.state = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter);
        painter.end();
        int nSides = 0;
        for (const QPoint& pt : {QPoint(30, 5), QPoint(30, 24), QPoint(5, 15), QPoint(54, 15)})
            nSides += ContrastRatio(image.pixelColor(pt), clrBack) >= 3.0 ? 1 : 0;
        EXPECT_EQ(nSides, 4);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != clrBack) {
                    EXPECT_GE(ContrastRatio(image.pixelColor(x, y), clrBack), 3.0) << x << "," << y;
                }
    }
}

// Every radio button, check box, button and link of every template draws that frame; a
// field, which shows its cursor, keeps the style's own look.
TEST(FocusFrameStyleTest, TheDialogsControlsTakeIt) {
    int nStyled = 0;
    for (const int nID : GetDlgTemplateIDs()) {
        QWidget parent;
        const CDialogItems items =
            CDialogBuilder::Build(&parent, GetDlgTemplate(nID), CDialogBuilder::DialogFont());
        for (const QWidget* pWidget : items.All()) {
            const bool bFramed =
                qobject_cast<const QAbstractButton*>(pWidget) ||
                (qobject_cast<const QLabel*>(pWidget) && pWidget->focusPolicy() != Qt::NoFocus);
            const std::string strWhat =
                std::to_string(nID) + " " + pWidget->property("text").toString().toStdString();
            if (bFramed) {
                EXPECT_NE(qobject_cast<const CFocusFrameStyle*>(pWidget->style()), nullptr)
                    << strWhat;
                ++nStyled;
            } else if (qobject_cast<const QLineEdit*>(pWidget)) {
                EXPECT_EQ(qobject_cast<const CFocusFrameStyle*>(pWidget->style()), nullptr)
                    << strWhat;
            }
        }
    }
    EXPECT_GT(nStyled, 0);
}
