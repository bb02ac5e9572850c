#include "res/DialogTemplates.h"

#include "text/Addresses.h"
#include "text/Resource.h"

#include <map>

namespace {

using K = DlgItemKind;

// The usual styles of each kind; the tables add what a control has beyond them.
constexpr std::uint32_t BUTTON = DIS_TABSTOP;
constexpr std::uint32_t TEXT = DIS_GROUP;
constexpr std::uint32_t EDIT = DIS_TABSTOP | DIS_BORDER;
constexpr std::uint32_t FIRST_RADIO = DIS_GROUP | DIS_TABSTOP;
constexpr std::uint32_t RADIO = DIS_TABSTOP;
// Links are tab stops: Enter or Space opens the one with the focus.
constexpr std::uint32_t LINK = DIS_GROUP | DIS_TABSTOP | DIS_NOTIFY | DIS_NOWORDWRAP;

constexpr std::uint32_t PAGE = DS_CHILD_WINDOW | DS_VISIBLE_AT_START | DS_EMBEDDED;

CDlgTemplate MainDialog() {
    return {IDD_QUARVEL_DIALOG,
            "File Quarvel",
            340,
            246,
            DS_POPUP_WINDOW | DS_VISIBLE_AT_START | DS_CLIP_CHILDREN | DS_TITLE_BAR |
                DS_SYSTEM_MENU | DS_MINIMIZE_BOX | DS_MODAL_FRAME | DS_ACCEPT_FILES | DS_APP_WINDOW,
            {
                {1002, K::ListView, "List1", 2, 2, 54, 223,
                 DIS_BORDER | DIS_GROUP | DIS_ICONVIEW | DIS_SINGLESEL | DIS_SHOWSELALWAYS |
                     DIS_NOSCROLL | DIS_NOCOLUMNHEADER | DIS_NOSORTHEADER},
                {1001, K::Static, "CTaskStaticCtrl", 58, 2, 280, 15, DIS_GROUP | DIS_NOWORDWRAP},
                {IDOK, K::DefPushButton, "OK", 224, 229, 50, 14, BUTTON},
                {IDCANCEL, K::PushButton, "Cancel", 288, 229, 50, 14, BUTTON},
                {1038, K::TabControl, "Tab1", 58, 19, 280, 206, DIS_TABSTOP},
                {1041, K::TabControl, "Tab2", 58, 19, 280, 206, DIS_TABSTOP},
                {1039, K::TabControl, "Tab4", 58, 19, 280, 206, DIS_TABSTOP},
            }};
}

CDlgTemplate JoinGeneralPage() {
    return {IDD_JOIN_GENERAL,
            "",
            274,
            190,
            PAGE,
            {
                {IDC_STATIC, K::Static, "&Parts to join:", 7, 7, 40, 8, TEXT},
                {1042, K::ListView, "", 7, 17, 193, 89,
                 DIS_TABSTOP | DIS_BORDER | DIS_REPORT | DIS_SINGLESEL | DIS_SHOWSELALWAYS |
                     DIS_NOSORTHEADER},
                {IDC_STATIC, K::Static, "1", 204, 19, 8, 8, TEXT},
                {IDC_STATIC, K::Bitmap, "", 203, 52, 6, 18, 0, {}, IDB_ARROW},
                {1054, K::Static, "1234567890", 204, 96, 63, 8, TEXT},
                {1045, K::PushButton, "&Add...", 217, 17, 50, 14, BUTTON},
                {1043, K::PushButton, "Move &Up", 217, 33, 50, 14, BUTTON},
                {1044, K::PushButton, "Move &Down", 217, 49, 50, 14, BUTTON},
                {1046, K::PushButton, "Dele&te", 217, 65, 50, 14, BUTTON},
                {1047, K::PushButton, "&Sort", 217, 81, 50, 14, BUTTON},
                {IDC_STATIC, K::Static, "&Joined file name:", 7, 111, 54, 8, TEXT},
                {1061, K::Edit, "", 7, 121, 260, 14, EDIT | DIS_AUTOHSCROLL},
                {IDC_STATIC, K::GroupBox, "Destination folder", 7, 140, 260, 43, 0},
                {1055, K::RadioButton, "T&he one that contains the first part", 14, 152, 124, 10,
                 FIRST_RADIO},
                {1058, K::RadioButton, "&Custom:", 14, 166, 41, 10, RADIO},
                {1060, K::Edit, "", 58, 164, 146, 14, EDIT | DIS_AUTOHSCROLL | DIS_GROUP},
                {1059, K::PushButton, "B&rowse...", 212, 164, 50, 14, BUTTON},
            }};
}

CDlgTemplate AboutPage() {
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
                {IDC_STATIC, K::Static, "", 57, 33, 8, 8, TEXT},
                {IDC_STATIC, K::GroupBox, "File Quarvel on the Web", 7, 50, 260, 133, 0},
                {IDC_STATIC, K::Static, "File Quarvel Home Page:", 18, 67, 77, 8, TEXT},
                {1004, K::Static, QUARVEL_WEB_SITE, 18, 77, 98, 8, LINK},
                {IDC_STATIC, K::Static, "Other pages:", 18, 96, 42, 8, TEXT},
                {1005, K::Static, "Registration", 18, 106, 38, 8, LINK},
                {IDC_STATIC, K::StaticCenter, "|", 57, 106, 8, 8, TEXT},
                {1006, K::Static, "Feedback", 66, 106, 33, 8, LINK},
                {IDC_STATIC, K::StaticCenter, "|", 100, 106, 8, 8, TEXT},
                {1007, K::Static, "News", 109, 106, 19, 8, LINK},
                {IDC_STATIC, K::Static, "E-mail Contact:", 18, 125, 48, 8, TEXT},
                {1008, K::Static, QUARVEL_MAIL, 18, 135, 42, 8, LINK},
            }};
}

