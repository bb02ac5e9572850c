#include "widgets/PathItemDelegate.h"

#include "widgets/PathText.h"

#include <QApplication>
#include <QStyle>

CPathItemDelegate::CPathItemDelegate(QObject* pParent) : QStyledItemDelegate(pParent) {}

void CPathItemDelegate::initStyleOption(QStyleOptionViewItem* pOption,
                                        const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(pOption, index);
    if (!(pOption->features & QStyleOptionViewItem::HasDisplay))
        return;
    const QWidget* pWidget = pOption->widget;
    const QStyle* pStyle = pWidget ? pWidget->style() : QApplication::style();
    // The style draws the text inside this rectangle, less a margin on either side.
    const QRect rcText = pStyle->subElementRect(QStyle::SE_ItemViewItemText, pOption, pWidget);
    const int nMargin = pStyle->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pWidget) + 1;
    pOption->text = ElidePath(pOption->text, pOption->fontMetrics, rcText.width() - 2 * nMargin, 1);
}
