// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "terminal/CmdLineInfo.h"
#include "terminal/CmdLineParser.h"
#include "widgets/Page.h"
#include "widgets/TabPagesCtrl.h"
#include "window/DesktopNotifier.h"
#include "window/TaskOutlookCtrl.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPalette>
#include <QTest>
#include <QUrl>

#include <string>
#include <vector>

// The starting choices of the command line "quarvel ARGS...", parsed as start-up parses it.
inline CTaskChoices ParseArgs(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"quarvel"};
    for (const std::string& str : args)
        argv.push_back(str.c_str());
    CCmdLineInfo cmdInfo;
    CCmdLineParser parser(cmdInfo);
    ParseCommandLine(parser, static_cast<int>(argv.size()), argv.data());
    return cmdInfo.m_choices;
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
inline QPoint BandPoint(const CTaskOutlookCtrl* pBar, TaskAction action, int nDy = 20) {
    return BandPoint(pBar, TaskIndex(action), nDy);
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
inline void ClickBand(CTaskOutlookCtrl* pBar, TaskAction action) {
    ClickBand(pBar, TaskIndex(action));
}

// A dark desktop's palette, as the one whose faint texts were reported.
inline QPalette DarkPalette() {
    QPalette palette;
    const struct {
        QPalette::ColorRole m_role;
        QColor m_colour;
    } roles[] = {
        {QPalette::Window, QColor(0x22, 0x20, 0x20)},
        {QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE)},
        {QPalette::Base, QColor(0x3D, 0x3D, 0x3D)},
        {QPalette::AlternateBase, QColor(0x35, 0x35, 0x35)},
        {QPalette::Text, QColor(0xEE, 0xEE, 0xEE)},
        {QPalette::Button, QColor(0x2F, 0x2F, 0x2F)},
        {QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE)},
        {QPalette::Light, QColor(0x50, 0x50, 0x50)},
        {QPalette::Midlight, QColor(0x40, 0x40, 0x40)},
        {QPalette::Mid, QColor(0x28, 0x28, 0x28)},
        {QPalette::Dark, QColor(0x30, 0x2F, 0x2E)},
        {QPalette::Shadow, QColor(0x10, 0x10, 0x10)},
        {QPalette::Highlight, QColor(0x30, 0x8C, 0xC6)},
        {QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF)},
        {QPalette::Link, QColor(0, 0, 0xFF)},
    };
    for (const auto& r : roles)
        palette.setColor(r.m_role, r.m_colour);
    for (const QPalette::ColorRole nRole :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, nRole, QColor(0x80, 0x80, 0x80));
    return palette;
}

// Records the desktop's notifications instead of sending them, for its lifetime.
class CRecordingNotifier : public IDesktopNotifier {
public:
    CRecordingNotifier() : m_pPrevious(SetDesktopNotifier(this)) {}
    ~CRecordingNotifier() override { SetDesktopNotifier(m_pPrevious); }
    CRecordingNotifier(const CRecordingNotifier&) = delete;
    CRecordingNotifier& operator=(const CRecordingNotifier&) = delete;
    void Notify(const QString& strTitle, const QString& strText) override {
        m_notes.push_back(strTitle.toStdString() + ": " + strText.toStdString());
    }
    std::vector<std::string> m_notes;

private:
    IDesktopNotifier* m_pPrevious;
};
