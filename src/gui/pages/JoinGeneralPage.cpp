// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/JoinGeneralPage.h"

#include "pages/ExchangeGuard.h"
#include "pages/PageExchange.h"
#include "pages/Pickers.h"
#include "platform/FileServices.h"
#include "task/BrowseFolder.h"
#include "task/PartName.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "text/StringTable.h"
#include "widgets/PathItemDelegate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The folder field takes a path as long as the path check accepts, the name field one name.
constexpr int MAX_FOLDER_CHARS = static_cast<int>(MAX_PATH_LENGTH);
constexpr int MAX_NAME_CHARS = static_cast<int>(MAX_NAME_LENGTH);
// The column leaves this much of the list's width free.
constexpr int COLUMN_MARGIN = 20;

// The order of Sort: by the whole path, ignoring letter case, and by the exact text where two
// paths differ in case only, so that the order never depends on the list's earlier order. The
// comparison is by character codes, not by a locale's rules, so x.1000 comes before x.101
// whatever language the desktop speaks.
bool SortsBefore(const QString& strLeft, const QString& strRight) {
    const int nCompare = QString::compare(strLeft, strRight, Qt::CaseInsensitive);
    if (nCompare != 0)
        return nCompare < 0;
    // For A.001 and a.001 the first comparison gives 0; here A (65) comes before a (97), so A.001
    // sorts first.
    return QString::compare(strLeft, strRight, Qt::CaseSensitive) < 0;
}

// A row shows its path with folders elided from the middle where it is too long, and the whole
// path as its tooltip.
void SetPartText(QTreeWidgetItem* pItem, const QString& strPath) {
    // The row holds the whole path, and eliding affects only the drawing. ItemText reads this text
    // back as the part's path, so it must not be shortened here.
    pItem->setText(0, strPath);
    pItem->setToolTip(0, strPath);
}

// The wait cursor for as long as it lives.
class CWaitCursor {
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; a copy would
    // restore twice.
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

} // namespace

// The handlers are connected before OnInitDialog fills the controls, so the pushes made there
// already raise change signals. m_bExchanging keeps those from being taken for the user's typing.
CJoinGeneralPage::CJoinGeneralPage(CTaskSet* pTaskSet, QWidget* pParent)
    : CPage(IDD_JOIN_GENERAL, pParent), m_pJoinOpt(pTaskSet->GetJoinOpt()),
      m_ctlParts(m_items.Get<QTreeWidget>(IDC_PARTS)),
      m_ctlBrowseFolder(m_items.Get<QPushButton>(IDC_BROWSE_FOLDER)),
      m_ctlCustomFolder(m_items.Get<QLineEdit>(IDC_DEST_FOLDER)),
      m_ctlJoinedName(m_items.Get<QLineEdit>(IDC_JOINED_NAME)) {
    LimitText(m_ctlCustomFolder, MAX_FOLDER_CHARS);
    LimitText(m_ctlJoinedName, MAX_NAME_CHARS);
    m_ctlBrowseFolder->setAccessibleName(QString::fromUtf8(LoadText(IDS_BROWSE_FOLDER_NAME)));
    // It takes the part off the list; the file itself stays where it is.
    m_items.Get<QAbstractButton>(IDC_DELETE)->setText(QString::fromUtf8(LoadText(IDS_REMOVE_PART)));

    connect(m_items.Get<QAbstractButton>(IDC_ADD), &QAbstractButton::clicked, this,
            [this] { OnAdd(); });
    connect(m_items.Get<QAbstractButton>(IDC_DELETE), &QAbstractButton::clicked, this,
            [this] { OnDelete(); });
    connect(m_items.Get<QAbstractButton>(IDC_MOVE_DOWN), &QAbstractButton::clicked, this,
            [this] { OnMoveDown(); });
    connect(m_items.Get<QAbstractButton>(IDC_MOVE_UP), &QAbstractButton::clicked, this,
            [this] { OnMoveUp(); });
    connect(m_items.Get<QAbstractButton>(IDC_SAME_FOLDER), &QAbstractButton::clicked, this,
            [this] { OnSameFolder(); });
    connect(m_items.Get<QAbstractButton>(IDC_CUSTOM_FOLDER), &QAbstractButton::clicked, this,
            [this] { OnCustomFolder(); });
    connect(m_ctlBrowseFolder, &QAbstractButton::clicked, this, [this] { OnBrowseFolder(); });
    // textChanged also fires when the page itself sets the text, unlike the textEdited used for
    // the folder, so OnJoinedNameEdit has to check m_bExchanging.
    connect(m_ctlJoinedName, &QLineEdit::textChanged, this, [this] { OnJoinedNameEdit(); });
    connect(m_items.Get<QAbstractButton>(IDC_SORT), &QAbstractButton::clicked, this,
            [this] { OnSort(); });
    // What the user types as the folder is the page's value at once, so that the push that
    // ends every list operation cannot overwrite it.
    connect(m_ctlCustomFolder, &QLineEdit::textEdited, this, [this] {
        if (!m_bExchanging)
            ExchangePath(true, m_ctlCustomFolder, m_strCustomFolder);
    });

    OnInitDialog();
}

