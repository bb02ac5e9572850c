// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DivideGeneralPage.h"

#include "PageTestSupport.h"
#include "ScriptedPickers.h"
#include "platform/FileServices.h"
#include "platform/TaskWnd.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"
#include "task/BrowseFolder.h"
#include "task/TaskChoices.h"
#include "task/TaskSet.h"
#include "text/Resource.h"
#include "text/StringTable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using CPage = CExposedPage<CDivideGeneralPage>;

// Exercises the page that chooses a file, the way to divide it and the destination, against the
// option in a task set. A test prepares the option, builds the page, acts through mouse and keys,
// and compares the fields, the option and the three attribute texts. Some changes reach the option
// at once; a typed folder waits for a later change or UpdateTask. Scripted message boxes and
// pickers stand in for the real dialogs and record their calls. X is the multiplication sign in
// UTF-8 between two spaces, as in "2 × 1457664 B".
const std::string X = " \xC3\x97 ";

// Holds the surroundings a page needs and short ways to its controls. The control helpers go
// through m_pPage, so a test has to call MakePage, or set m_pPage itself, before it uses them.
class DivideGeneralPageTest : public ::testing::Test {
protected:
    // The option of the fixture's own task set. Tests that build a local task set for each row
    // must read that one instead, as this one stays untouched by their pages.
    CDivideOpt* Opt() const { return m_taskSet.GetDivideOpt(); }

    // The page opens on what the option holds at this moment, so a test that wants another start
    // changes Opt() first. Calling it again replaces the page.
    CPage& MakePage() {
        m_pPage = std::make_unique<CPage>(&m_taskSet);
        EXPECT_TRUE(ShowActive(m_pPage.get()));
        return *m_pPage;
    }

    QLineEdit* Edit(int nID) const { return m_pPage->Item<QLineEdit>(nID); }
    QLabel* Label(int nID) const { return m_pPage->Item<QLabel>(nID); }
    QAbstractButton* Button(int nID) const { return m_pPage->Item<QAbstractButton>(nID); }
    QComboBox* Unit() const { return m_pPage->Item<QComboBox>(CDivideGeneralPage::IDC_UNIT); }

    void Click(int nID) const { QTest::mouseClick(Button(nID), Qt::LeftButton); }

    // The three attribute texts: file size, parts line, remainder line.
    std::vector<std::string> Attributes() const {
        // The order is fixed, and callers rely on it: index 0 alone is used to see whether a file
        // was found.
        return {Text(Label(CDivideGeneralPage::IDC_FILE_SIZE)),
                Text(Label(CDivideGeneralPage::IDC_PARTS_LINE)),
                Text(Label(CDivideGeneralPage::IDC_REMAINDER_LINE))};
    }

    // A file of nSize bytes that takes no room on the disk.
    std::string SparseFile(const std::string& strName, std::uintmax_t nSize) const {
        // Creates an empty file and then lengthens it; the added bytes read as zeros. This makes a
        // test with a file of 5000000000 bytes practical where the file system supports holes.
        const std::string strPath = m_dir.Write(strName, "");
        std::filesystem::resize_file(strPath, nSize);
        return strPath;
    }

    CTempDir m_dir;
    // Must stay above m_taskSet, which is built from it: members are initialized in the order of
    // their declaration.
    CTaskChoices m_choices;
    CTaskSet m_taskSet{m_choices};
    CScriptedMessageBoxes m_boxes;
    CScriptedPickers m_pickers;
    // Declared last and so destroyed first, while the task set it points to and the scripted
    // dialogs still exist.
    std::unique_ptr<CPage> m_pPage;
};

TEST_F(DivideGeneralPageTest, OpensWithTheOptionsDefaults) {
    MakePage();
    using P = CDivideGeneralPage;
    EXPECT_EQ(m_pPage->CheckedRadio(P::IDC_FLOPPY), 0);
    // The floppy size of 1457664 bytes is 1423.5 kB, and the field shows the whole kilobytes only.
    // The text is therefore not an exact form of the option's value.
    EXPECT_EQ(Text(Edit(P::IDC_SIZE)), "1423");
    EXPECT_EQ(Unit()->currentText().toStdString(), "kB");
    EXPECT_EQ(Text(Edit(P::IDC_PARTS_COUNT)), "5");
    // The fields are filled but locked, since the floppy choice uses neither the custom size nor
    // the count.
    EXPECT_FALSE(Edit(P::IDC_SIZE)->isEnabled());
    EXPECT_FALSE(Unit()->isEnabled());
    EXPECT_FALSE(Edit(P::IDC_PARTS_COUNT)->isEnabled());
    EXPECT_EQ(Text(Edit(P::IDC_FILE)), "");
    EXPECT_EQ(Attributes(), (std::vector<std::string>{"no file!", "", ""}));
    EXPECT_EQ(m_pPage->CheckedRadio(P::IDC_SAME_FOLDER), 0);
    EXPECT_FALSE(Edit(P::IDC_DEST_FOLDER)->isEnabled());
    EXPECT_FALSE(Button(P::IDC_BROWSE_FOLDER)->isEnabled());
    EXPECT_TRUE(m_boxes.m_boxes.empty());
}

