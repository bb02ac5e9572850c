// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TaskOutlookCtrl.h"

#include "res/Pictures.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "text/StringTable.h"
#include "widgets/ReadableColour.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

namespace {

// Paints a column of fixed-height task bands, turns the pointer's moves and releases over them
// into task changes, and presents the same bands to screen readers as list items. The current task
// is not stored here: painting, accessibility and ChooseTask ask the task set for it each time, so
// InitTaskBar has to supply one before the bar can show or change a task. Mouse handlers record
// the hot band and the frame mode and request a repaint; paintEvent does the drawing. Releases and
// screen reader actions both end in ChooseTask, which updates the task set before signalling.
struct CTaskItem {
    unsigned m_nLabelID;
    int m_nIconID;
    unsigned m_nKeysTipID;
};

// In the order of the task actions: the item index is the task.
constexpr CTaskItem s_arrItems[CTaskOutlookCtrl::ITEM_COUNT] = {
    {IDS_TASK_DIVIDE, IDI_DIVIDE, IDS_TIP_TASK_DIVIDE},
    {IDS_TASK_JOIN, IDI_JOIN, IDS_TIP_TASK_JOIN},
    {IDS_TASK_ABOUT, IDI_ABOUT, IDS_TIP_TASK_ABOUT},
};

// One task of the bar to a screen reader: a list item named by its label, selected while it
// is the current task, that its press (or select) action makes current.
class CTaskItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CTaskItemAccessible(CTaskOutlookCtrl* pBar, int nItem) : m_pBar(pBar), m_nItem(nItem) {}

    bool isValid() const override { return !m_pBar.isNull(); }
    // An item is only a painted band with no QObject behind it, so Qt cannot find or delete its
    // interface through an object; CTaskBarAccessible registers and deletes it by ID instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_pBar && m_pBar->window() ? m_pBar->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_pBar.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text nText) const override {
        if (!m_pBar)
            return {};
        switch (nText) {
        case QAccessible::Name:
            return m_pBar->GetLabel(m_nItem);
        case QAccessible::Description:
            return m_pBar->GetKeysTip(m_nItem);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Screen coordinates, as accessibility expects: GetBandRect answers in widget coordinates, so
    // only the corner is mapped and the size is kept.
    QRect rect() const override {
        if (!m_pBar)
            return {};
        const QRect rc = m_pBar->GetBandRect(m_nItem);
        return QRect(m_pBar->mapToGlobal(rc.topLeft()), rc.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        // Asked of the task set at every query, so the state is right however the task was
        // changed.
        state.selected = m_pBar && m_pBar->GetCurrentTask() == m_nItem;
        state.invisible = !m_pBar || !m_pBar->isVisible();
        return state;
    }
    // The class has two bases, so the pointer has to be adjusted to the action base before it
    // becomes a void*; a plain "this" would point at the wrong subobject.
    void* interface_cast(QAccessible::InterfaceType nType) override {
        return nType == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface*>(this)
                   : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    // Both advertised names do the same thing, and an unknown name is ignored. Pressing the item
    // that is already current still makes the bar emit Chosen, so the owner can move the focus on.
    void doAction(const QString& strAction) override {
        if (m_pBar && actionNames().contains(strAction))
            m_pBar->ChooseTask(m_nItem);
    }
    QStringList keyBindingsForAction(const QString& strAction) const override {
        if (strAction != pressAction())
            return {};
        // The digit keys have consecutive codes, so item 2 gives Key_1 + 2 = Key_3, that is
        // Ctrl+3. This only reports the keys; the main dialog handles them.
        return {QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + m_nItem))
                    .toString(QKeySequence::NativeText)};
    }

private:
    // Becomes null by itself when the bar is destroyed, which a reader still holding the item
    // would otherwise not notice. Test it before each use of the bar.
    QPointer<CTaskOutlookCtrl> m_pBar;
    int m_nItem;
};

// The bar to a screen reader: a list of its three tasks.
class CTaskBarAccessible : public QAccessibleWidget {
public:
    explicit CTaskBarAccessible(CTaskOutlookCtrl* pBar)
        : QAccessibleWidget(pBar, QAccessible::List, QString::fromUtf8(LoadText(IDS_TASK_BAR))) {}
    // The registered items belong to Qt's accessibility cache, not to this object, so they are
    // removed here by ID. An ID of 0 marks an item that was never asked for.
    ~CTaskBarAccessible() override {
        for (const QAccessible::Id nID : m_arrItemIDs)
            if (nID != 0)
                QAccessible::deleteAccessibleInterface(nID);
    }

