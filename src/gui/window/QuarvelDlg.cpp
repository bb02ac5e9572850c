#include "window/QuarvelDlg.h"

#include "pages/AboutGeneralPage.h"
#include "pages/DivideAdvancedPage.h"
#include "pages/DivideGeneralPage.h"
#include "pages/JoinAdvancedPage.h"
#include "pages/JoinGeneralPage.h"
#include "platform/FileServices.h"
#include "res/Pictures.h"
#include "task/TaskSet.h"
#include "task/WindowRunner.h"
#include "text/Resource.h"
#include "text/StringTable.h"
#include "widgets/MessageBox.h"
#include "widgets/Page.h"
#include "widgets/TabPagesCtrl.h"
#include "widgets/TaskStaticCtrl.h"
#include "window/ProgressDlg.h"
#include "window/TaskOutlookCtrl.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QWindow>

#include <algorithm>

CQuarvelDlg::CQuarvelDlg(CTaskSet* pTaskSet, IRunInterrupt* pInterrupt, QWidget* pParent)
    : QDialog(pParent), m_tabDivide(new CTabPagesCtrl(this)), m_tabJoin(new CTabPagesCtrl(this)),
      m_tabAbout(new CTabPagesCtrl(this)), m_ctlTaskBar(new CTaskOutlookCtrl(this)),
      m_ctlTaskCaption(new CTaskStaticCtrl(this)), m_pTaskSet(pTaskSet), m_pInterrupt(pInterrupt),
      m_icon(LoadAppIcon(IDR_MAINFRAME)) {
    // A window of its own with a taskbar button, a fixed size and no maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    m_items = CDialogBuilder::Build(this, GetDlgTemplate(IDD_QUARVEL_DIALOG), FitFont(),
                                    {{IDC_TAB_DIVIDE, m_tabDivide},
                                     {IDC_TAB_JOIN, m_tabJoin},
                                     {IDC_TAB_ABOUT, m_tabAbout},
                                     {IDC_TASK_BAR, m_ctlTaskBar},
                                     {IDC_TASK_CAPTION, m_ctlTaskCaption}});
    setFixedSize(size());
    // Focus frames from the start, not only after the first Tab: the default button and the
    // focused one look alike otherwise, and a keyboard user cannot tell where a key goes.
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (QPushButton* pOK = GetButton(IDOK))
        connect(pOK, &QPushButton::clicked, this, &CQuarvelDlg::OnOK);
    if (QPushButton* pCancel = GetButton(IDCANCEL))
        connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Files may be dropped anywhere on the window, also on controls that take text drops.
    setAcceptDrops(true);
    qApp->installEventFilter(this);
    OnInitDialog();
}

CQuarvelDlg::~CQuarvelDlg() {
    qApp->removeEventFilter(this);
    delete m_pProgressDlg;
}

int CQuarvelDlg::DoModal() {
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::exit);
    PlaceOnScreen();
    show();
    activateWindow();
    return loop.exec();
}

bool CQuarvelDlg::OnInitDialog() {
    m_ctlTaskCaption->clear();
    setWindowIcon(m_icon);

    // The window manager's menu cannot take an item of ours here; the window's own right-click
    // menu holds it instead.
    const std::string strAlwaysOnTop = LoadText(IDS_ALWAYS_ON_TOP);
    if (!strAlwaysOnTop.empty()) {
        m_pAlwaysOnTop = m_menuWindow.addAction(QString::fromUtf8(strAlwaysOnTop));
        m_pAlwaysOnTop->setCheckable(true);
        m_pAlwaysOnTop->setChecked(false);
        connect(m_pAlwaysOnTop, &QAction::triggered, this,
                [this] { OnSysCommand(m_pAlwaysOnTop); });
    }

    m_ctlTaskBar->InitTaskBar(m_pTaskSet, this);
    connect(m_ctlTaskBar, &CTaskOutlookCtrl::TaskChanged, this, &CQuarvelDlg::ShowCurrentTask);
    connect(m_ctlTaskBar, &CTaskOutlookCtrl::Chosen, this, &CQuarvelDlg::FocusFirstField);
    CreatePages();
    ShowCurrentTask();
    FocusFirstField();
    return true;
}

