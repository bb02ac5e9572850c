// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Numbers of the program's texts and pictures. The text numbers are also the error numbers:
// 0 is success, 11001-11008 come from validation, 11101-11114, 11121-11122, 11130-11133 and
// 11141-11146 from the operations (11109 also from the validation of a divide with the batch file).

// 0 is success; any other value is the number of an error text.
using ErrorNumber = std::uint32_t;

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
// The progress window after Cancel: stopping at the next step, or the deletes finishing first.
#define IDS_PROGRESS_STOPPING 10161
#define IDS_PROGRESS_FINISHING_DELETES 10162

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
// A size follows IDS_BATCH_HOLDS, and IDS_BATCH_PART_SIZE or IDS_BATCH_JOINED_SIZE follows it.
#define IDS_BATCH_PART_MISSING 10209
#define IDS_BATCH_JOINED_EXISTS 10210
#define IDS_BATCH_COPY_FAILED 10211
#define IDS_BATCH_NO_FOLDER 10212
#define IDS_BATCH_PART_FOLDER 10213
#define IDS_BATCH_PART_UNREAD 10214
#define IDS_BATCH_HOLDS 10215
#define IDS_BATCH_PART_SIZE 10216
#define IDS_BATCH_JOINED_MISSING 10217
#define IDS_BATCH_JOINED_SIZE 10218
// The temporary file the parts go into, and the SHA-256 check by certutil.
#define IDS_BATCH_NOT_WRITTEN 10219
#define IDS_BATCH_TEMP_LEFT 10220
#define IDS_BATCH_RENAME_FAILED 10221
#define IDS_BATCH_HASH_DIFFERS 10222
#define IDS_BATCH_HASH_OK 10223
#define IDS_BATCH_NOT_CHECKED 10224

// Other interface texts.
#define IDS_NO_FILE 10251
#define IDS_ALWAYS_ON_TOP 10252
#define IDS_SELECT_DEST_FOLDER 10253
#define IDS_PART_PATH 10301
// What the window tells beyond its labels: the task bar's tips and name, and the names that
// tell the Browse buttons apart to a screen reader.
#define IDS_TIP_TASK_DIVIDE 10311
#define IDS_TIP_TASK_JOIN 10312
#define IDS_TIP_TASK_ABOUT 10313
#define IDS_TASK_BAR 10314
#define IDS_BROWSE_FILE_NAME 10315
#define IDS_BROWSE_FOLDER_NAME 10316
#define IDS_UNIT_LIST_NAME 10317
// The Join page's button that takes the selected part off the list (the file stays).
#define IDS_REMOVE_PART 10318
#define IDS_INVALID_NUMBER 10254
#define IDS_ERR_NO_DISPLAY 10255
#define IDS_ERR_NO_WINDOW_MODULE 10270

// What the terminal notes about a join besides its progress.
#define IDS_NOTE_LIST_UNUSED 10272
#define IDS_NOTE_NO_CHECK 10279

// What did not match the checksum list a join uses: the detail of its error.
#define IDS_REASON_LIST_LINE 10273
#define IDS_REASON_NOT_LISTED 10274
#define IDS_REASON_LEFT_OUT 10275
#define IDS_REASON_OTHER_ORDER 10276
#define IDS_REASON_WHOLE_DIFFERS 10277
#define IDS_REASON_NO_WHOLE_LINE 10278
#define IDS_REASON_TWICE 10280
#define IDS_REASON_LIST_UTF16 10568

// How a join's set of parts is told and what it leaves out.
#define IDS_REASON_PART_MISSING 10561
#define IDS_REASON_PARTS_MISSING 10562
#define IDS_REASON_NO_NUMBER 10563
#define IDS_REASON_START_FROM 10564
#define IDS_REASON_PART_SIZE 10565
#define IDS_DONE_LEFT_OUT 10566
#define IDS_NOTE_HIDDEN_REMOVED 10567

// The end of the hidden name a join writes into before the joined file takes its place.
#define IDS_JOIN_HIDDEN_SUFFIX 10290
// The end of the hidden name each file a divide writes takes until it is complete.
#define IDS_DIVIDE_HIDDEN_SUFFIX 10295

