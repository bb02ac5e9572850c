// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/DialogBuilder.h"
#include "platform/TaskWnd.h"
#include "res/ControlIDs.h"
#include "res/DialogTemplates.h"
#include "text/Resource.h"
#include "widgets/TabPagesCtrl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Checks the dialog templates as data first, then builds them with CDialogBuilder::Build and
// compares the widgets with the entries they came from. The comparison relies on items.All()
// holding one widget per template item in the same order, so index i means the same control on
// both sides. Most tests set a font in pixels to be independent of the dialog font's own size; the
// last one uses that font as it is, because it asks whether the texts fit.
QFont FontOfPixels(int nPixels) {
    QFont font = CDialogBuilder::DialogFont();
    font.setPixelSize(nPixels);
    return font;
}

int Round(double d) {
    return static_cast<int>(std::lround(d));
}

// For the four kinds left out, the geometry test checks the top left corner and the font, but
// neither the size nor its growth with the font.
bool IsSizedByTemplate(DlgItemKind nKind) {
    return nKind != DlgItemKind::DropDownList && nKind != DlgItemKind::Icon &&
           nKind != DlgItemKind::Bitmap && nKind != DlgItemKind::EtchedLine;
}

// Every template: its controls lie inside the dialog and their numbers are unique.
TEST(DialogTemplatesTest, ControlsFitTheirDialog) {
    const std::vector<int> ids = GetDlgTemplateIDs();
    // The comparison includes the order, so a new template has to be entered here at the place
    // where GetDlgTemplateIDs lists it.
    EXPECT_EQ(ids,
              (std::vector<int>{IDD_QUARVEL_DIALOG, IDD_JOIN_GENERAL, IDD_ABOUT, IDD_DIVIDE_GENERAL,
                                IDD_PROGRESS, IDD_DIVIDE_ADVANCED, IDD_JOIN_ADVANCED}));
    for (const int nID : ids) {
        const CDlgTemplate& tmpl = GetDlgTemplate(nID);
        EXPECT_EQ(tmpl.m_nID, nID);
        std::set<int> numbers;
        for (const CDlgItem& item : tmpl.m_items) {
            EXPECT_LE(item.m_nX + item.m_nWidth, tmpl.m_nWidth) << nID << " " << item.m_strText;
            EXPECT_LE(item.m_nY + item.m_nHeight, tmpl.m_nHeight) << nID << " " << item.m_strText;
            // Controls that are never looked up share IDC_STATIC, so that number may repeat. For
            // the others, insert reports false in second when the number is already in the set.
            if (item.m_nID != IDC_STATIC) {
                EXPECT_TRUE(numbers.insert(item.m_nID).second) << nID << " " << item.m_nID;
            }
        }
    }
    // An unknown number gives a template without items.
    EXPECT_TRUE(GetDlgTemplate(4711).m_items.empty());
}

