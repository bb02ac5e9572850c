#include "widgets/TaskStaticCtrl.h"

#include <QPainter>

CTaskStaticCtrl::CTaskStaticCtrl(QWidget* pParent) : QLabel(pParent) {
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

CTaskStaticCtrl::~CTaskStaticCtrl() = default;

QFont CTaskStaticCtrl::GetCaptionFont() const {
    QFont font = this->font();
    font.setPixelSize(16);
    font.setWeight(QFont::Bold);
    return font;
}

QColor CTaskStaticCtrl::GetTextColour() const {
    return palette().color(QPalette::Base);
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