TEST_F(DivideGeneralPageTest, OpensOnTheChoiceTheOptionHolds) {
    // The count flag decides first: with it set the choice is 2, even for the floppy size.
    // Otherwise 1457664 gives choice 0 and other sizes give choice 1, shown in bytes, so 1024
    // appears as "1024" bytes and not as 1 kB.
    const struct {
        bool bByCount;
        std::uint32_t nPartSize;
        int nChoice;
        const char* pszSize;
        const char* pszUnit;
    } cases[] = {
        {false, 1457664, 0, "1423", "kB"},
        {false, 1000000, 1, "1000000", "bytes"},
        {false, 1024, 1, "1024", "bytes"},
        {true, 1457664, 2, "1423", "kB"},
    };
    using P = CDivideGeneralPage;
    for (const auto& c : cases) {
        CTaskSet taskSet(m_choices);
        taskSet.GetDivideOpt()->m_bByPartCount = c.bByCount;
        taskSet.GetDivideOpt()->SetPartSize(c.nPartSize);
        taskSet.GetDivideOpt()->SetPartCount(7);
        // Never shown: the constructor alone has to fill the controls and set which are enabled.
        CPage page(&taskSet);
        SCOPED_TRACE(c.nPartSize);
        EXPECT_EQ(page.CheckedRadio(P::IDC_FLOPPY), c.nChoice);
        EXPECT_EQ(Text(page.Item<QLineEdit>(P::IDC_SIZE)), c.pszSize);
        EXPECT_EQ(page.Item<QComboBox>(P::IDC_UNIT)->currentText().toStdString(), c.pszUnit);
        EXPECT_EQ(Text(page.Item<QLineEdit>(P::IDC_PARTS_COUNT)), "7");
        EXPECT_EQ(page.Item<QLineEdit>(P::IDC_SIZE)->isEnabled(), c.nChoice == 1);
        EXPECT_EQ(page.Item<QComboBox>(P::IDC_UNIT)->isEnabled(), c.nChoice == 1);
        EXPECT_EQ(page.Item<QLineEdit>(P::IDC_PARTS_COUNT)->isEnabled(), c.nChoice == 2);
        // Opening writes back what it read.
        EXPECT_EQ(taskSet.GetDivideOpt()->GetPartSize(), c.nPartSize);
        EXPECT_EQ(taskSet.GetDivideOpt()->m_bByPartCount, c.bByCount);
    }
}

TEST_F(DivideGeneralPageTest, AFileGivenAtStartShowsItsAttributesAtOnce) {
    // Added to the option before the page exists, as a file named at the start would be. Of its
    // 3000000 bytes two parts take 2915328, which leaves 84672.
    Opt()->GetFileList()->Add(m_dir.WriteRandom("film.avi", 3000000));
    MakePage();
    EXPECT_EQ(Text(Edit(CDivideGeneralPage::IDC_FILE)), m_dir / "film.avi");
    EXPECT_EQ(Attributes(),
              (std::vector<std::string>{"3000000 B", "2" + X + "1457664 B", "1" + X + "84672 B"}));
    // Nobody set a destination: opening with the same-folder choice has already written the file's
    // own folder to the option.
    EXPECT_EQ(Opt()->GetDestFolder(), m_dir.Path());
}

