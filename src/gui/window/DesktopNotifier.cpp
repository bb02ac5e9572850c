// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace {

class CFreedesktopNotifier : public IDesktopNotifier {
public:
    void Notify(const QString& strTitle, const QString& strText) override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        // The name, no notice to replace, the program's icon by its name, no actions, no
        // hints, the desktop's own time.
        message << QStringLiteral("File Quarvel") << 0u << QStringLiteral("quarvel") << strTitle
                << strText << QStringList() << QVariantMap() << -1;
        // Never waits: a desktop without notifications changes nothing.
        bus.call(message, QDBus::NoBlock);
    }
};

IDesktopNotifier* g_pNotifier = nullptr;

} // namespace

IDesktopNotifier& DesktopNotifier() {
    static CFreedesktopNotifier desktop;
    return g_pNotifier ? *g_pNotifier : desktop;
}

IDesktopNotifier* SetDesktopNotifier(IDesktopNotifier* pNotifier) {
    IDesktopNotifier* pPrevious = g_pNotifier;
    g_pNotifier = pNotifier;
    return pPrevious;
}