void CQuarvelDlg::CreatePages() {
    m_pDivideGeneralPage = new CDivideGeneralPage(m_pTaskSet);
    m_tabDivide->AddPage(m_pDivideGeneralPage, IDS_PAGE_GENERAL);
    m_tabDivide->AddPage(new CDivideAdvancedPage(m_pTaskSet), IDS_PAGE_ADVANCED);
    m_pJoinGeneralPage = new CJoinGeneralPage(m_pTaskSet);
    m_tabJoin->AddPage(m_pJoinGeneralPage, IDS_PAGE_GENERAL);
    m_tabJoin->AddPage(new CJoinAdvancedPage(m_pTaskSet), IDS_PAGE_ADVANCED);
    m_tabAbout->AddPage(new CAboutGeneralPage(), IDS_PAGE_ABOUT);
    m_tabDivide->HidePages();
    m_tabJoin->HidePages();
    m_tabAbout->HidePages();
}

CTabPagesCtrl* CQuarvelDlg::GetTab(TaskAction action) const {
    switch (action) {
    case TaskAction::Divide:
        return m_tabDivide;
    case TaskAction::Join:
        return m_tabJoin;
    case TaskAction::NoAction:
        return m_tabAbout;
    default:
        return nullptr;
    }
}

QPushButton* CQuarvelDlg::GetButton(int nID) const {
    return m_items.Get<QPushButton>(nID);
}

bool CQuarvelDlg::ShowCurrentTask() {
    setUpdatesEnabled(false);
    if (m_pCurTab)
        m_pCurTab->HidePages();
    unsigned nCaptionID = IDS_TASK_DIVIDE;
    switch (m_pTaskSet->GetAction()) {
    case TaskAction::Join:
        nCaptionID = IDS_TASK_JOIN;
        m_pCurTab = m_tabJoin;
        break;
    case TaskAction::NoAction:
        nCaptionID = IDS_TASK_ABOUT;
        m_pCurTab = m_tabAbout;
        break;
    default:
        m_pCurTab = m_tabDivide;
        break;
    }
    m_strTaskCaption = LoadText(nCaptionID);
    m_pCurTab->ShowPages();
    m_strTaskCaption.insert(0, 1, ' ');
    m_ctlTaskCaption->setText(QString::fromUtf8(m_strTaskCaption));
    setUpdatesEnabled(true);
    m_ctlTaskBar->OnTaskShown();
    return true;
}

QScreen* CQuarvelDlg::TargetScreen() const {
    QScreen* pScreen = QGuiApplication::screenAt(QCursor::pos());
    return pScreen ? pScreen : QGuiApplication::primaryScreen();
}

QFont CQuarvelDlg::FitFont() const {
    const QScreen* pScreen = TargetScreen();
    if (!pScreen)
        return CDialogBuilder::DialogFont();
    return CDialogBuilder::FitDialogFont(GetDlgTemplate(IDD_QUARVEL_DIALOG),
                                         pScreen->availableGeometry().size(),
                                         CDialogBuilder::FrameEstimate(this));
}

void CQuarvelDlg::accept() {
    OnOK();
}

void CQuarvelDlg::OnOK() {
    // A number the page has just refused (a size field left empty) is not run with the value
    // it kept: the user has been told and is to type one.
    if (!m_pCurTab->UpdateTasks())
        return;
    const ErrorNumber nError = m_pTaskSet->Validate();
    if (nError != 0) {
        ShowMessageBox(this, LoadText(nError), LoadText(IDS_ERROR_CAPTION),
                       CBoxStyle{BoxButtons::Ok, BoxIcon::Warning}, m_pTaskSet->GetErrorDetail());
        return;
    }
    m_pProgressDlg = new CProgressDlg(m_pTaskSet, m_pInterrupt);
    m_pProgressDlg->Create();
    hide();
    m_pProgressDlg->StartTask(this);
}

void CQuarvelDlg::OnTaskDone(CProgressDlg* pProgressDlg) {
    if (pProgressDlg == m_pProgressDlg)
        m_pProgressDlg = nullptr;
    // The worker's thread ends with the progress window: the task set is reset only after it.
    delete pProgressDlg;
    if (m_pInterrupt && m_pInterrupt->IsSet()) {
        done(IDCANCEL);
        return;
    }
    m_pTaskSet->Reset();
    m_tabDivide->RemoveAllPages();
    m_tabJoin->RemoveAllPages();
    m_tabAbout->RemoveAllPages();
    CreatePages();
    ShowCurrentTask();
    FocusFirstField();
    show();
    activateWindow();
    // After the platform's answer to the activation.
    QMetaObject::invokeMethod(this, &CQuarvelDlg::CatchActivation, Qt::QueuedConnection);
}