TEST_F(DivideGeneralPageTest, CustomSizeTimesItsUnitSaturatesAt32Bits) {
    // Each unit is tried at or beyond the limit. 4194303 kB is 4294966272 bytes and fits; 4194304
    // kB is 2^32, which would wrap to 0 in 32 bits, so the largest number is kept instead.
    const struct {
        int nUnit;
        const char* pszValue;
        std::uint32_t nPartSize;
    } cases[] = {
        {0, "1000000", 1000000},  {1, "4194303", 4294966272u}, {1, "4194304", 4294967295u},
        {2, "4095", 4293918720u}, {2, "4096", 4294967295u},    {3, "4294968", 4294967295u},
        {4, "4294", 4294000000u}, {4, "4295", 4294967295u},
    };
    MakePage();
    Click(CDivideGeneralPage::IDC_CUSTOM_SIZE);
    ASSERT_TRUE(Edit(CDivideGeneralPage::IDC_SIZE)->isEnabled());
    for (const auto& c : cases) {
        // The unit goes first, so the typing that follows is multiplied by the right factor. The
        // size is judged only after the last key, since values in between are taken too.
        Unit()->setCurrentIndex(c.nUnit);
        TypeOver(Edit(CDivideGeneralPage::IDC_SIZE), c.pszValue);
        EXPECT_EQ(Opt()->GetPartSize(), c.nPartSize) << c.pszValue << " unit " << c.nUnit;
        EXPECT_FALSE(Opt()->m_bByPartCount);
    }
    // A size cut to the limit is accepted silently; only numbers that can't be read at all, or
    // zero, bring up the box.
    EXPECT_TRUE(m_boxes.m_boxes.empty());
}

TEST_F(DivideGeneralPageTest, ChoicesWriteTheOptionAndEnableTheirFields) {
    MakePage();
    using P = CDivideGeneralPage;
    // The choice of how to divide is written on the click itself, without UpdateTask, and moves
    // the enabled state to its own field.
    Click(P::IDC_BY_COUNT);
    EXPECT_TRUE(Opt()->m_bByPartCount);
    EXPECT_TRUE(Edit(P::IDC_PARTS_COUNT)->isEnabled());
    EXPECT_FALSE(Edit(P::IDC_SIZE)->isEnabled());
    TypeOver(Edit(P::IDC_PARTS_COUNT), "12");
    EXPECT_EQ(Opt()->GetPartCount(), 12u);

    Click(P::IDC_CUSTOM_SIZE);
    EXPECT_FALSE(Opt()->m_bByPartCount);
    // 1423 kB, what the fields held all along.
    EXPECT_EQ(Opt()->GetPartSize(), 1423u * 1024u);
    EXPECT_FALSE(Edit(P::IDC_PARTS_COUNT)->isEnabled());

    // Sets the exact floppy size again, 512 bytes more than the 1423 kB that the custom choice had
    // just written.
    Click(P::IDC_FLOPPY);
    EXPECT_EQ(Opt()->GetPartSize(), FLOPPY_PART_SIZE);
    EXPECT_FALSE(Edit(P::IDC_SIZE)->isEnabled());
    EXPECT_FALSE(Unit()->isEnabled());
}

