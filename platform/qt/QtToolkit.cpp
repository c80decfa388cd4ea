// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The Qt 6 toolkit beneath the component layer: the application object, its message loop, the
// error box, fonts and how assistive technologies see a form.

#include "platform/qt/QtEditAccessible.h"
#include "platform/qt/QtPeers.h"
#include "platform/widgets/Toolkit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QSet>
#include <QTranslator>
#include <QtEndian>
#include <QtGui/private/qguiapplication_p.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <optional>
#include <pwd.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qplatformnativeinterface.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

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

// Without a session bus address, libdbus would start one by running dbus-launch through PATH
// (an empty element of it being the current folder), which outlives the program. An address it
// cannot connect to keeps it from that. Returns whether it did.
bool KeepSessionBusFromStarting() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return false;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + "/bus")) {
        return false; // libdbus uses the user's bus there
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    return true;
}

// The accessibility bus that the X root window names (AT_SPI_BUS, set by the bus's launcher);
// empty when it names none.
QByteArray RootWindowAccessibilityBus() {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (native == nullptr || !QGuiApplication::platformName().startsWith(QLatin1String("xcb"))) {
        return {};
    }
    const std::unique_ptr<QByteArray> address(
        static_cast<QByteArray*>(native->nativeResourceForIntegration("AtspiBus")));
    return address != nullptr ? *address : QByteArray();
}

// Qt 6.4's accessibility bridge connects straight to a bus named by AT_SPI_BUS_ADDRESS, but
// announces that before it listens for it, so it stays off; and with no session bus it does not
// read the root window at all. When the session bus was kept from starting, the root window's
// bus is named to the bridge, and a bridge that has connected that way is told to come on, so a
// screen reader on that bus finds the program. A bridge already on is left alone.
void StartAccessibilityOnNamedBus(bool sessionBusKept) {
    if (qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS")) {
        const QByteArray address = sessionBusKept ? RootWindowAccessibilityBus() : QByteArray();
        if (address.isEmpty()) {
            return;
        }
        qputenv("AT_SPI_BUS_ADDRESS", address);
    }
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility* bridge =
        integration != nullptr ? integration->accessibility() : nullptr;
    if (auto* object = dynamic_cast<QObject*>(bridge); object != nullptr && !bridge->isActive()) {
        QMetaObject::invokeMethod(object, "enabledChanged", Qt::DirectConnection,
                                  Q_ARG(bool, true));
    }
}

// Qt ends the process with abort() when no platform plugin starts (no display, a dead one, an
// unknown QT_QPA_PLATFORM). While the application object is created, a fatal message is told in
// one line and the process ends with exit code 1; Qt's other messages wait until it stands.
struct StartupMessages {
    static inline std::string program;
    static inline QString runtimeFolder;
    static inline QtMessageHandler previous = nullptr;
    static inline std::vector<std::pair<QtMsgType, QString>> held;

    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtFatalMsg) {
            held.emplace_back(type, text);
            return;
        }
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
        std::fprintf(
            stderr,
            "%s: no display could be opened (platform %s, DISPLAY %s, WAYLAND_DISPLAY %s)\n",
            program.c_str(), platform.isEmpty() ? "default" : platform.constData(),
            display.isEmpty() ? "unset" : display.constData(),
            wayland.isEmpty() ? "unset" : wayland.constData());
        if (!runtimeFolder.isEmpty()) {
            QDir().rmdir(runtimeFolder);
        }
        std::fflush(stderr);
        _exit(1);
    }

    explicit StartupMessages(const std::string& name, const QString& folder) {
        program = name;
        runtimeFolder = folder;
        previous = qInstallMessageHandler(Handle);
    }
    ~StartupMessages() {
        qInstallMessageHandler(previous);
        for (const auto& [type, text] : held) {
            qt_message_output(type, QMessageLogContext(), text);
        }
        held.clear();
    }
};

// Without XDG_RUNTIME_DIR, Qt makes $TMPDIR/runtime-USER when it starts (it looks there for
// "flatpak-info" to choose its platform theme) and leaves it behind. The folder Qt would make,
// when it does not exist yet; empty otherwise.
QString RuntimeFolderToMake() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return {};
    }
    const passwd* user = getpwuid(geteuid());
    const QString name =
        user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(geteuid());
    const QString folder = QDir::tempPath() + "/runtime-" + name;
    return QFileInfo::exists(folder) ? QString() : folder;
}