// The same template under a small and a large font: each control sits where its dialog units
// say for that font, and the dialog is as large as the template.
TEST(DialogBuilderTest, GeometryFollowsTheFont) {
    for (const int nID : GetDlgTemplateIDs()) {
        const CDlgTemplate& tmpl = GetDlgTemplate(nID);
        std::vector<QRect> small;
        for (const int nPixels : {10, 24}) {
            const QFont font = FontOfPixels(nPixels);
            const QFontMetrics metrics(font);
            // The letters' mean width, in whole pixels, rounded up.
            const double cx =
                std::ceil(QFontMetricsF(font).horizontalAdvance(
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") /
                          52.0) /
                4.0;
            // A horizontal unit is a quarter of the letters' mean width, a vertical one an eighth
            // of the font's height. A mean width of 6.2 pixels is rounded up to 7 and makes cx
            // 1.75; a height of 20 makes cy 2.5, so a control 14 units high takes 35 pixels.
            const double cy = metrics.height() / 8.0;
            QWidget parent;
            const CDialogItems items = CDialogBuilder::Build(&parent, tmpl, font);
            EXPECT_EQ(parent.size(), QSize(Round(tmpl.m_nWidth * cx), Round(tmpl.m_nHeight * cy)));
            // Has to stop the test on a mismatch, since the loop below uses one index for both
            // lists.
            ASSERT_EQ(items.All().size(), tmpl.m_items.size());
            for (std::size_t i = 0; i < tmpl.m_items.size(); ++i) {
                const CDlgItem& item = tmpl.m_items[i];
                // QRect::right() and bottom() name the last pixel inside: a control at 10 with a
                // width of 20 has right() 29. The checks below add 1 to get the edge itself.
                const QRect rc = items.All()[i]->geometry();
                EXPECT_EQ(rc.topLeft(), QPoint(Round(item.m_nX * cx), Round(item.m_nY * cy)))
                    << nID << " " << item.m_strText;
                const auto* pLabel = qobject_cast<const QLabel*>(items.All()[i]);
                // Labels that wrap or carry DIS_NOTIFY are not one-line texts here and must keep
                // the template's exact size.
                const bool bOneLineText = pLabel && !pLabel->wordWrap() &&
                                          !(item.m_nStyle & DIS_NOTIFY) &&
                                          (item.m_kind == DlgItemKind::Static ||
                                           item.m_kind == DlgItemKind::StaticCenter);
                if (bOneLineText) {
                    // A one-line text is never cut: wider than its template only for its text,
                    // and never past the dialog.
                    const int nRight = Round((item.m_nX + item.m_nWidth) * cx);
                    EXPECT_GE(rc.right() + 1, nRight) << nID << " " << item.m_strText;
                    if (rc.right() + 1 > nRight) {
                        // The ampersand of a mnemonic is not drawn, so it must not count towards
                        // the width.
                        EXPECT_EQ(rc.width(),
                                  metrics.horizontalAdvance(CDialogBuilder::StripMnemonic(
                                      QString::fromUtf8(item.m_strText))))
                            << nID << " " << item.m_strText;
                        EXPECT_LE(rc.right() + 1, parent.width());
                    }
                    EXPECT_EQ(rc.bottom() + 1, Round((item.m_nY + item.m_nHeight) * cy));
                } else if (IsSizedByTemplate(item.m_kind)) {
                    // The edge is rounded, not the width. With cx 1.25, a control at 1 unit and 1
                    // unit wide runs from 1 (1.25) to 3 (2.5), so it is 2 pixels wide, although
                    // its width alone would round to 1.
                    EXPECT_EQ(rc.right() + 1, Round((item.m_nX + item.m_nWidth) * cx));
                    EXPECT_EQ(rc.bottom() + 1, Round((item.m_nY + item.m_nHeight) * cy));
                }
                EXPECT_EQ(items.All()[i]->font(), font);
                // The pass with 10 pixels fills the list that the pass with 24 reads by the same
                // index, so the small font has to come first.
                if (nPixels == 10) {
                    small.push_back(rc);
                } else if (IsSizedByTemplate(item.m_kind)) {
                    EXPECT_GT(rc.width(), small[i].width()) << nID << " " << item.m_strText;
                }
            }
        }
    }
}

TEST(DialogBuilderTest, ControlsAreOfTheirKindWithTheirTexts) {
    QWidget page;
    const CDialogItems items =
        CDialogBuilder::Build(&page, GetDlgTemplate(IDD_DIVIDE_GENERAL), FontOfPixels(12));
    ASSERT_NE(items.Get<QPushButton>(DivideGeneralIDs::IDC_BROWSE_FILE), nullptr);
    EXPECT_EQ(items.Get<QPushButton>(DivideGeneralIDs::IDC_BROWSE_FILE)->text(), "&Browse...");
    EXPECT_EQ(items.Get<QRadioButton>(DivideGeneralIDs::IDC_FLOPPY)->text(),
              "&3.5\" Floppy (1,457,664 bytes)");
    // C3 97 is the multiplication sign in UTF-8, hence the conversion before comparing.
    EXPECT_EQ(items.Get<QLabel>(DivideGeneralIDs::IDC_PARTS_LINE)->text(),
              QString::fromUtf8("6 \xC3\x97 15,789,987 B"));
    QComboBox* pUnits = items.Get<QComboBox>(DivideGeneralIDs::IDC_UNIT);
    ASSERT_NE(pUnits, nullptr);
    ASSERT_EQ(pUnits->count(), 5);
    EXPECT_EQ(pUnits->itemText(3), "dec kB");
    // The number belongs to a push button; asking for it as another type gives null, not a wrongly
    // cast pointer.
    EXPECT_EQ(items.Get<QLineEdit>(DivideGeneralIDs::IDC_BROWSE_FILE), nullptr);
    // Shared by many controls, IDC_STATIC finds none of them; such a control is reached by its
    // position in All(), as below.
    EXPECT_EQ(items.GetItem(IDC_STATIC), nullptr);
    // The text "&File to divide:" leads to the edit after it.
    EXPECT_EQ(qobject_cast<QLabel*>(items.All()[0])->buddy(),
              items.GetItem(DivideGeneralIDs::IDC_FILE));
}

TEST(DialogBuilderTest, DigitEditsTakeDigitsOnly) {
    QWidget page;
    const CDialogItems items =
        CDialogBuilder::Build(&page, GetDlgTemplate(IDD_DIVIDE_GENERAL), FontOfPixels(12));
    // The letter and the dash are refused one by one and the digit after them is still taken,
    // which leaves 123.
    QTest::keyClicks(items.Get<QLineEdit>(DivideGeneralIDs::IDC_SIZE), "12a-3");
    EXPECT_EQ(items.Get<QLineEdit>(DivideGeneralIDs::IDC_SIZE)->text(), "123");
    // The same keys in an edit without the limit all arrive, so the result above comes from the
    // edit and not from the typing.
    QTest::keyClicks(items.Get<QLineEdit>(DivideGeneralIDs::IDC_FILE), "12a-3");
    EXPECT_EQ(items.Get<QLineEdit>(DivideGeneralIDs::IDC_FILE)->text(), "12a-3");
}

// Two radio groups on one page stay apart, and a group can be cleared again.
TEST(DialogBuilderTest, RadioGroupsFollowTheTemplate) {
    QWidget page;
    const CDialogItems items =
        CDialogBuilder::Build(&page, GetDlgTemplate(IDD_DIVIDE_GENERAL), FontOfPixels(12));
    // A group is found by the number of its first button. Asking with a later one, such as
    // IDC_CUSTOM_SIZE, gives null.
    ASSERT_NE(items.GetRadioGroup(DivideGeneralIDs::IDC_FLOPPY), nullptr);
    EXPECT_EQ(items.GetRadioGroup(DivideGeneralIDs::IDC_FLOPPY)->buttons().size(), 3);
    EXPECT_EQ(items.GetRadioGroup(DivideGeneralIDs::IDC_SAME_FOLDER)->buttons().size(), 2);
    EXPECT_EQ(items.GetRadioGroup(DivideGeneralIDs::IDC_CUSTOM_SIZE), nullptr);
    EXPECT_EQ(items.GetCheckedRadio(DivideGeneralIDs::IDC_FLOPPY), -1);

    QTest::mouseClick(items.Get<QRadioButton>(DivideGeneralIDs::IDC_BY_COUNT), Qt::LeftButton);
    QTest::mouseClick(items.Get<QRadioButton>(DivideGeneralIDs::IDC_CUSTOM_FOLDER), Qt::LeftButton);
    // The result is the button's place in its group, counted from 0: IDC_BY_COUNT is the third of
    // three, so 2. With nothing checked it is -1.
    EXPECT_EQ(items.GetCheckedRadio(DivideGeneralIDs::IDC_FLOPPY), 2);
    EXPECT_EQ(items.GetCheckedRadio(DivideGeneralIDs::IDC_SAME_FOLDER), 1);
    QTest::mouseClick(items.Get<QRadioButton>(DivideGeneralIDs::IDC_CUSTOM_SIZE), Qt::LeftButton);
    EXPECT_EQ(items.GetCheckedRadio(DivideGeneralIDs::IDC_FLOPPY), 1);
    EXPECT_FALSE(items.Get<QRadioButton>(DivideGeneralIDs::IDC_BY_COUNT)->isChecked());

    // An exclusive QButtonGroup does not let its checked button simply be unchecked, so clearing
    // by -1 is a case of its own. The other group must keep its choice meanwhile.
    items.CheckRadio(DivideGeneralIDs::IDC_FLOPPY, -1);
    EXPECT_EQ(items.GetCheckedRadio(DivideGeneralIDs::IDC_FLOPPY), -1);
    EXPECT_EQ(items.GetCheckedRadio(DivideGeneralIDs::IDC_SAME_FOLDER), 1);
    items.CheckRadio(DivideGeneralIDs::IDC_SAME_FOLDER, 0);
    EXPECT_EQ(items.GetCheckedRadio(DivideGeneralIDs::IDC_SAME_FOLDER), 0);
}

// Tab walks the controls with a tab stop in the template's order.
TEST(DialogBuilderTest, TabOrderIsTheTemplateOrder) {
    for (const int nID : {IDD_DIVIDE_GENERAL, IDD_JOIN_GENERAL}) {
        QWidget page;
        const CDlgTemplate& tmpl = GetDlgTemplate(nID);
        const CDialogItems items = CDialogBuilder::Build(&page, tmpl, FontOfPixels(12));
        std::vector<QWidget*> expected;
        for (std::size_t i = 0; i < tmpl.m_items.size(); ++i)
            if (tmpl.m_items[i].m_nStyle & DIS_TABSTOP)
                expected.push_back(items.All()[i]);
        // Starts at the first expected control and skips widgets that Tab passes over. The focus
        // chain is a ring, so if one of several controls is missing, the walk comes round to an
        // earlier one and the comparison fails.
        std::vector<QWidget*> chain;
        for (QWidget* p = expected.front(); chain.size() < expected.size();
             p = p->nextInFocusChain())
            if (p->focusPolicy() & Qt::TabFocus)
                chain.push_back(p);
        EXPECT_EQ(chain, expected) << nID;
    }
}

// A control given by the caller takes the template's place, text and flags; a hidden control
// of the template stays hidden.
TEST(DialogBuilderTest, BoundWidgetsTakeTheirControlsPlace) {
    // The two widgets are made without a parent. Build puts them into the dialog, which then
    // deletes them, so the test must not.
    QWidget dialog;
    auto* pCaption = new QLabel;
    auto* pTabs = new CTabPagesCtrl;
    const QFont font = FontOfPixels(12);
    const CDialogItems items = CDialogBuilder::Build(
        &dialog, GetDlgTemplate(IDD_QUARVEL_DIALOG), font,
        {{MainDialogIDs::IDC_TASK_CAPTION, pCaption}, {MainDialogIDs::IDC_TAB_JOIN, pTabs}});
    EXPECT_EQ(items.GetItem(MainDialogIDs::IDC_TASK_CAPTION), pCaption);
    EXPECT_EQ(pCaption->parentWidget(), &dialog);
    EXPECT_EQ(pCaption->text(), "CTaskStaticCtrl");
    // These are the caption's units in the template, written out again; they have to change
    // together with it.
    EXPECT_EQ(pCaption->geometry(), CDialogBuilder::UnitsToPixels(58, 2, 280, 15, font));
    EXPECT_EQ(items.Get<CTabPagesCtrl>(MainDialogIDs::IDC_TAB_JOIN), pTabs);
    // No widget was given for this number, so Build made the tab control itself.
    EXPECT_NE(items.Get<CTabPagesCtrl>(MainDialogIDs::IDC_TAB_DIVIDE), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "File Quarvel");

    // A control of a hidden style is made, and hidden.
    const CDlgTemplate hiding{
        4712,
        "",
        100,
        40,
        0,
        {{IDCANCEL, DlgItemKind::PushButton, "Cancel", 4, 4, 50, 14, DIS_TABSTOP | DIS_HIDDEN}}};
    QWidget hidden;
    const CDialogItems hiddenItems = CDialogBuilder::Build(&hidden, hiding, font);
    // The parent is never shown, so isVisible() would be false for any control; isHidden() tells
    // whether this one was hidden itself.
    EXPECT_TRUE(hiddenItems.GetItem(IDCANCEL)->isHidden());
}

} // namespace