TEST_F(DivideGeneralPageTest, ABadNumberIsRefusedAndThePreviousValueKept) {
    // For the second row the digits up to 429496729 are each accepted, and the last one makes
    // 2^32, which no longer fits. The value kept is thus the last good prefix and not the 1000
    // typed before.
    const struct {
        int nField;
        const char* pszKeys; // typed over "1000"
        std::uint32_t nKept;
    } cases[] = {
        {CDivideGeneralPage::IDC_SIZE, "0", 1000},
        // Each digit is taken as it is typed, the last one is refused.
        {CDivideGeneralPage::IDC_SIZE, "4294967296", 429496729},
        {CDivideGeneralPage::IDC_PARTS_COUNT, "0", 1000},
    };
    const std::string strFile = m_dir.WriteRandom("data.bin", 10000);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nField) + " \"" + c.pszKeys + "\"");
        CTaskSet taskSet(m_choices);
        // Built by hand instead of through MakePage, because this page works on the row's own task
        // set.
        m_pPage = std::make_unique<CPage>(&taskSet);
        ASSERT_TRUE(ShowActive(m_pPage.get()));
        m_pPage->SetFile(strFile);
        const bool bSize = c.nField == CDivideGeneralPage::IDC_SIZE;
        Click(bSize ? CDivideGeneralPage::IDC_CUSTOM_SIZE : CDivideGeneralPage::IDC_BY_COUNT);
        if (bSize)
            Unit()->setCurrentIndex(0);
        QLineEdit* pField = Edit(c.nField);
        TypeOver(pField, "1000");
        const std::vector<std::string> before = Attributes();
        ASSERT_TRUE(m_boxes.m_boxes.empty());

        // The box takes the focus, as a real one would.
        m_boxes.m_fnOnShow = [this](const CScriptedMessageBoxes::CBox&) {
            Button(CDivideGeneralPage::IDC_BROWSE_FILE)->setFocus();
        };
        TypeOver(pField, c.pszKeys);
        // Taken off again, so that a later box would not move the focus.
        m_boxes.m_fnOnShow = nullptr;

        ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
        const CScriptedMessageBoxes::CBox& box = m_boxes.m_boxes[0];
        EXPECT_EQ(box.m_strText, LoadText(IDS_INVALID_NUMBER));
        EXPECT_EQ(box.m_strCaption, LoadText(IDS_ERROR_CAPTION));
        EXPECT_EQ(box.m_style, (CBoxStyle{BoxButtons::Ok, BoxIcon::Warning}));
        EXPECT_EQ(box.m_pOwner, m_pPage.get());
        EXPECT_EQ(QApplication::focusWidget(), pField);
        EXPECT_EQ(Text(pField), std::to_string(c.nKept));
        if (bSize) {
            EXPECT_EQ(taskSet.GetDivideOpt()->GetPartSize(), c.nKept);
        } else {
            EXPECT_EQ(taskSet.GetDivideOpt()->GetPartCount(), c.nKept);
        }
        // Only a row that ends on its starting number can show the same attributes; with 429496729
        // the part size has changed and the texts with it.
        if (c.nKept == 1000) {
            EXPECT_EQ(Attributes(), before);
        }
        // The kept number is selected: the next digit typed replaces it.
        QTest::keyClicks(pField, "7");
        EXPECT_EQ(Text(pField), "7");
        EXPECT_EQ(bSize ? taskSet.GetDivideOpt()->GetPartSize()
                        : taskSet.GetDivideOpt()->GetPartCount(),
                  7u);
        // Still the one box from before: the digit replaced the kept number and was accepted.
        EXPECT_EQ(m_boxes.m_boxes.size(), 1u);
        m_boxes.m_boxes.clear();
        // The page points to this row's task set, which ends with the iteration, so the page has
        // to go first.
        m_pPage.reset();
    }
}

// A number field emptied to be typed anew is left alone while it has the focus: no box, the
// option keeps its value and the field stays empty until the new number is typed. OK (the main
// dialog's UpdateTask) or another page in front reports it if it is still empty then.
TEST_F(DivideGeneralPageTest, AnEmptiedNumberFieldWaitsForTheNewNumber) {
    using P = CDivideGeneralPage;
    // What happens to the emptied field: a new number is typed, the dialog asks for the values,
    // the page goes out of sight, or a zero is typed.
    enum class Then { Retype, Ok, OtherPage, Zero };
    const struct {
        int m_nField;
        Then m_then;
        std::size_t m_nBoxes;
        std::uint32_t m_nValue; // the option's size or count at the end
        const char* m_pszText;  // what the field shows then
        bool m_bRefused;        // whether the page says it refused a value
    } cases[] = {
        {P::IDC_SIZE, Then::Retype, 0, 7, "7", false},
        {P::IDC_PARTS_COUNT, Then::Retype, 0, 7, "7", false},
        // OK leaves the field empty for the number the box asks for.
        {P::IDC_SIZE, Then::Ok, 1, 1000, "", true},
        {P::IDC_PARTS_COUNT, Then::Ok, 1, 1000, "", true},
        {P::IDC_SIZE, Then::OtherPage, 1, 1000, "1000", false},
        {P::IDC_PARTS_COUNT, Then::OtherPage, 1, 1000, "1000", false},
        {P::IDC_SIZE, Then::Zero, 1, 1000, "1000", false},
    };
    const std::string strFile = m_dir.WriteRandom("data.bin", 10000);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.m_nField) + " " + std::to_string(static_cast<int>(c.m_then)));
        CTaskSet taskSet(m_choices);
        // A window around the page, as the main dialog is, so that the page can go behind
        // another one.
        QWidget window;
        // The window owns the page and deletes it. As the window is declared after taskSet, both
        // are gone before the task set is.
        auto* pPage = new CPage(&taskSet, &window);
        window.resize(pPage->size());
        ASSERT_TRUE(ShowActive(&window));
        pPage->SetFile(strFile);
        const bool bSize = c.m_nField == P::IDC_SIZE;
        QTest::mouseClick(
            pPage->Item<QAbstractButton>(bSize ? P::IDC_CUSTOM_SIZE : P::IDC_BY_COUNT),
            Qt::LeftButton);
        if (bSize)
            pPage->Item<QComboBox>(P::IDC_UNIT)->setCurrentIndex(0);
        QLineEdit* pField = pPage->Item<QLineEdit>(c.m_nField);
        TypeOver(pField, "1000");
        // Reads whichever of the two numbers the row is about, so that the checks below are
        // written once.
        auto value = [&] {
            return bSize ? taskSet.GetDivideOpt()->GetPartSize()
                         : taskSet.GetDivideOpt()->GetPartCount();
        };

        // Selecting first lets one key empty the field in a single edit; deleting digit by digit
        // would pass through 100, 10 and 1, each of them a valid value.
        pField->selectAll();
        QTest::keyClick(pField, Qt::Key_Backspace);
        EXPECT_TRUE(m_boxes.m_boxes.empty());
        EXPECT_EQ(Text(pField), "");
        EXPECT_EQ(value(), 1000u);
        EXPECT_EQ(QApplication::focusWidget(), pField);

        switch (c.m_then) {
        case Then::Retype:
            QTest::keyClicks(pField, "7");
            break;
        case Then::Ok:
            // Runs while the field still has the focus, which shows that an explicit request for
            // the values doesn't wait as typing does.
            pPage->UpdateTask();
            break;
        case Then::OtherPage:
            // Hides the page but not the window, as a change of pages does. The box may come only
            // from the event loop, so the test waits for it instead of looking at once.
            pPage->hide();
            ASSERT_TRUE(QTest::qWaitFor([this] { return !m_boxes.m_boxes.empty(); }));
            break;
        case Then::Zero:
            // A zero is a finished bad number and not an empty field, so it is refused on the key
            // and the 1000 is put back.
            QTest::keyClicks(pField, "0");
            break;
        }
        EXPECT_EQ(m_boxes.m_boxes.size(), c.m_nBoxes);
        if (c.m_nBoxes > 0) {
            EXPECT_EQ(m_boxes.m_boxes[0].m_strText, LoadText(IDS_INVALID_NUMBER));
        }
        EXPECT_EQ(Text(pField), c.m_pszText);
        EXPECT_EQ(value(), c.m_nValue);
        // True only after UpdateTask met the empty field. In the other refusals the old number is
        // back in the field, so nothing is left for the user to mend.
        EXPECT_EQ(pPage->HasRefusedValue(), c.m_bRefused);
        m_boxes.m_boxes.clear();
    }
}

