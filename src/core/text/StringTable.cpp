// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/StringTable.h"

#include "text/Addresses.h"
#include "text/BatchEscape.h"
#include "text/RejoinTexts.h"
#include "text/Resource.h"

#include <map>

namespace {

// Keeps the program's English texts in one map from number to text and hands them out whole or
// with arguments filled in. Table() owns the map, and LoadText is the one function here that reads
// it; FormatText and FormatTextArgs both start from LoadText's copy, so an unknown number ends as
// an empty text in all three. The two fillers know different marks: FormatText replaces a single
// %s, FormatTextArgs replaces %1 to %9 and leaves %s alone. The marks an entry holds therefore
// decide which of the two its callers must use. Nothing has to be set up before the first call.
const std::map<unsigned, std::string>& Table() {
    // Being local and static, the map is built on the first call, once even if several threads
    // arrive together, and is const from then on, so lookups need no lock. It also exists in time
    // for a caller that runs while other globals are still being set up. Each number must stand
    // here once: for a repeated key the map keeps one entry and drops the other without any
    // message. Neighbouring literals are joined with nothing between them, so a text split over
    // two lines needs its own space at the break.
    static const std::map<unsigned, std::string> table = {
        {IDS_TASK_DIVIDE, "Divide"},
        {IDS_TASK_JOIN, "Join"},
        {IDS_TASK_ABOUT, "About"},
        {IDS_PAGE_GENERAL, "General"},
        {IDS_PAGE_ADVANCED, "Advanced"},
        {IDS_PAGE_ABOUT, "About"},
        {IDS_LINK_HOME, QUARVEL_WEB_SITE},
        {IDS_LINK_REGISTER, QUARVEL_WEB_SITE "/register"},
        {IDS_LINK_FEEDBACK, QUARVEL_WEB_SITE "/feedback"},
        {IDS_LINK_NEWS, QUARVEL_WEB_SITE "/news"},
        {IDS_LINK_MAIL, "mailto:" QUARVEL_MAIL "?subject=File Quarvel " QUARVEL_VERSION},
        {IDS_PROGRESS_DIVIDING, "Dividing..."},
        {IDS_PROGRESS_JOINING, "Joining..."},
        {IDS_PROGRESS_DIVIDING_PART, "Dividing part "},
        {IDS_PROGRESS_JOINING_PART, "Joining part "},
        {IDS_PROGRESS_OF, " of "},
        {IDS_PROGRESS_DELETE_ORIGINAL, "Deleting original file..."},
        {IDS_PROGRESS_DELETE_ORIGINALS, "Deleting original files..."},
        {IDS_PROGRESS_CREATE_BATCH, "Creating batch file..."},
        {IDS_PROGRESS_CREATE_CHECKSUMS, "Creating checksum list..."},
        {IDS_PROGRESS_CREATE_SCRIPT, "Creating rejoin script..."},
        {IDS_PROGRESS_STOPPING, "Stopping..."},
        {IDS_PROGRESS_FINISHING_DELETES, "Deleting the originals: this finishes before the run "
                                         "can stop."},
        {IDS_BATCH_HEADER, REJOIN_BATCH_HEAD},
        // The lines written for each file end without a line end: the footer gives it.
        {IDS_BATCH_FOOTER, std::string("\r\n")
                               .append(REJOIN_BATCH_TAIL)
                               .append(EscapeEchoForBatch(QUARVEL_WEB_SITE))},
        {IDS_BATCH_NAME_PREFIX, "Rejoin '"},
        {IDS_BATCH_NAME_SUFFIX, "'.bat"},
        {IDS_SCRIPT_HEADER, REJOIN_SCRIPT_HEAD},
        {IDS_SCRIPT_BODY, REJOIN_SCRIPT_BODY},
        {IDS_SCRIPT_NAME_SUFFIX, "'.sh"},
        {IDS_CHECKSUM_NAME_SUFFIX, ".sha256"},
        // These stand inside a parenthesised echo: no ( ) & | < > ^ % in them.
        {IDS_BATCH_PART_MISSING, " is missing; the parts were not joined."},
        {IDS_BATCH_JOINED_EXISTS, " already exists; it was not replaced."},
        {IDS_BATCH_COPY_FAILED, "The parts could not be joined; the incomplete file was deleted."},
        {IDS_BATCH_NO_FOLDER, "This batch file cannot change to its own folder; if its path is "
                              "longer than 260 characters, move it and the parts to a folder "
                              "with a shorter path. The parts were not joined."},
        {IDS_BATCH_PART_FOLDER, " is a folder, not a part; the parts were not joined."},
        {IDS_BATCH_PART_UNREAD, " cannot be read; if its path is longer than 260 characters, move "
                                "the parts and this batch file to a folder with a shorter path. "
                                "The parts were not joined."},
        {IDS_BATCH_HOLDS, " holds "},
        // The expected size takes the place of %s before the text goes into the batch file.
        {IDS_BATCH_PART_SIZE, " bytes, not %s; the parts were not joined."},
        {IDS_BATCH_JOINED_MISSING, " was not written; the parts were not joined."},
        {IDS_BATCH_JOINED_SIZE, " bytes, not %s; the incomplete file was deleted."},
        {IDS_BATCH_NOT_WRITTEN, "Nothing was written: the parts could not be copied into this "
                                "folder. If it is read-only, copy the parts and this batch file "
                                "into a folder you can write, and run it there."},
        {IDS_BATCH_TEMP_LEFT, " is left by an earlier run and cannot be deleted; the parts were "
                              "not joined."},
        {IDS_BATCH_RENAME_FAILED, " could not take the joined file's name; it was deleted, and "
                                  "the parts were not joined."},
        {IDS_BATCH_HASH_DIFFERS, "The joined bytes do not match the checksum list: a part is "
                                 "damaged. The incomplete file was deleted; the parts were not "
                                 "joined."},
        {IDS_BATCH_HASH_OK, "Checked with certutil: the SHA-256 matches the checksum list."},
        {IDS_BATCH_NOT_CHECKED, "Not checked: certutil gave no SHA-256 of the joined file."},
        {IDS_NO_FILE, "no file!"},
        {IDS_ALWAYS_ON_TOP, "Always on &Top"},
        {IDS_SELECT_DEST_FOLDER, "Select a Destination Folder."},
        {IDS_PART_PATH, "Part Path"},
        {IDS_TIP_TASK_DIVIDE, "Divide a file into parts (Ctrl+1)"},
        {IDS_TIP_TASK_JOIN, "Join parts into one file (Ctrl+2)"},
        {IDS_TIP_TASK_ABOUT, "About File Quarvel (Ctrl+3)"},
        {IDS_TASK_BAR, "Tasks"},
        {IDS_BROWSE_FILE_NAME, "Browse for the file to divide"},
        {IDS_BROWSE_FOLDER_NAME, "Browse for the destination folder"},
        {IDS_UNIT_LIST_NAME, "Unit of the custom size"},
        {IDS_REMOVE_PART, "Re&move"},
        {IDS_INVALID_NUMBER, "Please enter a whole number from 1 to 4294967295."},
        {IDS_ERR_NO_DISPLAY, "There is no display to show the window on. Start File Quarvel on a "
                             "desktop, or use /c to divide or join in the terminal."},
        {IDS_NOTE_LIST_UNUSED, "Note: %s was not used: it names none of the files joined."},
        {IDS_NOTE_NO_CHECK, "Or add --no-check to join without the list."},
        {IDS_REASON_LIST_LINE, "Line %s is no checksum line"},
        {IDS_REASON_NOT_LISTED, "The list does not name %s"},
        {IDS_REASON_LEFT_OUT, "The list names %s, which was not joined"},
        {IDS_JOIN_HIDDEN_SUFFIX, ".joining"},
        {IDS_DIVIDE_HIDDEN_SUFFIX, ".dividing"},
        {IDS_LEFTOVERS_QUESTION, "These files of an earlier divide lie beside the new parts and no "
                                 "longer belong to them: %s.\nDo you want to delete them?"},
        {IDS_LEFTOVERS_CAPTION, "Confirm File Delete"},
        {IDS_LEFTOVERS_MORE, " and %s more"},
        {IDS_NOTE_LEFTOVERS_KEPT, "Warning: files of an earlier divide were kept beside the "
                                  "parts: %s."},
        {IDS_REASON_TWICE, "%s was joined more than once"},
        {IDS_REASON_LIST_UTF16, "Line %s is no checksum line: the list is saved as UTF-16, and "
                                "sha256sum reads it as UTF-8 only"},
        {IDS_REASON_PART_MISSING, "%s is missing"},
        // %1 how many, %2 the first of them.
        {IDS_REASON_PARTS_MISSING, "%1 parts are missing: %2"},
        {IDS_REASON_NO_NUMBER, "The name ends in no part number"},
        {IDS_REASON_START_FROM, "Join from %s, the first part"},
        // %1 the part's size, %2 that of the other parts.
        {IDS_REASON_PART_SIZE, "%1 bytes, where the other parts have %2"},
        {IDS_DONE_LEFT_OUT, "; not in the list, so not joined: %1"},
        {IDS_NOTE_HIDDEN_REMOVED,
         "Note: %s, left by an earlier join that was stopped, was removed."},
        {IDS_REASON_OTHER_ORDER, "The parts were not joined in the list's order"},
        {IDS_REASON_WHOLE_DIFFERS, "The joined bytes differ from the list's line for %s"},
        {IDS_REASON_NO_WHOLE_LINE, "The list has no line for the whole file %s"},
        {IDS_REASON_NO_FOLDER, "The path names no folder"},
        {IDS_REASON_NOT_REGULAR, "Not a regular file"},
        {IDS_REASON_CHANGED, "Changed while it was read"},
        {IDS_REASON_LONGER, "Holds more than its length says"},
        {IDS_REASON_SHORTER, "Holds less than its length says"},
        {IDS_REASON_REPLACED, "Replaced by another file meanwhile"},
        // %1 and %2 are numbers of bytes.
        {IDS_REASON_SPACE, "%1 bytes needed, %2 bytes free"},
        {IDS_REASON_LINK_TO, "A symbolic link to %s"},
        // %1 is the file written, or the first of them and %2 the last.
        {IDS_COMPLETE_ONE, "%1 is complete"},
        {IDS_COMPLETE_RANGE, "%1 to %2 are complete"},
        // %1 says what is complete, %2 is the original and %3 the system's reason.
        {IDS_REASON_NOT_DELETED, "%1; %2 could not be deleted: %3"},
        {IDS_REASON_KEPT, "%1; %2 was kept: %3"},
        {IDS_REASON_EMPTY_NAME, "No name given"},
        {IDS_REASON_SLASH_IN_NAME, "A name cannot hold a /"},
        {IDS_REASON_NO_FOLDER_GIVEN, "No destination folder given"},
        {IDS_REASON_NO_FILE_GIVEN, "No file given"},
        {IDS_REASON_NO_PARTS_LISTED, "No part to join is listed"},
        {IDS_REASON_SYSTEM_FOLDER, "Not a file in a folder: /dev and /proc name streams and the "
                                   "system's own files (use - for standard input)"},
        {IDS_REASON_EMPTY_DELETE, "Empty: no part would be left to hold it, so it is not "
                                  "deleted"},
        {IDS_REASON_LINK_NOT_FILE, "A symbolic link: deleting it would not delete the file it "
                                   "points to (name that file itself)"},
        {IDS_USAGE_PREFIX, "quarvel: "},
        {IDS_OUTPUT_WRITE_ERROR, "write error: %s"},
        {IDS_USAGE_TRY, "Try 'quarvel --help' for more information."},
        {IDS_USAGE_UNKNOWN_OPTION, "unrecognized option '%s'"},
        {IDS_USAGE_MISSING_VALUE, "option '%s' requires an argument"},
        {IDS_USAGE_UNWANTED_VALUE, "option '%s' doesn't allow an argument"},
        {IDS_USAGE_PART_SIZE, "invalid part size '%s': digits with K, M, G, KB, MB, GB, KiB, MiB "
                              "or GiB, from 1 to 4294967295 bytes (4G - 1)"},
        {IDS_USAGE_PART_COUNT, "invalid number of parts '%s': from 1 to 4294967295"},
        {IDS_USAGE_SIZE_SWITCH, "invalid part size '%s': -s takes digits only, from 1 to "
                                "4294967295 bytes (4G - 1)"},
        {IDS_USAGE_HINT, "; use %s"},
        {IDS_USAGE_INVALID_SWITCH, "invalid option '%s'"},
        {IDS_USAGE_NAME_DIVIDE, "option '--name' names the joined file: it goes with -j"},
        {IDS_VERSION, "quarvel (File Quarvel) " QUARVEL_VERSION},
        {IDS_VERSION_NOTICE,
         "Copyright (C) 2024 the File Quarvel developers\n"
         "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law."},
        {IDS_HELP_USAGE,
         "Usage: quarvel [OPTION]... [FILE]...\n"
         "  or:  quarvel -j [OPTION]... PART\n"
         "  or:  quarvel -j [OPTION]... FILE FILE...\n"
         "  or:  quarvel -c --bytes=SIZE --name=NAME [OPTION]... -\n"
         "  or:  quarvel -c -j --stdout [OPTION]... PART\n"
         "Divide FILE into numbered parts (FILE.001, FILE.002, ...), or join parts back\n"
         "into one file. Without -c the window opens with the task and these choices\n"
         "made; with -c the task runs at once, in the terminal."},
        {IDS_HELP_NOTES,
         "A FILE without a folder is taken from the working folder. With -c, several\n"
         "FILEs to divide are divided one after the other (the window takes the first).\n"
         "Progress goes to standard error, and a last line says what was written. A\n"
         "question reads one line from standard input: y or yes answers Yes, a or all\n"
         "answers Yes to it and every later replace question, r or retry answers Retry;\n"
         "anything else answers No or Cancel. Without any input the safe answer is taken\n"
         "and the error says why. Ctrl-C stops the run: the parts a divide wrote so\n"
         "far stay, a join leaves nothing, and no original is deleted; a second Ctrl-C\n"
         "ends the program at once. With -c, - (standard input, or a pipe or a device\n"
         "by name) is divided as it arrives, until it ends, into NAME.001, ... in the\n"
         "working folder; --stdout joins onto standard output. Neither can open the\n"
         "window."},
        {IDS_HELP_EXAMPLES,
         "Examples:\n"
         "  quarvel -c --bytes=4294967295 --dest=/media/usb film.avi\n"
         "         Divide film.avi into parts of 4 GiB - 1 byte on a USB stick.\n"
         "  quarvel -c --parts=5 --batch film.avi\n"
         "         Divide film.avi into 5 parts, with a batch file that rejoins them.\n"
         "  quarvel -c -j film.avi.003\n"
         "         Join film.avi.001, .002 and .003 back into film.avi.\n"
         "  quarvel -c -j --name=year.log jan.log feb.log mar.log\n"
         "         Join the three files, in this order, into year.log.\n"
         "  quarvel -c --yes --quiet --bytes=100MiB film.avi\n"
         "         Divide in a script: replace old parts, print only errors.\n"
         "  tar c photos | quarvel -c --bytes=1G --name=photos.tar --checksums -\n"
         "         Divide what tar writes, as it comes, with its checksum list.\n"
         "  quarvel -c -j photos.tar.001 --stdout | tar x\n"
         "         Join onto tar's input, each part checked before its bytes go."},
        {IDS_HELP_EXIT_STATUS, "Exit status:\n"
                               "  0  the task succeeded, or the window was closed\n"
                               "  1  the task failed or was refused\n"
                               "  2  a usage error: an unknown option or switch, a missing value, "
                               "a\n"
                               "     number out of range, or no file with -c; nothing is touched"},
        {IDS_HELP_HOME_PAGE, "Report bugs to: " QUARVEL_MAIL "\n"
                             "File Quarvel home page: <" QUARVEL_WEB_SITE ">"},
        {IDS_OPT_SHOW_DIALOG, "run the task at once, without the main window"},
        {IDS_OPT_DIVIDE, "divide FILE (the default)"},
        {IDS_OPT_JOIN, "join: the first PART brings the parts after it (film.avi.001 joins every "
                       "part up to the first missing number), a later PART the parts before it "
                       "(film.avi.003 joins .001 to .003); several files are joined in the order "
                       "given"},
        {IDS_OPT_PART_SIZE,
         "part size in bytes, digits only; the default is 1457664, a 3.5-inch floppy disk"},
        {IDS_OPT_BYTES, "part size: digits with K, M, G (1024^n), KB, MB, GB (1000^n) or KiB, "
                        "MiB, GiB (1024^n), and the other suffixes of split (k, m, b for 512); "
                        "1 to 4294967295 bytes (4G - 1)"},
        {IDS_OPT_PARTS, "divide into N parts (1 to 4294967295)"},
        {IDS_OPT_DEST, "write the parts or the joined file into FOLDER; the default is the "
                       "folder of FILE or of the first part"},
        {IDS_OPT_NAME, "name of the joined file (with -j); the default is the first part's name "
                       "without its number"},
        {IDS_OPT_BATCH, "also write a batch file that rejoins the parts on Windows"},
        {IDS_OPT_CHECKSUMS, "also write NAME.sha256, the SHA-256 list of the parts and the whole "
                            "file that sha256sum -c reads"},
        {IDS_OPT_SCRIPT, "also write a sh script that checks and rejoins the parts on Linux and "
                         "macOS"},
        {IDS_OPT_NO_CHECK, "join without checking against the checksum list beside the first "
                           "part"},
        {IDS_OPT_DELETE,
         "delete the original file (after a join the parts) once everything is written"},
        {IDS_OPT_SYNC, "wait until everything written is on the disk before ending, as for a "
                       "stick pulled out right after; a run that deletes or replaces a file "
                       "always waits"},
        {IDS_OPT_YES, "answer Yes to every replace question, and delete the files of an "
                      "earlier divide that lie beside the new parts and no longer belong to them; "
                      "a full disk still asks; runs the task in the terminal"},
        {IDS_OPT_QUIET, "print no progress and no last line; questions and errors are still "
                        "printed; runs the task in the terminal"},
        {IDS_OPT_HELP, "show this help and end"},
        {IDS_OPT_VERSION, "show the version and end"},
        {IDS_OPT_END, "end of the options: every later argument is a file"},
        {IDS_PROGRESS_LEFT, " left"},
        // %1 the file, %2 the number of parts, %3 the size of a part, %4 their folder.
        {IDS_DONE_DIVIDED, "%1: %2 parts of %3 in %4"},
        {IDS_DONE_DIVIDED_ONE, "%1: 1 part of %2 in %3"},
        {IDS_DONE_DIVIDED_EMPTY, "%1: empty, no part written in %2"},
        // %1 the joined file, %2 the number of parts, %3 its folder.
        {IDS_DONE_JOINED, "%1 joined from %2 parts in %3"},
        {IDS_DONE_JOINED_ONE, "%1 joined from 1 part in %2"},
        {IDS_DONE_CHECKED, ", checked against %1"},
        {IDS_DONE_ORIGINAL_DELETED, "; the original was deleted"},
        {IDS_DONE_PARTS_DELETED, "; the parts were deleted"},
        {IDS_OPEN_FOLDER, "Open the folder"},
        // %1 the file, %2 the folder of its parts.
        {IDS_DONE_STOPPED_DIVIDE, "Stopped: %1 was not divided to the end. The parts written "
                                  "before the stop stay in %2; the original is untouched."},
        // %1 the joined file.
        {IDS_DONE_STOPPED_JOIN, "Stopped: %1 was not joined. Nothing was written; the parts are "
                                "untouched."},
        {IDS_DONE_PARTIAL, "Everything was written, but not every original could be deleted."},
        {IDS_USAGE_NO_FILE, "missing file operand: name the file to divide"},
        {IDS_USAGE_NO_PART, "missing part operand: name a part of the file to join"},
        {IDS_USAGE_STANDARD_INPUT, "a join reads its parts from files, not from '-' (standard "
                                   "input); for a file named -, write ./-"},
        {IDS_STANDARD_INPUT, "standard input"},
        {IDS_STANDARD_OUTPUT, "standard output"},
        {IDS_OPT_STDOUT, "with -j: write the joined bytes to standard output, each part checked "
                         "against the checksum list before its bytes are written; progress and "
                         "notes go to standard error"},
        {IDS_USAGE_STREAM_TERMINAL, "'%s' goes with -c: only the terminal reads or writes a "
                                    "stream"},
        {IDS_USAGE_STREAM_ALONE, "a stream is divided on its own: name no other file with it"},
        {IDS_USAGE_STREAM_NAME, "a stream has no name of its own: name its parts with "
                                "--name=NAME"},
        {IDS_USAGE_STREAM_PARTS, "option '--parts' needs the length ahead, which a stream does "
                                 "not tell; use --bytes=SIZE"},
        {IDS_USAGE_STREAM_DELETE, "option '--delete' deletes an original, which a stream does not "
                                  "have"},
        {IDS_USAGE_STDOUT_JOIN, "option '--stdout' writes joined bytes: it goes with -j"},
        {IDS_USAGE_STDOUT_DELETE, "option '--delete' cannot go with '--stdout': the parts are then "
                                  "all that is kept of the file"},
        {IDS_USAGE_STDOUT_FILE, "options '--name' and '--dest' name a joined file, which "
                                "'--stdout' does not write"},
        {IDS_REASON_NOT_STREAM, "No longer a pipe or a device"},
        // %1 the bytes, %2 the stream.
        {IDS_DONE_STREAM, ", %1 read from %2"},
        // %1 the parts' name, %2 the stream, %3 their folder.
        {IDS_DONE_STREAM_EMPTY, "%1: %2 was empty, no part written in %3"},
        // %1 says which parts, %2 how many bytes they hold.
        {IDS_NOTE_STREAM_PARTS_KEPT, "Note: %1 stay, with the first %2 of the stream."},
        {IDS_REASON_OUTPUT_STOPPED, "The output stopped before its first byte: nothing of it or "
                                    "after it was written"},
        // %1 the number of parts, %2 the bytes.
        {IDS_DONE_JOINED_OUTPUT, "Joined %2 onto standard output, parts: %1"},
        {IDS_TO, " to "},
        {IDS_REASON_SET_SIZE, "Holds %1 bytes where the parts of its set hold %2"},
        {IDS_REFUSED_FOLDER, "%1 is a folder, not a file."},
        {IDS_REFUSED_STREAM, "%1 is a pipe or a device, not a file: it has no length to divide or "
                             "join."},
        {IDS_REFUSED_NO_FILE, "%1 does not exist."},
        {IDS_REFUSED_PART_MISSING, "The part %1 is missing: a join needs every part from %2 to "
                                   "%3."},
        {IDS_ERR_NO_WINDOW_MODULE, "The window part of File Quarvel cannot be loaded. Install it "
                                   "again, or use /c to divide or join in the terminal."},
        {IDS_ERR_NO_ACTION, "Please select a correct action ('Divide' or 'Join').\nIf you want to "
                            "finish the program press the 'Cancel' button."},
        {IDS_ERR_NO_FILES,
         "You haven't selected any files yet, they don't exist, or they are corrupted."},
        {IDS_ERR_JOINED_NAME, "The joined file name is not correct."},
        {IDS_ERR_DEST_FOLDER, "The destination folder doesn't exist."},
        {IDS_ERR_TOO_MANY_PARTS, "A join lists at most 1000000 parts from one part's name. Name "
                                 "the files to join one by one."},
        {IDS_ERR_STREAM_NAME, "The name of the stream's parts is not correct."},
        {IDS_ERR_PARTS_MISSING, "A part of this set is missing, so nothing was joined. Put the "
                                "missing parts back beside the others, then join again."},
        {IDS_ERR_NOT_A_PART, "A join starts from a numbered part (such as NAME.001), not from the "
                             "joined file's name."},
        {IDS_ERROR_CAPTION, "Error"},
        {IDS_ERR_DEST_ACCESS, "An error occurred when accessing the destination folder."},
        {IDS_ERR_SOURCE_OPEN, "The source file could not be opened."},
        {IDS_ERR_ABORTED, "The operation was aborted by the user."},
        {IDS_ERR_PART_OPEN, "The part file could not be opened."},
        {IDS_ERR_OPERATION, "An error occurred during the operation."},
        {IDS_ERR_BATCH_OPEN, "The batch file could not be opened."},
        {IDS_ERR_JOINED_OPEN, "The joined file could not be opened."},
        {IDS_ERR_SELF_JOIN, "The joined file cannot be one of the files to join."},
        {IDS_ERR_BATCH_NAME,
         "The file name cannot be written into a rejoin batch file: Windows or the "
         "code page of its command interpreter cannot hold it."},
        // %1 stands for the part's path.
        {IDS_ERR_PART_DAMAGED, "The part %1 is damaged: its checksum does not match."},
        {IDS_ERR_CHECKSUMS_OPEN, "The checksum list could not be opened."},
        {IDS_ERR_SCRIPT_OPEN, "The rejoin script could not be opened."},
        {IDS_ERR_NAME_TOO_LONG,
         "The file name is too long for the checksum list or the rejoin script."},
        // %1 stands for the list's path.
        {IDS_ERR_LIST_UNREADABLE, "The checksum list %1 cannot be read, so the parts cannot be "
                                  "checked. To join without checking, move the list out of the "
                                  "folder."},
        {IDS_ERR_LIST_MISMATCH, "The joined file does not match the checksum list %1, so it was "
                                "not kept. To join without checking, move the list out of the "
                                "folder."},
        {IDS_ERR_PART_IS_SOURCE, "A part file cannot be the file to divide."},
        {IDS_ERR_NOT_NAMED, "The file was written but could not take its name."},
        // %1 stands for the file's path.
        {IDS_ERR_PART_SIZE, "The part %1 is not of the size of the others, so nothing was joined: "
                            "it may be a stray file or a part of an earlier divide. Move it out "
                            "of the folder, or name the parts to join one by one."},
        {IDS_ERR_LIST_AS_PART, "%1 is the checksum list of these parts, not a part. Leave it out "
                               "of the files to join."},
        {IDS_ERR_SCRIPT_AS_PART, "%1 is the rejoin script of these parts, not a part. Leave it "
                                 "out of the files to join."},
        {IDS_ERR_BATCH_AS_PART, "%1 is the rejoin batch file of these parts, not a part. Leave it "
                                "out of the files to join."},
        // %1 stands for the list's path.
        {IDS_ERR_LIST_OTHER_DIVIDE, "The checksum list %1 belongs to another divide of this "
                                    "file: none of its lines matches these parts, so nothing was "
                                    "kept. If these are the parts to join, move the list out of "
                                    "the folder."},
        {IDS_ERR_LISTED_MISSING, "Parts that the checksum list %1 names are missing, so nothing "
                                 "was joined. Put them back beside the others, then join again."},
        // %1 stands for the path of the file that was kept.
        {IDS_ERR_NOT_REPLACED, "%1 already exists and was not replaced: no answer could be read "
                               "(--yes replaces it)."},
        {IDS_ERR_READER_GONE, "The reader of standard output went away before the join ended; "
                              "what it read is incomplete."},
        // %1 stands for the list's path.
        {IDS_ERR_OUTPUT_MISMATCH, "The bytes written to standard output do not match the "
                                  "checksum list %1: do not use them."},
        {IDS_ERR_NO_SPACE, "There is not enough free space on the destination disk, and no "
                           "answer could be read to retry."},
    };
    // Handing out a reference avoids copying the whole map for each text. The reference stays
    // valid after the return because the map is static and lives until the program's exit; with a
    // plain local it would dangle at once.
    return table;
}

} // namespace

