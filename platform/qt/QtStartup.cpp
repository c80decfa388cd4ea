// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtStartup.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform::qt {

namespace {

// Stands between Qt's message system and standard error while the application object is made. The
// constructor fills these globals and installs Handle, a plain function that reaches its state
// only through them; the destructor reinstates the earlier handler and replays the queue in order.
std::string programName;
void (*cleanUp)() = nullptr;
QtMessageHandler previous = nullptr;
std::vector<std::pair<QtMsgType, QString>> held;

void Handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtFatalMsg) {
        held.emplace_back(type, text);
        return;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "%s: no display could be opened (platform %s, DISPLAY %s, WAYLAND_DISPLAY %s)\n",
                 programName.c_str(), platform.isEmpty() ? "default" : platform.constData(),
                 display.isEmpty() ? "unset" : display.constData(),
                 wayland.isEmpty() ? "unset" : wayland.constData());
    // Must come before _exit, which runs no destructors or atexit handlers.
    if (cleanUp != nullptr) {
        cleanUp();
    }
    // _exit does not flush stdio buffers either.
    std::fflush(stderr);
    _exit(1);
}

} // namespace

StartupMessages::StartupMessages(const std::string& program, void (*atFatal)()) {
    programName = program;
    cleanUp = atFatal;
    previous = qInstallMessageHandler(Handle);
}

StartupMessages::~StartupMessages() {
    // Before the replay: qt_message_output calls the installed handler, so Handle would append to
    // held while the loop walks it.
    qInstallMessageHandler(previous);
    for (const auto& [type, text] : held) {
        qt_message_output(type, QMessageLogContext(), text);
    }
    held.clear();
    cleanUp = nullptr;
}

} // namespace platform::qt
