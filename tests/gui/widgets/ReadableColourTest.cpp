// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ReadableColour.h"

#include <QPalette>

#include <gtest/gtest.h>

namespace {

// The figures the accessibility guidelines give, and those of the palettes that made the
// program's own texts faint.
TEST(ReadableColourTest, ContrastRatios) {
    const struct {
        QColor m_a;
        QColor m_b;
        double m_dRatio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::white, 1.0},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {Qt::white, QColor(0x9F, 0x9F, 0x9F), 2.6},
        {QColor(0x3D, 0x3D, 0x3D), QColor(0x30, 0x2F, 0x2E), 1.2},
        {QColor(0, 0, 255), QColor(0x22, 0x20, 0x20), 1.9},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.m_a, c.m_b), c.m_dRatio, 0.05) << c.m_a.name().toStdString();
        EXPECT_DOUBLE_EQ(ContrastRatio(c.m_a, c.m_b), ContrastRatio(c.m_b, c.m_a));
    }
}

// A text that reads well keeps its colour; one that does not takes the palette's window-text
// or highlighted-text colour, whichever stands out more, and keeps its own where neither does
// better.
TEST(ReadableColourTest, AFaintTextTakesThePalettesBetterTextColour) {
    QPalette palette;
    palette.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    const struct {
        QColor m_text;
        QColor m_back;
        QColor m_expected;
    } cases[] = {
        {Qt::white, QColor(0x10, 0x10, 0x10), Qt::white},
        {QColor(0x3D, 0x3D, 0x3D), QColor(0x30, 0x2F, 0x2E), QColor(0xEE, 0xEE, 0xEE)},
        {Qt::white, QColor(0x9F, 0x9F, 0x9F), Qt::black},
        {QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80), Qt::black},
        {QColor(0x70, 0x70, 0x70), QColor(0x77, 0x77, 0x77), Qt::black},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadableColour(c.m_text, c.m_back, palette), c.m_expected)
            << c.m_text.name().toStdString() << " on " << c.m_back.name().toStdString();
    QPalette same;
    same.setColor(QPalette::WindowText, QColor(0x77, 0x77, 0x77));
    same.setColor(QPalette::HighlightedText, QColor(0x78, 0x78, 0x78));
    EXPECT_EQ(ReadableColour(QColor(0x10, 0x10, 0x10), QColor(0x77, 0x77, 0x77), same),
              QColor(0x10, 0x10, 0x10));
}

} // namespace
