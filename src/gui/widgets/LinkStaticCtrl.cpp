// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/LinkStaticCtrl.h"

#include "res/Pictures.h"
#include "text/Resource.h"
#include "text/StringTable.h"
#include "widgets/ReadableColour.h"

#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QUrl>

namespace {

void OpenWithDesktop(const std::string& strTarget) {
    // A target the desktop cannot open is not reported.
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(strTarget)));
}

CLinkStaticCtrl::LinkOpener& Opener() {
    static CLinkStaticCtrl::LinkOpener fnOpener = OpenWithDesktop;
    return fnOpener;
}

// What a screen reader sees of a link: its text as the name, and the press that opens it.
class CLinkAccessible : public QAccessibleWidget {
public:
    explicit CLinkAccessible(CLinkStaticCtrl* pLink)
        : QAccessibleWidget(pLink, QAccessible::Link) {}

    QString text(QAccessible::Text nText) const override {
        if (nText == QAccessible::Name)
            return Link()->text();
        return QAccessibleWidget::text(nText);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& strAction) override {
        if (strAction == pressAction())
            Link()->OnClicked();
        else
            QAccessibleWidget::doAction(strAction);
    }

private:
    CLinkStaticCtrl* Link() const { return static_cast<CLinkStaticCtrl*>(widget()); }
};

QAccessibleInterface* LinkAccessibleFactory(const QString& strClass, QObject* pObject) {
    if (strClass == QLatin1String(CLinkStaticCtrl::staticMetaObject.className()))
        if (auto* pLink = qobject_cast<CLinkStaticCtrl*>(pObject))
            return new CLinkAccessible(pLink);
    return nullptr;
}

} // namespace

CLinkStaticCtrl::CLinkStaticCtrl(QWidget* pParent)
    : QLabel(pParent), m_curHand(LoadAppCursor(IDC_HAND_CURSOR)) {
    static const bool bFactory = (QAccessible::installFactory(LinkAccessibleFactory), true);
    (void)bFactory;
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::StrongFocus);
    // The hand covers the whole control, also right of a short text.
    setCursor(m_curHand);
}

CLinkStaticCtrl::~CLinkStaticCtrl() = default;

void CLinkStaticCtrl::SetLink(unsigned nLinkID) {
    m_nLinkID = nLinkID;
    if (nLinkID == 0)
        m_strLink.clear();
}

QFont CLinkStaticCtrl::GetLinkFont() const {
    QFont font = this->font();
    font.setUnderline(true);
    return font;
}

QColor CLinkStaticCtrl::GetTextColour() const {
    return ReadableColour(palette().color(QPalette::Link), GetBackColour(), palette());
}

QColor CLinkStaticCtrl::GetBackColour() const {
    // The face a dialog is painted in: here that is the window colour.
    return palette().color(QPalette::Window);
}

int CLinkStaticCtrl::GetTextWidth() const {
    return QFontMetrics(GetLinkFont()).horizontalAdvance(text()) + 1;
}

void CLinkStaticCtrl::FitText() {
    const int nWidth = GetTextWidth();
    if (nWidth > width())
        resize(nWidth, height());
}

CLinkStaticCtrl::LinkOpener CLinkStaticCtrl::SetLinkOpener(LinkOpener fnOpener) {
    LinkOpener fnOld = std::move(Opener());
    Opener() = fnOpener ? std::move(fnOpener) : LinkOpener(OpenWithDesktop);
    return fnOld;
}

void CLinkStaticCtrl::paintEvent(QPaintEvent*) {
    // The text goes straight onto the face behind it (a page, a group box), which is the dialog
    // face; a fill of our own would show as a patch where a group box is drawn lighter.
    QPainter painter(this);
    painter.setFont(GetLinkFont());
    painter.setPen(GetTextColour());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text());
    if (!hasFocus())
        return;
    // The frame around the text shows where Enter and Space go, whatever the style's habit.
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.rect =
        QFontMetrics(GetLinkFont())
            .boundingRect(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text())
            .intersected(rect());
    frame.state |= QStyle::State_KeyboardFocusChange;
    frame.backgroundColor = GetBackColour();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

void CLinkStaticCtrl::mousePressEvent(QMouseEvent* pEvent) {
    if (pEvent->button() == Qt::LeftButton) {
        OnClicked();
        pEvent->accept();
        return;
    }
    QLabel::mousePressEvent(pEvent);
}

void CLinkStaticCtrl::keyPressEvent(QKeyEvent* pEvent) {
    switch (pEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (pEvent->modifiers() & ~Qt::KeypadModifier)
            break;
        OnClicked();
        pEvent->accept();
        return;
    default:
        break;
    }
    QLabel::keyPressEvent(pEvent);
}

void CLinkStaticCtrl::OnClicked() {
    if (m_nLinkID == 0)
        return;
    m_strLink = LoadText(m_nLinkID);
    // A copy, so that an opener that replaces itself does not pull the rug from under itself.
    const LinkOpener fnOpener = Opener();
    fnOpener(m_strLink);
}
