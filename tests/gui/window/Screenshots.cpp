// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main window with the Divide, Join and About tasks, the Join task under a dark
// palette, the window with its line after a divide, and the progress window in the middle of a
// divide, into PNG files, offscreen, for the README: quarvel_screenshots FOLDER [SAMPLE-FOLDER]
// (scripts/screenshots writes them into docs/).
#include "AppGuiTestSupport.h"

#include "operations/RunReport.h"
#include "support/ScriptedMessageBoxes.h"
#include "task/TaskSet.h"
#include "window/ProgressDlg.h"
#include "window/QuarvelDlg.h"
#include "window/TaskDoneHandler.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QThread>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A file of the given length that takes no room on the disk.
bool MakeSparseFile(const std::string& strPath, std::uint64_t nLength) {
    const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool bOk = ::ftruncate(fd, static_cast<off_t>(nLength)) == 0;
    return ::close(fd) == 0 && bOk;
}

struct CShot {
    const char* m_pszFile;
    std::vector<std::string> m_args;
    TaskAction m_action;
    // Under the palette of a dark desktop.
    bool m_bDark = false;
    // With the line after a divide of the file into parts of that size.
    std::uint64_t m_nDonePartSize = 0;
};

bool Save(QWidget& widget, const QString& strPath, const char* pszProgram) {
    if (!widget.grab().save(strPath, "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", pszProgram,
                     QFile::encodeName(strPath).data());
        return false;
    }
    std::printf("%s\n", QFile::encodeName(strPath).data());
    return true;
}

// The progress window in the middle of a divide, with its figures: the run is held at its
// first question (an old first part), where the picture is taken, and then answered No.
bool ShootProgress(const std::string& strFilm, const QString& strPath, const char* pszProgram) {
    CTaskSet taskSet(ParseArgs({"/c", "/s734003200", strFilm}));
    taskSet.GetDivideOpt()->SetDestFolder(strFilm.substr(0, strFilm.rfind('/')));
    CScriptedMessageBoxes boxes({Answer::No});
    struct CDone : ITaskDoneHandler {
        void OnTaskDone(CProgressDlg*) override { m_loop.quit(); }
        QEventLoop m_loop;
    } done;
    CProgressDlg dlg(&taskSet);
    bool bSaved = false;
    boxes.m_fnOnShow = [&](const CScriptedMessageBoxes::CBox&) {
        // As it reads half way through the second part, a second and a half after the start.
        dlg.PartBegins(2, 3);
        dlg.PositionMoved(520);
        QApplication::processEvents();
        QThread::msleep(1500);
        dlg.PositionMoved(521);
        QApplication::processEvents();
        bSaved = Save(dlg, strPath, pszProgram);
    };
    dlg.Create();
    dlg.StartTask(&done);
    done.m_loop.exec();
    return bSaved;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER [SAMPLE-FOLDER]\n", argv[0]);
        return 2;
    }
    const QString strOut = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(strOut)) {
        std::fprintf(stderr, "%s: cannot make %s\n", argv[0], argv[1]);
        return 1;
    }

    // Sample files as a user would have them: a film to divide and the parts of another. The
    // folder has a fixed name, so that the pictures come out the same on every run.
    // A second argument puts them elsewhere.
    const char* pszTemp = std::getenv("TMPDIR");
    const std::filesystem::path sampleRoot =
        argc == 3
            ? std::filesystem::path(argv[2])
            : std::filesystem::path(pszTemp && *pszTemp ? pszTemp : "/tmp") / "quarvel-screenshots";
    std::error_code ec;
    std::filesystem::remove_all(sampleRoot, ec);
    const std::string strFolder = (sampleRoot / "Videos").string();
    std::filesystem::create_directories(strFolder, ec);
    const std::string strFilm = strFolder + "/holiday-2024.mp4";
    const std::uint64_t nPartSize = 700u * 1024u * 1024u;
    bool bOk = MakeSparseFile(strFilm, 2u * nPartSize + 123456789u);
    for (const char* pszPart : {"/concert.mkv.001", "/concert.mkv.002", "/concert.mkv.003"})
        bOk = bOk && MakeSparseFile(strFolder + pszPart, nPartSize);
    if (!bOk) {
        std::fprintf(stderr, "%s: cannot make the sample files\n", argv[0]);
        return 1;
    }

    const CShot shots[] = {
        {"divide.png", {"/s734003200", strFilm}, TaskAction::Divide},
        {"join.png", {"/j", strFolder + "/concert.mkv.003"}, TaskAction::Join},
        {"about.png", {}, TaskAction::NoAction},
        {"join-dark.png", {"/j", strFolder + "/concert.mkv.003"}, TaskAction::Join, true},
        {"done.png", {}, TaskAction::Divide, false, nPartSize},
    };
    const QPalette paletteLight = QApplication::palette();
    for (const CShot& shot : shots) {
        QApplication::setPalette(shot.m_bDark ? DarkPalette() : paletteLight);
        CTaskSet taskSet(ParseArgs(shot.m_args));
        CQuarvelDlg dlg(&taskSet);
        if (taskSet.GetAction() != shot.m_action) {
            taskSet.SetAction(shot.m_action);
            dlg.ShowCurrentTask();
        }
        if (shot.m_nDonePartSize != 0) {
            CTaskSet divided(ParseArgs({strFilm}));
            divided.GetDivideOpt()->SetDestFolder(strFolder);
            CTaskResult result;
            result.m_parts = 3;
            result.m_firstPartSize = shot.m_nDonePartSize;
            dlg.SetDoneLine(DoneLine(divided, result), strFolder);
        }
        dlg.show();
        QApplication::processEvents();
        if (!Save(dlg, strOut + QLatin1Char('/') + QString::fromLatin1(shot.m_pszFile), argv[0]))
            return 1;
    }
    QApplication::setPalette(paletteLight);
    // An old first part, for the question that holds the run.
    if (!MakeSparseFile(strFilm + ".001", 10) ||
        !ShootProgress(strFilm, strOut + QStringLiteral("/progress.png"), argv[0]))
        return 1;
    std::filesystem::remove_all(sampleRoot, ec);
    return 0;
}
