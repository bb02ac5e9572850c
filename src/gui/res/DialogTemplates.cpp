// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/DialogTemplates.h"

#include "text/Addresses.h"
#include "text/Resource.h"

#include <map>

namespace {

using K = DlgItemKind;

// The usual styles of each kind; the tables add what a control has beyond them.
constexpr std::uint32_t BUTTON = DIS_TABSTOP;
// Each label opens a group of its own, so a label that follows radio buttons also ends theirs.
constexpr std::uint32_t TEXT = DIS_GROUP;
constexpr std::uint32_t EDIT = DIS_TABSTOP | DIS_BORDER;
// Opens a set of radio buttons. The RADIO rows after it belong to the set until a row with
// DIS_GROUP begins the next, so the order of a table's rows decides which buttons exclude each
// other.
constexpr std::uint32_t FIRST_RADIO = DIS_GROUP | DIS_TABSTOP;
// Must stay without DIS_GROUP: with it each button would be a set of its own, and choosing one
// would no longer clear the others.
constexpr std::uint32_t RADIO = DIS_TABSTOP;
// Links are tab stops: Enter or Space opens the one with the focus.
constexpr std::uint32_t LINK = DIS_GROUP | DIS_TABSTOP | DIS_NOTIFY | DIS_NOWORDWRAP;

// Shared by the pages, which are children of another window, where the main and progress dialogs
// take DS_POPUP_WINDOW. The pages are 274 wide, against 280 for the main dialog's tab controls.
constexpr std::uint32_t PAGE = DS_CHILD_WINDOW | DS_VISIBLE_AT_START | DS_EMBEDDED;

// The using enum stays inside each function because the scopes reuse names with other numbers:
// IDC_DELETE is 1046 on the Join General page and 1013 on the Join Advanced page.
CDlgTemplate MainDialog() {
    using enum MainDialogIDs::ControlID;
    // The three tab controls have the same rectangle, so they cover one another and only one can
    // be of use at a time; a further one should repeat 58, 19, 280, 206. The task bar ends at the
    // same height as they do: 2 + 223 and 19 + 206 are both 225, and the bottom row starts below
    // that.
    return {IDD_QUARVEL_DIALOG,
            "File Quarvel",
            340,
            246,
            DS_POPUP_WINDOW | DS_VISIBLE_AT_START | DS_CLIP_CHILDREN | DS_TITLE_BAR |
                DS_SYSTEM_MENU | DS_MINIMIZE_BOX | DS_MODAL_FRAME | DS_ACCEPT_FILES | DS_APP_WINDOW,
            {
                {IDC_TASK_BAR, K::ListView, "List1", 2, 2, 54, 223,
                 DIS_BORDER | DIS_GROUP | DIS_ICONVIEW | DIS_SINGLESEL | DIS_SHOWSELALWAYS |
                     DIS_NOSCROLL | DIS_NOCOLUMNHEADER | DIS_NOSORTHEADER},
                {IDC_TASK_CAPTION, K::Static, "CTaskStaticCtrl", 58, 2, 280, 15,
                 DIS_GROUP | DIS_NOWORDWRAP},
                // What the last task wrote and where, with a link to the folder.
                {IDC_DONE_LINE, K::Static, "", 2, 228, 218, 17, DIS_GROUP},
                {IDOK, K::DefPushButton, "OK", 224, 229, 50, 14, BUTTON},
                {IDCANCEL, K::PushButton, "Cancel", 288, 229, 50, 14, BUTTON},
                {IDC_TAB_DIVIDE, K::TabControl, "Tab1", 58, 19, 280, 206, DIS_TABSTOP},
                {IDC_TAB_JOIN, K::TabControl, "Tab2", 58, 19, 280, 206, DIS_TABSTOP},
                {IDC_TAB_ABOUT, K::TabControl, "Tab4", 58, 19, 280, 206, DIS_TABSTOP},
            }};
}

// A row gives number, kind, text, left, top, width, height and styles, then optionally the choices
// of a drop-down list and a picture's number. The bitmap row has empty braces for the choices so
// that IDB_ARROW lands in the field after them.
CDlgTemplate JoinGeneralPage() {
    using enum JoinGeneralIDs::ControlID;
    // The letters marked with & all differ on this page (P, A, U, D, T, S, J, H, C, R), so a new
    // control needs one that is still free. The five buttons stand 16 apart and are 14 high, which
    // leaves a gap of 2. IDC_DEST_FOLDER adds DIS_GROUP to end the pair of radio buttons before
    // it.
    return {
        IDD_JOIN_GENERAL,
        "",
        274,
        190,
        PAGE,
        {
            {IDC_STATIC, K::Static, "&Parts to join:", 7, 7, 40, 8, TEXT},
            {IDC_PARTS, K::ListView, "", 7, 17, 193, 89,
             DIS_TABSTOP | DIS_BORDER | DIS_REPORT | DIS_SINGLESEL | DIS_SHOWSELALWAYS |
                 DIS_NOSORTHEADER},
            {IDC_STATIC, K::Static, "1", 204, 19, 8, 8, TEXT},
            {IDC_STATIC, K::Bitmap, "", 203, 52, 6, 18, 0, {}, IDB_ARROW},
            {IDC_PART_COUNT, K::Static, "1234567890", 204, 96, 63, 8, TEXT},
            {IDC_ADD, K::PushButton, "&Add...", 217, 17, 50, 14, BUTTON},
            {IDC_MOVE_UP, K::PushButton, "Move &Up", 217, 33, 50, 14, BUTTON},
            {IDC_MOVE_DOWN, K::PushButton, "Move &Down", 217, 49, 50, 14, BUTTON},
            {IDC_DELETE, K::PushButton, "Dele&te", 217, 65, 50, 14, BUTTON},
            {IDC_SORT, K::PushButton, "&Sort", 217, 81, 50, 14, BUTTON},
            {IDC_STATIC, K::Static, "&Joined file name:", 7, 111, 54, 8, TEXT},
            {IDC_JOINED_NAME, K::Edit, "", 7, 121, 260, 14, EDIT | DIS_AUTOHSCROLL},
            {IDC_STATIC, K::GroupBox, "Destination folder", 7, 140, 260, 43, 0},
            {IDC_SAME_FOLDER, K::RadioButton, "T&he one that contains the first part", 14, 152, 124,
             10, FIRST_RADIO},
            {IDC_CUSTOM_FOLDER, K::RadioButton, "&Custom:", 14, 166, 41, 10, RADIO},
            {IDC_DEST_FOLDER, K::Edit, "", 58, 164, 146, 14, EDIT | DIS_AUTOHSCROLL | DIS_GROUP},
            {IDC_BROWSE_FOLDER, K::PushButton, "B&rowse...", 212, 164, 50, 14, BUTTON},
        }};
}

// QUARVEL_VERSION has to be a string literal, since it is joined to the text before it at compile
// time. The same goes for any macro put beside a literal here.
CDlgTemplate AboutPage() {
    using enum AboutIDs::ControlID;
    // The space after \xA9 is needed: a hex escape takes in every hex digit that follows, so
    // without it the digits of 2024 would become part of the escape. The links and bars of the
    // lower row are set by hand, 1 apart: Registration ends at 18 + 38 = 56, the bar starts at 57,
    // and Feedback starts at 66. A longer text there means moving everything to its right.
    return {IDD_ABOUT,
            "CAboutGeneralPage",
            274,
            190,
            PAGE | DS_TITLE_BAR | DS_SYSTEM_MENU,
            {
                {IDC_STATIC, K::Icon, "", 18, 7, 20, 20, 0, {}, IDR_MAINFRAME},
                {IDC_STATIC, K::Static, "File Quarvel " QUARVEL_VERSION, 57, 8, 52, 8, TEXT},
                {IDC_STATIC, K::Static, "\xC2\xA9 2024 the File Quarvel developers", 57, 23, 124, 8,
                 TEXT},
                {IDC_STATIC, K::Static, "Licensed under the GNU GPL, version 3 or later", 57, 33,
                 160, 8, TEXT},
                {IDC_STATIC, K::GroupBox, "File Quarvel on the Web", 7, 50, 260, 133, 0},
                {IDC_STATIC, K::Static, "File Quarvel Home Page:", 18, 67, 77, 8, TEXT},
                {IDC_HOME_LINK, K::Static, QUARVEL_WEB_SITE, 18, 77, 98, 8, LINK},
                {IDC_STATIC, K::Static, "Other pages:", 18, 96, 42, 8, TEXT},
                {IDC_REGISTER_LINK, K::Static, "Registration", 18, 106, 38, 8, LINK},
                {IDC_STATIC, K::StaticCenter, "|", 57, 106, 8, 8, TEXT},
                {IDC_FEEDBACK_LINK, K::Static, "Feedback", 66, 106, 33, 8, LINK},
                {IDC_STATIC, K::StaticCenter, "|", 100, 106, 8, 8, TEXT},
                {IDC_NEWS_LINK, K::Static, "News", 109, 106, 19, 8, LINK},
                {IDC_STATIC, K::Static, "E-mail Contact:", 18, 125, 48, 8, TEXT},
                {IDC_MAIL_LINK, K::Static, QUARVEL_MAIL, 18, 135, 42, 8, LINK},
            }};
}

// The size and count edits stand beside their radio buttons on the screen but come after all three
// in the table. IDC_SIZE has DIS_GROUP, so placed between the buttons it would split the choice in
// two.
CDlgTemplate DivideGeneralPage() {
    using enum DivideGeneralIDs::ControlID;
    // The multiplication sign is written as its UTF-8 bytes, and the space after \x97 keeps the
    // digits that follow out of the escape.
    return {IDD_DIVIDE_GENERAL,
            "",
            274,
            190,
            PAGE,
            {
                {IDC_STATIC, K::Static, "&File to divide:", 7, 7, 42, 8, TEXT},
                {IDC_FILE, K::Edit, "", 7, 17, 202, 14, EDIT | DIS_AUTOHSCROLL},
                {IDC_BROWSE_FILE, K::PushButton, "&Browse...", 217, 17, 50, 14, BUTTON},
                {IDC_STATIC, K::GroupBox, "Part size", 7, 42, 150, 90, 0},
                {IDC_FLOPPY, K::RadioButton, "&3.5\" Floppy (1,457,664 bytes)", 16, 58, 109, 10,
                 FIRST_RADIO},
                {IDC_CUSTOM_SIZE, K::RadioButton, "C&ustom:", 16, 76, 41, 10, RADIO},
                {IDC_BY_COUNT, K::RadioButton, "&Divide to", 16, 107, 44, 10, RADIO},
                {IDC_SIZE, K::Edit, "", 58, 74, 44, 14, EDIT | DIS_NUMBER | DIS_GROUP},
                {IDC_UNIT,
                 K::DropDownList,
                 "",
                 104,
                 74,
                 44,
                 72,
                 DIS_TABSTOP | DIS_VSCROLL,
                 {"bytes", "kB", "MB", "dec kB", "dec MB"}},
                {IDC_STATIC, K::EtchedLine, "", 15, 96, 134, 1, 0},
                {IDC_PARTS_COUNT, K::Edit, "", 61, 105, 40, 14, EDIT | DIS_NUMBER},
                {IDC_STATIC, K::Static, "parts", 105, 108, 16, 8, TEXT},
                {IDC_STATIC, K::GroupBox, "Dividing attributes", 171, 42, 96, 90, 0},
                {IDC_STATIC, K::Static, "File size:", 179, 57, 28, 8, TEXT},
                {IDC_FILE_SIZE, K::Static, "515,789,987 B", 182, 67, 74, 8, TEXT},
                {IDC_STATIC, K::Static, "Will be divided to:", 179, 81, 57, 8, TEXT},
                {IDC_PARTS_LINE, K::Static, "6 \xC3\x97 15,789,987 B", 182, 91, 74, 8, TEXT},
                {IDC_REMAINDER_LINE, K::Static, "1 \xC3\x97 789,987 B", 182, 100, 74, 8, TEXT},
                {IDC_STATIC, K::GroupBox, "Destination folder", 7, 140, 260, 43, 0},
                {IDC_SAME_FOLDER, K::RadioButton, "T&he one that contains the original file", 14,
                 152, 132, 10, FIRST_RADIO},
                {IDC_CUSTOM_FOLDER, K::RadioButton, "&Custom:", 14, 166, 41, 10, RADIO},
                {IDC_DEST_FOLDER, K::Edit, "", 58, 164, 146, 14, EDIT | DIS_AUTOHSCROLL},
                {IDC_BROWSE_FOLDER, K::PushButton, "B&rowse...", 212, 164, 50, 14, BUTTON},
            }};
}

// The only button is IDCANCEL; there is no IDOK row, so FindItem(IDOK) gives null for this dialog.
CDlgTemplate ProgressDialog() {
    using enum ProgressIDs::ControlID;
    // The file line is 16 high to hold two lines of text, where a single line takes 8. The figures
    // line overlaps the Cancel button in height, so its width keeps them apart: it ends at 27 +
    // 160 = 187 and the button starts at 192.
    return {IDD_PROGRESS,
            "set_dynamically",
            249,
            92,
            DS_POPUP_WINDOW | DS_VISIBLE_AT_START | DS_TITLE_BAR | DS_MODAL_FRAME | DS_CENTERED,
            {
                {IDCANCEL, K::PushButton, "Cancel", 192, 71, 50, 14, BUTTON},
                {IDC_STATIC, K::Static, "File:", 27, 17, 14, 8, TEXT},
                {IDC_FILE_LINE, K::Static, "filename\nfilename", 27, 26, 195, 16, TEXT},
                {IDC_PROGRESS_LINE, K::Static, "progress", 27, 45, 195, 8, TEXT},
                {IDC_PROGRESS_BAR, K::ProgressBar, "Progress1", 27, 57, 195, 8, DIS_BORDER},
                // The bytes done of the total, the rate and the time left.
                {IDC_FIGURES_LINE, K::Static, "", 27, 68, 160, 8, TEXT | DIS_NOWORDWRAP},
            }};
}

// Numbers here may equal those of the Divide General page, as 1033 does, so an item must be looked
// up in the template it belongs to.
CDlgTemplate DivideAdvancedPage() {
    using enum DivideAdvancedIDs::ControlID;
    // The three frames are 48 high and start 56 apart, at 7, 63 and 119, the last ending at 167 of
    // 180. A fourth would start at 175 and not fit without a taller page.
    return {
        IDD_DIVIDE_ADVANCED,
        "",
        274,
        180,
        PAGE,
        {
            {IDC_STATIC, K::GroupBox, "Original file", 7, 7, 260, 48, 0},
            {IDC_LEAVE, K::RadioButton, "&Leave", 19, 22, 36, 10, FIRST_RADIO},
            {IDC_DELETE, K::RadioButton, "D&elete", 19, 35, 37, 10, RADIO},
            {IDC_SYNC, K::CheckBox, "&Wait until the parts are on the disk", 110, 22, 150, 10,
             BUTTON},
            {IDC_STATIC, K::GroupBox, "Batch file", 7, 63, 260, 48, DIS_GROUP},
            {IDC_CREATE_BATCH, K::CheckBox, "&Generate rejoin batch file", 19, 84, 95, 10, BUTTON},
            {IDC_STATIC, K::GroupBox, "Checksums and rejoin script", 7, 119, 260, 48, DIS_GROUP},
            {IDC_CREATE_CHECKSUMS, K::CheckBox, "Write a &checksum list (SHA-256)", 19, 134, 120,
             10, BUTTON},
            {IDC_CREATE_SCRIPT, K::CheckBox, "Generate rejoin &script for Linux and macOS", 19, 147,
             160, 10, BUTTON},
        }};
}

// The first frame of the Divide Advanced page again, with the same positions and control numbers
// but its own wording; a change to the layout of one probably belongs in both.
CDlgTemplate JoinAdvancedPage() {
    using enum JoinAdvancedIDs::ControlID;
    return {IDD_JOIN_ADVANCED,
            "",
            274,
            180,
            PAGE,
            {
                {IDC_STATIC, K::GroupBox, "Original files", 7, 7, 260, 48, 0},
                {IDC_LEAVE, K::RadioButton, "&Leave", 19, 22, 36, 10, FIRST_RADIO},
                {IDC_DELETE, K::RadioButton, "D&elete", 19, 35, 37, 10, RADIO},
                {IDC_SYNC, K::CheckBox, "&Wait until the joined file is on the disk", 110, 22, 150,
                 10, BUTTON},
            }};
}

// Built on the first call and kept until the program ends, so references and pointers into it stay
// valid between calls.
const std::map<int, CDlgTemplate>& Templates() {
    static const std::map<int, CDlgTemplate> templates = [] {
        std::map<int, CDlgTemplate> all;
        // A new template function must be added to this list, or GetDlgTemplate will not find its
        // number. The elements of a braced list are const, so t is a copy that can be moved from.
        // emplace keeps the first entry for a number and silently drops a later one with the same
        // number.
        for (CDlgTemplate t : {MainDialog(), JoinGeneralPage(), AboutPage(), DivideGeneralPage(),
                               ProgressDialog(), DivideAdvancedPage(), JoinAdvancedPage()})
            all.emplace(t.m_nID, std::move(t));
        return all;
    }();
    return templates;
}

} // namespace

const CDlgItem* CDlgTemplate::FindItem(int nID) const {
    // Many items share this number, five on the Join General page alone, so a search would merely
    // return whichever comes first.
    if (nID == IDC_STATIC)
        return nullptr;
    for (const CDlgItem& item : m_items)
        if (item.m_nID == nID)
            return &item;
    // A number that the dialog lacks gives null, so callers must test the result. A found item is
    // pointed to inside m_items and lasts only as long as the template does.
    return nullptr;
}

// Never fails: the result is a reference either to the stored template or to an empty one, so an
// unknown number has to be recognised by what the template holds.
const CDlgTemplate& GetDlgTemplate(int nID) {
    const auto& templates = Templates();
    if (const auto it = templates.find(nID); it != templates.end())
        return it->second;
    // One shared object with zero size and no items, on which FindItem returns null for any
    // number.
    static const CDlgTemplate empty{0, "", 0, 0, 0, {}};
    return empty;
}

// The numbers come in ascending order, as the map keeps its keys, and not in the order in which
// the templates are listed.
std::vector<int> GetDlgTemplateIDs() {
    std::vector<int> ids;
    for (const auto& [nID, t] : Templates())
        ids.push_back(nID);
    return ids;
}
