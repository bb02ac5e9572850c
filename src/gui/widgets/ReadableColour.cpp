// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ReadableColour.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB curve for a channel from 0 to 1, since only linear light may be weighted and
// summed: 0.5 becomes about 0.214.
double Linear(double dChannel) {
    return dChannel <= 0.04045 ? dChannel / 12.92 : std::pow((dChannel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& clr) {
    const QColor rgb = clr.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

} // namespace

double ContrastRatio(const QColor& clrA, const QColor& clrB) {
    const double dA = Luminance(clrA);
    const double dB = Luminance(clrB);
    // The lighter colour goes on top, so the order of the arguments does not matter; black and
    // white give 1.05 / 0.05 = 21.
    return (std::max(dA, dB) + 0.05) / (std::min(dA, dB) + 0.05);
}

QColor ReadableColour(const QColor& clrText, const QColor& clrBack, const QPalette& palette) {
    if (ContrastRatio(clrText, clrBack) >= MIN_TEXT_CONTRAST)
        return clrText;
    // A candidate must beat the best so far, so a tie keeps clrText; the winner may still lie
    // below MIN_TEXT_CONTRAST.
    QColor clrBest = clrText;
    for (const QColor& clr :
         {palette.color(QPalette::WindowText), palette.color(QPalette::HighlightedText)})
        if (ContrastRatio(clr, clrBack) > ContrastRatio(clrBest, clrBack))
            clrBest = clr;
    return clrBest;
}
