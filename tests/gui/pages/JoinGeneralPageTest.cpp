// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/JoinGeneralPage.h"

#include "PageTestSupport.h"
#include "ScriptedPickers.h"
#include "platform/FileServices.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"
#include "task/BrowseFolder.h"
#include "task/TaskChoices.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "widgets/PathItemDelegate.h"
#include "widgets/ReadableColour.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using CPage = CExposedPage<CJoinGeneralPage>;
using Parts = std::vector<std::string>;

class JoinGeneralPageTest : public ::testing::Test {
protected:
    // The member initialisers have all run by the time this body starts, so MakePage finds the
    // command line, the task set and the scripted dialogs ready.
    JoinGeneralPageTest() { MakePage(); }

    // Asked for anew on each call, because MakePage may replace the task set.
    CJoinOpt* Opt() const { return m_pTaskSet->GetJoinOpt(); }

    // A page on a fresh task set (the page uses the option's list as its scratch), or on the
    // task set as it stands.
    void MakePage(bool bFreshTaskSet = true) {
        m_pPage.reset();
        if (bFreshTaskSet)
            m_pTaskSet = std::make_unique<CTaskSet>(m_choices);
        m_pPage = std::make_unique<CPage>(m_pTaskSet.get());
        EXPECT_TRUE(ShowActive(m_pPage.get()));
    }

    // These accessors look the control up in the current page each time, so they stay right after
    // MakePage. A pointer kept from before it would dangle.
    QTreeWidget* List() const { return m_pPage->Item<QTreeWidget>(CJoinGeneralPage::IDC_PARTS); }
    QLineEdit* Name() const { return m_pPage->Item<QLineEdit>(CJoinGeneralPage::IDC_JOINED_NAME); }
    std::string Count() const {
        return Text(m_pPage->Item<QLabel>(CJoinGeneralPage::IDC_PART_COUNT));
    }
    // The click passes through Qt's event handling, so a disabled button ignores it. A test that
    // expects no change therefore passes whether the button is disabled or its handler declines.
    void Click(int nID) const {
        QTest::mouseClick(m_pPage->Item<QAbstractButton>(nID), Qt::LeftButton);
    }

    // Real part files x.NNN in the temporary folder, added in the given order.
    Parts AddParts(const std::vector<std::string>& names) {
        // The returned paths are in the order of adding and serve as the expected value for
        // GetParts.
        Parts paths;
        for (const std::string& strName : names) {
            paths.push_back(m_dir.Write(strName, strName));
            m_pPage->AddPart(paths.back());
        }
        return paths;
    }

    CTempDir m_dir;
    CTaskChoices m_choices;
    std::unique_ptr<CTaskSet> m_pTaskSet = std::make_unique<CTaskSet>(m_choices);
    CScriptedMessageBoxes m_boxes;
    CScriptedPickers m_pickers;
    std::unique_ptr<CPage> m_pPage;
};

TEST_F(JoinGeneralPageTest, OpensEmpty) {
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_EQ(List()->columnCount(), 1);
    EXPECT_EQ(List()->headerItem()->text(0).toStdString(), "Part Path");
    EXPECT_EQ(List()->columnWidth(0), List()->contentsRect().width() - 20);
    // An empty list is shown as the letter n, not as 0.
    EXPECT_EQ(Count(), "n");
    EXPECT_EQ(Text(Name()), "");
    // With this choice the folder comes from the first part, so the folder field and its browse
    // button stay disabled until the custom choice is clicked.
    EXPECT_EQ(m_pPage->CheckedRadio(CJoinGeneralPage::IDC_SAME_FOLDER), 0);
    EXPECT_FALSE(m_pPage->Item<QWidget>(CJoinGeneralPage::IDC_DEST_FOLDER)->isEnabled());
    EXPECT_FALSE(m_pPage->Item<QWidget>(CJoinGeneralPage::IDC_BROWSE_FOLDER)->isEnabled());
}

