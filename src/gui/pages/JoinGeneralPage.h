// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/ControlIDs.h"
#include "widgets/Page.h"

#include <string>
#include <vector>

class CJoinOpt;
class CTaskSet;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The General page of the Join task: the ordered list of parts, the joined file's name and the
// destination folder. The list control is the only copy of the parts until UpdateTask writes
// them into the join option. Until the user types a name, the page suggests one from the first
// part.
class CJoinGeneralPage : public CPage {
public:
    // Control numbers of the page's template.
    using enum JoinGeneralIDs::ControlID;

    explicit CJoinGeneralPage(CTaskSet* pTaskSet, QWidget* pParent = nullptr);
    ~CJoinGeneralPage() override;

    // Fills the list from the join option and sets the page up; run once by the constructor.
    bool OnInitDialog();
    // Writes parts, joined name and destination folder into the join option.
    void UpdateTask() override;
    // Appends one part (a full path) at the end of the list.
    void AddPart(const std::string& strPath);
    // Adds picked or dropped files: one part into an empty list brings its whole set, as the
    // terminal finds it (and refuses it alike); several are appended as they are.
    void AddFiles(const std::vector<std::string>& paths);
    // Sets the part count text, shown by the next push.
    void ShowPartCount();
    // Suggests the joined name from the first part unless the user has typed one; pushes.
    void SuggestJoinedName();

    // The texts of the list, in order (paths as the file system's bytes).
    std::vector<std::string> GetParts() const;
    // The selected row, -1 when none.
    int GetSelectedIndex() const;
    // Selects row nIndex (selected and current); -1 selects nothing.
    void SelectIndex(int nIndex);

protected:
    // Pull (bSaveAndValidate) or push of every value, in the exchange order.
    bool DoDataExchange(bool bSaveAndValidate);
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void OnAdd();
    void OnDelete();
    void OnMoveDown();
    void OnMoveUp();
    void OnSort();
    void OnSameFolder();
    void OnCustomFolder();
    void OnBrowseFolder();
    void OnJoinedNameEdit();
    std::string ItemText(int nIndex) const;
    void SetItemText(int nIndex, const std::string& strText);
    void SwapItems(int nIndex1, int nIndex2);

    CJoinOpt* m_pJoinOpt;

    std::string m_strPartCount;
    int m_nDestChoice = -1;
    std::string m_strCustomFolder;
    std::string m_strJoinedName;
    bool m_bFirstAdd = true;
    bool m_bNameEdited = false;
    bool m_bExchanging = false;

    QTreeWidget* m_ctlParts;
    QPushButton* m_ctlBrowseFolder;
    QLineEdit* m_ctlCustomFolder;
    QLineEdit* m_ctlJoinedName;
};
