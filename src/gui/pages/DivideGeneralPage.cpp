// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DivideGeneralPage.h"

#include "pages/DivideRules.h"
#include "pages/ExchangeGuard.h"
#include "pages/PageExchange.h"
#include "pages/Pickers.h"
#include "platform/FileServices.h"
#include "task/BrowseFolder.h"
#include "task/PartName.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The file and folder fields take a path as long as the path check accepts.
constexpr int MAX_PATH_CHARS = static_cast<int>(MAX_PATH_LENGTH);

} // namespace

CDivideGeneralPage::CDivideGeneralPage(CTaskSet* pTaskSet, QWidget* pParent)
    : CPage(IDD_DIVIDE_GENERAL, pParent), m_pDivideOpt(pTaskSet->GetDivideOpt()),
      m_ctlFile(m_items.Get<QLineEdit>(IDC_FILE)),
      m_ctlBrowseFolder(m_items.Get<QPushButton>(IDC_BROWSE_FOLDER)),
      m_ctlDestFolder(m_items.Get<QLineEdit>(IDC_DEST_FOLDER)),
      m_ctlPartsCount(m_items.Get<QLineEdit>(IDC_PARTS_COUNT)),
      m_ctlSize(m_items.Get<QLineEdit>(IDC_SIZE)), m_ctlUnit(m_items.Get<QComboBox>(IDC_UNIT)) {
    LimitText(m_ctlFile, MAX_PATH_CHARS);
    LimitText(m_ctlDestFolder, MAX_PATH_CHARS);
    // Two buttons read "Browse...": a screen reader tells them apart by what they look for.
    m_items.GetItem(IDC_BROWSE_FILE)
        ->setAccessibleName(QString::fromUtf8(LoadText(IDS_BROWSE_FILE_NAME)));
    m_ctlBrowseFolder->setAccessibleName(QString::fromUtf8(LoadText(IDS_BROWSE_FOLDER_NAME)));
    m_ctlUnit->setAccessibleName(QString::fromUtf8(LoadText(IDS_UNIT_LIST_NAME)));

    connect(m_items.Get<QAbstractButton>(IDC_BROWSE_FILE), &QAbstractButton::clicked, this,
            [this] { OnBrowseFile(); });
    const int choices[] = {IDC_FLOPPY, IDC_CUSTOM_SIZE, IDC_BY_COUNT};
    for (int nChoice = 0; nChoice < 3; ++nChoice)
        connect(m_items.Get<QAbstractButton>(choices[nChoice]), &QAbstractButton::clicked, this,
                [this, nChoice] { OnPartSizeChoice(nChoice); });
    connect(m_ctlPartsCount, &QLineEdit::textChanged, this, [this] { OnSizeFieldChange(); });
    connect(m_ctlSize, &QLineEdit::textChanged, this, [this] { OnSizeFieldChange(); });
    connect(m_ctlUnit, &QComboBox::currentIndexChanged, this, [this] { OnSizeFieldChange(); });
    connect(m_items.Get<QAbstractButton>(IDC_SAME_FOLDER), &QAbstractButton::clicked, this,
            [this] { OnSameFolder(); });
    connect(m_items.Get<QAbstractButton>(IDC_CUSTOM_FOLDER), &QAbstractButton::clicked, this,
            [this] { OnCustomFolder(); });
    connect(m_ctlBrowseFolder, &QAbstractButton::clicked, this, [this] { OnBrowseFolder(); });
    // What the user types as the destination is the page's value at once, so that no later
    // push can overwrite it before a pull has read it.
    connect(m_ctlDestFolder, &QLineEdit::textEdited, this, [this] {
        if (!m_bExchanging)
            ExchangePath(true, m_ctlDestFolder, m_strDestFolder);
    });

    OnInitDialog();
}

CDivideGeneralPage::~CDivideGeneralPage() = default;

bool CDivideGeneralPage::ExchangeNumber(bool bSaveAndValidate, QLineEdit* pEdit,
                                        std::uint32_t& nValue) {
    if (!bSaveAndValidate) {
        // The field being typed into stays empty until the user types the new number.
        if (pEdit == m_ctlLeftEmpty)
            return true;
        pEdit->setText(QString::number(nValue));
        // The field just refused shows the number it keeps, all selected, so that what the
        // user types next replaces it rather than adding to its digits.
        if (pEdit == m_ctlRefused) {
            pEdit->selectAll();
            m_ctlRefused = nullptr;
        }
        return true;
    }
    // Emptied to be typed anew (Backspace, then the new number): no box while the user is at
    // it. The value stays what it was; OK or another page reports the field if it stays empty.
    if (m_bTyping && pEdit->text().isEmpty() && pEdit->hasFocus()) {
        m_ctlLeftEmpty = pEdit;
        return true;
    }
    std::uint32_t nRead = 0;
    if (!ParsePageNumber(pEdit->text().toStdString(), nRead)) {
        // The value stays what it was, so the option keeps its size or count.
        m_ctlRefused = pEdit;
        RefuseNumber(this, pEdit);
        return false;
    }
    nValue = nRead;
    return true;
}

