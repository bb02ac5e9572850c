// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A word to the desktop when a task ends while its window is not the active one: the desktop's
// notification (org.freedesktop.Notifications on the session bus), or nothing where there is
// none. Tests replace it with one that records.
class IDesktopNotifier {
public:
    virtual ~IDesktopNotifier() = default;
    virtual void Notify(const QString& strTitle, const QString& strText) = 0;
};

// The notifier in force: the desktop's, or the one SetDesktopNotifier installed.
IDesktopNotifier& DesktopNotifier();
// Installs pNotifier (null restores the desktop's) and returns the one it replaces.
IDesktopNotifier* SetDesktopNotifier(IDesktopNotifier* pNotifier);