    int childCount() const override { return CTaskOutlookCtrl::ITEM_COUNT; }
    QAccessibleInterface* child(int nIndex) const override {
        if (nIndex < 0 || nIndex >= CTaskOutlookCtrl::ITEM_COUNT)
            return nullptr;
        // Registered once each, so that a reader finds the same item again.
        if (m_arrItemIDs[nIndex] == 0)
            m_arrItemIDs[nIndex] = QAccessible::registerAccessibleInterface(
                new CTaskItemAccessible(static_cast<CTaskOutlookCtrl*>(widget()), nIndex));
        return QAccessible::accessibleInterface(m_arrItemIDs[nIndex]);
    }
    // Looks only among the items already registered and creates none, so an interface that child()
    // did not hand out gives -1.
    int indexOfChild(const QAccessibleInterface* pChild) const override {
        for (int i = 0; i < CTaskOutlookCtrl::ITEM_COUNT; ++i)
            if (m_arrItemIDs[i] != 0 && QAccessible::accessibleInterface(m_arrItemIDs[i]) == pChild)
                return i;
        return -1;
    }
    // Takes screen coordinates and maps them to the widget's, the system GetBandRect uses. A point
    // on the border or below the last band finds no item.
    QAccessibleInterface* childAt(int x, int y) const override {
        const auto* pBar = static_cast<const CTaskOutlookCtrl*>(widget());
        const QPoint pt = pBar->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < CTaskOutlookCtrl::ITEM_COUNT; ++i)
            if (pBar->GetBandRect(i).contains(pt))
                return child(i);
        return nullptr;
    }

private:
    // Filled on demand by child(), which is const, hence mutable; 0 means not registered yet.
    mutable QAccessible::Id m_arrItemIDs[CTaskOutlookCtrl::ITEM_COUNT] = {};
};

// Qt offers every installed factory the objects it needs an interface for, so null for any other
// class lets the search go on.
QAccessibleInterface* TaskBarAccessibleFactory(const QString& strClass, QObject* pObject) {
    if (strClass == QLatin1String(CTaskOutlookCtrl::staticMetaObject.className()))
        if (auto* pBar = qobject_cast<CTaskOutlookCtrl*>(pObject))
            return new CTaskBarAccessible(pBar);
    return nullptr;
}

// Room above the icon and between the icon and its label.
constexpr int ICON_TOP = 6;
// With the icon's 32 pixels the label starts 6 + 32 + 2 = 40 pixels down its band, which leaves 24
// of the 64 for its text.
constexpr int LABEL_GAP = 2;

} // namespace