CDlgTemplate DivideGeneralPage() {
    return {
        IDD_DIVIDE_GENERAL,
        "",
        274,
        190,
        PAGE,
        {
            {IDC_STATIC, K::Static, "&File to divide:", 7, 7, 42, 8, TEXT},
            {1009, K::Edit, "", 7, 17, 202, 14, EDIT | DIS_AUTOHSCROLL},
            {1010, K::PushButton, "&Browse...", 217, 17, 50, 14, BUTTON},
            {IDC_STATIC, K::GroupBox, "Part size", 7, 42, 150, 90, 0},
            {1024, K::RadioButton, "&3.5\" Floppy (1,457,664 bytes)", 16, 58, 109, 10, FIRST_RADIO},
            {1025, K::RadioButton, "C&ustom:", 16, 76, 41, 10, RADIO},
            {1026, K::RadioButton, "&Divide to", 16, 107, 44, 10, RADIO},
            {1027, K::Edit, "", 58, 74, 44, 14, EDIT | DIS_NUMBER | DIS_GROUP},
            {1029,
             K::DropDownList,
             "",
             104,
             74,
             44,
             72,
             DIS_TABSTOP | DIS_VSCROLL,
             {"bytes", "kB", "MB", "dec kB", "dec MB"}},
            {IDC_STATIC, K::EtchedLine, "", 15, 96, 134, 1, 0},
            {1028, K::Edit, "", 61, 105, 40, 14, EDIT | DIS_NUMBER},
            {IDC_STATIC, K::Static, "parts", 105, 108, 16, 8, TEXT},
            {IDC_STATIC, K::GroupBox, "Dividing attributes", 171, 42, 96, 90, 0},
            {IDC_STATIC, K::Static, "File size:", 179, 57, 28, 8, TEXT},
            {1033, K::Static, "515,789,987 B", 182, 67, 74, 8, TEXT},
            {IDC_STATIC, K::Static, "Will be divided to:", 179, 81, 57, 8, TEXT},
            {1034, K::Static, "6 \xC3\x97 15,789,987 B", 182, 91, 74, 8, TEXT},
            {1036, K::Static, "1 \xC3\x97 789,987 B", 182, 100, 74, 8, TEXT},
            {IDC_STATIC, K::GroupBox, "Destination folder", 7, 140, 260, 43, 0},
            {1055, K::RadioButton, "T&he one that contains the original file", 14, 152, 132, 10,
             FIRST_RADIO},
            {1058, K::RadioButton, "&Custom:", 14, 166, 41, 10, RADIO},
            {1061, K::Edit, "", 58, 164, 146, 14, EDIT | DIS_AUTOHSCROLL},
            {1060, K::PushButton, "B&rowse...", 212, 164, 50, 14, BUTTON},
        }};
}

