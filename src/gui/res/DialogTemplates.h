// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/ControlIDs.h"

#include <cstdint>
#include <string>
#include <vector>

// The dialogs' layouts as data: every control with its number, kind, text, place and size in
// dialog units (horizontal units are a quarter of the dialog font's average character width,
// vertical units an eighth of its height), listed in tab order. The builder in the GUI turns
// them into widgets.

enum class DlgItemKind {
    PushButton,
    DefPushButton,
    Static,       // left-aligned text
    StaticCenter, // centred text
    GroupBox,
    RadioButton, // auto radio button
    CheckBox,    // auto check box
    Edit,
    DropDownList, // a combo box whose list only can be chosen from; the height is the open list's
    EtchedLine,   // etched horizontal line
    ListView,
    TabControl,
    ProgressBar,
    Icon,   // m_nPicture is the icon's number
    Bitmap, // m_nPicture is the bitmap's number
};

// Control styles.
constexpr std::uint32_t DIS_GROUP = 0x0001;           // starts a group (ends a radio group)
constexpr std::uint32_t DIS_TABSTOP = 0x0002;         // takes part in Tab navigation
constexpr std::uint32_t DIS_DISABLED = 0x0004;        // created disabled
constexpr std::uint32_t DIS_HIDDEN = 0x0008;          // created hidden
constexpr std::uint32_t DIS_NUMBER = 0x0010;          // edit: digits only
constexpr std::uint32_t DIS_READONLY = 0x0020;        // edit: read only
constexpr std::uint32_t DIS_BORDER = 0x0040;          // drawn with a border
constexpr std::uint32_t DIS_AUTOHSCROLL = 0x0080;     // edit: scrolls sideways as text is typed
constexpr std::uint32_t DIS_VSCROLL = 0x0100;         // vertical scroll bar
constexpr std::uint32_t DIS_NOTIFY = 0x0200;          // static: reports clicks
constexpr std::uint32_t DIS_NOWORDWRAP = 0x0400;      // static: one line, no wrapping
constexpr std::uint32_t DIS_REPORT = 0x0800;          // list view: report view with a column header
constexpr std::uint32_t DIS_ICONVIEW = 0x1000;        // list view: icon view
constexpr std::uint32_t DIS_SINGLESEL = 0x2000;       // list view: single selection
constexpr std::uint32_t DIS_SHOWSELALWAYS = 0x4000;   // list view: selection shown without focus
constexpr std::uint32_t DIS_NOSCROLL = 0x8000;        // list view: no scrolling
constexpr std::uint32_t DIS_NOSORTHEADER = 0x10000;   // list view: the header is not clickable
constexpr std::uint32_t DIS_NOCOLUMNHEADER = 0x20000; // list view: no header at all

// Dialog styles.
constexpr std::uint32_t DS_POPUP_WINDOW = 0x0001; // top-level window
constexpr std::uint32_t DS_CHILD_WINDOW = 0x0002; // embedded panel (a page)
constexpr std::uint32_t DS_TITLE_BAR = 0x0004;
constexpr std::uint32_t DS_SYSTEM_MENU = 0x0008;
constexpr std::uint32_t DS_MINIMIZE_BOX = 0x0010;
constexpr std::uint32_t DS_MODAL_FRAME = 0x0020; // fixed size frame
constexpr std::uint32_t DS_CENTERED = 0x0040;    // centred on the screen
constexpr std::uint32_t DS_VISIBLE_AT_START = 0x0080;
constexpr std::uint32_t DS_CLIP_CHILDREN = 0x0100;
constexpr std::uint32_t DS_ACCEPT_FILES = 0x0200;
constexpr std::uint32_t DS_APP_WINDOW = 0x0400; // has a taskbar button
constexpr std::uint32_t DS_EMBEDDED = 0x0800;   // its controls join the parent's navigation

struct CDlgItem {
    int m_nID;
    DlgItemKind m_kind;
    std::string m_strText;
    int m_nX;
    int m_nY;
    int m_nWidth;
    int m_nHeight;
    std::uint32_t m_nStyle;
    // Items of a drop-down list, in order.
    std::vector<std::string> m_listItems = {};
    // Number of the picture of an icon or bitmap control.
    int m_nPicture = 0;
};

struct CDlgTemplate {
    int m_nID;
    std::string m_strCaption;
    int m_nWidth;
    int m_nHeight;
    std::uint32_t m_nStyle;
    // In tab order.
    std::vector<CDlgItem> m_items;

    // The control of number nID, or null. IDC_STATIC finds nothing.
    const CDlgItem* FindItem(int nID) const;
};

// The template of number nID; an unknown number gives an empty template (number 0).
const CDlgTemplate& GetDlgTemplate(int nID);
// The numbers of every template, ascending.
std::vector<int> GetDlgTemplateIDs();
