// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// A push button of a dialog template. It shows a focus frame whenever it has the focus: a style
// may draw the focused button just like the default one (Fusion does), and a keyboard user
// could not tell which button Space presses.
class CDialogButton : public QPushButton {
    Q_OBJECT
public:
    explicit CDialogButton(const QString& strText, QWidget* pParent = nullptr);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
