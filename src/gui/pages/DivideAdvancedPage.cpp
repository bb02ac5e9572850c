// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DivideAdvancedPage.h"

#include "task/TaskSet.h"
#include "text/Resource.h"

#include <QAbstractButton>

#include <utility>

// Edits the choices of the divide option through four check boxes and one radio group. The
// constructor has OnInitDialog copy the option into members and push those to the controls;
// UpdateTask goes the other way, pulling the controls into the members and then writing the
// option. DoDataExchange moves values only between members and controls, so a click reaches the
// option no sooner than the next UpdateTask.
CDivideAdvancedPage::CDivideAdvancedPage(CTaskSet* pTaskSet, QWidget* pParent)
    : CPage(IDD_DIVIDE_ADVANCED, pParent), m_pTaskSet(pTaskSet),
      m_pDivideOpt(pTaskSet->GetDivideOpt()) {
    OnInitDialog();
}

CDivideAdvancedPage::~CDivideAdvancedPage() = default;

bool CDivideAdvancedPage::DoDataExchange(bool bSaveAndValidate) {
    // Each row ties a control to the member behind it. A new check box needs a row here, a load in
    // OnInitDialog and a store in UpdateTask.
    const std::pair<int, bool*> checks[] = {{IDC_CREATE_BATCH, &m_bCreateBatch},
                                            {IDC_CREATE_CHECKSUMS, &m_bCreateChecksums},
                                            {IDC_CREATE_SCRIPT, &m_bCreateScript},
                                            {IDC_SYNC, &m_bSync}};
    for (const auto& [nID, pValue] : checks) {
        auto* pCheck = m_items.Get<QAbstractButton>(nID);
        if (bSaveAndValidate)
            *pValue = pCheck->isChecked();
        else
            pCheck->setChecked(*pValue);
    }
    if (bSaveAndValidate)
        m_nOriginalFile = m_items.GetCheckedRadio(IDC_LEAVE);
    else
        m_items.CheckRadio(IDC_LEAVE, m_nOriginalFile);
    return true;
}

bool CDivideAdvancedPage::OnInitDialog() {
    DoDataExchange(false);
    // The member is a position in the group that starts at IDC_LEAVE: 0 leaves the original, 1
    // deletes it.
    m_nOriginalFile = m_pDivideOpt->m_bDeleteOriginals ? 1 : 0;
    m_bCreateBatch = m_pDivideOpt->m_bCreateBatch;
    m_bCreateChecksums = m_pDivideOpt->m_bCreateChecksums;
    m_bCreateScript = m_pDivideOpt->m_bCreateScript;
    m_bSync = m_pDivideOpt->m_bSync;
    DoDataExchange(false);
    return true;
}

void CDivideAdvancedPage::UpdateTask() {
    DoDataExchange(true);
    // No choice at all (which the page never shows) leaves the original in place.
    m_pDivideOpt->m_bDeleteOriginals = m_nOriginalFile == 1;
    m_pDivideOpt->m_bCreateBatch = m_bCreateBatch;
    m_pDivideOpt->m_bCreateChecksums = m_bCreateChecksums;
    m_pDivideOpt->m_bCreateScript = m_bCreateScript;
    m_pDivideOpt->m_bSync = m_bSync;
}
