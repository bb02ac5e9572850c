// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPixmap>

// A picture control for a two-colour bitmap (the arrow beside the parts list): its black is
// drawn in the palette's window-text colour, its white not at all, so that the picture sits on
// the dialog face of any palette instead of as a white strip on a dark one.
class CBitmapStaticCtrl : public QLabel {
    Q_OBJECT
public:
    explicit CBitmapStaticCtrl(const QPixmap& pixmap, QWidget* pParent = nullptr);
    ~CBitmapStaticCtrl() override;

    // The colour the bitmap's black is drawn in.
    QColor GetInkColour() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QPixmap m_pixmap;
};