TEST_F(JoinGeneralPageTest, OpensWithThePartsOfTheOption) {
    // The last path does not exist, yet the page has to list it as well.
    const Parts paths = {m_dir.Write("a.001", "1"), m_dir.Write("a.002", "2"), "/not/there.003"};
    for (const std::string& strPath : paths)
        Opt()->GetFileList()->Add(strPath);
    // The option is filled before the page is built, and the task set is kept, since a fresh one
    // would lose these parts.
    MakePage(false);
    EXPECT_EQ(m_pPage->GetParts(), paths);
    EXPECT_EQ(Count(), "3");
    EXPECT_EQ(Text(Name()), "a");
}

// The suggestion is the name without its last extension, provided that the extension is all digits
// or empty: "movie.avi.001" gives "movie.avi" and "archive." gives "archive". Nothing is suggested
// for other extensions, for a name without a dot, or when nothing would be left, as with ".001".
TEST_F(JoinGeneralPageTest, FirstPartSuggestsTheJoinedName) {
    const struct {
        const char* pszName;
        const char* pszSuggestion;
    } cases[] = {{"movie.avi.001", "movie.avi"},
                 {"part.1234", "part"},
                 {"archive.", "archive"},
                 {"data.bin", ""},
                 {".001", ""},
                 {"12345", ""}};
    for (const auto& c : cases) {
        MakePage();
        AddParts({c.pszName});
        EXPECT_EQ(Text(Name()), c.pszSuggestion) << c.pszName;
        EXPECT_EQ(Count(), "1");
        // A second part does not change the suggestion.
        AddParts({"zzz.999"});
        EXPECT_EQ(Text(Name()), c.pszSuggestion) << c.pszName;
        EXPECT_EQ(Count(), "2");
    }
}

TEST_F(JoinGeneralPageTest, EmptyingTheListKeepsTheName) {
    AddParts({"movie.avi.001"});
    ASSERT_EQ(Text(Name()), "movie.avi");
    m_pPage->SelectIndex(0);
    Click(CJoinGeneralPage::IDC_DELETE);
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_EQ(Count(), "n");
    // With no first part left there is nothing to suggest from, and the earlier suggestion stays.
    EXPECT_EQ(Text(Name()), "movie.avi");
}

TEST_F(JoinGeneralPageTest, AddedPartsAreNormalisedAndLeaveTheSelection) {
    const Parts paths = AddParts({"b.001", "b.002"});
    m_pPage->SelectIndex(0);
    // A path that does not exist stays as it is, and so does a folder; duplicates are kept.
    m_pPage->AddPart("/not/there");
    m_pPage->AddPart(m_dir.Path() + "/");
    m_pPage->AddPart(paths[0]);
    EXPECT_EQ(m_pPage->GetParts(),
              (Parts{paths[0], paths[1], "/not/there", m_dir.Path() + "/", paths[0]}));
    // The selection belongs to the row, not to the path: the same path now stands in rows 0 and 4,
    // and row 0 stays selected.
    EXPECT_EQ(m_pPage->GetSelectedIndex(), 0);
    EXPECT_EQ(Count(), "5");
}

TEST_F(JoinGeneralPageTest, MovesAndDeletesOnlyWithASelectionThatCanMove) {
    const Parts p = AddParts({"x.001", "x.002", "x.003"});
    const struct {
        int nSelect;
        int nButton;
        Parts after;
        // An index of -1 means that no row is selected. After a move the selection goes along with
        // the moved part, so moving row 1 up leaves row 0 selected.
        int nSelectedAfter;
    } cases[] = {
        {-1, CJoinGeneralPage::IDC_MOVE_UP, p, -1},
        {-1, CJoinGeneralPage::IDC_MOVE_DOWN, p, -1},
        {-1, CJoinGeneralPage::IDC_DELETE, p, -1},
        {0, CJoinGeneralPage::IDC_MOVE_UP, p, 0},
        {2, CJoinGeneralPage::IDC_MOVE_DOWN, p, 2},
        {1, CJoinGeneralPage::IDC_MOVE_UP, {p[1], p[0], p[2]}, 0},
        {1, CJoinGeneralPage::IDC_MOVE_DOWN, {p[0], p[2], p[1]}, 2},
        // Deleting selects the part that moved into the place, or the new last part.
        {1, CJoinGeneralPage::IDC_DELETE, {p[0], p[2]}, 1},
        {2, CJoinGeneralPage::IDC_DELETE, {p[0], p[1]}, 1},
        {0, CJoinGeneralPage::IDC_DELETE, {p[1], p[2]}, 0},
    };
    for (const auto& c : cases) {
        MakePage();
        // The temporary folder outlives the page, so the same names give the same paths as those
        // in p.
        AddParts({"x.001", "x.002", "x.003"});
        m_pPage->SelectIndex(c.nSelect);
        Click(c.nButton);
        SCOPED_TRACE(std::to_string(c.nSelect) + " button " + std::to_string(c.nButton));
        EXPECT_EQ(m_pPage->GetParts(), c.after);
        EXPECT_EQ(m_pPage->GetSelectedIndex(), c.nSelectedAfter);
        // The list's current item must agree with the reported index, because Qt starts keyboard
        // navigation from it. Without a selection there is no row to compare.
        if (c.nSelectedAfter >= 0) {
            EXPECT_EQ(List()->currentItem(), List()->topLevelItem(c.nSelectedAfter));
        }
        EXPECT_EQ(Count(), std::to_string(c.after.size()));
    }
}