// Looks the number up and returns a copy, which the caller may change freely: FormatText edits its
// copy in place and the entry stays as it was. There is no error signal, so an unknown number
// looks the same as an entry whose text is empty. Nothing is trimmed or added either: " of " comes
// back with both its spaces, which text put together from such pieces depends on.
std::string LoadText(unsigned nID) {
    // The & matters: plain auto would copy every entry of the map on each call. Holding the
    // reference also makes sure that the find and the end() below belong to the same map, as
    // comparing their iterators requires.
    const auto& table = Table();
    // A const map has no operator[], which would have to insert an empty entry for an unknown
    // number, and at() would throw for one. With find, a missing number is an ordinary result that
    // the next line can test, and the table never grows through lookups.
    const auto it = table.find(nID);
    // The test has to come before it->second, since the end iterator points at no entry and must
    // not be read. Both branches give a string of the caller's own, so no reference into the map
    // leaves this function.
    return it == table.end() ? std::string() : it->second;
}

// Walks the text once from left to right, copying plain characters and putting an argument in
// place of each marker. The digit alone chooses the argument, so a text may name them in any
// order, repeat one or leave one out: "Joined %2 onto standard output, parts: %1" with {"3",
// "4096"} gives "Joined 4096 onto standard output, parts: 3". A marker without a matching argument
// stays visible in the result, and an argument without a marker is ignored. One digit is read, so
// %10 means %1 followed by a 0, and nine arguments are the most a text can reach.
std::string FormatTextArgs(unsigned nID, std::initializer_list<std::string> args) {
    // For an unknown number this is empty; the loop then never runs and the result is empty too,
    // whatever the arguments hold.
    const std::string strText = LoadText(nID);
    // The result grows in a string of its own instead of replacing markers inside strText. That
    // way an inserted argument is never searched for markers: a file called "100%2.avi" given as
    // %1 keeps its name, where replacing %1 and then %2 in one string would tear it apart. The
    // position i also stays right however long the arguments are.
    std::string strOut;
    // An index is used and not a range-for, because a marker is two characters long: the body
    // looks at the character after i and moves i itself once it has used both.
    for (std::size_t i = 0; i < strText.size(); ++i) {
        // Gives the argument's place counted from 0, or args.size() to say that no marker starts
        // here. For "%3" that is '3' - '1' = 2, the third argument. The length is tested before
        // strText[i + 1] is read, so a % at the very end of a text counts as a plain character. %0
        // and %s fall outside '1' to '9' and are plain as well. The range test also keeps the
        // difference between 0 and 8; without it a character below '1' would give a negative
        // number, which the cast would turn into a huge one.
        const std::size_t nArg = strText[i] == '%' && i + 1 < strText.size() &&
                                         strText[i + 1] >= '1' && strText[i + 1] <= '9'
                                     ? static_cast<std::size_t>(strText[i + 1] - '1')
                                     : args.size();
        // One comparison settles two cases: a plain character, for which nArg equals args.size(),
        // and a marker that asks for more than was given. With a single argument, "%2" gives nArg
        // 1, which is not below 1, so the marker is kept as text. With an empty list nothing is
        // ever replaced.
        if (nArg < args.size()) {
            // An initializer_list has no operator[], so the argument is reached by stepping from
            // begin(); the test above keeps that step inside the list. The characters are copied
            // into strOut, so the arguments need to live no longer than the call.
            strOut += *(args.begin() + nArg);
            // Steps over the marker's digit: i stands on the % here, and the loop's own ++i takes
            // it past the digit only after this one. Without it the digit would be written behind
            // the argument, and "%1 is complete" with "a.001" would read "a.0011 is complete".
            ++i;
        } else {
            // Copies one character and no more, even when a % starts an unfilled marker; the digit
            // then follows as a plain character in the next turn. There is no way to write a
            // marker literally by doubling the %: in "%%1" the first % is copied, and the second
            // still forms %1 and is replaced.
            strOut += strText[i];
        }
    }
    // An empty argument takes its marker away and leaves the words around it as they are, so "%1
    // is complete" with an empty first argument comes out as " is complete", with the space in
    // front.
    return strOut;
}