namespace {

// Under the dialog font every text of a template fits its control (the addresses of the About
// page are settings of the build and are left out).
TEST(DialogBuilderTest, TextsFitTheirControls) {
    for (const int nID : GetDlgTemplateIDs()) {
        QWidget dialog;
        const CDlgTemplate& tmpl = GetDlgTemplate(nID);
        const CDialogItems items =
            CDialogBuilder::Build(&dialog, tmpl, CDialogBuilder::DialogFont());
        for (std::size_t i = 0; i < tmpl.m_items.size(); ++i) {
            const CDlgItem& item = tmpl.m_items[i];
            QWidget* pWidget = items.All()[i];
            if (item.m_nID == AboutIDs::IDC_HOME_LINK || item.m_nID == AboutIDs::IDC_MAIL_LINK)
                continue;
            // Stays 0 for kinds that are not measured, such as push buttons, edits and wrapping
            // labels, and the check then passes. Radio buttons and check boxes are measured by
            // their size hint, which includes the indicator beside the text.
            int nNeeded = 0;
            if (auto* pLabel = qobject_cast<QLabel*>(pWidget); pLabel && !pLabel->wordWrap())
                nNeeded = pLabel->fontMetrics().horizontalAdvance(pLabel->text().remove('&'));
            else if (qobject_cast<QRadioButton*>(pWidget) || qobject_cast<QCheckBox*>(pWidget))
                nNeeded = pWidget->sizeHint().width();
            EXPECT_LE(nNeeded, pWidget->width()) << nID << " " << item.m_strText;
        }
    }
}

} // namespace