CDlgTemplate ProgressDialog() {
    return {IDD_PROGRESS,
            "set_dynamically",
            249,
            82,
            DS_POPUP_WINDOW | DS_VISIBLE_AT_START | DS_TITLE_BAR | DS_MODAL_FRAME | DS_CENTERED,
            {
                {IDCANCEL, K::PushButton, "Cancel", 192, 7, 50, 14, BUTTON | DIS_HIDDEN},
                {IDC_STATIC, K::Static, "File:", 27, 17, 14, 8, TEXT},
                {1016, K::Static, "filename\nfilename", 27, 26, 195, 16, TEXT},
                {1015, K::Static, "progress", 27, 45, 195, 8, TEXT},
                {1017, K::ProgressBar, "Progress1", 27, 57, 195, 8, DIS_BORDER},
            }};
}

CDlgTemplate DivideAdvancedPage() {
    return {
        IDD_DIVIDE_ADVANCED,
        "",
        274,
        180,
        PAGE,
        {
            {IDC_STATIC, K::GroupBox, "Original file", 7, 7, 260, 48, 0},
            {1012, K::RadioButton, "&Leave", 19, 22, 36, 10, FIRST_RADIO},
            {1013, K::RadioButton, "D&elete", 19, 35, 37, 10, RADIO},
            {IDC_STATIC, K::GroupBox, "Batch file", 7, 63, 260, 48, DIS_GROUP},
            {1031, K::CheckBox, "&Generate rejoin batch file", 19, 84, 95, 10, BUTTON},
            {IDC_STATIC, K::GroupBox, "Checksums and rejoin script", 7, 119, 260, 48, DIS_GROUP},
            {1032, K::CheckBox, "Write a &checksum list (SHA-256)", 19, 134, 120, 10, BUTTON},
            {1033, K::CheckBox, "Generate rejoin &script for Linux and macOS", 19, 147, 160, 10,
             BUTTON},
        }};
}

CDlgTemplate JoinAdvancedPage() {
    return {IDD_JOIN_ADVANCED,
            "",
            274,
            180,
            PAGE,
            {
                {IDC_STATIC, K::GroupBox, "Original files", 7, 7, 260, 48, 0},
                {1012, K::RadioButton, "&Leave", 19, 22, 36, 10, FIRST_RADIO},
                {1013, K::RadioButton, "D&elete", 19, 35, 37, 10, RADIO},
            }};
}

const std::map<int, CDlgTemplate>& Templates() {
    static const std::map<int, CDlgTemplate> templates = [] {
        std::map<int, CDlgTemplate> all;
        for (CDlgTemplate t : {MainDialog(), JoinGeneralPage(), AboutPage(), DivideGeneralPage(),
                               ProgressDialog(), DivideAdvancedPage(), JoinAdvancedPage()})
            all.emplace(t.m_nID, std::move(t));
        return all;
    }();
    return templates;
}

} // namespace

const CDlgItem* CDlgTemplate::FindItem(int nID) const {
    if (nID == IDC_STATIC)
        return nullptr;
    for (const CDlgItem& item : m_items)
        if (item.m_nID == nID)
            return &item;
    return nullptr;
}

const CDlgTemplate& GetDlgTemplate(int nID) {
    const auto& templates = Templates();
    if (const auto it = templates.find(nID); it != templates.end())
        return it->second;
    static const CDlgTemplate empty{0, "", 0, 0, 0, {}};
    return empty;
}

std::vector<int> GetDlgTemplateIDs() {
    std::vector<int> ids;
    for (const auto& [nID, t] : Templates())
        ids.push_back(nID);
    return ids;
}
