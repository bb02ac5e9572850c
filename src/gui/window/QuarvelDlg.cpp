// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "window/DesktopNotifier.h"
#include "window/ProgressDlg.h"
#include "window/TaskOutlookCtrl.h"
#include "window/TaskReport.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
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
    const QFont font = FitFont();
    const CDlgTemplate& tmpl = GetDlgTemplate(IDD_QUARVEL_DIALOG);
    const QSize sizeWhole(CDialogBuilder::UnitsToPixelsX(tmpl.m_nWidth, font),
                          CDialogBuilder::UnitsToPixelsY(tmpl.m_nHeight, font));
    QSize sizeRoom;
    if (const QScreen* pScreen = TargetScreen())
        sizeRoom =
            pScreen->availableGeometry().size().shrunkBy(CDialogBuilder::FrameEstimate(this));
    // Where the window does not fit even at the smallest font that keeps its controls whole,
    // it keeps that font and scrolls, rather than cutting controls off.
    QWidget* pHost = this;
    if (!sizeRoom.isEmpty() &&
        (sizeWhole.width() > sizeRoom.width() || sizeWhole.height() > sizeRoom.height())) {
        m_pScroll = new QScrollArea(this);
        m_pScroll->setFrameShape(QFrame::NoFrame);
        pHost = new QWidget;
    }
    m_items = CDialogBuilder::Build(pHost, tmpl, font,
                                    {{IDC_TAB_DIVIDE, m_tabDivide},
                                     {IDC_TAB_JOIN, m_tabJoin},
                                     {IDC_TAB_ABOUT, m_tabAbout},
                                     {IDC_TASK_BAR, m_ctlTaskBar},
                                     {IDC_TASK_CAPTION, m_ctlTaskCaption}});
    if (m_pScroll) {
        setFont(font);
        setWindowTitle(pHost->windowTitle());
        m_pScroll->setWidget(pHost);
        // The scroll bar of one direction takes room from the other.
        const int nBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pScroll);
        QSize sizeShown = sizeWhole;
        if (sizeWhole.height() > sizeRoom.height())
            sizeShown.rwidth() += nBar;
        if (sizeShown.width() > sizeRoom.width())
            sizeShown.rheight() += nBar;
        sizeShown = sizeShown.boundedTo(sizeRoom);
        m_pScroll->setGeometry(QRect(QPoint(0, 0), sizeShown));
        resize(sizeShown);
        // The control the keyboard goes to comes into sight, also by a mnemonic or Ctrl+1.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* pNow) {
            if (pNow && m_pScroll && m_pScroll->widget() && m_pScroll->widget()->isAncestorOf(pNow))
                m_pScroll->ensureWidgetVisible(pNow);
        });
    }
    setFixedSize(size());
    // Focus frames from the start, not only after the first Tab: the default button and the
    // focused one look alike otherwise, and a keyboard user cannot tell where a key goes.
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (QPushButton* pOK = GetButton(IDOK))
        connect(pOK, &QPushButton::clicked, this, &CQuarvelDlg::OnOK);
    if (QPushButton* pCancel = GetButton(IDCANCEL))
        connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
    if (QLabel* pDone = GetDoneLine()) {
        pDone->setTextFormat(Qt::RichText);
        pDone->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        pDone->setOpenExternalLinks(false);
        connect(pDone, &QLabel::linkActivated, this, [this](const QString& strLink) {
            if (m_fnOpenFolder)
                m_fnOpenFolder(QUrl(strLink));
            else
                QDesktopServices::openUrl(QUrl(strLink));
        });
    }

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
    // About has nothing to run: its OK is off rather than an error box for pressing it.
    if (QPushButton* pOK = GetButton(IDOK))
        pOK->setEnabled(m_pTaskSet->GetAction() != TaskAction::NoAction);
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
    // Every window and page takes the font chosen here: none of their controls is to be cut.
    std::vector<const CDlgTemplate*> held;
    for (const int nID : GetDlgTemplateIDs())
        held.push_back(&GetDlgTemplate(nID));
    return CDialogBuilder::FitDialogFont(GetDlgTemplate(IDD_QUARVEL_DIALOG),
                                         pScreen->availableGeometry().size(),
                                         CDialogBuilder::FrameEstimate(this), held);
}

void CQuarvelDlg::accept() {
    OnOK();
}

void CQuarvelDlg::OnOK() {
    if (QPushButton* pOK = GetButton(IDOK); pOK && !pOK->isEnabled())
        return;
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
    // The last task's line goes as the next one starts.
    SetDoneLine(std::string(), std::string());
    m_pProgressDlg = new CProgressDlg(m_pTaskSet, m_pInterrupt);
    m_pProgressDlg->Create();
    hide();
    m_pProgressDlg->StartTask(this);
}

void CQuarvelDlg::OnTaskDone(CProgressDlg* pProgressDlg) {
    if (pProgressDlg == m_pProgressDlg)
        m_pProgressDlg = nullptr;
    const CTaskReport report =
        ReportOf(*m_pTaskSet, pProgressDlg->GetTaskResult(), pProgressDlg->WasStoppedByUser(),
                 pProgressDlg->ReachedLastStep());
    // A user who went to another window while the task ran is told there too.
    const bool bAway = !pProgressDlg->isActiveWindow();
    // The worker's thread ends with the progress window: the task set is reset only after it.
    delete pProgressDlg;
    if (m_pInterrupt && m_pInterrupt->IsSet()) {
        done(IDCANCEL);
        return;
    }
    SetDoneLine(report.m_strLine, report.m_strFolder);
    if (bAway && !report.m_strLine.empty())
        DesktopNotifier().Notify(windowTitle(), QString::fromUtf8(report.m_strLine));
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

QLabel* CQuarvelDlg::GetDoneLine() const {
    return m_items.Get<QLabel>(IDC_DONE_LINE);
}

void CQuarvelDlg::SetDoneLine(const std::string& strLine, const std::string& strFolder) {
    QLabel* pDone = GetDoneLine();
    if (!pDone)
        return;
    // Names are the file system's bytes; the line is shown as text, never as markup. It has
    // two lines of room: a long path loses its middle there, and the tooltip has it whole.
    const QString strText = QFile::decodeName(QByteArray::fromStdString(strLine));
    const QString strLink = QString::fromUtf8(LoadText(IDS_OPEN_FOLDER));
    const QFontMetrics fm = pDone->fontMetrics();
    const int nRoom = pDone->width() * 9 / 5 -
                      (strFolder.empty() ? 0 : fm.horizontalAdvance(strLink + QLatin1String("  ")));
    QStringList lines;
    for (const QString& strPart : strText.split(QLatin1Char('\n')))
        lines.push_back(
            fm.elidedText(strPart, Qt::ElideMiddle, std::max(nRoom, 1)).toHtmlEscaped());
    QString strHtml = lines.join(QLatin1String("<br>"));
    if (!strFolder.empty()) {
        const QString strUrl =
            QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(strFolder))).toString();
        strHtml += QLatin1String(" <a href=\"") + strUrl.toHtmlEscaped() + QLatin1String("\">") +
                   strLink.toHtmlEscaped() + QLatin1String("</a>");
    }
    pDone->setText(strLine.empty() ? QString() : strHtml);
    pDone->setToolTip(strText);
    pDone->setAccessibleName(strText);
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
            rcButtons |= QRect(pButton->mapTo(this, QPoint(0, 0)), pButton->size()) & rect();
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
