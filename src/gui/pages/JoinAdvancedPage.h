// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/ControlIDs.h"
#include "widgets/Page.h"

class CJoinOpt;
class CTaskSet;

// The Advanced page of the Join task: whether the parts are deleted after the join, and whether
// the run waits until the joined file is on the disk.
class CJoinAdvancedPage : public CPage {
public:
    // Control numbers of the page's template.
    using enum JoinAdvancedIDs::ControlID;

    explicit CJoinAdvancedPage(CTaskSet* pTaskSet, QWidget* pParent = nullptr);
    ~CJoinAdvancedPage() override;

    // Copies the choice from the join option; run once by the constructor.
    bool OnInitDialog();
    void UpdateTask() override;

    CTaskSet* GetTaskSet() const { return m_pTaskSet; }

private:
    CTaskSet* m_pTaskSet;
    CJoinOpt* m_pJoinOpt;

    int m_nOriginalFiles = -1;
};
