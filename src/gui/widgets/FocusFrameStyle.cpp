// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FocusFrameStyle.h"

#include "widgets/ReadableColour.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>

// Wraps a style freshly created by the application style's name, since a proxy style takes
// ownership of its base and must not take the application's own. Everything but the focus frame is
// passed on to that base; the frame is drawn here as a one-pixel outline whose colour is chosen
// against the background the caller gives.
CFocusFrameStyle::CFocusFrameStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

CFocusFrameStyle* CFocusFrameStyle::Shared() {
    // The pointer turns null when the application object deletes the style, so a later call
    // creates a new one instead of returning a dangling pointer.
    static QPointer<CFocusFrameStyle> pShared;
    if (!pShared) {
        pShared = new CFocusFrameStyle;
        pShared->setParent(qApp);
    }
    return pShared;
}

QColor CFocusFrameStyle::FrameColour(const QPalette& palette, const QColor& clrBack) {
    const QColor clrHighlight = palette.color(QPalette::Highlight);
    if (ContrastRatio(clrHighlight, clrBack) >= MIN_FRAME_CONTRAST)
        return clrHighlight;
    const QColor clrText = palette.color(QPalette::WindowText);
    if (ContrastRatio(clrText, clrBack) >= MIN_FRAME_CONTRAST)
        return clrText;
    // Black or white stands out by at least 4.58:1 from any colour.
    return ContrastRatio(Qt::black, clrBack) >= ContrastRatio(Qt::white, clrBack)
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

void CFocusFrameStyle::drawPrimitive(PrimitiveElement nElement, const QStyleOption* pOption,
                                     QPainter* pPainter, const QWidget* pWidget) const {
    if (nElement != PE_FrameFocusRect || !pOption) {
        QProxyStyle::drawPrimitive(nElement, pOption, pPainter, pWidget);
        return;
    }
    // Drawn where the style would draw it: once the keyboard has moved the focus.
    if (!(pOption->state & State_KeyboardFocusChange))
        return;
    // The window colour stands in when the option is no focus-rect option or carries no valid
    // background.
    QColor clrBack = pOption->palette.color(QPalette::Window);
    if (const auto* pFrame = qstyleoption_cast<const QStyleOptionFocusRect*>(pOption);
        pFrame && pFrame->backgroundColor.isValid())
        clrBack = pFrame->backgroundColor;
    pPainter->save();
    pPainter->setRenderHint(QPainter::Antialiasing, false);
    pPainter->setBrush(Qt::NoBrush);
    pPainter->setPen(QPen(FrameColour(pOption->palette, clrBack), 1));
    // A one-pixel outline covers one pixel more than its rectangle each way: 20 by 10 is passed as
    // 19 by 9 to stay inside.
    pPainter->drawRect(pOption->rect.adjusted(0, 0, -1, -1));
    pPainter->restore();
}
