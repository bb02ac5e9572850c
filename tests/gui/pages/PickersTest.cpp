#include "pages/Pickers.h"

#include "support/TempDir.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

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

} // namespace
