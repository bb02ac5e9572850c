#include "pages/Pickers.h"

#include <QFile>
#include <QFileDialog>

namespace {

// The filter shows as "All Files (*.*)" but matches every file: "*.*" alone would hide names
// without a dot, which are common here.
const char* const ALL_FILES_FILTER = "All Files (*.*) (*)";

std::string EncodePath(const QString& strPath) {
    return QFile::encodeName(strPath).toStdString();
}

class CQtPickers : public IPickers {
public:
    bool PickFile(QWidget* pOwner, const std::string& strStartFolder,
                  std::string& strPath) override {
        const QString strChosen = QFileDialog::getOpenFileName(
            pOwner, QString(), QFile::decodeName(strStartFolder.c_str()),
            QString::fromLatin1(ALL_FILES_FILTER), nullptr, QFileDialog::HideNameFilterDetails);
        if (strChosen.isEmpty())
            return false;
        strPath = EncodePath(strChosen);
        return true;
    }

    bool PickFiles(QWidget* pOwner, const std::string& strStartFolder,
                   std::vector<std::string>& paths) override {
        const QStringList chosen = QFileDialog::getOpenFileNames(
            pOwner, QString(), QFile::decodeName(strStartFolder.c_str()),
            QString::fromLatin1(ALL_FILES_FILTER), nullptr, QFileDialog::HideNameFilterDetails);
        if (chosen.isEmpty())
            return false;
        paths.clear();
        for (const QString& strChosen : chosen)
            paths.push_back(EncodePath(strChosen));
        return true;
    }

    bool PickFolder(QWidget* pOwner, const std::string& strTitle, std::string& strFolder) override {
        const QString strChosen = QFileDialog::getExistingDirectory(
            pOwner, QString::fromUtf8(strTitle), QString(), QFileDialog::ShowDirsOnly);
        if (strChosen.isEmpty())
            return false;
        strFolder = EncodePath(strChosen);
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
