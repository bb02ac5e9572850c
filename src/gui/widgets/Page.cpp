// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Page.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcutEvent>

CPage::CPage(int nTemplateID, QWidget* pParent, const std::map<int, QWidget*>& bound)
    : QWidget(pParent), m_items(CDialogBuilder::Build(this, GetDlgTemplate(nTemplateID),
                                                      CDialogBuilder::DialogFont(), bound)) {
    // A page is a dialog of its own: it shows the dialog face, on which its links and texts sit.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    for (QObject* pChild : children())
        WatchKeys(pChild);
}

CPage::~CPage() = default;

void CPage::UpdateTask() {}

bool CPage::HasRefusedValue() const {
    return false;
}

bool CPage::IsPageSwitchKey(const QKeyEvent* pEvent) {
    if (!(pEvent->modifiers() & Qt::ControlModifier))
        return false;
    switch (pEvent->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

void CPage::WatchKeys(QObject* pObject) {
    if (!pObject->isWidgetType())
        return;
    pObject->installEventFilter(this);
    for (QObject* pChild : pObject->children())
        WatchKeys(pChild);
}

bool CPage::event(QEvent* pEvent) {
    if (pEvent->type() == QEvent::ChildAdded)
        WatchKeys(static_cast<QChildEvent*>(pEvent)->child());
    if (pEvent->type() == QEvent::KeyPress && IsPageSwitchKey(static_cast<QKeyEvent*>(pEvent))) {
        pEvent->ignore();
        // The key belongs to the window around the page; ignored, it travels there.
        return false;
    }
    return QWidget::event(pEvent);
}

QWidget* CPage::GetFirstField() const {
    for (QWidget* pWidget : m_items.All())
        if ((pWidget->focusPolicy() & Qt::TabFocus) && pWidget->isEnabled() && !pWidget->isHidden())
            return pWidget;
    return nullptr;
}

bool CPage::OnMnemonic(QAbstractButton* pButton, const QShortcutEvent* pEvent) {
    if (pEvent->key() != pButton->shortcut())
        return false;
    // The button's own handling clicks only after a short animation, on a timer: keys typed
    // meanwhile would find the page as it was before the click (a Tab skipping a field that
    // the click enables). The click is made at once instead, focus first as the button does.
    if (pButton->isCheckable() || pEvent->isAmbiguous())
        if (pButton->focusPolicy() != Qt::NoFocus)
            pButton->setFocus(Qt::ShortcutFocusReason);
    // Several controls of one mnemonic: each press goes on to the next, none is clicked.
    if (!pEvent->isAmbiguous())
        pButton->click();
    return true;
}

bool CPage::eventFilter(QObject* pWatched, QEvent* pEvent) {
    const QEvent::Type nType = pEvent->type();
    if (nType == QEvent::Shortcut)
        if (auto* pButton = qobject_cast<QAbstractButton*>(pWatched))
            if (OnMnemonic(pButton, static_cast<QShortcutEvent*>(pEvent)))
                return true;
    if ((nType == QEvent::KeyPress || nType == QEvent::ShortcutOverride) &&
        IsPageSwitchKey(static_cast<QKeyEvent*>(pEvent))) {
        // The control never sees the key (a list or a drop-down list would page with it, an
        // edit could claim it as its shortcut). A key press goes to the page's parent and from
        // there up to the window, as if the control had ignored it.
        if (nType == QEvent::KeyPress) {
            if (QWidget* pOwner = parentWidget())
                QCoreApplication::sendEvent(pOwner, pEvent);
            pEvent->accept();
        } else {
            pEvent->ignore();
        }
        return true;
    }
    return QWidget::eventFilter(pWatched, pEvent);
}
