// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtBuses.h"

#include <QByteArray>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtGui/private/qguiapplication_p.h>
#include <cstdlib>
#include <memory>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qplatformnativeinterface.h>

namespace platform::qt {

namespace {

// The accessibility bus that the X root window names (AT_SPI_BUS, set by the bus's launcher);
// empty when it names none.
QByteArray RootWindowAccessibilityBus() {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    // The root window is an X11 notion, so platforms other than xcb yield an empty address.
    if (native == nullptr || !QGuiApplication::platformName().startsWith(QLatin1String("xcb"))) {
        return {};
    }
    // Takes ownership of the returned QByteArray, which is deleted after its contents have been
    // copied into the result.
    const std::unique_ptr<QByteArray> address(
        static_cast<QByteArray*>(native->nativeResourceForIntegration("AtspiBus")));
    return address != nullptr ? *address : QByteArray();
}

} // namespace

bool KeepSessionBusFromStarting() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return false;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + "/bus")) {
        return false; // libdbus uses the user's bus there
    }
    // The last argument allows overwriting: a variable that is set but empty passes the first
    // check and must still be replaced.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    return true;
}

void StartAccessibilityOnNamedBus(bool sessionBusKept) {
    // An address already in the environment is used as it stands; sessionBusKept matters only when
    // there is none.
    if (qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS")) {
        const QByteArray address = sessionBusKept ? RootWindowAccessibilityBus() : QByteArray();
        if (address.isEmpty()) {
            return;
        }
        // Must precede the accessibility() call below, because the bridge takes the address from
        // this variable when it connects.
        qputenv("AT_SPI_BUS_ADDRESS", address);
    }
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility* bridge =
        integration != nullptr ? integration->accessibility() : nullptr;
    // QPlatformAccessibility is not itself a QObject, so the cast finds out whether this bridge is
    // one. A null bridge casts to null, which keeps isActive() from being called on it.
    if (auto* object = dynamic_cast<QObject*>(bridge); object != nullptr && !bridge->isActive()) {
        // Invoked by name through the meta-object system; the direct connection runs it before
        // this function returns.
        QMetaObject::invokeMethod(object, "enabledChanged", Qt::DirectConnection,
                                  Q_ARG(bool, true));
    }
}

} // namespace platform::qt
