#include "window/TaskOutlookCtrl.h"

#include "res/Pictures.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

struct CTaskItem {
    unsigned m_nLabelID;
    int m_nIconID;
};

// In the order of the task actions: the item index is the task.
constexpr CTaskItem s_arrItems[CTaskOutlookCtrl::ITEM_COUNT] = {
    {IDS_TASK_DIVIDE, IDI_DIVIDE},
    {IDS_TASK_JOIN, IDI_JOIN},
    {IDS_TASK_ABOUT, IDI_ABOUT},
};

// Room above the icon and between the icon and its label.
constexpr int ICON_TOP = 6;
constexpr int LABEL_GAP = 2;

} // namespace

CTaskOutlookCtrl::CTaskOutlookCtrl(QWidget* pParent) : QFrame(pParent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setMouseTracking(true);
    // Not a tab stop, and only the left button gives it the focus (OnLButtonDown): the other
    // buttons leave the focus where it is.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CTaskOutlookCtrl::~CTaskOutlookCtrl() = default;

bool CTaskOutlookCtrl::InitTaskBar(CTaskSet* pTaskSet, QWidget* pMainDlg) {
    m_pTaskSet = pTaskSet;
    m_pMainDlg = pMainDlg;
    m_clrBack = palette().color(QPalette::Dark);
    m_clrText = palette().color(QPalette::Base);
    for (int i = 0; i < ITEM_COUNT; ++i) {
        m_arrIcons[i] = LoadAppIcon(s_arrItems[i].m_nIconID);
        m_arrLabels[i] = QString::fromUtf8(LoadText(s_arrItems[i].m_nLabelID));
    }
    update();
    return true;
}

QPoint CTaskOutlookCtrl::ToClient(const QPointF& pt) const {
    return pt.toPoint() - contentsRect().topLeft();
}

void CTaskOutlookCtrl::paintEvent(QPaintEvent* pEvent) {
    QFrame::paintEvent(pEvent);
    QPainter painter(this);
    const QRect rcClient = contentsRect();
    painter.setClipRect(rcClient);
    painter.translate(rcClient.topLeft());
    const int nWidth = rcClient.width();

    const QColor clrBack = m_clrBack.isValid() ? m_clrBack : palette().color(QPalette::Dark);
    painter.fillRect(QRect(QPoint(0, 0), rcClient.size()), clrBack);

    painter.setPen(m_clrText.isValid() ? m_clrText : palette().color(QPalette::Base));
    const int nLabelHeight = fontMetrics().height();
    for (int i = 0; i < ITEM_COUNT; ++i) {
        const int nTop = BAND_HEIGHT * i;
        if (!m_arrIcons[i].isNull())
            m_arrIcons[i].paint(&painter, (nWidth - ICON_SIZE) / 2, nTop + ICON_TOP, ICON_SIZE,
                                ICON_SIZE);
        const QRect rcLabel(0, nTop + ICON_TOP + ICON_SIZE + LABEL_GAP, nWidth, nLabelHeight);
        painter.drawText(rcLabel, Qt::AlignHCenter | Qt::AlignTop, m_arrLabels[i]);
    }

    // The frame is a one-pixel outline of the whole band: top and left light, right and bottom
    // dark when raised, the other way round when pressed. Its colours are read at every drawing.
    if (m_nHotItem < 0)
        return;
    const QColor clrFace = palette().color(QPalette::Window);
    const QColor clrLight = m_bPressedFrame ? QColor(Qt::black) : clrFace;
    const QColor clrDark = m_bPressedFrame ? clrFace : QColor(Qt::black);
    const int nTop = BAND_HEIGHT * m_nHotItem;
    painter.fillRect(QRect(0, nTop, nWidth, 1), clrLight);
    painter.fillRect(QRect(0, nTop, 1, BAND_HEIGHT - 1), clrLight);
    painter.fillRect(QRect(nWidth - 1, nTop, 1, BAND_HEIGHT - 1), clrDark);
    painter.fillRect(QRect(0, nTop + BAND_HEIGHT - 1, nWidth, 1), clrDark);
}

void CTaskOutlookCtrl::DrawHotFrame(FrameMode nMode) {
    m_bPressedFrame = nMode == FramePressed;
    update();
}

void CTaskOutlookCtrl::StopTracking() {
    m_bTracking = false;
}

void CTaskOutlookCtrl::mouseMoveEvent(QMouseEvent* pEvent) {
    pEvent->accept();
    m_rcClient = QRect(QPoint(0, 0), contentsRect().size());
    const QPoint pt = ToClient(pEvent->position());
    if (!m_rcClient.contains(pt))
        StopTracking();
    else if (!m_bTracking)
        m_bTracking = true;

    int nHot = -1;
    if (m_bTracking && pt.y() >= 0 && pt.y() < BAND_HEIGHT * ITEM_COUNT)
        nHot = pt.y() / BAND_HEIGHT;
    m_nHotItem = nHot;
    if (m_nHotItem != m_nFramedItem) {
        DrawHotFrame(FrameRaised);
        m_nFramedItem = m_nHotItem;
    }
}

void CTaskOutlookCtrl::leaveEvent(QEvent* pEvent) {
    // Without a button held the pointer leaves without a move outside the bar: treat the leave
    // as that move, so the frame goes with the pointer.
    QFrame::leaveEvent(pEvent);
    StopTracking();
    m_nHotItem = -1;
    if (m_nFramedItem != -1) {
        DrawHotFrame(FrameRaised);
        m_nFramedItem = -1;
    }
}

void CTaskOutlookCtrl::OnLButtonDown() {
    setFocus(Qt::MouseFocusReason);
    DrawHotFrame(FramePressed);
}

void CTaskOutlookCtrl::mousePressEvent(QMouseEvent* pEvent) {
    pEvent->accept();
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonDown();
}

void CTaskOutlookCtrl::mouseDoubleClickEvent(QMouseEvent* pEvent) {
    pEvent->accept();
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonDown();
}

void CTaskOutlookCtrl::mouseReleaseEvent(QMouseEvent* pEvent) {
    pEvent->accept();
    if (pEvent->button() != Qt::LeftButton)
        return;
    if (m_pTaskSet != nullptr && m_nHotItem != -1 && m_nHotItem != m_pTaskSet->GetAction()) {
        m_pTaskSet->SetAction(m_nHotItem);
        emit TaskChanged();
    }
    DrawHotFrame(FrameRaised);
}

void CTaskOutlookCtrl::contextMenuEvent(QContextMenuEvent* pEvent) {
    // The right button does nothing on the bar, so the window's menu does not open over it.
    pEvent->accept();
}

void CTaskOutlookCtrl::keyPressEvent(QKeyEvent* pEvent) {
    const int nKey = pEvent->key();
    const bool bCtrl = (pEvent->modifiers() & Qt::ControlModifier) != 0;
    if (bCtrl && (nKey == Qt::Key_Tab || nKey == Qt::Key_Backtab || nKey == Qt::Key_PageUp ||
                  nKey == Qt::Key_PageDown)) {
        // The main dialog turns these into page changes.
        pEvent->ignore();
        return;
    }
    switch (nKey) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Space:
        pEvent->accept();
        return;
    default:
        QFrame::keyPressEvent(pEvent);
    }
}
