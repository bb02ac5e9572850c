// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PathItemDelegate.h"

#include "widgets/PathText.h"
#include "widgets/ReadableColour.h"

#include <QApplication>
#include <QStyle>

CPathItemDelegate::CPathItemDelegate(QObject* pParent) : QStyledItemDelegate(pParent) {}

void CPathItemDelegate::initStyleOption(QStyleOptionViewItem* pOption,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(pOption, index);
    const QWidget* pWidget = pOption->widget;
    if ((pOption->state & QStyle::State_Selected) && pWidget && !pWidget->hasFocus())
        ShowUnfocused(pOption->palette);
    if (!(pOption->features & QStyleOptionViewItem::HasDisplay))
        return;
    const QStyle* pStyle = pWidget ? pWidget->style() : QApplication::style();
    // The style draws the text inside this rectangle, less a margin on either side.
    const QRect rcText = pStyle->subElementRect(QStyle::SE_ItemViewItemText, pOption, pWidget);
    const int nMargin = pStyle->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pWidget) + 1;
    pOption->text = ElidePath(pOption->text, pOption->fontMetrics, rcText.width() - 2 * nMargin, 1);
}

void CPathItemDelegate::ShowUnfocused(QPalette& palette) {
    // The selection of a list without the focus is drawn as the palette draws it in a window
    // that is not active; where that looks just like the active one, in a paler highlight.
    QColor clrHighlight = palette.color(QPalette::Inactive, QPalette::Highlight);
    QColor clrText = palette.color(QPalette::Inactive, QPalette::HighlightedText);
    if (clrHighlight == palette.color(QPalette::Active, QPalette::Highlight)) {
        const QColor clrBase = palette.color(QPalette::Base);
        constexpr double MIX = 0.35;
        clrHighlight = QColor::fromRgbF(
            static_cast<float>(clrBase.redF() + (clrHighlight.redF() - clrBase.redF()) * MIX),
            static_cast<float>(clrBase.greenF() + (clrHighlight.greenF() - clrBase.greenF()) * MIX),
            static_cast<float>(clrBase.blueF() + (clrHighlight.blueF() - clrBase.blueF()) * MIX));
        clrText = ReadableColour(palette.color(QPalette::Text), clrHighlight, palette);
    }
    palette.setColor(palette.currentColorGroup(), QPalette::Highlight, clrHighlight);
    palette.setColor(palette.currentColorGroup(), QPalette::HighlightedText, clrText);
}