void CQuarvelDlg::OnSysCommand(const QAction* pAction) {
    if (!m_pAlwaysOnTop || pAction != m_pAlwaysOnTop)
        return;
    const bool bOnTop = !(windowFlags() & Qt::WindowStaysOnTopHint);
    m_pAlwaysOnTop->setChecked(bOnTop);
    // Changing the flag hides the window; it comes back where it was.
    const bool bVisible = isVisible();
    const QPoint ptPos = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, bOnTop);
    if (bVisible) {
        move(ptPos);
        show();
    }
}

void CQuarvelDlg::FocusFirstField() {
    const CPage* pPage = m_pCurTab ? m_pCurTab->GetPage(m_pCurTab->GetCurPage()) : nullptr;
    QWidget* pField = pPage ? pPage->GetFirstField() : nullptr;
    // A page without a field (About) leaves the focus where the dialog puts it.
    if (!pField)
        return;
    pField->setFocus(Qt::OtherFocusReason);
    // What the field holds already (a file from the command line) is replaced by what is typed.
    if (auto* pEdit = qobject_cast<QLineEdit*>(pField))
        pEdit->selectAll();
}

void CQuarvelDlg::PlaceOnScreen() {
    const QScreen* pScreen = TargetScreen();
    if (!pScreen)
        pScreen = screen();
    if (!pScreen)
        return;
    const QRect rcAvailable = pScreen->availableGeometry();
    // The frame is known where the platform knows it before the window shows.
    create();
    QMargins frame(geometry().left() - frameGeometry().left(),
                   geometry().top() - frameGeometry().top(),
                   frameGeometry().right() - geometry().right(),
                   frameGeometry().bottom() - geometry().bottom());
    if (frame.isNull())
        frame = CDialogBuilder::FrameEstimate(this);
    const QSize sizeFrame = size().grownBy(frame);

    // Centred; but on a screen too small for the window, OK and Cancel stay on it, as they are
    // what starts the task and what ends the program.
    QRect rcButtons;
    for (const int nID : {IDOK, IDCANCEL})
        if (const QPushButton* pButton = GetButton(nID))
            rcButtons |= pButton->geometry();
    rcButtons.translate(frame.left(), frame.top());
    QPoint pt(rcAvailable.left() + (rcAvailable.width() - sizeFrame.width()) / 2,
              rcAvailable.top() + (rcAvailable.height() - sizeFrame.height()) / 2);
    pt.setX(std::max(std::min(pt.x(), rcAvailable.right() - rcButtons.right()),
                     rcAvailable.left() - rcButtons.left()));
    pt.setY(std::max(std::min(pt.y(), rcAvailable.bottom() - rcButtons.bottom()),
                     rcAvailable.top() - rcButtons.top()));
    // The title bar comes first: without it the window can be neither moved nor closed.
    pt.setX(std::max(pt.x(), rcAvailable.left()));
    pt.setY(std::max(pt.y(), rcAvailable.top()));
    // Placed by its inside: before the window manager has framed it, X takes a position of a
    // window that is not yet shown as that of its inside, and the title bar would go above it.
    setGeometry(QRect(pt + QPoint(frame.left(), frame.top()), size()));
}

void CQuarvelDlg::OpenWindowMenu() {
    if (m_menuWindow.isEmpty())
        return;
    m_menuWindow.popup(mapToGlobal(QPoint(0, 0)));
}

bool CQuarvelDlg::OnAltKey(const QKeyEvent* pEvent) {
    const Qt::KeyboardModifiers nModifiers = pEvent->modifiers();
    // Ctrl+Alt is AltGr on some keyboards, which types characters.
    if (!(nModifiers & Qt::AltModifier) || (nModifiers & Qt::ControlModifier))
        return false;
    switch (pEvent->key()) {
    case Qt::Key_Space:
        OpenWindowMenu();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        // A focused button would take these for a click.
        return true;
    default:
        break;
    }
    // The mnemonics have had the key before it gets here: an Alt letter that arrives matched
    // none on the visible controls (it may belong to a hidden page) and is no text to type.
    const QString strText = pEvent->text();
    return !strText.isEmpty() && strText.at(0).isPrint();
}

