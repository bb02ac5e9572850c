// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/ControlIDs.h"
#include "widgets/Page.h"

class CDivideOpt;
class CTaskSet;

// The Advanced page of the Divide task: whether the original file is deleted afterwards, whether
// the run waits until the parts are on the disk, and what is written beside the parts for the
// recipient: the batch file that rejoins them, the checksum list and the rejoin script for POSIX
// shells.
class CDivideAdvancedPage : public CPage {
public:
    // Control numbers of the page's template.
    using enum DivideAdvancedIDs::ControlID;

    explicit CDivideAdvancedPage(CTaskSet* pTaskSet, QWidget* pParent = nullptr);
    ~CDivideAdvancedPage() override;

    // Copies the choices from the divide option; run once by the constructor.
    bool OnInitDialog();
    void UpdateTask() override;

    CTaskSet* GetTaskSet() const { return m_pTaskSet; }

protected:
    // Pull (bSaveAndValidate) or push of the batch check, the checksum and script checks, the
    // check for the disk and the radio group, in this order.
    bool DoDataExchange(bool bSaveAndValidate);

private:
    CTaskSet* m_pTaskSet;
    CDivideOpt* m_pDivideOpt;

    bool m_bCreateBatch = false;
    bool m_bCreateChecksums = false;
    bool m_bCreateScript = false;
    bool m_bSync = false;
    int m_nOriginalFile = -1;
};
