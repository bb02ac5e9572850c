#pragma once

#include "terminal/CmdLineInfo.h"
#include "widgets/Page.h"
#include "widgets/TabPagesCtrl.h"
#include "window/TaskOutlookCtrl.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <string>
#include <vector>

// The command line "quarvel ARGS...", parsed as start-up parses it.
inline CCmdLineInfo ParseArgs(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"quarvel"};
    for (const std::string& str : args)
        argv.push_back(str.c_str());
    CCmdLineInfo cmdInfo;
    ParseCommandLine(cmdInfo, static_cast<int>(argv.size()), argv.data());
    return cmdInfo;
}

// Shows the window as the active one, so that it takes the keyboard focus as on a desktop.
inline bool ShowActive(QWidget* pWnd) {
    pWnd->show();
    QApplication::setActiveWindow(pWnd);
    return QTest::qWaitForWindowActive(pWnd);
}

// Control nID of page nPage of a tab control.
template <class T> T* PageItem(const CTabPagesCtrl* pTab, int nPage, int nID) {
    const CPage* pPage = pTab->GetPage(nPage);
    return pPage ? qobject_cast<T*>(pPage->GetDlgItem(nID)) : nullptr;
}

// Drags local files onto pTarget and drops them there, in the order given.
inline void DropFiles(QWidget* pTarget, const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& strPath : paths)
        urls.push_back(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(strPath))));
    data.setUrls(urls);
    const QPointF pt(pTarget->width() / 2.0, pTarget->height() / 2.0);
    QDragEnterEvent enter(pt.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(pTarget, &enter);
    QDragMoveEvent move(pt.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(pTarget, &move);
    QDropEvent drop(pt, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(pTarget, &drop);
}

// A point inside band nBand of the task bar.
inline QPoint BandPoint(const CTaskOutlookCtrl* pBar, int nBand, int nDy = 20) {
    const QRect rc = pBar->GetClientRect();
    return rc.topLeft() + QPoint(rc.width() / 2, CTaskOutlookCtrl::BAND_HEIGHT * nBand + nDy);
}

// Moves the pointer, with no button down, onto pt of pWidget. The pointer is first put next to
// pt: a pointer that is already there is not moved and sends no move.
inline void HoverAt(QWidget* pWidget, const QPoint& pt) {
    QTest::mouseMove(pWidget, pt + QPoint(1, 1));
    QTest::mouseMove(pWidget, pt);
}

// The pointer onto a band, pressed and released there.
inline void ClickBand(CTaskOutlookCtrl* pBar, int nBand) {
    HoverAt(pBar, BandPoint(pBar, nBand));
    QTest::mousePress(pBar, Qt::LeftButton, {}, BandPoint(pBar, nBand));
    QTest::mouseRelease(pBar, Qt::LeftButton, {}, BandPoint(pBar, nBand));
}