void CQuarvelDlg::OnDropFiles(const std::vector<std::string>& paths) {
    auto isFolder = [this](const std::string& strPath) {
        std::uint8_t nAttributes = 0;
        return m_pTaskSet->Files().GetAttributes(strPath, nAttributes) &&
               (nAttributes & FILE_ATTR_DIRECTORY) != 0;
    };
    switch (m_pTaskSet->GetAction()) {
    case TaskAction::Divide:
        if (paths.size() != 1 || isFolder(paths[0]))
            return;
        m_pDivideGeneralPage->SetFile(paths[0]);
        m_tabDivide->SelectPage(0);
        break;
    case TaskAction::Join: {
        std::vector<std::string> files;
        for (const std::string& strPath : paths)
            if (!isFolder(strPath))
                files.push_back(strPath);
        m_pJoinGeneralPage->AddFiles(files);
        m_tabJoin->SelectPage(0);
        break;
    }
    default:
        break;
    }
}

std::vector<std::string> CQuarvelDlg::DroppedPaths(const QMimeData* pData) {
    std::vector<std::string> paths;
    if (!pData || !pData->hasUrls())
        return paths;
    for (const QUrl& url : pData->urls())
        if (url.isLocalFile())
            paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    return paths;
}

bool CQuarvelDlg::IsOwnWidget(QObject* pObject) const {
    if (!pObject || !pObject->isWidgetType())
        return false;
    return static_cast<QWidget*>(pObject)->window() == this;
}

bool CQuarvelDlg::OnTaskKey(const QKeyEvent* pEvent) {
    if ((pEvent->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    const int nKey = pEvent->key();
    if (nKey < Qt::Key_1 || nKey >= Qt::Key_1 + CTaskOutlookCtrl::ITEM_COUNT)
        return false;
    // The task bar's item index is the task.
    // The keys choose as a click on the bar does: the task, then the focus in its first field.
    m_ctlTaskBar->ChooseTask(nKey - Qt::Key_1);
    return true;
}

void CQuarvelDlg::CatchActivation() {
    // Hidden for a task, the window stays the platform's focus window for Qt; shown again, X
    // gives it the focus back, which Qt then takes for no change, and Qt Widgets never makes it
    // the active window: keys still arrive, but no control shows the focus.
    if (isVisible() && windowHandle() && QGuiApplication::focusWindow() == windowHandle() &&
        QApplication::activeWindow() != this)
        QApplication::setActiveWindow(this);
}

bool CQuarvelDlg::eventFilter(QObject* pWatched, QEvent* pEvent) {
    const QEvent::Type nType = pEvent->type();
    if (nType == QEvent::KeyPress && IsOwnWidget(pWatched))
        CatchActivation();
    // Seen here before the control with the focus sees it, which never does.
    if (nType == QEvent::KeyPress && IsOwnWidget(pWatched) &&
        (OnAltKey(static_cast<QKeyEvent*>(pEvent)) || OnTaskKey(static_cast<QKeyEvent*>(pEvent))))
        return true;
    if ((nType == QEvent::DragEnter || nType == QEvent::DragMove || nType == QEvent::Drop) &&
        IsOwnWidget(pWatched)) {
        auto* pDrop = static_cast<QDropEvent*>(pEvent);
        const std::vector<std::string> paths = DroppedPaths(pDrop->mimeData());
        if (paths.empty())
            return false;
        pDrop->acceptProposedAction();
        if (nType == QEvent::Drop)
            OnDropFiles(paths);
        return true;
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

void CQuarvelDlg::keyPressEvent(QKeyEvent* pEvent) {
    // The page keys work wherever the focus is: the pages and the task bar pass them on.
    if ((pEvent->modifiers() & Qt::ControlModifier) && m_pCurTab) {
        const bool bShift = (pEvent->modifiers() & Qt::ShiftModifier) != 0;
        switch (pEvent->key()) {
        case Qt::Key_Tab:
            bShift ? m_pCurTab->PrevPage() : m_pCurTab->NextPage();
            pEvent->accept();
            return;
        case Qt::Key_Backtab:
        case Qt::Key_PageUp:
            m_pCurTab->PrevPage();
            pEvent->accept();
            return;
        case Qt::Key_PageDown:
            m_pCurTab->NextPage();
            pEvent->accept();
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(pEvent);
}

void CQuarvelDlg::contextMenuEvent(QContextMenuEvent* pEvent) {
    if (m_menuWindow.isEmpty())
        return;
    m_menuWindow.popup(pEvent->globalPos());
    pEvent->accept();
}
