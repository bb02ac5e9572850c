// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the five task pages, filled as a user would see them, into PNG files for a look:
// quarvel_page_pictures FOLDER.
#include "pages/AboutGeneralPage.h"
#include "pages/DivideAdvancedPage.h"
#include "pages/DivideGeneralPage.h"
#include "pages/JoinAdvancedPage.h"
#include "pages/JoinGeneralPage.h"
#include "support/TempDir.h"
#include "task/TaskChoices.h"
#include "task/TaskSet.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Fills the pages in main one after another and hands them to Save, which shows a page, grabs it
// and writes the picture. The pages that work on tasks share one task set, which is declared
// before them and so outlives them, as does the temporary folder with their files. A failed
// picture is noted in bSaved and the rest are still drawn; the exit code is then 1, while 2 means
// a wrong command line.
bool Save(QWidget& page, const QString& strFolder, const char* pszName) {
    page.show();
    const QString strPath = strFolder + "/" + pszName + ".png";
    if (!page.grab().save(strPath, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(strPath));
        return false;
    }
    std::printf("%s\n", qPrintable(strPath));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication picks its platform while it is constructed, so the variable has to be set
    // before this line. The 0 passed to setenv keeps a platform the caller has already chosen.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quarvel_page_pictures FOLDER\n");
        return 2;
    }
    const QString strFolder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(strFolder)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }

    const CTempDir dir;
    const std::string strFilm = dir.Write("film.avi", "");
    // Gives the empty file its length without the program writing 515,789,987 bytes.
    std::filesystem::resize_file(strFilm, 515789987);
    const CTaskChoices choices;
    CTaskSet taskSet(choices);

    bool bSaved = true;
    CDivideGeneralPage divideGeneral(&taskSet);
    divideGeneral.SetFile(strFilm);
    // Save stands left of &&, so it runs even after an earlier picture has failed.
    bSaved = Save(divideGeneral, strFolder, "divide-general") && bSaved;

    CDivideAdvancedPage divideAdvanced(&taskSet);
    bSaved = Save(divideAdvanced, strFolder, "divide-advanced") && bSaved;

    CJoinGeneralPage joinGeneral(&taskSet);
    for (const char* pszPart : {"film.avi.001", "film.avi.002", "film.avi.003"})
        joinGeneral.AddPart(dir.Write(pszPart, pszPart));
    joinGeneral.SelectIndex(1);
    bSaved = Save(joinGeneral, strFolder, "join-general") && bSaved;

    CJoinAdvancedPage joinAdvanced(&taskSet);
    bSaved = Save(joinAdvanced, strFolder, "join-advanced") && bSaved;

    CAboutGeneralPage about;
    bSaved = Save(about, strFolder, "about") && bSaved;
    return bSaved ? 0 : 1;
}
