// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TaskWnd.h"

#include <string>

class CTaskSet;

// What the main window says of a task once it has ended: the line (empty where an error box
// has said it all) and the folder its link opens (empty for none).
struct CTaskReport {
    std::string m_strLine;
    std::string m_strFolder;
};

// The report of a run of taskSet that ended with result: what was written and where, with the
// notes of leftovers kept or a list not used; a run the user stopped (bStoppedByUser) says
// what it left; one that failed after its deletes began (bReachedLastStep) says that all was
// written.
CTaskReport ReportOf(const CTaskSet& taskSet, const CTaskResult& result, bool bStoppedByUser,
                     bool bReachedLastStep);
