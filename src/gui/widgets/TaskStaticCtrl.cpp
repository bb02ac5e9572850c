// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TaskStaticCtrl.h"

#include "widgets/ReadableColour.h"

#include <QPainter>

#include <cmath>

namespace {

// The caption's letters are 16 pixels high where the dialog's are 11 (8 points on a screen of
// 96 dots per inch): the same ratio holds at any dialog font.
constexpr double CAPTION_PIXELS = 16.0;
constexpr double BODY_PIXELS = 11.0;

} // namespace

CTaskStaticCtrl::CTaskStaticCtrl(QWidget* pParent) : QLabel(pParent) {
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

CTaskStaticCtrl::~CTaskStaticCtrl() = default;

QFont CTaskStaticCtrl::GetCaptionFont() const {
    QFont font = this->font();
    const double dBody =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * logicalDpiY() / 72.0;
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(dBody * CAPTION_PIXELS / BODY_PIXELS))));
    font.setWeight(QFont::Bold);
    return font;
}

QColor CTaskStaticCtrl::GetTextColour() const {
    return ReadableColour(palette().color(QPalette::Base), GetBackColour(), palette());
}

QColor CTaskStaticCtrl::GetBackColour() const {
    return palette().color(QPalette::Dark);
}

void CTaskStaticCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), GetBackColour());
    painter.setFont(GetCaptionFont());
    painter.setPen(GetTextColour());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text());
}
