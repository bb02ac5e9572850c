#pragma once

// Numbers of the program's texts and pictures. The text numbers are also the error numbers:
// 0 is success, 11001-11004 come from validation, 11101-11114 from the operations (11109 also
// from the validation of a divide with the batch file).

// Task names, in the order of the task actions.
#define IDS_TASK_DIVIDE 10001
#define IDS_TASK_JOIN 10002
#define IDS_TASK_ABOUT 10004

// Page captions.
#define IDS_PAGE_GENERAL 10051
#define IDS_PAGE_ADVANCED 10052
#define IDS_PAGE_ABOUT 10053

// Link targets.
#define IDS_LINK_HOME 10101
#define IDS_LINK_REGISTER 10102
#define IDS_LINK_FEEDBACK 10103
#define IDS_LINK_NEWS 10104
#define IDS_LINK_MAIL 10105

// Progress texts.
#define IDS_PROGRESS_DIVIDING 10151
#define IDS_PROGRESS_JOINING 10152
#define IDS_PROGRESS_DIVIDING_PART 10153
#define IDS_PROGRESS_JOINING_PART 10154
#define IDS_PROGRESS_OF 10155
#define IDS_PROGRESS_DELETE_ORIGINAL 10156
#define IDS_PROGRESS_DELETE_ORIGINALS 10157
#define IDS_PROGRESS_CREATE_BATCH 10158
#define IDS_PROGRESS_CREATE_CHECKSUMS 10159
#define IDS_PROGRESS_CREATE_SCRIPT 10160

// The rejoin batch file.
#define IDS_BATCH_HEADER 10201
#define IDS_BATCH_FOOTER 10202
#define IDS_BATCH_NAME_PREFIX 10203
#define IDS_BATCH_NAME_SUFFIX 10204

// The checksum list and the rejoin script for POSIX shells.
#define IDS_SCRIPT_HEADER 10205
#define IDS_SCRIPT_BODY 10206
#define IDS_SCRIPT_NAME_SUFFIX 10207
#define IDS_CHECKSUM_NAME_SUFFIX 10208

// What the rejoin batch file says when it stops; each follows a quoted name, or stands alone.
#define IDS_BATCH_PART_MISSING 10209
#define IDS_BATCH_JOINED_EXISTS 10210
#define IDS_BATCH_COPY_FAILED 10211

// Other interface texts.
#define IDS_NO_FILE 10251
#define IDS_ALWAYS_ON_TOP 10252
#define IDS_SELECT_DEST_FOLDER 10253
#define IDS_PART_PATH 10301
#define IDS_INVALID_NUMBER 10254
#define IDS_ERR_NO_DISPLAY 10255
#define IDS_CHECKED_AGAINST 10256

// Validation errors.
#define IDS_ERR_NO_ACTION 11001
#define IDS_ERR_NO_FILES 11002
#define IDS_ERR_JOINED_NAME 11003
#define IDS_ERR_DEST_FOLDER 11004

#define IDS_ERROR_CAPTION 11051

// Operation errors.
#define IDS_ERR_DEST_ACCESS 11101
#define IDS_ERR_SOURCE_OPEN 11102
#define IDS_ERR_ABORTED 11103
#define IDS_ERR_PART_OPEN 11104
#define IDS_ERR_OPERATION 11105
#define IDS_ERR_BATCH_OPEN 11106
#define IDS_ERR_JOINED_OPEN 11107
#define IDS_ERR_SELF_JOIN 11108
#define IDS_ERR_BATCH_NAME 11109
#define IDS_ERR_PART_DAMAGED 11111
#define IDS_ERR_CHECKSUMS_OPEN 11112
#define IDS_ERR_SCRIPT_OPEN 11113
#define IDS_ERR_NAME_TOO_LONG 11114

// Pictures.
#define IDR_MAINFRAME 128
#define IDI_ABOUT 129
#define IDI_DIVIDE 130
#define IDI_JOIN 131
#define IDC_HAND_CURSOR 104
#define IDB_ARROW 140

// Dialog templates.
#define IDD_QUARVEL_DIALOG 102
#define IDD_JOIN_GENERAL 103
#define IDD_ABOUT 105
#define IDD_DIVIDE_GENERAL 133
#define IDD_PROGRESS 136
#define IDD_DIVIDE_ADVANCED 139
#define IDD_JOIN_ADVANCED 140
