// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CProgressDlg;

// The owner of a progress dialog: told once, on the GUI thread, when the worker has finished.
// The handler may delete the dialog.
class ITaskDoneHandler {
public:
    virtual ~ITaskDoneHandler() = default;
    virtual void OnTaskDone(CProgressDlg* pDlg) = 0;
};