// Files of an earlier divide beside the new parts.
#define IDS_LEFTOVERS_QUESTION 10281
#define IDS_LEFTOVERS_CAPTION 10282
#define IDS_LEFTOVERS_MORE 10283
#define IDS_NOTE_LEFTOVERS_KEPT 10284

// Reasons that the detail of an error gives where the system has none.
#define IDS_REASON_NO_FOLDER 10258
#define IDS_REASON_NOT_REGULAR 10259
#define IDS_REASON_CHANGED 10260
#define IDS_REASON_LONGER 10261
#define IDS_REASON_SHORTER 10262
#define IDS_REASON_REPLACED 10263
#define IDS_REASON_SPACE 10299
// %s stands for what the link points to.
#define IDS_REASON_LINK_TO 10265
// What a run wrote is complete, and which original could not be deleted.
#define IDS_COMPLETE_ONE 10266
#define IDS_COMPLETE_RANGE 10267
#define IDS_REASON_NOT_DELETED 10268
// What a run wrote is complete, and which original was kept because it changed.
#define IDS_REASON_KEPT 10354
// Why a joined name cannot be a file's name.
#define IDS_REASON_EMPTY_NAME 10285
#define IDS_REASON_SLASH_IN_NAME 10286
#define IDS_REASON_NO_FOLDER_GIVEN 10287
// Why there is nothing to divide or join.
#define IDS_REASON_NO_FILE_GIVEN 10291
#define IDS_REASON_NO_PARTS_LISTED 10292
// Why a name is no file to divide or join, or no original to delete.
#define IDS_REASON_SYSTEM_FOLDER 10351
#define IDS_REASON_LINK_NOT_FILE 10352
#define IDS_REASON_EMPTY_DELETE 10353

// The command line: its usage errors, and the help and version texts.
#define IDS_USAGE_PREFIX 10401
#define IDS_USAGE_TRY 10402
#define IDS_USAGE_UNKNOWN_OPTION 10403
#define IDS_USAGE_MISSING_VALUE 10404
#define IDS_USAGE_UNWANTED_VALUE 10405
#define IDS_USAGE_PART_SIZE 10406
#define IDS_USAGE_PART_COUNT 10407
#define IDS_USAGE_SIZE_SWITCH 10408
#define IDS_USAGE_HINT 10409
#define IDS_USAGE_INVALID_SWITCH 10410
#define IDS_USAGE_NAME_DIVIDE 10448
// %s stands for the system's reason.
#define IDS_OUTPUT_WRITE_ERROR 10491
#define IDS_VERSION 10411
// The lines of --version after the name and version: the copyright, the licence, no warranty.
#define IDS_VERSION_NOTICE 10451
#define IDS_HELP_USAGE 10412
#define IDS_HELP_NOTES 10413
#define IDS_HELP_EXAMPLES 10414
#define IDS_HELP_EXIT_STATUS 10415
#define IDS_HELP_HOME_PAGE 10416
#define IDS_OPT_SHOW_DIALOG 10421
#define IDS_OPT_DIVIDE 10422
#define IDS_OPT_JOIN 10423
#define IDS_OPT_PART_SIZE 10424
#define IDS_OPT_BYTES 10425
#define IDS_OPT_PARTS 10426
#define IDS_OPT_DEST 10427
#define IDS_OPT_NAME 10428
#define IDS_OPT_BATCH 10429
#define IDS_OPT_DELETE 10430
#define IDS_OPT_YES 10431
#define IDS_OPT_QUIET 10432
#define IDS_OPT_HELP 10433
#define IDS_OPT_VERSION 10434
#define IDS_OPT_END 10435
#define IDS_OPT_CHECKSUMS 10436
#define IDS_OPT_SCRIPT 10437
#define IDS_OPT_NO_CHECK 10438
#define IDS_OPT_SYNC 10439
#define IDS_PROGRESS_LEFT 10441
// The last line of a terminal run.
#define IDS_DONE_DIVIDED 10442
#define IDS_DONE_DIVIDED_ONE 10443
#define IDS_DONE_DIVIDED_EMPTY 10444
#define IDS_DONE_JOINED 10445
#define IDS_DONE_JOINED_ONE 10446
#define IDS_DONE_CHECKED 10447
#define IDS_DONE_ORIGINAL_DELETED 10449
#define IDS_DONE_PARTS_DELETED 10450
// The main window's line after a task: its link, and runs that did not succeed whole.
#define IDS_OPEN_FOLDER 10455
#define IDS_DONE_STOPPED_DIVIDE 10456
#define IDS_DONE_STOPPED_JOIN 10457
#define IDS_DONE_PARTIAL 10458
// What a command line lacks or holds that no task can take.
#define IDS_USAGE_NO_FILE 10461
#define IDS_USAGE_NO_PART 10462
#define IDS_USAGE_STANDARD_INPUT 10463
// Why the terminal refuses a file: %1 is the file, and %2 and %3 the first and last parts.
#define IDS_REFUSED_FOLDER 10464
#define IDS_REFUSED_STREAM 10465
#define IDS_REFUSED_NO_FILE 10466
#define IDS_REFUSED_PART_MISSING 10467
// Streams: standard input divided, a join onto standard output.
#define IDS_STANDARD_INPUT 10468
#define IDS_STANDARD_OUTPUT 10469
#define IDS_OPT_STDOUT 10470
#define IDS_USAGE_STREAM_TERMINAL 10471
#define IDS_USAGE_STREAM_ALONE 10472
#define IDS_USAGE_STREAM_NAME 10473
#define IDS_USAGE_STREAM_PARTS 10474
#define IDS_USAGE_STREAM_DELETE 10475
#define IDS_USAGE_STDOUT_JOIN 10476
#define IDS_USAGE_STDOUT_DELETE 10477
#define IDS_USAGE_STDOUT_FILE 10478
#define IDS_REASON_NOT_STREAM 10479
#define IDS_DONE_STREAM 10480
#define IDS_DONE_STREAM_EMPTY 10481
#define IDS_NOTE_STREAM_PARTS_KEPT 10482
#define IDS_REASON_OUTPUT_STOPPED 10483
#define IDS_DONE_JOINED_OUTPUT 10484
#define IDS_TO 10485
// %1 a part's bytes, %2 the first part's.
#define IDS_REASON_SET_SIZE 10486

