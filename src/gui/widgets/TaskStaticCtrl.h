// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// The title band above the pages: the current task's name in large bold letters, in the window
// colour on the button-shadow colour, like the task bar (in a palette where that pair is too
// faint, in the palette's text colour that reads best). It does not react to the mouse.
class CTaskStaticCtrl : public QLabel {
    Q_OBJECT
public:
    explicit CTaskStaticCtrl(QWidget* pParent = nullptr);
    ~CTaskStaticCtrl() override;

    // The control's font made bold, its letters 16/11 as high (16 pixels at the classic 8 points).
    QFont GetCaptionFont() const;
    // The colours of the band, read from the palette at each paint.
    QColor GetTextColour() const;
    QColor GetBackColour() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