TEST_F(JoinGeneralPageTest, DeletingTheOnlyPartSelectsNothing) {
    AddParts({"x.001"});
    m_pPage->SelectIndex(0);
    Click(CJoinGeneralPage::IDC_DELETE);
    EXPECT_EQ(m_pPage->GetSelectedIndex(), -1);
    EXPECT_EQ(Count(), "n");
}

TEST_F(JoinGeneralPageTest, TheSuggestionFollowsTheFirstPart) {
    AddParts({"first.001", "second.001"});
    ASSERT_EQ(Text(Name()), "first");
    m_pPage->SelectIndex(0);
    Click(CJoinGeneralPage::IDC_MOVE_DOWN);
    EXPECT_EQ(Text(Name()), "second");
    // No new selection is needed, because the moved part is still selected, now in row 1.
    Click(CJoinGeneralPage::IDC_MOVE_UP);
    EXPECT_EQ(Text(Name()), "first");
    m_pPage->SelectIndex(0);
    Click(CJoinGeneralPage::IDC_DELETE);
    EXPECT_EQ(Text(Name()), "second");
}

TEST_F(JoinGeneralPageTest, AnEditedNameIsNeverSuggestedOver) {
    // Clearing the field counts as an edit just as typing does, so the empty name must stay empty.
    const struct { const char* pszTyped; } cases[] = {{"mine.bin"}, {""}};
    for (const auto& c : cases) {
        MakePage();
        AddParts({"first.001", "second.002"});
        if (*c.pszTyped) {
            TypeOver(Name(), c.pszTyped);
        } else {
            // Typing an empty string would send no keys, so the suggested text is selected and
            // erased with a real key press.
            Name()->setFocus();
            Name()->selectAll();
            QTest::keyClick(Name(), Qt::Key_Backspace);
        }
        // These steps change the first part again and again: moving makes it second.002, sorting
        // brings back first.001, and deleting row 0 leaves second.002 in front. Any of them could
        // bring a suggestion back if the edit were forgotten.
        m_pPage->SelectIndex(0);
        Click(CJoinGeneralPage::IDC_MOVE_DOWN);
        Click(CJoinGeneralPage::IDC_SORT);
        AddParts({"third.003"});
        m_pPage->SelectIndex(0);
        Click(CJoinGeneralPage::IDC_DELETE);
        EXPECT_EQ(Text(Name()), c.pszTyped);
        m_pPage->UpdateTask();
        EXPECT_EQ(Opt()->GetJoinedName(), c.pszTyped);
    }
}

