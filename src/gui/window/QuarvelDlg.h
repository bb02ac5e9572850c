// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/ControlIDs.h"
#include "task/TaskAction.h"
#include "widgets/DialogBuilder.h"
#include "window/TaskDoneHandler.h"

#include <QDialog>
#include <QIcon>
#include <QMenu>

#include <functional>
#include <string>
#include <vector>

class CDivideGeneralPage;
class CJoinGeneralPage;
class CProgressDlg;
class CTabPagesCtrl;
class CTaskOutlookCtrl;
class CTaskSet;
class CTaskStaticCtrl;
class IRunInterrupt;
class QAction;
class QLabel;
class QUrl;
class QMimeData;
class QPushButton;
class QScreen;
class QScrollArea;

// The program's window: the task bar on the left, the task caption and the current task's pages
// on the right, OK and Cancel below. OK checks the task and hands it to the progress dialog
// while this window hides; when the task is done the window comes back with fresh defaults, or,
// when the run was interrupted (pInterrupt), closes.
class CQuarvelDlg : public QDialog, public ITaskDoneHandler {
    Q_OBJECT

public:
    // Control numbers of the dialog's template.
    using enum MainDialogIDs::ControlID;

    explicit CQuarvelDlg(CTaskSet* pTaskSet, IRunInterrupt* pInterrupt = nullptr,
                         QWidget* pParent = nullptr);
    ~CQuarvelDlg() override;

    // Shows the dialog and runs until it ends (Cancel, the close box or Escape). Hiding the
    // dialog while a task runs does not end it.
    int DoModal();

    // Shows the tab control and the caption of the task set's current task.
    bool ShowCurrentTask();
    // Creates the five pages and hands them to the three tab controls, all hidden.
    void CreatePages();
    // The worker has finished: fresh defaults, new pages, the Divide task, the window back.
    void OnTaskDone(CProgressDlg* pProgressDlg) override;
    // An item of the window's menu was chosen: only "Always on Top" is the dialog's own.
    void OnSysCommand(const QAction* pAction);
    // The paths of a drop, in the order dropped.
    void OnDropFiles(const std::vector<std::string>& paths);
    // Puts the keyboard focus into the first field of the current page.
    void FocusFirstField();
    // Moves the window to the middle of its screen, keeping OK and Cancel on a small one and
    // the title bar on any.
    void PlaceOnScreen();
    // Opens the window's menu at the window's top left, as Alt+Space does.
    void OpenWindowMenu();

    // What the window is made of, for the tests and the screenshots.
    CTaskOutlookCtrl* GetTaskBar() const { return m_ctlTaskBar; }
    CTaskStaticCtrl* GetTaskCaption() const { return m_ctlTaskCaption; }
    CTabPagesCtrl* GetTab(TaskAction action) const;
    CTabPagesCtrl* GetCurTab() const { return m_pCurTab; }
    CDivideGeneralPage* GetDivideGeneralPage() const { return m_pDivideGeneralPage; }
    CJoinGeneralPage* GetJoinGeneralPage() const { return m_pJoinGeneralPage; }
    QPushButton* GetButton(int nID) const;
    QMenu* GetWindowMenu() { return &m_menuWindow; }
    QAction* GetAlwaysOnTopAction() const { return m_pAlwaysOnTop; }
    CProgressDlg* GetProgressDlg() const { return m_pProgressDlg; }
    QLabel* GetDoneLine() const;
    // What the done line's link does with the folder's address; the desktop opens it unless a
    // test says otherwise.
    void SetFolderOpener(std::function<void(const QUrl&)> fnOpen) {
        m_fnOpenFolder = std::move(fnOpen);
    }
    // The line after a task, until the next one starts: strLine, and where strFolder is not
    // empty a link that opens it. Both empty clear it.
    void SetDoneLine(const std::string& strLine, const std::string& strFolder);

public slots:
    // OK, and Enter through the default button: checks the task and starts it. It never
    // closes the dialog.
    void accept() override;

protected:
    bool OnInitDialog();
    void OnOK();
    void keyPressEvent(QKeyEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    // The local files of a drag, in order; empty when it carries none.
    static std::vector<std::string> DroppedPaths(const QMimeData* pData);
    bool IsOwnWidget(QObject* pObject) const;
    // An Alt combination that matched no mnemonic: the window menu for Alt+Space, nothing
    // for the others that a control would take as text or as a click. True when handled.
    bool OnAltKey(const QKeyEvent* pEvent);
    // Makes the window the active one where the platform has given it the focus and Qt
    // Widgets has not followed.
    void CatchActivation();
    // Ctrl+1, Ctrl+2 or Ctrl+3 chooses a task wherever the focus is. True when handled.
    bool OnTaskKey(const QKeyEvent* pEvent);
    // The screen the window opens on: the one under the pointer, else the primary one.
    QScreen* TargetScreen() const;
    // The dialog font at which the window fits its screen (see CDialogBuilder::FitDialogFont).
    QFont FitFont() const;

    CDivideGeneralPage* m_pDivideGeneralPage = nullptr;
    CJoinGeneralPage* m_pJoinGeneralPage = nullptr;
    CTabPagesCtrl* m_tabDivide;
    CTabPagesCtrl* m_tabJoin;
    CTabPagesCtrl* m_tabAbout;
    CTaskOutlookCtrl* m_ctlTaskBar;
    CTaskStaticCtrl* m_ctlTaskCaption;
    std::string m_strTaskCaption;
    CTabPagesCtrl* m_pCurTab = nullptr;
    CTaskSet* m_pTaskSet;
    IRunInterrupt* m_pInterrupt;
    QIcon m_icon;
    CDialogItems m_items;
    QMenu m_menuWindow;
    QAction* m_pAlwaysOnTop = nullptr;
    CProgressDlg* m_pProgressDlg = nullptr;
    // What holds the controls where the window is too large for its screen; null elsewhere.
    QScrollArea* m_pScroll = nullptr;
    std::function<void(const QUrl&)> m_fnOpenFolder;
};
