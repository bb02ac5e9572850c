// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QProxyStyle>

class QPalette;

// The desktop's style with a focus frame that can be seen: a solid line in a colour that stands
// out from the face behind it by at least 3:1 (the palette's highlight where it does, else its
// text colour). Some styles draw the frame faintly (Fusion at 1.7:1). Radio buttons, check
// boxes, buttons and links of the dialogs take it.
class CFocusFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    CFocusFrameStyle();

    void drawPrimitive(PrimitiveElement nElement, const QStyleOption* pOption, QPainter* pPainter,
                       const QWidget* pWidget = nullptr) const override;

    // The one instance the dialogs share; it lives as long as the application.
    static CFocusFrameStyle* Shared();
    // The colour of the frame on clrBack in palette.
    static QColor FrameColour(const QPalette& palette, const QColor& clrBack);

    // The least contrast of a focus frame with the face behind it.
    static constexpr double MIN_FRAME_CONTRAST = 3.0;
};
