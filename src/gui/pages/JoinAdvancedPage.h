#pragma once

#include "widgets/Page.h"

class CJoinOpt;
class CTaskSet;

// The Advanced page of the Join task: whether the parts are deleted after the join, and whether
// the run waits until the joined file is on the disk.
class CJoinAdvancedPage : public CPage {
public:
    enum {
        IDC_LEAVE = 1012,
        IDC_DELETE = 1013,
        IDC_SYNC = 1034,
    };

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
