// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/DialogButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

// Lets the base class paint the button first, then, while it has the focus, has the style draw a
// focus frame on top.
CDialogButton::CDialogButton(const QString& strText, QWidget* pParent)
    : QPushButton(strText, pParent) {}

void CDialogButton::paintEvent(QPaintEvent* pEvent) {
    QPushButton::paintEvent(pEvent);
    if (!hasFocus())
        return;
    QStyleOptionButton button;
    initStyleOption(&button);
    QStyleOptionFocusRect frame;
    // Copies the button's common options, such as state and palette. The rect and the extra state
    // flag are set afterwards because this assignment overwrites both.
    frame.QStyleOption::operator=(button);
    frame.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this);
    // Some styles draw the frame only once the keyboard has moved the focus.
    frame.state |= QStyle::State_KeyboardFocusChange;
    frame.backgroundColor = palette().color(QPalette::Button);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}