CJoinGeneralPage::~CJoinGeneralPage() = default;

bool CJoinGeneralPage::DoDataExchange(bool bSaveAndValidate) {
    // Without the guard, pushing a suggested name would run OnJoinedNameEdit, which would mark the
    // name as the user's and end all further suggestions.
    const CExchangeGuard guard(m_bExchanging);
    const bool bSave = bSaveAndValidate;
    ExchangeText(bSave, m_items.Get<QLabel>(IDC_PART_COUNT), m_strPartCount);
    if (bSave)
        m_nDestChoice = m_items.GetCheckedRadio(IDC_SAME_FOLDER);
    else
        m_items.CheckRadio(IDC_SAME_FOLDER, m_nDestChoice);
    ExchangePath(bSave, m_ctlCustomFolder, m_strCustomFolder);
    ExchangePath(bSave, m_ctlJoinedName, m_strJoinedName);
    return true;
}

bool CJoinGeneralPage::OnInitDialog() {
    DoDataExchange(false);

    m_ctlParts->setColumnCount(1);
    m_ctlParts->setHeaderLabels({QString::fromUtf8(LoadText(IDS_PART_PATH))});
    m_ctlParts->headerItem()->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    // A tree's last column stretches by default, which would override the width set on the next
    // line.
    m_ctlParts->header()->setStretchLastSection(false);
    m_ctlParts->setColumnWidth(0, m_ctlParts->contentsRect().width() - COLUMN_MARGIN);
    // Parts of one file differ at the end of their paths: the middle goes where they are long.
    m_ctlParts->setItemDelegate(new CPathItemDelegate(m_ctlParts));
    m_ctlParts->setTextElideMode(Qt::ElideMiddle);

    const CFileList* pList = m_pJoinOpt->GetFileList();
    for (std::uint32_t k = 0; k < pList->GetCount(); ++k) {
        // Constructing the item with the tree as its parent also appends it, so the rows keep the
        // order of the option's list.
        SetPartText(new QTreeWidgetItem(m_ctlParts),
                    QFile::decodeName(QByteArray::fromStdString(pList->GetText(k))));
    }

    // Without a folder from the command line the joined file goes beside the first part; a
    // name given there comes before the suggestion.
    const std::string strFolder = m_pJoinOpt->GetDestFolder();
    if (strFolder.empty()) {
        OnSameFolder();
    } else {
        // This only records the choice and enables the controls; the folder text is set separately
        // and appears with the push at the end.
        OnCustomFolder();
        m_strCustomFolder = strFolder;
    }
    if (!m_pJoinOpt->GetJoinedName().empty()) {
        m_strJoinedName = m_pJoinOpt->GetJoinedName();
        // Marks the name as chosen, so that SuggestJoinedName below does not replace it.
        m_bNameEdited = true;
    }

    ShowPartCount();
    // Needed even when there is nothing to suggest: it ends with the push that shows the folder
    // choice, folder, name and part count set above.
    SuggestJoinedName();
    return true;
}

void CJoinGeneralPage::UpdateTask() {
    // The pull comes first because the name, folder choice and custom folder used below are read
    // from the members.
    DoDataExchange(true);

    CFileList* pList = m_pJoinOpt->GetFileList();
    // The rows are the real list of parts. Clearing the option's list also drops whatever AddPart
    // or AddFiles left in it, and the rows are then added from top to bottom.
    pList->RemoveAll();
    const int nCount = m_ctlParts->topLevelItemCount();
    for (int i = 0; i < nCount; ++i)
        pList->Add(ItemText(i));
    m_pJoinOpt->SetJoinedName(m_strJoinedName);

    // The folder follows the first row, so reordering the parts can change the destination. With
    // no rows there is no path to take it from, and the custom folder's text is used even if the
    // same folder is chosen.
    if (m_nDestChoice == 0 && nCount > 0)
        m_pJoinOpt->SetDestFolder(FolderOfPath(ItemText(0)));
    else
        m_pJoinOpt->SetDestFolder(m_strCustomFolder);
}

