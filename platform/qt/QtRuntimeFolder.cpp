// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtRuntimeFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <pwd.h>
#include <unistd.h>

namespace platform::qt {

namespace {

QString noted;

} // namespace

void NoteRuntimeFolder() {
    noted.clear();
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return;
    }
    const passwd* user = getpwuid(geteuid());
    const QString name =
        user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(geteuid());
    const QString folder = QDir::tempPath() + "/runtime-" + name;
    if (!QFileInfo::exists(folder)) {
        noted = folder;
    }
}

void RemoveRuntimeFolder() {
    if (!noted.isEmpty()) {
        QDir().rmdir(noted);
        noted.clear();
    }
}

} // namespace platform::qt