CTaskOutlookCtrl::CTaskOutlookCtrl(QWidget* pParent) : QFrame(pParent) {
    // A function-local static, so the factory is installed when the first bar is built and not
    // again for later ones.
    static const bool bFactory = (QAccessible::installFactory(TaskBarAccessibleFactory), true);
    (void)bFactory;
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setMouseTracking(true);
    // Not a tab stop, and only the left button gives it the focus (OnLButtonDown): the other
    // buttons leave the focus where it is.
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the background before a paint, so paintEvent must cover the whole client
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CTaskOutlookCtrl::~CTaskOutlookCtrl() = default;

bool CTaskOutlookCtrl::InitTaskBar(CTaskSet* pTaskSet, QWidget* pMainDlg) {
    // Kept as a plain pointer and read at every paint, so the task set must outlive the bar.
    m_pTaskSet = pTaskSet;
    m_pMainDlg = pMainDlg;
    // Must be set before the text colour, which is worked out against it.
    m_clrBack = palette().color(QPalette::Dark);
    m_clrText = ReadableColour(palette().color(QPalette::Base), m_clrBack, palette());
    for (int i = 0; i < ITEM_COUNT; ++i) {
        m_arrIcons[i] = LoadAppIcon(s_arrItems[i].m_nIconID);
        m_arrLabels[i] = QString::fromUtf8(LoadText(s_arrItems[i].m_nLabelID));
        m_arrKeysTips[i] = QString::fromUtf8(LoadText(s_arrItems[i].m_nKeysTipID));
    }
    update();
    return true;
}

QString CTaskOutlookCtrl::GetLabel(int nItem) const {
    return nItem >= 0 && nItem < ITEM_COUNT ? m_arrLabels[nItem] : QString();
}

QString CTaskOutlookCtrl::GetKeysTip(int nItem) const {
    return nItem >= 0 && nItem < ITEM_COUNT ? m_arrKeysTips[nItem] : QString();
}

int CTaskOutlookCtrl::GetCurrentTask() const {
    return m_pTaskSet ? TaskIndex(m_pTaskSet->GetAction()) : -1;
}

// Starts from the inside of the border: with its one pixel, band 1 begins at y = 1 + 64 = 65. The
// intersection cuts off what a bar shorter than its bands cannot show, down to an empty rectangle.
QRect CTaskOutlookCtrl::GetBandRect(int nItem) const {
    const QRect rcClient = contentsRect();
    return QRect(rcClient.left(), rcClient.top() + BAND_HEIGHT * nItem, rcClient.width(),
                 BAND_HEIGHT)
        .intersected(rcClient);
}

void CTaskOutlookCtrl::ChooseTask(int nItem) {
    if (m_pTaskSet && nItem >= 0 && nItem < ITEM_COUNT &&
        nItem != TaskIndex(m_pTaskSet->GetAction())) {
        // The task set changes before the signal, so a slot that asks for the current task gets
        // the new one. The range test above keeps -1 from reaching TaskAtIndex.
        m_pTaskSet->SetAction(TaskAtIndex(nItem));
        emit TaskChanged();
    }
    // Outside the condition on purpose of the contract: with task 0 current, ChooseTask(0) and
    // ChooseTask(-1) emit this alone, while ChooseTask(2) emits TaskChanged first.
    emit Chosen();
}

void CTaskOutlookCtrl::OnTaskShown() {
    // Comes before the early return, because the mark of the current task has to move whether or
    // not a screen reader is running.
    update();
    const int nTask = GetCurrentTask();
    if (nTask < 0 || !QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::Selection);
    // The task index doubles as the child index of CTaskBarAccessible, so the event names the
    // right list item.
    event.setChild(nTask);
    QAccessible::updateAccessibility(&event);
}

int CTaskOutlookCtrl::ItemAt(const QPoint& ptClient) {
    // The test for negative values is needed because division rounds towards zero: -5 / 64 would
    // be band 0. Otherwise 130 gives band 2, and 192 is past the last band.
    return ptClient.y() >= 0 && ptClient.y() < BAND_HEIGHT * ITEM_COUNT ? ptClient.y() / BAND_HEIGHT
                                                                        : -1;
}

bool CTaskOutlookCtrl::event(QEvent* pEvent) {
    if (pEvent->type() == QEvent::ToolTip) {
        // Each band tells the keys that choose its task.
        auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        const QPoint pt = ToClient(pHelp->pos());
        const int nItem = pt.x() >= 0 ? ItemAt(pt) : -1;
        if (nItem < 0 || m_arrKeysTips[nItem].isEmpty()) {
            QToolTip::hideText();
            pEvent->ignore();
        } else {
            // The band's rectangle limits the tip, so it disappears when the pointer moves on to
            // another band.
            QToolTip::showText(pHelp->globalPos(), m_arrKeysTips[nItem], this, GetBandRect(nItem));
        }
        return true;
    }
    return QFrame::event(pEvent);
}

QPoint CTaskOutlookCtrl::ToClient(const QPointF& pt) const {
    // Removes the border: with one pixel of it, the widget point (10, 65) becomes (9, 64), the
    // first row of band 1.
    return pt.toPoint() - contentsRect().topLeft();
}

void CTaskOutlookCtrl::paintEvent(QPaintEvent* pEvent) {
    QFrame::paintEvent(pEvent);
    QPainter painter(this);
    const QRect rcClient = contentsRect();
    painter.setClipRect(rcClient);
    // From here on the origin is the inside of the border, the same coordinates that ItemAt works
    // in, so what is drawn and what is hit agree.
    painter.translate(rcClient.topLeft());
    const int nWidth = rcClient.width();

    // Before InitTaskBar the stored colours are invalid, and the palette stands in for them.
    const QColor clrBack = m_clrBack.isValid() ? m_clrBack : palette().color(QPalette::Dark);
    painter.fillRect(QRect(QPoint(0, 0), rcClient.size()), clrBack);

    const QColor clrText = m_clrText.isValid() ? m_clrText : palette().color(QPalette::Base);
    painter.setPen(clrText);
    const int nLabelHeight = fontMetrics().height();
    // The current task is marked by a bar at its band's left edge, in the labels' colour,
    // which reads on the band's face.
    if (const int nCurrent = GetCurrentTask(); nCurrent >= 0 && nCurrent < ITEM_COUNT)
        painter.fillRect(QRect(CURRENT_MARK_INSET, BAND_HEIGHT * nCurrent + CURRENT_MARK_INSET,
                               CURRENT_MARK_WIDTH, BAND_HEIGHT - 2 * CURRENT_MARK_INSET),
                         clrText);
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
    // The order settles the corners: the right edge is drawn over the end of the top line, and the
    // bottom line covers both lower corners. For band 1 the outline runs from row 64 to row 127.
    painter.fillRect(QRect(0, nTop, nWidth, 1), clrLight);
    painter.fillRect(QRect(0, nTop, 1, BAND_HEIGHT - 1), clrLight);
    painter.fillRect(QRect(nWidth - 1, nTop, 1, BAND_HEIGHT - 1), clrDark);
    painter.fillRect(QRect(0, nTop + BAND_HEIGHT - 1, nWidth, 1), clrDark);
}

// Draws nothing itself: it stores the mode and schedules a repaint, which frames whatever band is
// hot by then. With no hot band the mode has no visible effect.
void CTaskOutlookCtrl::DrawHotFrame(FrameMode mode) {
    m_bPressedFrame = mode == FrameMode::Pressed;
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

    // Stays -1 outside the client area, which a drag with the button held can reach, and also
    // below the last band.
    int nHot = -1;
    if (m_bTracking)
        nHot = ItemAt(pt);
    m_nHotItem = nHot;
    // Only a change of band redraws, so a press in band 1 stays sunken while the pointer moves
    // within it. Crossing into band 2 turns the frame to raised, with the button still down.
    if (m_nHotItem != m_nFramedItem) {
        DrawHotFrame(FrameMode::Raised);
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
        DrawHotFrame(FrameMode::Raised);
        m_nFramedItem = -1;
    }
}

void CTaskOutlookCtrl::OnLButtonDown() {
    // An explicit call works in spite of the NoFocus policy, which only rules out focus by Tab and
    // by click.
    setFocus(Qt::MouseFocusReason);
    DrawHotFrame(FrameMode::Pressed);
}

void CTaskOutlookCtrl::mousePressEvent(QMouseEvent* pEvent) {
    pEvent->accept();
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonDown();
}

// Qt reports the second press of a quick pair as a double click, so it is treated as a press; the
// release after it chooses again.
void CTaskOutlookCtrl::mouseDoubleClickEvent(QMouseEvent* pEvent) {
    pEvent->accept();
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonDown();
}

void CTaskOutlookCtrl::mouseReleaseEvent(QMouseEvent* pEvent) {
    pEvent->accept();
    if (pEvent->button() != Qt::LeftButton)
        return;
    DrawHotFrame(FrameMode::Raised);
    // Uses the band found by the last move or leave, not this event's position. Released off the
    // bands it passes -1, which leaves the task alone but still emits Chosen.
    ChooseTask(m_nHotItem);
}

void CTaskOutlookCtrl::contextMenuEvent(QContextMenuEvent* pEvent) {
    // The right button does nothing on the bar, so the window's menu does not open over it.
    pEvent->accept();
}

void CTaskOutlookCtrl::keyPressEvent(QKeyEvent* pEvent) {
    const int nKey = pEvent->key();
    const bool bCtrl = (pEvent->modifiers() & Qt::ControlModifier) != 0;
    // Has to come before the switch, which would otherwise swallow Ctrl+PageUp and Ctrl+PageDown
    // along with the plain keys.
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
        // Accepted without doing anything, so that these keys do not travel on to the parent while
        // the bar has the focus.
        pEvent->accept();
        return;
    default:
        // The base class leaves the event ignored, so keys such as Enter, Escape and Ctrl+1 still
        // reach the dialog.
        QFrame::keyPressEvent(pEvent);
    }
}