// Names compare character by character and not by number: "x.1000" comes before "x.101" because
// their third digits are 0 and 1. Where names differ only in case, the capital comes first.
TEST_F(JoinGeneralPageTest, SortIsTextualAndKeepsTheSelectedRow) {
    const struct {
        std::vector<std::string> names;
        std::vector<std::string> sorted;
    } cases[] = {
        {{"x.003", "x.001", "x.002"}, {"x.001", "x.002", "x.003"}},
        {{"x.101", "x.1000"}, {"x.1000", "x.101"}},
        // Letter case does not count, except between names that differ only in it.
        {{"b.001", "A.001", "a.001"}, {"A.001", "a.001", "b.001"}},
        {{"B.002", "a.001", "c.003"}, {"a.001", "B.002", "c.003"}},
    };
    for (const auto& c : cases) {
        MakePage();
        AddParts(c.names);
        // The row number is kept, not the part: in the first case row 1 holds x.001 before sorting
        // and x.002 after it.
        m_pPage->SelectIndex(1);
        Click(CJoinGeneralPage::IDC_SORT);
        Parts sorted;
        for (const std::string& strName : c.sorted)
            sorted.push_back(m_dir / strName);
        EXPECT_EQ(m_pPage->GetParts(), sorted);
        EXPECT_EQ(m_pPage->GetSelectedIndex(), 1);
        // Sorting can change the first part, so the suggestion follows it. Cutting at the first
        // dot gives the expected name because these names have one dot each.
        EXPECT_EQ(Text(Name()), c.sorted[0].substr(0, c.sorted[0].find('.')));
    }
}

// Every row keeps its whole path as its tooltip, through moves and sorting; a row too long for
// the list shows its part number (the rows' elision itself is the path delegate's).
TEST_F(JoinGeneralPageTest, RowsShowTheirWholePathAsTooltip) {
    // Added out of order, so that sorting really moves rows and a tooltip left behind would show.
    const Parts parts = AddParts({"film.avi.002", "film.avi.001", "film.avi.003"});
    auto tips = [this] {
        Parts shown;
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            shown.push_back(List()->topLevelItem(i)->toolTip(0).toStdString());
        return shown;
    };
    EXPECT_EQ(tips(), parts);
    Click(CJoinGeneralPage::IDC_SORT);
    EXPECT_EQ(tips(), m_pPage->GetParts());
    m_pPage->SelectIndex(0);
    Click(CJoinGeneralPage::IDC_MOVE_DOWN);
    EXPECT_EQ(tips(), m_pPage->GetParts());
    EXPECT_EQ(List()->textElideMode(), Qt::ElideMiddle);
    // qobject_cast gives null for a delegate of another type, so a list with Qt's default delegate
    // fails here.
    EXPECT_NE(qobject_cast<CPathItemDelegate*>(List()->itemDelegate()), nullptr);
}

TEST_F(JoinGeneralPageTest, TheDeleteKeyDeletesOnlyOnTheListAndNotWithCtrl) {
    AddParts({"x.001", "x.002", "x.003"});
    m_pPage->SelectIndex(0);
    // Key presses are tested with the list focused first, then with the name field focused.
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(List()->topLevelItemCount(), 3);
    // Without Ctrl the key removes x.001, and x.002 moves into row 0 and is selected.
    QTest::keyClick(List(), Qt::Key_Delete);
    EXPECT_EQ(m_pPage->GetParts(), (Parts{m_dir / "x.002", m_dir / "x.003"}));
    EXPECT_EQ(m_pPage->GetSelectedIndex(), 0);
    EXPECT_EQ(Count(), "2");

    // On the name field the key edits the name.
    TypeOver(Name(), "ab");
    // Delete removes the character after the cursor, so the cursor must stand before the "a" for
    // "ab" to become "b".
    Name()->setCursorPosition(0);
    QTest::keyClick(Name(), Qt::Key_Delete);
    EXPECT_EQ(Text(Name()), "b");
    EXPECT_EQ(List()->topLevelItemCount(), 2);
}

