#include "pages/DivideAdvancedPage.h"

#include "task/TaskSet.h"
#include "text/Resource.h"

#include <QAbstractButton>

CDivideAdvancedPage::CDivideAdvancedPage(CTaskSet* pTaskSet, QWidget* pParent)
    : CPage(IDD_DIVIDE_ADVANCED, pParent), m_pTaskSet(pTaskSet),
      m_pDivideOpt(pTaskSet->GetDivideOpt()) {
    OnInitDialog();
}

CDivideAdvancedPage::~CDivideAdvancedPage() = default;

bool CDivideAdvancedPage::DoDataExchange(bool bSaveAndValidate) {
    auto* pCheck = m_items.Get<QAbstractButton>(IDC_CREATE_BATCH);
    if (bSaveAndValidate) {
        m_bCreateBatch = pCheck->isChecked() ? 1 : 0;
        m_nOriginalFile = m_items.GetCheckedRadio(IDC_LEAVE);
    } else {
        pCheck->setChecked(m_bCreateBatch != 0);
        m_items.CheckRadio(IDC_LEAVE, m_nOriginalFile);
    }
    return true;
}

bool CDivideAdvancedPage::OnInitDialog() {
    DoDataExchange(false);
    m_nOriginalFile = m_pDivideOpt->m_bDeleteOriginals != 0 ? 1 : 0;
    m_bCreateBatch = m_pDivideOpt->m_bCreateBatch;
    DoDataExchange(false);
    return true;
}

void CDivideAdvancedPage::UpdateTask() {
    DoDataExchange(true);
    // No choice at all (which the page never shows) leaves the original in place.
    m_pDivideOpt->m_bDeleteOriginals = m_nOriginalFile == 1 ? 1 : 0;
    m_pDivideOpt->m_bCreateBatch = m_bCreateBatch;
}