// The pull reads the controls in a fixed order and stops at a refused number: what comes before
// it (file, part-size choice, unit) is read, what comes after it (parts count, folder,
// destination choice) keeps the page's values. The controls are changed behind the page's
// back, so that only the pull reads them.
TEST_F(DivideGeneralPageTest, ARefusedNumberStopsThePullAfterTheFieldsBeforeIt) {
    using P = CDivideGeneralPage;
    MakePage();
    const std::string strFirst = m_dir.WriteRandom("first.bin", 10000);
    const std::string strSecond = m_dir.WriteRandom("second.bin", 20000);
    const std::string strKept = m_dir.MakeFolder("kept");
    m_pPage->SetFile(strFirst);
    // Each number is typed while its own choice is active, since a disabled field takes no keys.
    // The custom size comes last so that the pull has to read the size field.
    Click(P::IDC_BY_COUNT);
    TypeOver(Edit(P::IDC_PARTS_COUNT), "4");
    Click(P::IDC_CUSTOM_FOLDER);
    TypeOver(Edit(P::IDC_DEST_FOLDER), strKept.c_str());
    Click(P::IDC_CUSTOM_SIZE);
    Unit()->setCurrentIndex(0);
    TypeOver(Edit(P::IDC_SIZE), "1000");
    ASSERT_TRUE(m_boxes.m_boxes.empty());

    // Blocks the widget's signals for the length of the change. Without this the page's handlers
    // could pull the values at once, and the order of the later pull would go untested.
    auto quietly = [](QWidget* pWidget, auto fnChange) {
        const QSignalBlocker blocker(pWidget);
        fnChange();
    };
    quietly(Edit(P::IDC_FILE),
            [&] { Edit(P::IDC_FILE)->setText(QString::fromStdString(strSecond)); });
    quietly(Unit(), [&] { Unit()->setCurrentIndex(1); });
    quietly(Edit(P::IDC_SIZE), [&] { Edit(P::IDC_SIZE)->setText("0"); });
    quietly(Edit(P::IDC_PARTS_COUNT), [&] { Edit(P::IDC_PARTS_COUNT)->setText("55"); });
    quietly(Edit(P::IDC_DEST_FOLDER), [&] { Edit(P::IDC_DEST_FOLDER)->setText("/elsewhere"); });
    quietly(Button(P::IDC_SAME_FOLDER), [&] {
        // Checking one radio button of a group unchecks the other, which sends a signal of its
        // own, so both have to be kept quiet.
        const QSignalBlocker other(Button(P::IDC_CUSTOM_FOLDER));
        static_cast<QRadioButton*>(Button(P::IDC_SAME_FOLDER))->setChecked(true);
    });

    m_pPage->UpdateTask();
    ASSERT_EQ(m_boxes.m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes.m_boxes[0].m_strText, LoadText(IDS_INVALID_NUMBER));
    // Read before the refusal: the file and the unit, with the size it kept.
    EXPECT_EQ(Opt()->GetFileList()->GetText(0), strSecond);
    EXPECT_FALSE(Opt()->m_bByPartCount);
    // The new unit applies to the number kept: 1000 times 1024 and not times 1. The refused 0 left
    // no trace in the size.
    EXPECT_EQ(Opt()->GetPartSize(), 1000u * 1024u);
    // Not read: the folder typed before stays, and so does the choice of a custom one.
    EXPECT_EQ(Opt()->GetDestFolder(), strKept);
    // The next push shows the page's own values again.
    m_pPage->ShowAttributes();
    EXPECT_EQ(Text(Edit(P::IDC_PARTS_COUNT)), "4");
    EXPECT_EQ(Text(Edit(P::IDC_SIZE)), "1000");
    EXPECT_EQ(m_pPage->CheckedRadio(P::IDC_SAME_FOLDER), 1);
}

