// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The real start-up and shutdown, as the program runs them, without XDG_RUNTIME_DIR (sudo, some
// containers) and with a temporary folder of its own: after "Kilép" the folder is as empty as
// before. Exit code 0 when it is.

#include "app/Unit1.h"
#include "platform/qt/QtHandles.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

int main() {
    char folder[] = "/tmp/kockadobas-shutdown-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    setenv("TMPDIR", folder, 1);
    unsetenv("XDG_RUNTIME_DIR");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    using platform::Application;
    Application->Initialize();
    Application->CreateForm(Form1);
    QTimer::singleShot(0, [] { Form1->Button2->Click(); });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
    const int code = Application->Run();

    const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                    QDir::NoDotAndDotDot);
    QDir(folder).removeRecursively();
    if (code != 0) {
        std::fprintf(stderr, "the loop ended with %d\n", code);
        return 1;
    }
    if (!left.isEmpty()) {
        std::fprintf(stderr, "left behind in the temporary folder: %s\n",
                     qPrintable(left.join(", ")));
        return 1;
    }
    return 0;
}
