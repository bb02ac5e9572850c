#pragma once

#include <QLabel>

// The title band above the pages: the current task's name in bold 16-pixel letters, in the
// window colour on the button-shadow colour, like the task bar. It does not react to the mouse.
class CTaskStaticCtrl : public QLabel {
    Q_OBJECT
public:
    explicit CTaskStaticCtrl(QWidget* pParent = nullptr);
    ~CTaskStaticCtrl() override;

    // The control's font made bold with a character height of 16 pixels.
    QFont GetCaptionFont() const;
    // The colours of the band, read from the palette at each paint.
    QColor GetTextColour() const;
    QColor GetBackColour() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