TEST_F(DivideGeneralPageTest, AttributesOfAFile) {
    // By count the bytes left over go one each to the first parts: 10 bytes in 3 parts are 3 each
    // with 1 over, so one part of 4 and two of 3. Three bytes can't fill five parts and give
    // three. By size the rest forms one last part, and a file smaller than one part shows 0 whole
    // ones.
    const struct {
        std::uintmax_t nFileSize;
        std::uint32_t nCount; // 0: by the floppy size
        std::string strParts;
        std::string strRemainder;
    } cases[] = {
        {10, 3, "1" + X + "4 B", "2" + X + "3 B"},
        {10, 10, "10" + X + "1 B", ""},
        {3, 5, "3" + X + "1 B", ""},
        {3000000, 0, "2" + X + "1457664 B", "1" + X + "84672 B"},
        {1000, 0, "0" + X + "1457664 B", "1" + X + "1000 B"},
        {515789987, 0, "353" + X + "1457664 B", "1" + X + "1234595 B"},
        // 4 GiB and more are divided whole, so the texts count every byte.
        {5000000000u, 0, "3430" + X + "1457664 B", "1" + X + "212480 B"},
    };
    // One page serves all rows, so SetFile still runs under the choice of the row before. The
    // attributes are compared only after this row's own choice was made.
    MakePage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nFileSize);
        const std::string strFile =
            SparseFile(std::string("f").append(std::to_string(c.nFileSize)), c.nFileSize);
        m_pPage->SetFile(strFile);
        if (c.nCount) {
            Click(CDivideGeneralPage::IDC_BY_COUNT);
            TypeOver(Edit(CDivideGeneralPage::IDC_PARTS_COUNT), std::to_string(c.nCount).c_str());
        } else {
            Click(CDivideGeneralPage::IDC_FLOPPY);
        }
        EXPECT_EQ(Attributes(), (std::vector<std::string>{std::to_string(c.nFileSize) + " B",
                                                          c.strParts, c.strRemainder}));
    }
    EXPECT_TRUE(m_boxes.m_boxes.empty());
}

