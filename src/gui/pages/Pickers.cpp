// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/Pickers.h"

#include "widgets/DialogBuilder.h"

#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {

// The filter shows as "All Files (*.*)" but matches every file: "*.*" alone would hide names
// without a dot, which are common here.
const char* const ALL_FILES_FILTER = "All Files (*.*) (*)";

// The columns of Qt's own file dialog, as its model numbers them.
enum { COLUMN_NAME, COLUMN_SIZE, COLUMN_TYPE, COLUMN_DATE, COLUMN_COUNT };

std::string EncodePath(const QString& strPath) {
    return QFile::encodeName(strPath).toStdString();
}

// The widest of the texts that a column shows for common files, as the dialog's model forms
// them: sizes and dates in the desktop's language, types as the MIME database names them.
QStringList ColumnSamples(int nColumn) {
    const QLocale locale = QLocale::system();
    QStringList samples;
    switch (nColumn) {
    case COLUMN_SIZE:
        for (const qint64 nBytes :
             {Q_INT64_C(1023990), Q_INT64_C(1048565514), Q_INT64_C(1073731086876), Q_INT64_C(999)})
            samples.push_back(locale.formattedDataSize(nBytes));
        break;
    case COLUMN_TYPE: {
        const QMimeDatabase mimeTypes;
        for (const char* pszType :
             {"text/plain", "video/mp4", "video/x-matroska", "application/octet-stream",
              "inode/directory", "application/x-executable"})
            samples.push_back(mimeTypes.mimeTypeForName(QString::fromLatin1(pszType)).comment());
        break;
    }
    case COLUMN_DATE:
        for (int nMonth = 1; nMonth <= 12; ++nMonth)
            samples.push_back(locale.toString(QDateTime(QDate(2028, nMonth, 28), QTime(23, 58, 58)),
                                              QLocale::ShortFormat));
        break;
    default:
        break;
    }
    return samples;
}

// Qt's own file dialog opens with its Size, Type and Date columns too narrow for what they
// show. Before the dialog first shows, its columns are widened to their texts and the dialog
// to its columns, as far as the screen allows. The desktop's own dialog, where one is used,
// sizes itself: there is no tree of Qt's then.
class CColumnSizer : public QObject {
public:
    explicit CColumnSizer(QFileDialog* pDialog) : QObject(pDialog) {
        pDialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        auto* pDialog = qobject_cast<QFileDialog*>(pWatched);
        if (pEvent->type() == QEvent::Show && pDialog && !m_bDone) {
            m_bDone = true;
            FitColumns(pDialog);
            // Centred over the window that opened it, here rather than by Qt: Qt centres a
            // dialog after this, but only one that was not moved, and keeping it on the
            // screen moves it. With a large font on a small screen the dialog would reach past
            // the screen's edge, with its file type and Cancel.
            CDialogBuilder::PlaceOver(pDialog, pDialog->parentWidget());
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    // The dialog's detail view, found by what it shows rather than by the name Qt gives it
    // inside: the one tree with the model's columns. Null when there is none.
    static QTreeView* DetailView(const QFileDialog* pDialog) {
        for (QTreeView* pTree : pDialog->findChildren<QTreeView*>()) {
            if (pTree->model() && pTree->model()->columnCount() >= COLUMN_COUNT &&
                pTree->header() && pTree->header()->count() >= COLUMN_COUNT)
                return pTree;
        }
        return nullptr;
    }

    static void FitColumns(QFileDialog* pDialog) {
        QTreeView* pTree = DetailView(pDialog);
        if (!pTree)
            return;
        QHeaderView* pHeader = pTree->header();
        const QFontMetrics fm(pTree->font());
        const QStyle* pStyle = pTree->style();
        // An item's text keeps a margin on either side, and a little air besides.
        const int nPadding =
            2 * (pStyle->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pTree) + 1) +
            fm.averageCharWidth() * 2;
        int nNeeded = pHeader->sectionSize(COLUMN_NAME);
        for (int nColumn = COLUMN_SIZE; nColumn < COLUMN_COUNT; ++nColumn) {
            int nWidth = pHeader->sectionSizeHint(nColumn);
            for (const QString& strSample : ColumnSamples(nColumn))
                nWidth = std::max(nWidth, fm.horizontalAdvance(strSample) + nPadding);
            nWidth = std::max(nWidth, pHeader->sectionSize(nColumn));
            pHeader->resizeSection(nColumn, nWidth);
            nNeeded += nWidth;
        }
        // The vertical scroll bar comes with a full folder.
        const int nRoom = pTree->contentsRect().width() -
                          pStyle->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pTree);
        int nWidth = pDialog->width() + std::max(0, nNeeded - nRoom);
        if (const QScreen* pScreen = pDialog->screen())
            nWidth = std::min(nWidth, pScreen->availableGeometry().width());
        if (nWidth > pDialog->width())
            pDialog->resize(nWidth, pDialog->height());
    }

