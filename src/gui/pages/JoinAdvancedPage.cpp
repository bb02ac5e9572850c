// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/JoinAdvancedPage.h"

#include "task/TaskSet.h"
#include "text/Resource.h"

#include <QAbstractButton>

// Shows the delete and sync choices of the join option and writes them back in UpdateTask.
// Controls are read and set directly, and clicks change nothing in the option until UpdateTask
// runs.
CJoinAdvancedPage::CJoinAdvancedPage(CTaskSet* pTaskSet, QWidget* pParent)
    : CPage(IDD_JOIN_ADVANCED, pParent), m_pTaskSet(pTaskSet), m_pJoinOpt(pTaskSet->GetJoinOpt()) {
    OnInitDialog();
}

CJoinAdvancedPage::~CJoinAdvancedPage() = default;

bool CJoinAdvancedPage::OnInitDialog() {
    // Position in the radio group from IDC_LEAVE: 0 keeps the parts, 1 deletes them.
    m_nOriginalFiles = m_pJoinOpt->m_bDeleteOriginals ? 1 : 0;
    m_items.CheckRadio(IDC_LEAVE, m_nOriginalFiles);
    m_items.Get<QAbstractButton>(IDC_SYNC)->setChecked(m_pJoinOpt->m_bSync);
    return true;
}

void CJoinAdvancedPage::UpdateTask() {
    m_nOriginalFiles = m_items.GetCheckedRadio(IDC_LEAVE);
    // No choice at all (which the page never shows) leaves the parts in place.
    m_pJoinOpt->m_bDeleteOriginals = m_nOriginalFiles == 1;
    m_pJoinOpt->m_bSync = m_items.Get<QAbstractButton>(IDC_SYNC)->isChecked();
}
