// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/DialogBuilder.h"

#include <QWidget>

#include <map>

class QAbstractButton;
class QKeyEvent;
class QShortcutEvent;

// The base of every task page: a panel built from a dialog template that writes its values into
// the task options in UpdateTask. The page keys Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Up and
// Ctrl+Page Down are not the page's: they go to the window that holds the page, which changes
// the page.
class CPage : public QWidget {
    Q_OBJECT
public:
    // bound: the page's own widgets for some control numbers (see CDialogBuilder::Build).
    explicit CPage(int nTemplateID, QWidget* pParent = nullptr,
                   const std::map<int, QWidget*>& bound = {});
    ~CPage() override;

    // The widget of control nID, or null.
    QWidget* GetDlgItem(int nID) const { return m_items.GetItem(nID); }
    // Copies the controls' values into the task options; nothing here.
    virtual void UpdateTask();
    // Whether the last UpdateTask refused a value the user typed (and said so); never here.
    virtual bool HasRefusedValue() const;
    // The first control in the tab order that can take the focus now, or null.
    QWidget* GetFirstField() const;

    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Up or Ctrl+Page Down.
    static bool IsPageSwitchKey(const QKeyEvent* pEvent);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

    CDialogItems m_items;

private:
    void WatchKeys(QObject* pObject);
    // The mnemonic of a button of the page was pressed; false when it is not the button's.
    bool OnMnemonic(QAbstractButton* pButton, const QShortcutEvent* pEvent);
};