    bool m_bDone = false;
};

// Qt's file dialog reads its history and last folder from Qt's own user settings when it is
// made and writes them back when it goes (QtProject.conf in the configuration folder), and no
// option turns that off. The program keeps no settings, so those settings are pointed, once,
// at a place where no file can be made: the dialog starts afresh and leaves nothing behind.
// Nothing else of the program uses QSettings.
void KeepNoDialogSettings() {
    static const bool bDone = [] {
        const QString strNowhere = QStringLiteral("/dev/null");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, strNowhere);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, strNowhere);
        return true;
    }();
    (void)bDone;
}

// The file dialog in nMode (one file, one or more, or a folder), run modally: the chosen paths,
// none when the user cancels.
QStringList RunFileDialog(QWidget* pOwner, const QString& strTitle, const QString& strStartFolder,
                          QFileDialog::FileMode nMode) {
    KeepNoDialogSettings();
    QFileDialog dlg(pOwner, strTitle, strStartFolder);
    dlg.setFileMode(nMode);
    if (nMode == QFileDialog::Directory) {
        dlg.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dlg.setNameFilter(QString::fromLatin1(ALL_FILES_FILTER));
        dlg.setOption(QFileDialog::HideNameFilterDetails);
    }
    new CColumnSizer(&dlg);
    if (dlg.exec() != QDialog::Accepted)
        return {};
    return dlg.selectedFiles();
}

class CQtPickers : public IPickers {
public:
    bool PickFile(QWidget* pOwner, const std::string& strStartFolder,
                  std::string& strPath) override {
        const QStringList chosen =
            RunFileDialog(pOwner, QString(), QFile::decodeName(strStartFolder.c_str()),
                          QFileDialog::ExistingFile);
        if (chosen.isEmpty() || chosen.first().isEmpty())
            return false;
        strPath = EncodePath(chosen.first());
        return true;
    }

    bool PickFiles(QWidget* pOwner, const std::string& strStartFolder,
                   std::vector<std::string>& paths) override {
        const QStringList chosen =
            RunFileDialog(pOwner, QString(), QFile::decodeName(strStartFolder.c_str()),
                          QFileDialog::ExistingFiles);
        if (chosen.isEmpty())
            return false;
        paths.clear();
        for (const QString& strChosen : chosen)
            paths.push_back(EncodePath(strChosen));
        return true;
    }

    bool PickFolder(QWidget* pOwner, const std::string& strTitle, std::string& strFolder) override {
        const QStringList chosen =
            RunFileDialog(pOwner, QString::fromUtf8(strTitle), QString(), QFileDialog::Directory);
        if (chosen.isEmpty() || chosen.first().isEmpty())
            return false;
        strFolder = EncodePath(chosen.first());
        return true;
    }
};

IPickers* g_pPickers = nullptr;

} // namespace

IPickers& Pickers() {
    static CQtPickers qtPickers;
    return g_pPickers ? *g_pPickers : qtPickers;
}

IPickers* SetPickers(IPickers* pPickers) {
    IPickers* pPrevious = g_pPickers;
    g_pPickers = pPickers;
    return pPrevious;
}
