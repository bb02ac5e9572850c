// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the windows: the accessibility tree as QAccessible gives it to
// the desktop's bridge, read control by control.
#include "AppGuiTestSupport.h"

#include "operations/Progress.h"
#include "pages/DivideGeneralPage.h"
#include "support/ScriptedMessageBoxes.h"
#include "task/TaskSet.h"
#include "text/Addresses.h"
#include "widgets/TabPagesCtrl.h"
#include "window/ProgressDlg.h"
#include "window/QuarvelDlg.h"
#include "window/TaskOutlookCtrl.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using R = QAccessible::Role;

// One control as a screen reader sees it.
struct CSeen {
    R m_role;
    std::string m_strName;
    bool operator==(const CSeen& other) const {
        return m_role == other.m_role && m_strName == other.m_strName;
    }
};

std::ostream& operator<<(std::ostream& os, const CSeen& seen) {
    return os << "{" << static_cast<int>(seen.m_role) << ", \"" << seen.m_strName << "\"}";
}

CSeen SeenAs(QAccessibleInterface* pInterface) {
    return {pInterface->role(), pInterface->text(QAccessible::Name).toStdString()};
}

// The children of an object's accessible interface, in order.
std::vector<CSeen> ChildrenOf(QObject* pObject) {
    std::vector<CSeen> seen;
    QAccessibleInterface* pInterface = QAccessible::queryAccessibleInterface(pObject);
    if (!pInterface)
        return seen;
    for (int i = 0; i < pInterface->childCount(); ++i)
        seen.push_back(SeenAs(pInterface->child(i)));
    return seen;
}

class AccessibilityTest : public ::testing::Test {
protected:
    AccessibilityTest() { EXPECT_TRUE(ShowActive(&m_dlg)); }

    QAccessibleInterface* TaskBar() {
        return QAccessible::queryAccessibleInterface(m_dlg.GetTaskBar());
    }
    // The task bar's items that are marked selected.
    std::vector<std::string> SelectedTasks() {
        std::vector<std::string> selected;
        QAccessibleInterface* pBar = TaskBar();
        for (int i = 0; i < pBar->childCount(); ++i)
            if (pBar->child(i)->state().selected)
                selected.push_back(pBar->child(i)->text(QAccessible::Name).toStdString());
        return selected;
    }

    CScriptedMessageBoxes m_boxes;
    CTaskSet m_taskSet{ParseArgs({})};
    CQuarvelDlg m_dlg{&m_taskSet};
};

const std::string BROWSE_FOLDER = "Browse for the destination folder";

