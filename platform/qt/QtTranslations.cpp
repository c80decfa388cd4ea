// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform::qt {

// Loads Qt's Hungarian catalogue into a translator parented to the application object, which must
// already exist. The translator's object name marks it as installed, so a repeated call finds it
// and returns.
void InstallHungarianTranslations() {
    QCoreApplication* application = QCoreApplication::instance();
    const QString catalogue = QStringLiteral("qtbase_hu");
    if (application->findChild<QTranslator*>(catalogue, Qt::FindDirectChildrenOnly) != nullptr) {
        return;
    }
    auto* translator = new QTranslator(application);
    translator->setObjectName(catalogue);
    if (translator->load(catalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        // Leaves no named child, so a later call tries again.
        delete translator;
    }
}

} // namespace platform::qt