void CJoinGeneralPage::AddPart(const std::string& strPath) {
    // The option's list serves as scratch for the normalisation; UpdateTask rebuilds it.
    CFileList* pList = m_pJoinOpt->GetFileList();
    if (pList->IsEmpty())
        pList->Add(strPath);
    else
        pList->SetAt(0, strPath);
    // The new row goes to the end, whether or not the same path is already listed.
    auto* pItem = new QTreeWidgetItem;
    m_ctlParts->addTopLevelItem(pItem);
    SetItemText(m_ctlParts->indexOfTopLevelItem(pItem), pList->GetText(0));

    ShowPartCount();
    SuggestJoinedName();
}

void CJoinGeneralPage::AddFiles(const std::vector<std::string>& paths) {
    // Only a single path given to an empty list is expanded into its set of parts. Several paths,
    // or one added to existing rows, are taken literally, and an empty vector adds nothing.
    if (paths.size() != 1 || m_ctlParts->topLevelItemCount() > 0) {
        for (const std::string& strPath : paths)
            AddPart(strPath);
        return;
    }
    // The expansion works on the option's list, which is then copied row by row. No rows exist at
    // this point, so none can be repeated by the copy.
    m_pJoinOpt->ExpandParts(paths[0]);
    const CFileList* pList = m_pJoinOpt->GetFileList();
    for (std::uint32_t k = 0; k < pList->GetCount(); ++k) {
        auto* pItem = new QTreeWidgetItem;
        m_ctlParts->addTopLevelItem(pItem);
        SetItemText(m_ctlParts->indexOfTopLevelItem(pItem), pList->GetText(k));
    }
    ShowPartCount();
    SuggestJoinedName();
}

// Sets only the member; the label changes at the next push, which is why callers follow this with
// SuggestJoinedName. An empty list shows the letter n instead of 0.
void CJoinGeneralPage::ShowPartCount() {
    const int nCount = m_ctlParts->topLevelItemCount();
    m_strPartCount = nCount > 0 ? std::to_string(nCount) : "n";
}

// The suggestion comes from the first row, so whatever may change that row must call this
// afterwards. A name that was edited or given at start is kept, and an emptied list keeps the last
// suggestion.
void CJoinGeneralPage::SuggestJoinedName() {
    if (!m_bNameEdited && m_ctlParts->topLevelItemCount() > 0)
        m_strJoinedName = SuggestNameFromPart(ItemText(0));
    // Runs whether or not a name was suggested, because callers rely on it to show the new part
    // count as well.
    DoDataExchange(false);
}

std::vector<std::string> CJoinGeneralPage::GetParts() const {
    std::vector<std::string> parts;
    parts.reserve(static_cast<std::size_t>(m_ctlParts->topLevelItemCount()));
    for (int i = 0; i < m_ctlParts->topLevelItemCount(); ++i)
        parts.push_back(ItemText(i));
    return parts;
}

// Row number counted from 0, or -1 when nothing is selected; the handlers test for that before
// touching a row.
int CJoinGeneralPage::GetSelectedIndex() const {
    const QList<QTreeWidgetItem*> selected = m_ctlParts->selectedItems();
    return selected.isEmpty() ? -1 : m_ctlParts->indexOfTopLevelItem(selected.first());
}

void CJoinGeneralPage::SelectIndex(int nIndex) {
    // topLevelItem answers null for an index out of range, so -1 leads to the branch that
    // deselects.
    if (QTreeWidgetItem* pItem = m_ctlParts->topLevelItem(nIndex)) {
        m_ctlParts->setCurrentItem(pItem, 0, QItemSelectionModel::ClearAndSelect);
    } else {
        m_ctlParts->clearSelection();
        // Clearing the selection leaves the current row in place, so that is reset too; NoUpdate
        // does it without selecting anything.
        m_ctlParts->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

std::string CJoinGeneralPage::ItemText(int nIndex) const {
    const QTreeWidgetItem* pItem = m_ctlParts->topLevelItem(nIndex);
    // Turns the text back into the bytes of a file name, the reverse of the decodeName used when
    // the row was filled. A row that does not exist gives an empty string.
    return pItem ? QFile::encodeName(pItem->text(0)).toStdString() : std::string();
}

void CJoinGeneralPage::SetItemText(int nIndex, const std::string& strText) {
    if (QTreeWidgetItem* pItem = m_ctlParts->topLevelItem(nIndex))
        SetPartText(pItem, QFile::decodeName(QByteArray::fromStdString(strText)));
}

// Exchanges the texts and tooltips while the items stay where they are. The selection therefore
// does not follow the part, and the move handlers select the new row themselves.
void CJoinGeneralPage::SwapItems(int nIndex1, int nIndex2) {
    const std::string strText1 = ItemText(nIndex1);
    SetItemText(nIndex1, ItemText(nIndex2));
    SetItemText(nIndex2, strText1);
}

bool CJoinGeneralPage::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched == m_ctlParts && pEvent->type() == QEvent::KeyPress) {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        // Delete with Ctrl is passed on to the base class; Delete alone or with Shift removes the
        // selected part. Returning true keeps the tree from handling the key as well.
        if (pKey->key() == Qt::Key_Delete && !(pKey->modifiers() & Qt::ControlModifier)) {
            OnDelete();
            return true;
        }
    }
    return CPage::eventFilter(pWatched, pEvent);
}

