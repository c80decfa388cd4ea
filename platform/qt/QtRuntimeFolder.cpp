// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtRuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace platform::qt {

namespace {

// The folder's path, encoded before any signal can come: the handler only calls rmdir on it.
char noted[PATH_MAX];

constexpr std::array endingSignals{SIGTERM, SIGINT, SIGHUP};
std::array<struct sigaction, endingSignals.size()> previous{};
std::array<bool, endingSignals.size()> handled{};

// Async-signal-safe: removes the folder, gives the signal back its earlier action (the default:
// ending the process) and raises it again, so the parent sees the process killed by it. The
// signal stays blocked until the handler returns.
void RemoveAndEnd(int number) {
    const int error = errno;
    rmdir(noted);
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        if (endingSignals[i] == number) {
            sigaction(number, &previous[i], nullptr);
        }
    }
    raise(number);
    errno = error;
}

void RestoreSignals() {
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        if (handled[i]) {
            sigaction(endingSignals[i], &previous[i], nullptr);
            handled[i] = false;
        }
    }
}

bool Ignored(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

} // namespace

void NoteRuntimeFolder() {
    RemoveRuntimeFolder();
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return;
    }
    const passwd* user = getpwuid(geteuid());
    const QString name =
        user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(geteuid());
    const QString folder = QDir::tempPath() + "/runtime-" + name;
    const QByteArray path = QFile::encodeName(folder);
    if (QFileInfo::exists(folder) || std::size_t(path.size()) >= sizeof noted) {
        return;
    }
    std::memcpy(noted, path.constData(), std::size_t(path.size()) + 1);
    struct sigaction removal {};
    removal.sa_handler = RemoveAndEnd;
    sigemptyset(&removal.sa_mask);
    for (const int number : endingSignals) {
        sigaddset(&removal.sa_mask, number);
    }
    for (std::size_t i = 0; i < endingSignals.size(); ++i) {
        // An ignored signal (nohup's SIGHUP, a background job's SIGINT) stays ignored.
        if (sigaction(endingSignals[i], nullptr, &previous[i]) == 0 && !Ignored(previous[i])) {
            handled[i] = sigaction(endingSignals[i], &removal, nullptr) == 0;
        }
    }
}

void RemoveRuntimeFolder() {
    if (noted[0] != '\0') {
        rmdir(noted);
        RestoreSignals();
        noted[0] = '\0';
    }
}

} // namespace platform::qt
