// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/MessageBox.h"
#include "platform/TaskWnd.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The real box, not the seam: a name that looks like markup is shown as the text it is.
TEST(MessageBoxTest, TextIsShownAsPlainText) {
    const std::string strText = "<b>film</b>.avi<br><img src=x> already exists.";
    Qt::TextFormat nFormat = Qt::RichText;
    QString strShown;
    QTimer::singleShot(0, [&] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(pBox, nullptr);
        nFormat = pBox->textFormat();
        for (const QLabel* pLabel : pBox->findChildren<QLabel*>())
            if (pLabel->text().contains("film"))
                strShown = pLabel->text();
        pBox->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(ShowMessageBox(nullptr, strText, "Confirm File Replace",
                             (CBoxStyle{BoxButtons::YesNo, BoxIcon::None})),
              Answer::No);
    EXPECT_EQ(nFormat, Qt::PlainText);
    EXPECT_EQ(strShown.toStdString(), strText);
}

namespace {

// A path of nLength bytes in folders of 60 bytes, as deep trees of downloads have them.
std::string LongPath(std::size_t nLength) {
    std::string strPath;
    while (strPath.size() + 61 < nLength)
        strPath.append("/").append(60, 'd');
    strPath.append("/").append(nLength - strPath.size() - 1, 'f');
    return strPath;
}

struct CShownBox {
    QRect m_rcFrame;
    QRect m_rcScreen;
    std::vector<QRect> m_labels;
    QString m_strTexts;
    QString m_strDetail;
};

void Look(QMessageBox* pBox, CShownBox& shown);

// Shows the real box and looks at it once it is on the screen, then closes it.
CShownBox ShowAndLook(QWidget* pOwner, const std::string& strText, CBoxStyle style,
                      const std::string& strDetail = std::string()) {
    CShownBox shown;
    // Looked at after what the box does once it is shown: after the calls it queued then.
    QTimer::singleShot(0, [&] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(pBox, nullptr);
        QMetaObject::invokeMethod(
            pBox, [&, pBox] { Look(pBox, shown); }, Qt::QueuedConnection);
    });
    ShowMessageBox(pOwner, strText, "Confirm File Replace", style, strDetail);
    return shown;
}

void Look(QMessageBox* pBox, CShownBox& shown) {
    shown.m_rcFrame = pBox->frameGeometry();
    shown.m_rcScreen = pBox->screen()->availableGeometry();
    for (const QLabel* pLabel : pBox->findChildren<QLabel*>()) {
        if (!pLabel->isVisible() || pLabel->text().isEmpty())
            continue;
        shown.m_labels.push_back(QRect(pLabel->mapToGlobal(QPoint(0, 0)),
                                       pLabel->sizeHint().expandedTo(pLabel->size())));
        shown.m_strTexts += pLabel->text() + QLatin1Char('\n');
    }
    shown.m_strDetail = pBox->detailedText();
    pBox->escapeButton()->click();
}

} // namespace

// A question about a long path keeps to the screen, and so do its texts: the path is shortened
// in its middle in the box and stands whole, to be selected, in its details.
TEST(MessageBoxTest, ALongPathFitsTheScreen) {
    const std::string strPath = LongPath(692);
    const std::string strText =
        "The file " + strPath + " already exists. Do you want to replace it?";
    const CShownBox shown =
        ShowAndLook(nullptr, strText, CBoxStyle{BoxButtons::YesNo, BoxIcon::Warning});
    EXPECT_TRUE(shown.m_rcScreen.contains(shown.m_rcFrame))
        << shown.m_rcFrame.x() << "," << shown.m_rcFrame.y() << " " << shown.m_rcFrame.width()
        << "x" << shown.m_rcFrame.height();
    for (const QRect& rc : shown.m_labels)
        EXPECT_TRUE(shown.m_rcFrame.contains(rc)) << rc.x() << "," << rc.width();
    EXPECT_TRUE(shown.m_strTexts.contains(QStringLiteral("already exists.")));
    EXPECT_TRUE(shown.m_strTexts.contains(QStringLiteral("/dddd")));
    EXPECT_TRUE(shown.m_strTexts.contains(QStringLiteral("ffff")));
    EXPECT_TRUE(shown.m_strDetail.contains(QString::fromStdString(strPath)));
}

// An error's reason stands in the box's text, not only behind Show Details; the details keep
// the whole path.
TEST(MessageBoxTest, AnErrorsReasonIsInTheText) {
    const std::string strPath = LongPath(300);
    const std::string strDetail = strPath + ": Read-only file system";
    const CShownBox shown = ShowAndLook(nullptr, "The part file could not be opened.",
                                        CBoxStyle{BoxButtons::Ok, BoxIcon::Error}, strDetail);
    EXPECT_TRUE(shown.m_strTexts.contains(QStringLiteral("Read-only file system")))
        << shown.m_strTexts.toStdString();
    EXPECT_TRUE(shown.m_strTexts.contains(QStringLiteral("could not be opened")));
    EXPECT_EQ(shown.m_strDetail.toStdString(), strDetail);
    EXPECT_TRUE(shown.m_rcScreen.contains(shown.m_rcFrame));
}

// On a netbook's screen with a large font, and on a smaller one still, a question about a long
// path keeps its title bar and its buttons on the screen. Runs in quarvel_small_screens_widgets,
// on the screens of small-screens.json.
TEST(MessageBoxTest, SmallScreenKeepsALongQuestionOnIt) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() != 2 || screens[0]->geometry() != QRect(0, 0, 1024, 600))
        GTEST_SKIP() << "needs the screens of small-screens.json";
    const QFont fontBefore = QApplication::font();
    QFont font = fontBefore;
    font.setPointSize(14);
    QApplication::setFont(font);
    const std::string strText =
        "The file " + LongPath(692) + " already exists. Do you want to replace it?";
    for (QScreen* pScreen : screens) {
        SCOPED_TRACE(pScreen->name().toStdString());
        QWidget owner;
        owner.resize(200, 100);
        owner.move(pScreen->availableGeometry().center() - QPoint(100, 50));
        owner.show();
        const CShownBox shown =
            ShowAndLook(&owner, strText, CBoxStyle{BoxButtons::YesNo, BoxIcon::Warning});
        EXPECT_EQ(shown.m_rcScreen, pScreen->availableGeometry());
        EXPECT_TRUE(shown.m_rcScreen.contains(shown.m_rcFrame))
            << shown.m_rcFrame.x() << "," << shown.m_rcFrame.y() << " " << shown.m_rcFrame.width()
            << "x" << shown.m_rcFrame.height();
    }
    QApplication::setFont(fontBefore);
}