TEST_F(JoinGeneralPageTest, UpdateTaskFillsTheOption) {
    // Added after the page was built, so it is not one of the page's parts. UpdateTask must
    // replace the option's list and not append to it, which leaves a count of 2.
    Opt()->GetFileList()->Add("/left/over");
    const std::string strSub = m_dir.MakeFolder("sub");
    // The parts lie in different folders but both suggest "m", so the destination folder shows
    // which part came first when the task was updated.
    Parts paths = AddParts({"sub/m.001", "m.002"});
    m_pPage->UpdateTask();
    EXPECT_EQ(Opt()->GetFileList()->GetCount(), 2u);
    EXPECT_EQ(Opt()->GetFileList()->GetText(0), paths[0]);
    EXPECT_EQ(Opt()->GetFileList()->GetText(1), paths[1]);
    EXPECT_EQ(Opt()->GetJoinedName(), "m");
    // The folder of the first part at the time, without a trailing slash.
    EXPECT_EQ(Opt()->GetDestFolder(), strSub);
    m_pPage->SelectIndex(0);
    Click(CJoinGeneralPage::IDC_MOVE_DOWN);
    m_pPage->UpdateTask();
    EXPECT_EQ(Opt()->GetDestFolder(), m_dir.Path());

    Click(CJoinGeneralPage::IDC_CUSTOM_FOLDER);
    EXPECT_TRUE(m_pPage->Item<QWidget>(CJoinGeneralPage::IDC_DEST_FOLDER)->isEnabled());
    TypeOver(m_pPage->Item<QLineEdit>(CJoinGeneralPage::IDC_DEST_FOLDER), "/custom");
    // Typed text survives the push that ends a list operation.
    m_pPage->AddPart("/x/late.003");
    EXPECT_EQ(Text(m_pPage->Item<QLineEdit>(CJoinGeneralPage::IDC_DEST_FOLDER)), "/custom");
    m_pPage->UpdateTask();
    EXPECT_EQ(Opt()->GetDestFolder(), "/custom");
    // The two real parts and the late one, which does not exist but is passed on all the same.
    EXPECT_EQ(Opt()->GetFileList()->GetCount(), 3u);

    // An empty list with the first part's folder gives the custom text, here empty.
    MakePage();
    m_pPage->UpdateTask();
    EXPECT_TRUE(Opt()->GetFileList()->IsEmpty());
    EXPECT_EQ(Opt()->GetDestFolder(), "");
    EXPECT_EQ(Opt()->GetJoinedName(), "");
}

TEST_F(JoinGeneralPageTest, AddThroughTheFileDialog) {
    const Parts paths = {m_dir.Write("p.002", "2"), m_dir.Write("p.001", "1")};
    m_pickers.Add(paths);
    m_pickers.Add(std::nullopt);
    Click(CJoinGeneralPage::IDC_ADD);
    EXPECT_EQ(m_pPage->GetParts(), paths);
    EXPECT_EQ(Text(Name()), "p");
    Click(CJoinGeneralPage::IDC_ADD);
    EXPECT_EQ(m_pPage->GetParts(), paths);

    ASSERT_EQ(m_pickers.m_calls.size(), 2u);
    EXPECT_EQ(m_pickers.m_calls[0].m_kind, CScriptedPickers::Kind::Files);
    EXPECT_EQ(m_pickers.m_calls[0].m_pOwner, m_pPage.get());
    EXPECT_EQ(m_pickers.m_calls[0].m_strStartOrTitle, GetBrowseFolder());
    EXPECT_EQ(m_pickers.m_calls[1].m_strStartOrTitle, "");
}

TEST_F(JoinGeneralPageTest, BrowseForTheDestinationFolder) {
    Click(CJoinGeneralPage::IDC_CUSTOM_FOLDER);
    m_pickers.Add(Parts{m_dir.Path()});
    m_pickers.Add(std::nullopt);
    Click(CJoinGeneralPage::IDC_BROWSE_FOLDER);
    auto* pFolder = m_pPage->Item<QLineEdit>(CJoinGeneralPage::IDC_DEST_FOLDER);
    EXPECT_EQ(Text(pFolder), m_dir.Path());
    Click(CJoinGeneralPage::IDC_BROWSE_FOLDER);
    EXPECT_EQ(Text(pFolder), m_dir.Path());
    m_pPage->UpdateTask();
    EXPECT_EQ(Opt()->GetDestFolder(), m_dir.Path());
    ASSERT_EQ(m_pickers.m_calls.size(), 2u);
    EXPECT_EQ(m_pickers.m_calls[0].m_kind, CScriptedPickers::Kind::Folder);
    EXPECT_EQ(m_pickers.m_calls[0].m_strStartOrTitle, "Select a Destination Folder.");

    Click(CJoinGeneralPage::IDC_SAME_FOLDER);
    EXPECT_FALSE(pFolder->isEnabled());
    EXPECT_TRUE(m_boxes.m_boxes.empty());
}

