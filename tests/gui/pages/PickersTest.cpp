// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/Pickers.h"

#include "support/TempDir.h"
#include "widgets/DialogBuilder.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Qt's own file dialog, as the pages open it, shows a file's name, size, type and date whole:
// every column within the view, each wide enough for its text.
TEST(PickersTest, TheFileDialogShowsItsColumns) {
    const CTempDir dir;
    dir.WriteRandom("holiday-2024.mp4", 123456);
    dir.Write("notes.txt", "text");
    const std::vector<std::function<void()>> pickers = {
        [&] {
            std::string strPath;
            Pickers().PickFile(nullptr, dir.Path(), strPath);
        },
        [&] {
            std::vector<std::string> paths;
            Pickers().PickFiles(nullptr, dir.Path(), paths);
        },
    };
    for (const auto& fnPick : pickers) {
        bool bLooked = false;
        QTimer::singleShot(0, [&] {
            auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(pDialog, nullptr);
            auto* pTree = pDialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(pTree, nullptr);
            // The folder is read in the background.
            const QAbstractItemModel* pModel = pTree->model();
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return pModel->rowCount(pTree->rootIndex()) == 2; }, 30000));
            const QHeaderView* pHeader = pTree->header();
            const int nMargin =
                2 * (pTree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pTree) + 1);
            for (int nColumn = 0; nColumn < pHeader->count(); ++nColumn) {
                SCOPED_TRACE(nColumn);
                EXPECT_LE(pHeader->sectionPosition(nColumn) + pHeader->sectionSize(nColumn),
                          pTree->viewport()->width());
                for (int nRow = 0; nRow < 2; ++nRow) {
                    const QString strText =
                        pModel->index(nRow, nColumn, pTree->rootIndex()).data().toString();
                    // The name column has the file's icon besides.
                    EXPECT_LE(pTree->fontMetrics().horizontalAdvance(strText) + nMargin,
                              pHeader->sectionSize(nColumn) - (nColumn == 0 ? 24 : 0))
                        << strText.toStdString();
                }
            }
            bLooked = true;
            pDialog->reject();
        });
        fnPick();
        EXPECT_TRUE(bLooked);
    }
}

// Every dialog opens centred over the window that asks for it, wherever that window is.
TEST(PickersTest, TheDialogsOpenCentredOverTheWindow) {
    const CTempDir dir;
    QWidget owner;
    const QRect rcScreen = QGuiApplication::primaryScreen()->availableGeometry();
    owner.resize(300, 200);
    owner.move(rcScreen.center() - QPoint(150, 100));
    owner.show();
    const std::vector<std::function<void()>> pickers = {
        [&] {
            std::string strPath;
            Pickers().PickFile(&owner, dir.Path(), strPath);
        },
        [&] {
            std::vector<std::string> paths;
            Pickers().PickFiles(&owner, dir.Path(), paths);
        },
        [&] {
            std::string strFolder;
            Pickers().PickFolder(&owner, "Select a Destination Folder.", strFolder);
        },
    };
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        SCOPED_TRACE(i);
        QRect rcDialog;
        QTimer::singleShot(0, [&] {
            auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(pDialog, nullptr);
            rcDialog = pDialog->frameGeometry();
            pDialog->reject();
        });
        pickers[i]();
        ASSERT_FALSE(rcDialog.isNull());
        EXPECT_TRUE(rcScreen.contains(rcDialog));
        // Placed before the window manager frames it, by the frame the style would draw.
        const QMargins frame = CDialogBuilder::FrameEstimate(&owner);
        const QPoint ptOff = rcDialog.center() - owner.frameGeometry().center();
        EXPECT_LE(std::abs(ptOff.x()), frame.left() + frame.right() + 2);
        EXPECT_LE(std::abs(ptOff.y()), frame.top() + frame.bottom() + 2)
            << rcDialog.x() << "," << rcDialog.y() << " " << rcDialog.width() << "x"
            << rcDialog.height() << " over " << owner.frameGeometry().x() << ","
            << owner.frameGeometry().y() << " on " << rcScreen.width() << "x" << rcScreen.height();
    }
}

// The program keeps no settings: the file dialog, which would keep its history and last folder
// in Qt's own settings file, leaves none in the configuration folder (the test main's own).
TEST(PickersTest, TheFileDialogKeepsNoSettingsFile) {
    const char* pszConfig = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(pszConfig, nullptr);
    const std::string strSettings = std::string(pszConfig) + "/QtProject.conf";
    const CTempDir dir;
    const CTempDir other;
    for (const QFileDialog::FileMode nMode : {QFileDialog::ExistingFile, QFileDialog::Directory}) {
        bool bLooked = false;
        QTimer::singleShot(0, [&] {
            auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(pDialog, nullptr);
            // A folder visited is what the dialog would remember.
            pDialog->setDirectory(QString::fromStdString(other.Path()));
            bLooked = true;
            pDialog->reject();
        });
        std::string strChosen;
        if (nMode == QFileDialog::Directory)
            Pickers().PickFolder(nullptr, "Folder", strChosen);
        else
            Pickers().PickFile(nullptr, dir.Path(), strChosen);
        EXPECT_TRUE(bLooked);
        EXPECT_FALSE(CTempDir::Exists(strSettings)) << strSettings;
    }
}

// With a large font on a small screen the file dialog keeps to the screen, title bar and
// Cancel included. Runs in quarvel_small_screens_pages, on the screens of small-screens.json.
TEST(PickersTest, SmallScreenKeepsTheFileDialogOnIt) {
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    if (pScreen->geometry() != QRect(0, 0, 1024, 600))
        GTEST_SKIP() << "needs the screens of small-screens.json";
    const CTempDir dir;
    const QFont fontBefore = QApplication::font();
    QFont font = fontBefore;
    font.setPointSize(20);
    QApplication::setFont(font);
    bool bLooked = false;
    QTimer::singleShot(0, [&] {
        auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(pDialog, nullptr);
        const QRect rcScreen = pDialog->screen()->availableGeometry();
        EXPECT_TRUE(rcScreen.contains(pDialog->frameGeometry()))
            << pDialog->frameGeometry().x() << "," << pDialog->frameGeometry().y() << " "
            << pDialog->frameGeometry().width() << "x" << pDialog->frameGeometry().height();
        bLooked = true;
        pDialog->reject();
    });
    std::string strPath;
    Pickers().PickFile(nullptr, dir.Path(), strPath);
    QApplication::setFont(fontBefore);
    EXPECT_TRUE(bLooked);
}

} // namespace
