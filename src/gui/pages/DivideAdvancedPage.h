#pragma once

#include "widgets/Page.h"

class CDivideOpt;
class CTaskSet;

// The Advanced page of the Divide task: whether the original file is deleted afterwards and
// whether a batch file that rejoins the parts is written.
class CDivideAdvancedPage : public CPage {
public:
    enum {
        IDC_LEAVE = 1012,
        IDC_DELETE = 1013,
        IDC_CREATE_BATCH = 1031,
    };

    explicit CDivideAdvancedPage(CTaskSet* pTaskSet, QWidget* pParent = nullptr);
    ~CDivideAdvancedPage() override;

    // Copies the choices from the divide option; run once by the constructor.
    bool OnInitDialog();
    void UpdateTask() override;

    CTaskSet* GetTaskSet() const { return m_pTaskSet; }

protected:
    // Pull (bSaveAndValidate) or push of the check box and the radio group, in this order.
    bool DoDataExchange(bool bSaveAndValidate);

private:
    CTaskSet* m_pTaskSet;
    CDivideOpt* m_pDivideOpt;

    int m_bCreateBatch = 0;
    int m_nOriginalFile = -1;
};