// Whether a theme folder's icon cache (icon-theme.cache, as gtk-update-icon-cache writes it)
// names the icon; nothing when the folder has no cache, an unreadable one or one older than the
// folder. The cache is a hash table of icon names, its numbers big-endian.
std::optional<bool> IconCacheNames(const QString& folder, const QByteArray& name) {
    QFile file(folder + QStringLiteral("/icon-theme.cache"));
    const QFileInfo cache(file);
    if (!cache.exists() || cache.lastModified() < QFileInfo(folder).lastModified() ||
        !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const qint64 size = file.size();
    const uchar* data = size >= 12 ? file.map(0, size) : nullptr;
    if (data == nullptr) {
        return std::nullopt;
    }
    const auto at = [&](quint32 offset, quint32& value) {
        if (qint64(offset) + 4 > size) {
            return false;
        }
        value = qFromBigEndian<quint32>(data + offset);
        return true;
    };
    const auto string = [&](quint32 offset) -> std::optional<QByteArray> {
        const auto* end = offset < size ? static_cast<const uchar*>(std::memchr(
                                              data + offset, '\0', std::size_t(size - offset)))
                                        : nullptr;
        if (end == nullptr) {
            return std::nullopt;
        }
        return QByteArray(reinterpret_cast<const char*>(data + offset), end - (data + offset));
    };
    quint32 hashOffset = 0;
    quint32 buckets = 0;
    quint32 listOffset = 0;
    quint32 folders = 0;
    if (qFromBigEndian<quint16>(data) != 1 || !at(4, hashOffset) || !at(hashOffset, buckets) ||
        !at(8, listOffset) || !at(listOffset, folders) || folders > size / 4) {
        return std::nullopt;
    }
    // Stale when a folder it describes has changed since it was written.
    for (quint32 i = 0; i < folders; ++i) {
        quint32 nameOffset = 0;
        const std::optional<QByteArray> subfolder =
            at(listOffset + 4 + 4 * i, nameOffset) ? string(nameOffset) : std::nullopt;
        if (!subfolder || QFileInfo(folder + u'/' + QString::fromUtf8(*subfolder)).lastModified() >
                              cache.lastModified()) {
            return std::nullopt;
        }
    }
    if (name.isEmpty() || buckets == 0) {
        return false;
    }
    quint32 hash = static_cast<quint32>(static_cast<signed char>(name.at(0)));
    for (qsizetype i = 1; i < name.size(); ++i) {
        hash = (hash << 5) - hash + static_cast<quint32>(static_cast<signed char>(name.at(i)));
    }
    quint32 icon = 0;
    if (!at(hashOffset + 4 + 4 * (hash % buckets), icon)) {
        return std::nullopt;
    }
    // A chain longer than the file could hold means a damaged cache.
    for (qint64 steps = 0; icon != 0xFFFFFFFFu; ++steps) {
        quint32 nameOffset = 0;
        const std::optional<QByteArray> iconName =
            steps <= size / 12 && at(icon + 4, nameOffset) ? string(nameOffset) : std::nullopt;
        if (!iconName) {
            return std::nullopt;
        }
        if (*iconName == name) {
            return true;
        }
        if (!at(icon, icon)) {
            return std::nullopt;
        }
    }
    return false;
}

// The folders an icon theme lists (Directories, ScaledDirectories) and the themes it inherits
// from, read from the first of its index files found in the search paths.
struct ThemeIndex {
    QStringList folders;
    QStringList parents;
};

ThemeIndex ReadThemeIndex(const QStringList& bases, const QString& theme) {
    ThemeIndex keys;
    for (const QString& base : bases) {
        QFile index(base + u'/' + theme + QStringLiteral("/index.theme"));
        if (!index.open(QIODevice::ReadOnly)) {
            continue;
        }
        bool inThemeSection = false;
        while (!index.atEnd()) {
            const QByteArray line = index.readLine().trimmed();
            if (line.startsWith('[')) {
                if (inThemeSection) {
                    break;
                }
                inThemeSection = line == "[Icon Theme]";
                continue;
            }
            const qsizetype equals = line.indexOf('=');
            if (!inThemeSection || equals < 0) {
                continue;
            }
            const QByteArray key = line.left(equals).trimmed();
            QStringList* list = key == "Directories" || key == "ScaledDirectories" ? &keys.folders
                                : key == "Inherits"                                ? &keys.parents
                                                                                   : nullptr;
            if (list != nullptr) {
                for (const QString& value :
                     QString::fromUtf8(line.mid(equals + 1)).split(u',', Qt::SkipEmptyParts)) {
                    list->append(value.trimmed());
                }
            }
        }
        break;
    }
    return keys;
}

// Whether the icon themes (the current one, its ancestors, the fallback theme and hicolor) or
// the fallback folders hold a file of that name in a folder that the theme lists. Only then is
// Qt's icon loader asked: its first look-up reads every theme's index files, some milliseconds
// before the first frame.
bool IconFileExists(const QString& name) {
    // Hundreds of names are looked for: outside Qt's resources, with access() on the encoded
    // path rather than through QFileInfo.
    const auto holds = [&name](const QString& folder) {
        const bool resource = folder.startsWith(u':');
        const QByteArray stem = QFile::encodeName(folder + u'/' + name);
        for (const char* extension : {".png", ".svg", ".svgz", ".xpm"}) {
            if (resource ? QFileInfo::exists(folder + u'/' + name + QLatin1String(extension))
                         : access((stem + extension).constData(), F_OK) == 0) {
                return true;
            }
        }
        return false;
    };
    const QByteArray cachedName = name.toUtf8();
    const QStringList bases = QIcon::themeSearchPaths();
    QStringList themes{QIcon::themeName(), QIcon::fallbackThemeName(), QStringLiteral("hicolor")};
    QStringList seen;
    while (!themes.isEmpty()) {
        const QString theme = themes.takeFirst();
        if (theme.isEmpty() || seen.contains(theme)) {
            continue;
        }
        seen.append(theme);
        const ThemeIndex index = ReadThemeIndex(bases, theme);
        themes.append(index.parents);
        // A theme lists hundreds of folders, of which a few exist: those are found by reading
        // the theme's first two levels, and only they are looked into.
        for (const QString& base : bases) {
            const QDir root(base + u'/' + theme);
            if (index.folders.isEmpty() || !root.exists()) {
                continue;
            }
            if (const std::optional<bool> named = IconCacheNames(root.path(), cachedName)) {
                if (*named) {
                    return true;
                }
                continue;
            }
            QSet<QString> present;
            const auto subfolders = QDir::Dirs | QDir::NoDotAndDotDot;
            for (const QString& first : root.entryList(subfolders, QDir::Unsorted)) {
                present.insert(first);
                for (const QString& second :
                     QDir(root.filePath(first)).entryList(subfolders, QDir::Unsorted)) {
                    present.insert(first + u'/' + second);
                }
            }
            for (const QString& folder : index.folders) {
                const bool shallow = folder.count(u'/') < 2;
                if ((!shallow || present.contains(folder)) && holds(root.filePath(folder))) {
                    return true;
                }
            }
        }
    }
    for (const QString& folder : QIcon::fallbackSearchPaths()) {
        if (holds(folder)) {
            return true;
        }
    }
    return false;
}

// The desktop's icon theme's picture of the program, when the theme has one. Otherwise the icon
// resource MAINICON, and its larger renderings for scaled screens and window managers that ask
// for a larger picture; naming the format spares Qt probing every image plugin and the MIME
// database.
QIcon ApplicationIcon() {
    const QString applicationId = QStringLiteral(KOCKADOBAS_APP_ID);
    if (IconFileExists(applicationId) && QIcon::hasThemeIcon(applicationId)) {
        return QIcon::fromTheme(applicationId);
    }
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

// The texts that Qt itself draws (an edit box's context menu, a message box's buttons) in
// Hungarian, as the program's own are, whatever the locale. Installed once per application
// object, which owns it; without the catalogue they stay English.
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
        delete translator;
    }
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
            runtimeFolder_ = RuntimeFolderToMake();
            const bool sessionBusKept = KeepSessionBusFromStarting();
            const StartupMessages startup(title, runtimeFolder_);
            // Fontconfig reads its configuration and caches (some milliseconds) while Qt connects
            // to the display; Qt's font database finds it ready when the form asks for fonts.
            std::thread fontconfig([] { FcInit(); });
            ownApplication_ = std::make_unique<QApplication>(argc, argv);
            fontconfig.join();
            StartAccessibilityOnNamedBus(sessionBusKept);
        }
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
            if (!runtimeFolder_.isEmpty()) {
                QDir().rmdir(runtimeFolder_); // only when empty: nothing of anyone else's
            }
        }
    }

    void ShowError(toolkit::FormPeer* owner, const std::string& title, const std::string& text,
                   std::function<void()> closed) override {
        QWidget* parent = owner != nullptr
                              ? static_cast<QWidget*>(static_cast<QObject*>(owner->Handle()))
                              : nullptr;
        // Every form is disabled while the box is open, also to assistive technologies, and
        // enabled again however the box ends.
        struct Disabled {
            std::vector<QPointer<QWidget>> forms;
            ~Disabled() {
                for (const QPointer<QWidget>& form : forms) {
                    if (form != nullptr) {
                        form->setEnabled(true);
                    }
                }
            }
        } disabled;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (dynamic_cast<QtForm*>(window) != nullptr && window->isEnabled()) {
                window->setEnabled(false);
                disabled.forms.emplace_back(window);
            }
        }
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(title),
                        QString::fromStdString(text), QMessageBox::Ok, parent);
        // A window of its own: enabled although the form it belongs to is disabled.
        box.setEnabled(true);
        box.setTextFormat(Qt::PlainText);
        // The alert's own description carries the message, so a screen reader reads it with
        // the alert instead of having to find the label inside.
        box.setAccessibleDescription(box.text());
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        closed();
    }

private:
    std::unique_ptr<QApplication> ownApplication_;
    QString runtimeFolder_;
};

} // namespace

} // namespace platform::qt

namespace platform::toolkit {

Toolkit& Current() {
    static qt::QtToolkit toolkit;
    return toolkit;
}

} // namespace platform::toolkit
