// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QPalette;

// Texts that the program draws in one palette colour on another (the task bar, the caption, the
// links, the arrow beside the parts list) stay readable in any palette: a pair that a dark or
// unusual palette makes too faint gives way to the palette's own text colours.

// The least contrast a text needs: 4.5:1.
constexpr double MIN_TEXT_CONTRAST = 4.5;

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white), by their relative
// luminance as the accessibility guidelines measure it; alpha is not looked at.
double ContrastRatio(const QColor& clrA, const QColor& clrB);

// clrText when it stands out enough from clrBack; otherwise the palette's window-text or
// highlighted-text colour, whichever stands out more (or clrText, should it still be the best).
QColor ReadableColour(const QColor& clrText, const QColor& clrBack, const QPalette& palette);