TEST_F(DivideGeneralPageTest, DestinationIsTheFileFolderOrTheCustomOne) {
    // The folder is what stands before the last slash, but a file in the root keeps the slash
    // itself. A bare name or an empty text has no folder, and none is made up from the current
    // directory.
    const struct {
        std::string strFile;
        std::string strDest;
    } cases[] = {
        {m_dir / "movie.avi", m_dir.Path()},
        {"/movie.avi", "/"},
        {"movie.avi", ""},
        {"", ""},
    };
    MakePage();
    for (const auto& c : cases) {
        m_pPage->SetFile(c.strFile);
        EXPECT_EQ(Opt()->GetFileList()->GetText(0), c.strFile);
        // SetFile replaces the entry and does not add one, so the list holds one file after any
        // number of calls, even for an empty name.
        EXPECT_EQ(Opt()->GetFileList()->GetCount(), 1u);
        EXPECT_EQ(Opt()->GetDestFolder(), c.strDest) << c.strFile;
    }

    using P = CDivideGeneralPage;
    Click(P::IDC_CUSTOM_FOLDER);
    EXPECT_TRUE(Edit(P::IDC_DEST_FOLDER)->isEnabled());
    EXPECT_TRUE(Button(P::IDC_BROWSE_FOLDER)->isEnabled());
    const std::string strOut = m_dir.MakeFolder("out");
    TypeOver(Edit(P::IDC_DEST_FOLDER), strOut.c_str());
    // The option learns the folder at the next change.
    EXPECT_EQ(Opt()->GetDestFolder(), "");
    // Stands for any change that makes the page read its controls; the file itself need not exist.
    m_pPage->SetFile(m_dir / "movie.avi");
    EXPECT_EQ(Opt()->GetDestFolder(), strOut);
    EXPECT_EQ(Text(Edit(P::IDC_DEST_FOLDER)), strOut);

    Click(P::IDC_SAME_FOLDER);
    EXPECT_FALSE(Edit(P::IDC_DEST_FOLDER)->isEnabled());
    // Going back to the file's folder is not written by the click, so the values have to be asked
    // for before the option is read.
    m_pPage->UpdateTask();
    EXPECT_EQ(Opt()->GetDestFolder(), m_dir.Path());
}

TEST_F(DivideGeneralPageTest, AMissingCustomFolderShowsNoFile) {
    const std::string strFile = m_dir.WriteRandom("a.bin", 100);
    MakePage();
    m_pPage->SetFile(strFile);
    // Makes sure that the file is found to begin with, or the "no file!" at the end would prove
    // nothing.
    ASSERT_EQ(Attributes()[0], "100 B");

    using P = CDivideGeneralPage;
    Click(P::IDC_CUSTOM_FOLDER);
    TypeOver(Edit(P::IDC_DEST_FOLDER), (m_dir / "missing").c_str());
    // The destination buttons alone change nothing that is shown.
    EXPECT_EQ(Attributes()[0], "100 B");
    Click(P::IDC_SAME_FOLDER);
    Click(P::IDC_CUSTOM_FOLDER);
    EXPECT_EQ(Attributes()[0], "100 B");

    // This choice makes the page read all its controls, the missing folder among them. The
    // attributes then show no file although the file itself still exists.
    Click(P::IDC_FLOPPY);
    EXPECT_EQ(Attributes(), (std::vector<std::string>{"no file!", "", ""}));
}

TEST_F(DivideGeneralPageTest, TheFileFieldIsTakenWhenItLosesTheFocus) {
    const std::string strFile = m_dir.WriteRandom("typed.bin", 2000000);
    MakePage();
    using P = CDivideGeneralPage;
    TypeOver(Edit(P::IDC_FILE), strFile.c_str());
    // Typing alone does not reach the option, so half-typed paths are never looked up.
    EXPECT_EQ(Opt()->GetFileList()->GetText(0), "");
    // Any control that accepts the focus would do; the floppy button is already the checked one,
    // and taking the focus doesn't alter the choice.
    Button(P::IDC_FLOPPY)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Opt()->GetFileList()->GetText(0), strFile);
    EXPECT_EQ(Attributes(),
              (std::vector<std::string>{"2000000 B", "1" + X + "1457664 B", "1" + X + "542336 B"}));
}

TEST_F(DivideGeneralPageTest, BrowseForTheFile) {
    const std::string strFile = m_dir.WriteRandom("picked.bin", 10);
    MakePage();
    // The answers are used up in this order, one for each dialog: first a chosen file, then
    // std::nullopt for a cancelled one.
    m_pickers.Add(std::vector<std::string>{strFile});
    m_pickers.Add(std::nullopt);
    using P = CDivideGeneralPage;
    Click(P::IDC_BROWSE_FILE);
    EXPECT_EQ(Text(Edit(P::IDC_FILE)), strFile);
    EXPECT_EQ(Opt()->GetFileList()->GetText(0), strFile);
    EXPECT_EQ(Attributes()[0], "10 B");

    // A second Browse starts where the dialog was; cancelling it changes nothing.
    Click(P::IDC_BROWSE_FILE);
    EXPECT_EQ(Text(Edit(P::IDC_FILE)), strFile);
    EXPECT_EQ(Attributes()[0], "10 B");

    ASSERT_EQ(m_pickers.m_calls.size(), 2u);
    EXPECT_EQ(m_pickers.m_calls[0].m_kind, CScriptedPickers::Kind::File);
    EXPECT_EQ(m_pickers.m_calls[0].m_pOwner, m_pPage.get());
    // Only the first call names a starting folder; the second passes an empty text, which leaves
    // the place to the dialog.
    EXPECT_EQ(m_pickers.m_calls[0].m_strStartOrTitle, GetBrowseFolder());
    EXPECT_EQ(m_pickers.m_calls[1].m_strStartOrTitle, "");
}