bool CDivideGeneralPage::DoDataExchange(bool bSaveAndValidate) {
    const CExchangeGuard guard(m_bExchanging);
    const bool bSave = bSaveAndValidate;
    if (bSave) {
        m_ctlRefused = nullptr;
        m_ctlLeftEmpty = nullptr;
    }
    ExchangePath(bSave, m_ctlFile, m_strFilePath);
    if (bSave)
        m_nPartSizeChoice = m_items.GetCheckedRadio(IDC_FLOPPY);
    else
        m_items.CheckRadio(IDC_FLOPPY, m_nPartSizeChoice);
    if (bSave)
        m_nUnit = m_ctlUnit->currentIndex();
    else
        m_ctlUnit->setCurrentIndex(m_nUnit);
    if (!ExchangeNumber(bSave, m_ctlSize, m_nSizeValue))
        return false;
    if (!ExchangeNumber(bSave, m_ctlPartsCount, m_nPartsCount))
        return false;
    ExchangeText(bSave, m_items.Get<QLabel>(IDC_PARTS_LINE), m_strPartsLine);
    ExchangeText(bSave, m_items.Get<QLabel>(IDC_FILE_SIZE), m_strFileSizeText);
    ExchangeText(bSave, m_items.Get<QLabel>(IDC_REMAINDER_LINE), m_strRemainderLine);
    ExchangePath(bSave, m_ctlDestFolder, m_strDestFolder);
    if (bSave)
        m_nDestChoice = m_items.GetCheckedRadio(IDC_SAME_FOLDER);
    else
        m_items.CheckRadio(IDC_SAME_FOLDER, m_nDestChoice);
    return true;
}

bool CDivideGeneralPage::OnInitDialog() {
    DoDataExchange(false);

    const CFileList* pList = m_pDivideOpt->GetFileList();
    m_strFilePath = pList->IsEmpty() ? std::string() : pList->GetText(0);

    const std::uint32_t nPartSize = m_pDivideOpt->GetPartSize();
    m_nSizeValue = nPartSize >> 10;
    m_nUnit = UNIT_KB;
    m_nPartsCount = m_pDivideOpt->GetPartCount();
    if (m_pDivideOpt->m_bByPartCount) {
        m_nPartSizeChoice = 2;
    } else if (nPartSize == FLOPPY_PART_SIZE) {
        m_nPartSizeChoice = 0;
    } else {
        m_nPartSizeChoice = 1;
        m_nSizeValue = nPartSize;
        m_nUnit = UNIT_BYTES;
    }

    // Without a folder from the command line the parts go beside the file.
    const std::string strFolder = m_pDivideOpt->GetDestFolder();
    if (strFolder.empty()) {
        OnSameFolder();
    } else {
        OnCustomFolder();
        m_strDestFolder = strFolder;
    }

    DoDataExchange(false);
    EnableSizeFields();
    // The option learns its destination folder now: without it a file given at start would
    // show "no file!" until the first change.
    UpdateTask();
    ShowAttributes();
    return true;
}

void CDivideGeneralPage::UpdateTask() {
    DoDataExchange(true);

    CFileList* pList = m_pDivideOpt->GetFileList();
    if (pList->IsEmpty())
        pList->Add(m_strFilePath);
    else
        pList->SetAt(0, m_strFilePath);

    switch (m_nPartSizeChoice) {
    case 0:
        m_pDivideOpt->m_bByPartCount = false;
        m_pDivideOpt->SetPartSize(FLOPPY_PART_SIZE);
        break;
    case 1: {
        m_pDivideOpt->m_bByPartCount = false;
        std::uint32_t nSize = 0;
        if (UnitPartSize(m_nSizeValue, m_nUnit, nSize))
            m_pDivideOpt->SetPartSize(nSize);
        break;
    }
    case 2:
        m_pDivideOpt->m_bByPartCount = true;
        m_pDivideOpt->SetPartCount(m_nPartsCount);
        break;
    default:
        break;
    }

    if (m_nDestChoice == 0 && !m_strFilePath.empty())
        m_pDivideOpt->SetDestFolder(FolderOfPath(m_strFilePath));
    else
        m_pDivideOpt->SetDestFolder(m_strDestFolder);
}