// The folder field takes a path as long as the path check accepts, the name field one name.
TEST_F(JoinGeneralPageTest, FieldsFollowThePlatformsLimits) {
    const QLineEdit* pFolder = m_pPage->Item<QLineEdit>(CJoinGeneralPage::IDC_DEST_FOLDER);
    // Testing both the limit and one character more pins each limit exactly, so a field that is
    // too short fails as well as one that is too long.
    EXPECT_TRUE(Takes(pFolder, MAX_PATH_LENGTH));
    EXPECT_FALSE(Takes(pFolder, MAX_PATH_LENGTH + 1));
    EXPECT_TRUE(Takes(Name(), MAX_NAME_LENGTH));
    EXPECT_FALSE(Takes(Name(), MAX_NAME_LENGTH + 1));
}

// The selected part is drawn in the highlight colour while the list has the focus, and in a
// paler one without it, so that the eye can tell where the keys go.
TEST_F(JoinGeneralPageTest, ASelectionWithoutTheFocusIsDrawnPaler) {
    AddParts({"x.001", "x.002"});
    QTreeWidget* pList = List();
    pList->setCurrentItem(pList->topLevelItem(1));
    // Setting the current item must also have selected the row, or the pixels compared below would
    // show no highlight at all.
    ASSERT_TRUE(pList->topLevelItem(1)->isSelected());
    // A pixel of the selected row, right of its text.
    const QRect rcRow = pList->visualItemRect(pList->topLevelItem(1));
    // visualItemRect is relative to the viewport, but grab() draws the whole list with its header
    // and frame, so the point has to be mapped to the list. The offset moves it 3 pixels in from
    // the right edge and 2 down, away from the text.
    const QPoint ptRow = pList->viewport()->mapTo(pList, rcRow.topRight() + QPoint(-3, 2));
    const QColor clrBase = pList->palette().color(QPalette::Base);

    pList->setFocus(Qt::OtherFocusReason);
    // If the focus did not really change, both pictures would show the same state and the
    // comparison would mean nothing, so the test stops here.
    ASSERT_TRUE(pList->hasFocus());
    const QColor clrFocused = pList->grab().toImage().pixelColor(ptRow);
    Name()->setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(pList->hasFocus());
    const QColor clrUnfocused = pList->grab().toImage().pixelColor(ptRow);
    // Paler is measured as less contrast with the list's background, so the test needs no fixed
    // colours and follows the palette in use.
    EXPECT_LT(ContrastRatio(clrUnfocused, clrBase), ContrastRatio(clrFocused, clrBase));
    // Still a selection to be seen.
    EXPECT_NE(clrUnfocused, clrBase);
}

} // namespace

// One part dropped or picked into an empty list brings its whole set, as a join from the
// terminal finds it, and the same refusal; several files are the list as given.
TEST_F(JoinGeneralPageTest, OnePartBringsItsSet) {
    for (const char* pszName : {"s.001", "s.002", "s.004"})
        m_dir.Write(pszName, "x");
    m_pPage->AddFiles({m_dir / "s.002"});
    EXPECT_EQ(m_pPage->GetParts(), (Parts{m_dir / "s.001", m_dir / "s.002", m_dir / "s.004"}));
    EXPECT_EQ(Count(), "3");
    EXPECT_EQ(Text(Name()), "s");
    m_pPage->UpdateTask();
    EXPECT_EQ(Opt()->Validate(), static_cast<ErrorNumber>(IDS_ERR_PARTS_MISSING));
    EXPECT_EQ(Opt()->GetErrorDetail(), m_dir / "s.003 is missing");

    // The list edited by hand is joined as given.
    m_pPage->SelectIndex(2);
    Click(CJoinGeneralPage::IDC_DELETE);
    m_pPage->UpdateTask();
    EXPECT_EQ(Opt()->Validate(), 0u);

    MakePage();
    m_pPage->AddFiles({m_dir / "s.004", m_dir / "s.001"});
    EXPECT_EQ(m_pPage->GetParts(), (Parts{m_dir / "s.004", m_dir / "s.001"}));
}