TEST_F(DivideGeneralPageTest, BrowseForTheDestinationFolder) {
    MakePage();
    using P = CDivideGeneralPage;
    Click(P::IDC_CUSTOM_FOLDER);
    m_pickers.Add(std::vector<std::string>{m_dir.Path()});
    m_pickers.Add(std::nullopt);
    Click(P::IDC_BROWSE_FOLDER);
    EXPECT_EQ(Text(Edit(P::IDC_DEST_FOLDER)), m_dir.Path());
    // The chosen folder fills the field only. Unlike a chosen file it waits for UpdateTask or
    // another change.
    EXPECT_EQ(Opt()->GetDestFolder(), "");
    Click(P::IDC_BROWSE_FOLDER);
    EXPECT_EQ(Text(Edit(P::IDC_DEST_FOLDER)), m_dir.Path());
    m_pPage->UpdateTask();
    EXPECT_EQ(Opt()->GetDestFolder(), m_dir.Path());

    ASSERT_EQ(m_pickers.m_calls.size(), 2u);
    EXPECT_EQ(m_pickers.m_calls[0].m_kind, CScriptedPickers::Kind::Folder);
    EXPECT_EQ(m_pickers.m_calls[0].m_strStartOrTitle, "Select a Destination Folder.");
    EXPECT_EQ(m_pickers.m_calls[0].m_pOwner, m_pPage.get());
}

TEST_F(DivideGeneralPageTest, TypedFolderSurvivesADroppedFile) {
    MakePage();
    using P = CDivideGeneralPage;
    Click(P::IDC_CUSTOM_FOLDER);
    TypeOver(Edit(P::IDC_DEST_FOLDER), "/typed/folder");
    // Setting the file has to read the typed folder before the controls are filled again; in the
    // other order the option's older folder would overwrite the typing.
    m_pPage->SetFile(m_dir / "dropped.bin");
    EXPECT_EQ(Text(Edit(P::IDC_DEST_FOLDER)), "/typed/folder");
    EXPECT_EQ(Opt()->GetDestFolder(), "/typed/folder");
}

// The fields take paths as long as the platform's and the path check accept: a file picked with
// Browse deeper than Windows' 255 characters shows its size.
TEST_F(DivideGeneralPageTest, PathFieldsFollowThePlatformsPathLimit) {
    std::string strDeep = std::string(60, 'd');
    // Adds 61 characters a turn until the path has at least 330, in names of 60, so that the whole
    // path is long while no single name is.
    while (m_dir.Path().size() + strDeep.size() < 330)
        strDeep += "/" + std::string(60, 'd');
    m_dir.MakeFolder(strDeep);
    const std::string strFile = m_dir.Write(strDeep + "/film.avi", "12345");
    MakePage();
    using P = CDivideGeneralPage;
    for (const int nID : {P::IDC_FILE, P::IDC_DEST_FOLDER}) {
        // Tests both sides of the limit: the longest path allowed goes in, one character more does
        // not.
        EXPECT_TRUE(Takes(Edit(nID), MAX_PATH_LENGTH));
        EXPECT_FALSE(Takes(Edit(nID), MAX_PATH_LENGTH + 1));
    }
    m_pickers.Add(std::vector<std::string>{strFile});
    Click(P::IDC_BROWSE_FILE);
    EXPECT_EQ(Text(Edit(P::IDC_FILE)), strFile);
    EXPECT_EQ(Attributes()[0], "5 B");
    // Zero means that the check found nothing to complain about, so the field and the check agree
    // on the long path.
    EXPECT_EQ(Opt()->Validate(), 0u);

    // Past the limit the field keeps a dropped path whole, and the check refuses it.
    const std::string strDropped = "/" + std::string(MAX_PATH_LENGTH, 'b');
    m_pPage->SetFile(strDropped);
    EXPECT_EQ(Text(Edit(P::IDC_FILE)), strDropped);
    EXPECT_EQ(Attributes()[0], "no file!");
}

} // namespace