void CJoinGeneralPage::OnAdd() {
    std::string strStartFolder;
    if (m_bFirstAdd) {
        strStartFolder = GetBrowseFolder();
        // Cleared before the picker opens, so a cancelled first pick also uses up the start
        // folder; later picks pass an empty one.
        m_bFirstAdd = false;
    }
    std::vector<std::string> paths;
    if (!Pickers().PickFiles(this, strStartFolder, paths))
        return;
    AddFiles(paths);
}

void CJoinGeneralPage::OnDelete() {
    const int i = GetSelectedIndex();
    if (i < 0)
        return;
    // takeTopLevelItem hands the item over to the caller, which has to delete it.
    delete m_ctlParts->takeTopLevelItem(i);
    const int nCount = m_ctlParts->topLevelItemCount();
    // The selection stays at the same position so that Delete can be pressed repeatedly. With
    // three rows, removing row 1 selects the part that moves up into row 1, removing row 2 selects
    // row 1, and removing an only row clears the selection.
    if (i < nCount)
        SelectIndex(i);
    else if (i > 0)
        SelectIndex(i - 1);
    else
        SelectIndex(-1);
    ShowPartCount();
    SuggestJoinedName();
}

void CJoinGeneralPage::OnMoveDown() {
    const int i = GetSelectedIndex();
    if (i < 0 || i >= m_ctlParts->topLevelItemCount() - 1)
        return;
    // With rows A, B, C and B selected, i is 1: the swap gives A, C, B, and selecting row 2 keeps
    // B selected, ready for another move.
    SwapItems(i, i + 1);
    SelectIndex(i + 1);
    m_ctlParts->scrollToItem(m_ctlParts->topLevelItem(i + 1));
    SuggestJoinedName();
}

void CJoinGeneralPage::OnMoveUp() {
    const int i = GetSelectedIndex();
    // Covers both no selection (-1) and the top row (0), which has nowhere to go.
    if (i <= 0)
        return;
    SwapItems(i, i - 1);
    SelectIndex(i - 1);
    m_ctlParts->scrollToItem(m_ctlParts->topLevelItem(i - 1));
    SuggestJoinedName();
}

void CJoinGeneralPage::OnSort() {
    const CWaitCursor wait;
    QStringList texts;
    for (int i = 0; i < m_ctlParts->topLevelItemCount(); ++i)
        texts.push_back(m_ctlParts->topLevelItem(i)->text(0));
    std::stable_sort(texts.begin(), texts.end(), SortsBefore);
    // Only the texts move: the selection stays on its row.
    for (int i = 0; i < texts.size(); ++i)
        SetPartText(m_ctlParts->topLevelItem(i), texts[i]);
    // Another part may now be first, and the suggested name depends on it.
    SuggestJoinedName();
}

void CJoinGeneralPage::OnSameFolder() {
    // The radio button is not touched here: a click has already checked it, and OnInitDialog
    // leaves that to its final push.
    m_nDestChoice = 0;
    m_ctlCustomFolder->setEnabled(false);
    m_ctlBrowseFolder->setEnabled(false);
}

void CJoinGeneralPage::OnCustomFolder() {
    m_nDestChoice = 1;
    m_ctlCustomFolder->setEnabled(true);
    m_ctlBrowseFolder->setEnabled(true);
}

void CJoinGeneralPage::OnBrowseFolder() {
    std::string strFolder;
    if (Pickers().PickFolder(this, LoadText(IDS_SELECT_DEST_FOLDER), strFolder)) {
        m_strCustomFolder = strFolder;
        // The push rewrites every control from the members. Typed text survives because the folder
        // and name handlers store each edit as it happens.
        DoDataExchange(false);
    }
}

void CJoinGeneralPage::OnJoinedNameEdit() {
    if (m_bExchanging)
        return;
    // Stores the typed name at once, so that the push ending the next list operation writes back
    // the same text.
    DoDataExchange(true);
    // From here on the name no longer follows the first part, even if the user empties the field.
    m_bNameEdited = true;
}
