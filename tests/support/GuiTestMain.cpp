// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the GUI test programs: one QApplication for all tests, offscreen unless the
// environment says otherwise.
#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt's file dialog keeps its history in the user's configuration folder: the tests keep
    // theirs in a folder of their own, so that they leave the user's settings as they were.
    QTemporaryDir configHome;
    if (configHome.isValid())
        ::setenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    // Numbers as the tests write them, whatever language the machine has: digits without
    // grouping. The tests of grouping choose their languages themselves.
    QLocale::setDefault(QLocale::c());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
