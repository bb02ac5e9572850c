// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/BitmapStaticCtrl.h"

#include "widgets/ReadableColour.h"

#include <QImage>
#include <QPainter>

// Recolours the picture afresh from m_pixmap on each paint, so a palette change needs no cached
// image renewed; the label base only supplies size and accessibility.
CBitmapStaticCtrl::CBitmapStaticCtrl(const QPixmap& pixmap, QWidget* pParent)
    : QLabel(pParent), m_pixmap(pixmap) {
    // The size and what a screen reader is told come from the label's picture.
    setPixmap(pixmap);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

CBitmapStaticCtrl::~CBitmapStaticCtrl() = default;

QColor CBitmapStaticCtrl::GetInkColour() const {
    return ReadableColour(palette().color(QPalette::WindowText), palette().color(QPalette::Window),
                          palette());
}

void CBitmapStaticCtrl::paintEvent(QPaintEvent*) {
    if (m_pixmap.isNull())
        return;
    // One unpremultiplied 32-bit value per pixel, which the QRgb cast below relies on.
    QImage image = m_pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb nInk = GetInkColour().rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Grey 100 at alpha 255 becomes ink; grey 200, or alpha 100, becomes fully transparent.
        for (int x = 0; x < image.width(); ++x)
            pLine[x] = qAlpha(pLine[x]) >= 128 && qGray(pLine[x]) < 128 ? nInk : qRgba(0, 0, 0, 0);
    }
    // At ratio 2, 20 image pixels cover 10 widget units, matching the label's size.
    image.setDevicePixelRatio(m_pixmap.devicePixelRatio());
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image);
}