// Replaces the first %s and nothing else. This is a plain text replacement, not printf formatting:
// strArg is put in after the search is over, so a file called "%s.txt" or "50%.log" arrives
// unchanged. For example, "; use %s" with "--name" gives "; use --name". A text marked with %1
// comes back with its marker still in it and strArg unused; such texts belong to FormatTextArgs.
std::string FormatText(unsigned nID, const std::string& strArg) {
    // Not const, unlike the text in FormatTextArgs, because the replacement below is made in this
    // string. It is LoadText's copy, so the next call finds the %s in the table again.
    std::string strText = LoadText(nID);
    // Finds the leftmost %s. A second one in the same text would stay as it is, so an entry that
    // needs two values has to use %1 and %2 with FormatTextArgs. An empty text, as an unknown
    // number gives, simply has no match.
    const auto nAt = strText.find("%s");
    // The check is needed because replace throws std::out_of_range for a position beyond the end,
    // and npos is one. The 2 is the length of "%s"; the argument may be longer or shorter than
    // that, and the string adjusts: "%s is missing" has 13 characters, and with the 12 of
    // "film.avi.002" it becomes 13 - 2 + 12 = 23.
    if (nAt != std::string::npos)
        strText.replace(nAt, 2, strArg);
    // A text without %s reaches this point just as it was loaded. The caller is not told that
    // strArg went unused, so a marker lost while rewording an entry shows only as a message
    // without its file name or value.
    return strText;
}