void CDivideGeneralPage::SetFile(const std::string& strPath) {
    m_strFilePath = strPath;
    DoDataExchange(false);
    UpdateTask();
    ShowAttributes();
}

void CDivideGeneralPage::ShowAttributes() {
    if (m_pDivideOpt->Validate() != 0) {
        m_strFileSizeText = LoadText(IDS_NO_FILE);
        m_strPartsLine.clear();
        m_strRemainderLine.clear();
    } else {
        const CDivideAttributes attributes = DivideAttributes(
            m_pDivideOpt->GetFileList()->GetFileSize(0), m_pDivideOpt->m_bByPartCount,
            m_pDivideOpt->GetPartCount(), m_pDivideOpt->GetPartSize());
        m_strFileSizeText = attributes.m_strFileSize;
        m_strPartsLine = attributes.m_strPartsLine;
        m_strRemainderLine = attributes.m_strRemainderLine;
    }
    DoDataExchange(false);
}

void CDivideGeneralPage::EnableSizeFields() {
    switch (m_nPartSizeChoice) {
    case 0:
        m_ctlSize->setEnabled(false);
        m_ctlUnit->setEnabled(false);
        m_ctlPartsCount->setEnabled(false);
        break;
    case 1:
        m_ctlSize->setEnabled(true);
        m_ctlUnit->setEnabled(true);
        m_ctlPartsCount->setEnabled(false);
        break;
    case 2:
        m_ctlSize->setEnabled(false);
        m_ctlUnit->setEnabled(false);
        m_ctlPartsCount->setEnabled(true);
        break;
    default:
        break;
    }
}

bool CDivideGeneralPage::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched == m_ctlFile && pEvent->type() == QEvent::FocusOut && !m_bExchanging)
        OnFileKillFocus();
    return CPage::eventFilter(pWatched, pEvent);
}

void CDivideGeneralPage::OnFileKillFocus() {
    UpdateTask();
    ShowAttributes();
}

void CDivideGeneralPage::OnPartSizeChoice(int nChoice) {
    if (m_bExchanging)
        return;
    m_nPartSizeChoice = nChoice;
    UpdateTask();
    EnableSizeFields();
    ShowAttributes();
}

void CDivideGeneralPage::OnSizeFieldChange() {
    if (m_bExchanging)
        return;
    m_bTyping = true;
    UpdateTask();
    m_bTyping = false;
    ShowAttributes();
}

void CDivideGeneralPage::hideEvent(QHideEvent* pEvent) {
    CPage::hideEvent(pEvent);
    // Another page comes in front while a number field is still empty: it is reported now,
    // once the page switch is done (the window hiding for a task has been through OK).
    const bool bEmptyField = (m_ctlSize->isEnabled() && m_ctlSize->text().isEmpty()) ||
                             (m_ctlPartsCount->isEnabled() && m_ctlPartsCount->text().isEmpty());
    if (bEmptyField && window()->isVisible())
        QMetaObject::invokeMethod(
            this,
            [this] {
                UpdateTask();
                ShowAttributes();
            },
            Qt::QueuedConnection);
}

void CDivideGeneralPage::OnSameFolder() {
    m_nDestChoice = 0;
    m_ctlDestFolder->setEnabled(false);
    m_ctlBrowseFolder->setEnabled(false);
}

void CDivideGeneralPage::OnCustomFolder() {
    m_nDestChoice = 1;
    m_ctlDestFolder->setEnabled(true);
    m_ctlBrowseFolder->setEnabled(true);
}

void CDivideGeneralPage::OnBrowseFile() {
    DoDataExchange(true);
    std::string strStartFolder;
    if (m_bFirstBrowse) {
        strStartFolder = GetBrowseFolder();
        m_bFirstBrowse = false;
    }
    std::string strPath;
    if (Pickers().PickFile(this, strStartFolder, strPath))
        SetFile(strPath);
}

void CDivideGeneralPage::OnBrowseFolder() {
    std::string strFolder;
    if (Pickers().PickFolder(this, LoadText(IDS_SELECT_DEST_FOLDER), strFolder)) {
        m_strDestFolder = strFolder;
        DoDataExchange(false);
    }
}
