#include "widgets/LinkStaticCtrl.h"

#include "res/Pictures.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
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

} // namespace

CLinkStaticCtrl::CLinkStaticCtrl(QWidget* pParent)
    : QLabel(pParent), m_curHand(LoadAppCursor(IDC_HAND_CURSOR)) {
    setTextFormat(Qt::PlainText);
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
    const QColor blue(0, 0, 255);
    return GetBackColour().rgb() == blue.rgb() ? QColor(255, 255, 255) : blue;
}

QColor CLinkStaticCtrl::GetBackColour() const {
    // The face a dialog is painted in: here that is the window colour.
    return palette().color(QPalette::Window);
}

void CLinkStaticCtrl::FitText() {
    const int nWidth = QFontMetrics(GetLinkFont()).horizontalAdvance(text()) + 1;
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
}

void CLinkStaticCtrl::mousePressEvent(QMouseEvent* pEvent) {
    if (pEvent->button() == Qt::LeftButton) {
        OnClicked();
        pEvent->accept();
        return;
    }
    QLabel::mousePressEvent(pEvent);
}

void CLinkStaticCtrl::OnClicked() {
    if (m_nLinkID == 0)
        return;
    m_strLink = LoadText(m_nLinkID);
    // A copy, so that an opener that replaces itself does not pull the rug from under itself.
    const LinkOpener fnOpener = Opener();
    fnOpener(m_strLink);
}
