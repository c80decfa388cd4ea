// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The Qt 6 toolkit beneath the component layer: the application object, its message loop, the
// error box, fonts and how assistive technologies see a form.

#include "platform/qt/QtBuses.h"
#include "platform/qt/QtEditAccessible.h"
#include "platform/qt/QtErrorBox.h"
#include "platform/qt/QtPeers.h"
#include "platform/qt/QtRuntimeFolder.h"
#include "platform/qt/QtStartup.h"
#include "platform/qt/QtTranslations.h"
#include "platform/widgets/Toolkit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace platform::qt {

namespace {

// The hint timing: how long the mouse rests before a tooltip shows.
class HintStyle : public QProxyStyle {
public:
    explicit HintStyle(int hintPause) : hintPause_(hintPause) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return hintPause_;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int hintPause_;
};

// A form is a frame to assistive technologies, as a main window is; Qt would present a plain
// top-level QWidget as a filler, which screen readers do not announce as a window.
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
    if (auto* form = dynamic_cast<QtForm*>(object)) {
        return new QAccessibleWidget(form, QAccessible::Window);
    }
    if (auto* edit = dynamic_cast<QtEdit*>(object)) {
        return new QtEditAccessible(edit);
    }
    return nullptr;
}

// The icon resource MAINICON, and its larger renderings for scaled screens and window managers
// that ask for a larger picture; naming the format spares Qt probing every image plugin and the
// MIME database. Launchers, and Wayland compositors for the window too, show the icon that the
// desktop entry names.
QIcon ApplicationIcon() {
    QIcon icon;
    for (const char* name : {":/MAINICON", ":/MAINICON-64", ":/MAINICON-128"}) {
        QImageReader reader(QString::fromLatin1(name), "png");
        reader.setAutoDetectImageFormat(false);
        if (const QImage picture = reader.read(); !picture.isNull()) {
            icon.addPixmap(QPixmap::fromImage(picture));
        }
    }
    return icon;
}

class QtToolkit : public toolkit::Toolkit {
public:
    // Run and a failed CreateForm end the application. One still here outlived main: Qt's own
    // statics may be gone by now, so it is left to the process's end.
    ~QtToolkit() override { static_cast<void>(ownApplication_.release()); }

    // The title names the program when start-up fails; the desktop knows it by its application
    // ID.
    void Initialize(int hintPause, const std::string& title) override {
        if (QCoreApplication::instance() == nullptr) {
            // The program reads no command line: only its own path goes to Qt.
            static std::string programName = ExecutablePath();
            static char* argv[] = {programName.data(), nullptr};
            static int argc = 1;
            NoteRuntimeFolder();
            const bool sessionBusKept = KeepSessionBusFromStarting();
            const StartupMessages startup(title, RemoveRuntimeFolder);
            // Fontconfig reads its configuration and caches (some milliseconds) while Qt connects
            // to the display; Qt's font database finds it ready when the form asks for fonts.
            std::thread fontconfig([] { FcInit(); });
            ownApplication_ = std::make_unique<QApplication>(argc, argv);
            fontconfig.join();
            StartAccessibilityOnNamedBus(sessionBusKept);
        }
        // What closing a window does is the layer's: Qt ends no loop when its last one closes.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        QApplication::setStyle(new HintStyle(hintPause));
        QAccessible::installFactory(FormAccessible); // installed once, however often called
        if (const QIcon icon = ApplicationIcon(); !icon.isNull()) {
            QApplication::setWindowIcon(icon);
        }
        InstallHungarianTranslations();
        QGuiApplication::setDesktopFileName(QStringLiteral(KOCKADOBAS_APP_ID));
    }

    std::string ExecutablePath() const override {
        if (QCoreApplication::instance() != nullptr) {
            return QCoreApplication::applicationFilePath().toStdString();
        }
        char path[4096];
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
        return length > 0 ? std::string(path, static_cast<std::size_t>(length))
                          : std::string("application");
    }

    // Looked up in the list of installed families rather than with QFontDatabase::hasFamily,
    // which first runs the name through fontconfig's substitution rules.
    bool IsFontInstalled(const std::string& family) override {
        static const QStringList installed = QFontDatabase::families();
        return installed.contains(QString::fromStdString(family), Qt::CaseInsensitive);
    }

    std::string SystemFontFamily() override {
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
    }

    std::unique_ptr<toolkit::FormPeer> CreateForm() override { return std::make_unique<QtForm>(); }
    std::unique_ptr<toolkit::TimerPeer> CreateTimer() override {
        return std::make_unique<QtTimer>();
    }

    void Run(std::function<void(int)> ended) override { ended(QApplication::exec()); }
    void Quit(int code) override { QCoreApplication::exit(code); }
    void Finalize() override {
        if (ownApplication_ != nullptr) {
            ownApplication_.reset();
            RemoveRuntimeFolder();
        }
    }

    void ShowError(toolkit::FormPeer* owner, const std::string& title, const std::string& text,
                   std::function<void()> closed) override {
        ShowErrorBox(owner != nullptr
                         ? static_cast<QWidget*>(static_cast<QObject*>(owner->Handle()))
                         : nullptr,
                     QString::fromStdString(title), QString::fromStdString(text));
        closed();
    }

    // Started from a terminal or a desktop's launcher, which logs standard error.
    void ShowFatalError(const std::string& title, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }

private:
    std::unique_ptr<QApplication> ownApplication_;
};

} // namespace

} // namespace platform::qt

namespace platform::toolkit {

Toolkit& Current() {
    static qt::QtToolkit toolkit;
    return toolkit;
}

} // namespace platform::toolkit