TEST_F(AccessibilityTest, EveryControlOfEveryPageHasItsRoleAndName) {
    const struct {
        TaskAction m_action;
        int m_nPage;
        std::vector<CSeen> m_controls; // in the page's order
    } pages[] = {
        {TaskAction::Divide,
         0,
         {{R::StaticText, "File to divide:"},
          {R::EditableText, "File to divide:"},
          {R::Button, "Browse for the file to divide"},
          {R::Grouping, "Part size"},
          {R::RadioButton, "3.5\" Floppy (1,457,664 bytes)"},
          {R::RadioButton, "Custom:"},
          {R::RadioButton, "Divide to"},
          {R::EditableText, "Custom:"},
          // Named by what it is for; what it shows is its value.
          {R::ComboBox, "Unit of the custom size"},
          {R::Border, ""},
          {R::EditableText, "Divide to"},
          {R::StaticText, "parts"},
          {R::Grouping, "Dividing attributes"},
          {R::StaticText, "File size:"},
          {R::StaticText, "no file!"},
          {R::StaticText, "Will be divided to:"},
          {R::StaticText, ""},
          {R::StaticText, ""},
          {R::Grouping, "Destination folder"},
          {R::RadioButton, "The one that contains the original file"},
          {R::RadioButton, "Custom:"},
          {R::EditableText, "Custom:"},
          {R::Button, BROWSE_FOLDER}}},
        {TaskAction::Divide,
         1,
         {{R::Grouping, "Original file"},
          {R::RadioButton, "Leave"},
          {R::RadioButton, "Delete"},
          {R::CheckBox, "Wait until the parts are on the disk"},
          {R::Grouping, "Batch file"},
          {R::CheckBox, "Generate rejoin batch file"},
          {R::Grouping, "Checksums and rejoin script"},
          {R::CheckBox, "Write a checksum list (SHA-256)"},
          {R::CheckBox, "Generate rejoin script for Linux and macOS"}}},
        {TaskAction::Join,
         0,
         {{R::StaticText, "Parts to join:"},
          {R::Tree, "Parts to join:"},
          {R::StaticText, "1"},
          {R::Graphic, ""},
          {R::StaticText, "n"},
          {R::Button, "Add..."},
          {R::Button, "Move Up"},
          {R::Button, "Move Down"},
          {R::Button, "Remove"},
          {R::Button, "Sort"},
          {R::StaticText, "Joined file name:"},
          {R::EditableText, "Joined file name:"},
          {R::Grouping, "Destination folder"},
          {R::RadioButton, "The one that contains the first part"},
          {R::RadioButton, "Custom:"},
          {R::EditableText, "Custom:"},
          {R::Button, BROWSE_FOLDER}}},
        {TaskAction::Join,
         1,
         {{R::Grouping, "Original files"},
          {R::RadioButton, "Leave"},
          {R::RadioButton, "Delete"},
          {R::CheckBox, "Wait until the joined file is on the disk"}}},
        {TaskAction::NoAction,
         0,
         {{R::Graphic, ""},
          {R::StaticText, "File Quarvel 2.52"},
          {R::StaticText, "\xC2\xA9 2024 the File Quarvel developers"},
          {R::StaticText, "Licensed under the GNU GPL, version 3 or later"},
          {R::Grouping, "File Quarvel on the Web"},
          {R::StaticText, "File Quarvel Home Page:"},
          {R::Link, QUARVEL_WEB_SITE},
          {R::StaticText, "Other pages:"},
          {R::Link, "Registration"},
          {R::StaticText, "|"},
          {R::Link, "Feedback"},
          {R::StaticText, "|"},
          {R::Link, "News"},
          {R::StaticText, "E-mail Contact:"},
          {R::Link, QUARVEL_MAIL}}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(std::to_string(TaskIndex(page.m_action)) + "/" + std::to_string(page.m_nPage));
        EXPECT_EQ(ChildrenOf(m_dlg.GetTab(page.m_action)->GetPage(page.m_nPage)), page.m_controls);
    }

    // The window around the pages: three tab controls, the task bar, the caption, the line of
    // the last task (empty before the first), OK, Cancel.
    const std::vector<CSeen> window = ChildrenOf(&m_dlg);
    const std::vector<CSeen> around(window.begin() + 3, window.end());
    EXPECT_EQ(around, (std::vector<CSeen>{{R::List, "Tasks"},
                                          {R::StaticText, " Divide"},
                                          {R::StaticText, ""},
                                          {R::Button, "OK"},
                                          {R::Button, "Cancel"}}));
    EXPECT_EQ(ChildrenOf(m_dlg.GetTaskBar()),
              (std::vector<CSeen>{
                  {R::ListItem, "Divide"}, {R::ListItem, "Join"}, {R::ListItem, "About"}}));

    // The progress window's bar is named by the line above it, as that line reads now.
    CProgressDlg progress(&m_taskSet);
    EXPECT_EQ(ChildrenOf(&progress), (std::vector<CSeen>{{R::Button, "Cancel"},
                                                         {R::StaticText, "File:"},
                                                         {R::StaticText, ""},
                                                         {R::StaticText, ""},
                                                         {R::ProgressBar, "Dividing..."},
                                                         {R::StaticText, ""}}));
    progress.PartBegins(2, 5);
    QCoreApplication::sendPostedEvents(&progress);
    EXPECT_EQ(ChildrenOf(&progress)[4], (CSeen{R::ProgressBar, "Dividing part 2 of 5..."}));
}

// The fields in a group box tell which group they belong to, so that the two "Custom:" fields
// of the Divide page differ to the ear too.
TEST_F(AccessibilityTest, FieldsInAGroupSayWhichGroup) {
    const CPage* pPage = m_dlg.GetTab(TaskAction::Divide)->GetPage(0);
    const struct {
        int m_nID;
        const char* m_pszDescription;
    } cases[] = {
        {CDivideGeneralPage::IDC_SIZE, "Part size"},
        {CDivideGeneralPage::IDC_PARTS_COUNT, "Part size"},
        {CDivideGeneralPage::IDC_DEST_FOLDER, "Destination folder"},
        {CDivideGeneralPage::IDC_FILE, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(pPage->GetDlgItem(c.m_nID))
                      ->text(QAccessible::Description)
                      .toStdString(),
                  c.m_pszDescription)
            << c.m_nID;
}

// The task bar is a list of its tasks with the current one selected, whichever way the task
// was chosen; a reader's press on an item chooses its task as a click does.
TEST_F(AccessibilityTest, TheTaskBarsItemsAreSelectableAndShowTheCurrentTask) {
    QAccessibleInterface* pBar = TaskBar();
    ASSERT_EQ(pBar->childCount(), 3);
    // The same item each time it is asked for.
    EXPECT_EQ(pBar->child(1), pBar->child(1));
    EXPECT_EQ(pBar->indexOfChild(pBar->child(2)), 2);
    EXPECT_EQ(pBar->child(0)->parent(), pBar);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pBar->child(i)->state().selectable) << i;
    EXPECT_EQ(SelectedTasks(), std::vector<std::string>{"Divide"});

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(SelectedTasks(), std::vector<std::string>{"Join"});
    ClickBand(m_dlg.GetTaskBar(), 2);
    EXPECT_EQ(SelectedTasks(), std::vector<std::string>{"About"});

    QAccessibleActionInterface* pAction = pBar->child(0)->actionInterface();
    ASSERT_NE(pAction, nullptr);
    EXPECT_EQ(pAction->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{"Ctrl+1"});
    pAction->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_taskSet.GetAction(), TaskAction::Divide);
    EXPECT_EQ(SelectedTasks(), std::vector<std::string>{"Divide"});
    EXPECT_EQ(m_dlg.GetCurTab(), m_dlg.GetTab(TaskAction::Divide));

    // Each item lies on its band, for a reader that shows where it is.
    const CTaskOutlookCtrl* pCtrl = m_dlg.GetTaskBar();
    EXPECT_TRUE(pBar->child(1)->rect().contains(pCtrl->mapToGlobal(BandPoint(pCtrl, 1))));
    EXPECT_EQ(
        pBar->childAt(pBar->child(1)->rect().center().x(), pBar->child(1)->rect().center().y()),
        pBar->child(1));
}

} // namespace

// The unit list is read by what it is for, and the unit it shows is its value, as it changes.
TEST_F(AccessibilityTest, TheUnitListIsNamedAndShowsItsUnitAsItsValue) {
    const CPage* pPage = m_dlg.GetTab(TaskAction::Divide)->GetPage(0);
    auto* pList = qobject_cast<QComboBox*>(pPage->GetDlgItem(CDivideGeneralPage::IDC_UNIT));
    ASSERT_NE(pList, nullptr);
    QAccessibleInterface* pReader = QAccessible::queryAccessibleInterface(pList);
    ASSERT_NE(pReader, nullptr);
    EXPECT_EQ(pReader->role(), QAccessible::ComboBox);
    EXPECT_EQ(pReader->text(QAccessible::Name).toStdString(), "Unit of the custom size");
    pList->setCurrentIndex(2);
    EXPECT_EQ(pReader->text(QAccessible::Value), pList->itemText(2));
}
