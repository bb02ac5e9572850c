// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The control numbers of the dialogs, one definition each: the templates (res/DialogTemplates.cpp)
// place the controls under them and the dialogs and pages find their controls by them. A number
// is unique within its dialog only, so each dialog's numbers have a scope of their own.

// Control number of a control that has none of its own.
constexpr int IDC_STATIC = -1;
// The dialogs' OK and Cancel buttons; the main dialog also ends with their numbers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

namespace MainDialogIDs {
enum ControlID : int {
    IDC_TASK_CAPTION = 1001,
    IDC_TASK_BAR = 1002,
    IDC_DONE_LINE = 1003,
    IDC_TAB_DIVIDE = 1038,
    IDC_TAB_ABOUT = 1039,
    IDC_TAB_JOIN = 1041,
};
} // namespace MainDialogIDs

namespace DivideGeneralIDs {
enum ControlID : int {
    IDC_FILE = 1009,
    IDC_BROWSE_FILE = 1010,
    IDC_FLOPPY = 1024,
    IDC_CUSTOM_SIZE = 1025,
    IDC_BY_COUNT = 1026,
    IDC_SIZE = 1027,
    IDC_PARTS_COUNT = 1028,
    IDC_UNIT = 1029,
    IDC_FILE_SIZE = 1033,
    IDC_PARTS_LINE = 1034,
    IDC_REMAINDER_LINE = 1036,
    IDC_SAME_FOLDER = 1055,
    IDC_CUSTOM_FOLDER = 1058,
    IDC_BROWSE_FOLDER = 1060,
    IDC_DEST_FOLDER = 1061,
};
} // namespace DivideGeneralIDs

namespace DivideAdvancedIDs {
enum ControlID : int {
    IDC_LEAVE = 1012,
    IDC_DELETE = 1013,
    IDC_CREATE_BATCH = 1031,
    IDC_CREATE_CHECKSUMS = 1032,
    IDC_CREATE_SCRIPT = 1033,
    IDC_SYNC = 1034,
};
} // namespace DivideAdvancedIDs

namespace JoinGeneralIDs {
enum ControlID : int {
    IDC_PARTS = 1042,
    IDC_MOVE_UP = 1043,
    IDC_MOVE_DOWN = 1044,
    IDC_ADD = 1045,
    IDC_DELETE = 1046,
    IDC_SORT = 1047,
    IDC_PART_COUNT = 1054,
    IDC_SAME_FOLDER = 1055,
    IDC_CUSTOM_FOLDER = 1058,
    IDC_BROWSE_FOLDER = 1059,
    IDC_DEST_FOLDER = 1060,
    IDC_JOINED_NAME = 1061,
};
} // namespace JoinGeneralIDs

namespace JoinAdvancedIDs {
enum ControlID : int {
    IDC_LEAVE = 1012,
    IDC_DELETE = 1013,
    IDC_SYNC = 1034,
};
} // namespace JoinAdvancedIDs

namespace AboutIDs {
enum ControlID : int {
    IDC_HOME_LINK = 1004,
    IDC_REGISTER_LINK = 1005,
    IDC_FEEDBACK_LINK = 1006,
    IDC_NEWS_LINK = 1007,
    IDC_MAIL_LINK = 1008,
};
} // namespace AboutIDs

namespace ProgressIDs {
enum ControlID : int {
    IDC_PROGRESS_LINE = 1015,
    IDC_FILE_LINE = 1016,
    IDC_PROGRESS_BAR = 1017,
    IDC_FIGURES_LINE = 1018,
};
} // namespace ProgressIDs