// Validation errors.
#define IDS_ERR_NO_ACTION 11001
#define IDS_ERR_NO_FILES 11002
#define IDS_ERR_JOINED_NAME 11003
#define IDS_ERR_DEST_FOLDER 11004
#define IDS_ERR_TOO_MANY_PARTS 11005
#define IDS_ERR_STREAM_NAME 11006
#define IDS_ERR_PARTS_MISSING 11007
#define IDS_ERR_NOT_A_PART 11008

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
#define IDS_ERR_PART_IS_SOURCE 11110
#define IDS_ERR_PART_DAMAGED 11111
#define IDS_ERR_CHECKSUMS_OPEN 11112
#define IDS_ERR_SCRIPT_OPEN 11113
#define IDS_ERR_NAME_TOO_LONG 11114
#define IDS_ERR_LIST_UNREADABLE 11121
#define IDS_ERR_LIST_MISMATCH 11122
// A question that nobody could answer: what was kept, and why.
#define IDS_ERR_NOT_REPLACED 11130
#define IDS_ERR_NO_SPACE 11131
// A join onto standard output: its reader went away, or the bytes written were not the list's.
#define IDS_ERR_READER_GONE 11132
#define IDS_ERR_OUTPUT_MISMATCH 11133
// A file written complete under a hidden name that could not take its own.
#define IDS_ERR_NOT_NAMED 11134
// A file of the set that is not one of its parts, or a list that does not fit the parts.
#define IDS_ERR_PART_SIZE 11141
#define IDS_ERR_LIST_AS_PART 11142
#define IDS_ERR_SCRIPT_AS_PART 11143
#define IDS_ERR_BATCH_AS_PART 11144
#define IDS_ERR_LIST_OTHER_DIVIDE 11145
#define IDS_ERR_LISTED_MISSING 11146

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
