#include "platform/widgets/Forms.h"

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/StdCtrls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPixmap>
#include <QProxyStyle>
#include <algorithm>
#include <set>
#include <unistd.h>

namespace platform {

namespace {

TApplication application;

// The hint timing: half a second's rest before a tooltip shows.
class HintStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return 500;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A form is a frame to assistive technologies, as a main window is; Qt would present a plain
// top-level QWidget as a filler, which screen readers do not announce as a window.
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
    if (auto* form = dynamic_cast<TForm*>(object)) {
        return new QAccessibleWidget(form, QAccessible::Window);
    }
    return nullptr;
}

TComponent* CreateComponent(const std::string& className, TForm* form) {
    if (className == "TLabel") {
        return new TLabel(form);
    }
    if (className == "TEdit") {
        return new TEdit(form);
    }
    if (className == "TButton") {
        return new TButton(form);
    }
    if (className == "TTimer") {
        return new TTimer(form);
    }
    return nullptr;
}

QJsonObject ReadObject(const QJsonValue& value, const char* what) {
    if (!value.isObject()) {
        throw Exception(std::string(what) + " must be an object");
    }
    return value.toObject();
}

void CheckKeys(const QJsonObject& object, const QStringList& keys, const std::string& owner) {
    for (const QString& key : object.keys()) {
        if (!keys.contains(key)) {
            throw Exception(owner + " has the unknown entry '" + key.toStdString() + "'");
        }
    }
}

} // namespace

TApplication* Application = &application;

int ReadInt(const QJsonValue& value) {
    const double number = value.toDouble(0.5);
    if (!value.isDouble() || number != static_cast<int>(number)) {
        throw Exception("expected a whole number");
    }
    return static_cast<int>(number);
}

bool ReadBool(const QJsonValue& value) {
    if (!value.isBool()) {
        throw Exception("expected true or false");
    }
    return value.toBool();
}

std::string ReadString(const QJsonValue& value) {
    if (!value.isString()) {
        throw Exception("expected a text");
    }
    return value.toString().toStdString();
}

void Dispatch(const TNotifyEvent& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    } catch (...) {
        Application->ShowException(Exception("Unknown exception"));
    }
}

std::string ExceptionText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}

// TForm

TForm::TForm() : QWidget(nullptr, Qt::Window) {}

void TForm::SetCaption(const std::string& caption) {
    caption_ = caption;
    setWindowTitle(QString::fromStdString(caption));
}

void TForm::ReadLayout(const QString& path) {
    try {
        ReadLayoutFrom(path);
    } catch (const Exception& error) {
        throw Exception("Layout " + path.toStdString() + ": " + error.Message());
    }
}

void TForm::ReadLayoutFrom(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Exception("cannot be read");
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        throw Exception(parseError.errorString().toStdString() + " at offset " +
                        std::to_string(parseError.offset));
    }
    const QJsonObject layout = ReadObject(document.object(), "the layout");
    CheckKeys(layout, {"name", "properties", "components"}, "the layout");

    setObjectName(QString::fromStdString(ReadString(layout.value("name"))));
    const QJsonObject properties = ReadObject(layout.value("properties"), "the properties");
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        const std::string name = it.key().toStdString();
        bool known = false;
        try {
            known = SetProperty(name, it.value());
        } catch (const Exception& error) {
            throw Exception(name + ": " + error.Message());
        }
        if (!known) {
            throw Exception("the form has no property '" + name + "'");
        }
    }

    const THandlerLookup handlers = [this](const std::string& handlerName) {
        const auto handler = handlers_.find(handlerName);
        if (handler == handlers_.end()) {
            throw Exception("the form has no handler '" + handlerName + "'");
        }
        return handler->second;
    };

    if (!layout.value("components").isArray()) {
        throw Exception("the components must be a list");
    }
    std::set<std::string> assigned;
    for (const QJsonValue& entry : layout.value("components").toArray()) {
        const QJsonObject stored = ReadObject(entry, "a component");
        CheckKeys(stored, {"name", "class", "properties"}, "a component");
        const std::string name = ReadString(stored.value("name"));
        const std::string className = ReadString(stored.value("class"));

        TComponent* component = CreateComponent(className, this);
        if (component == nullptr) {
            throw Exception("component '" + name + "' has the unknown class '" + className + "'");
        }
        component->SetName(name);
        if (auto* object = dynamic_cast<QObject*>(component)) {
            object->setObjectName(QString::fromStdString(name));
        }
        components_.push_back(component);
        if (auto* control = dynamic_cast<TWinControl*>(component)) {
            tabOrder_.push_back(control);
        }

        const auto field = fields_.find(name);
        if (field == fields_.end()) {
            throw Exception("the form has no component '" + name + "'");
        }
        if (!assigned.insert(name).second) {
            throw Exception("component '" + name + "' is stored twice");
        }
        if (!field->second(component)) {
            throw Exception("component '" + name + "' of class '" + className +
                            "' does not fit the form's field of that name");
        }

        const QJsonObject componentProperties =
            ReadObject(stored.value("properties"), "the properties");
        for (auto it = componentProperties.begin(); it != componentProperties.end(); ++it) {
            const std::string property = it.key().toStdString();
            bool known = false;
            try {
                known = component->SetProperty(property, it.value(), handlers);
            } catch (const Exception& error) {
                throw Exception(name + "." + property + ": " + error.Message());
            }
            if (!known) {
                throw Exception(className + " " + name + " has no property '" + property + "'");
            }
        }
    }
    for (const auto& [name, assign] : fields_) {
        if (assigned.count(name) == 0) {
            throw Exception("component '" + name + "' is missing");
        }
    }

    for (TComponent* component : components_) {
        component->Loaded();
    }
    Loaded();
}

bool TForm::SetProperty(const std::string& name, const QJsonValue& value) {
    if (name == "Caption") {
        SetCaption(ReadString(value));
    } else if (name == "Left") {
        move(ReadInt(value), y());
    } else if (name == "Top") {
        move(x(), ReadInt(value));
    } else if (name == "ClientWidth") {
        resize(ReadInt(value), height());
    } else if (name == "ClientHeight") {
        resize(width(), ReadInt(value));
    } else if (name == "BorderStyle") {
        const std::string style = ReadString(value);
        if (style != "bsSingle" && style != "bsSizeable") {
            throw Exception("unknown border style '" + style + "'");
        }
        fixedSize_ = style == "bsSingle";
    } else if (name == "BorderIcons") {
        if (!value.isArray()) {
            throw Exception("expected a list");
        }
        borderIcons_ = {};
        for (const QJsonValue& item : value.toArray()) {
            const std::string icon = ReadString(item);
            if (icon == "biSystemMenu") {
                borderIcons_ |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            } else if (icon == "biMinimize") {
                borderIcons_ |= Qt::WindowMinimizeButtonHint;
            } else if (icon == "biMaximize") {
                borderIcons_ |= Qt::WindowMaximizeButtonHint;
            } else {
                throw Exception("unknown border icon '" + icon + "'");
            }
        }
    } else if (name == "Color") {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, colours.color(ReadColor(value)));
        setPalette(colours);
        setAutoFillBackground(true);
    } else if (name == "Font") {
        // Applied in Loaded: an edit box lays out its text in its parent's font as it is created,
        // which would load a font that no control of the form draws with.
        font_ = ReadFont(value);
    } else if (name == "PixelsPerInch" || name == "TextHeight") {
        // Designed at 96 dpi, which is what Qt's device-independent pixels are.
        ReadInt(value);
    } else {
        return false;
    }
    return true;
}

void TForm::Loaded() {
    if (font_) {
        setFont(*font_);
    }
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | borderIcons_);
    if (fixedSize_) {
        setFixedSize(size());
    }
    ChainTabOrder();
}

void TForm::ChainTabOrder() {
    std::stable_sort(tabOrder_.begin(), tabOrder_.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 1; i < tabOrder_.size(); ++i) {
        setTabOrder(&tabOrder_[i - 1]->Widget(), &tabOrder_[i]->Widget());
    }
    // The focus starts on the first tab stop.
    const auto first = std::find_if(tabOrder_.begin(), tabOrder_.end(),
                                    [](TWinControl* control) { return control->TabStop(); });
    if (first != tabOrder_.end()) {
        (*first)->Widget().setFocus(Qt::ActiveWindowFocusReason);
    }
}

// TApplication

void TApplication::Initialize() {
    if (QCoreApplication::instance() == nullptr) {
        // The program reads no command line: only its own name goes to Qt.
        static std::string programName = [] {
            char path[4096];
            const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
            return length > 0 ? std::string(path, static_cast<std::size_t>(length))
                              : std::string("application");
        }();
        static char* argv[] = {programName.data(), nullptr};
        static int argc = 1;
        ownApplication_ = new QApplication(argc, argv);
    }
    QApplication::setStyle(new HintStyle);
    QAccessible::installFactory(FormAccessible); // installed once, however often called
    // The icon resource MAINICON, and its larger renderings for scaled screens and window
    // managers that ask for a larger picture. Naming the format spares Qt probing every image
    // plugin and the MIME database.
    QIcon icon;
    for (const char* name : {":/MAINICON", ":/MAINICON-64", ":/MAINICON-128"}) {
        QImageReader reader(QString::fromLatin1(name), "png");
        reader.setAutoDetectImageFormat(false);
        if (const QImage picture = reader.read(); !picture.isNull()) {
            icon.addPixmap(QPixmap::fromImage(picture));
        }
    }
    if (!icon.isNull()) {
        QApplication::setWindowIcon(icon);
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kockadobas.kockadobas"));
}

void TApplication::AddForm(TForm* form, std::function<void()> forget) {
    forms_.emplace_back(form, std::move(forget));
    if (mainForm_ == nullptr) {
        mainForm_ = form;
    }
}

int TApplication::Run() {
    if (mainForm_ != nullptr) {
        mainForm_->show();
    }
    const int code = QApplication::exec();
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        delete it->first.data();
        it->second();
    }
    forms_.clear();
    delete ownApplication_;
    ownApplication_ = nullptr;
    return code;
}

void TApplication::Terminate() {
    // No termination callbacks are registered: the loop is asked to end at once.
    QCoreApplication::exit(0);
}

std::string TApplication::Title() const {
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    name = name.left(name.indexOf('.'));
    return (name.left(1) + name.mid(1).toLower()).toStdString();
}

void TApplication::ShowException(const std::exception& error) {
    if (OnException) {
        OnException(error);
        return;
    }
    QWidget* parent = mainForm_ != nullptr ? mainForm_.data() : QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title()),
                    QString::fromStdString(ExceptionText(error.what())), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // The alert's own description carries the message, so a screen reader reads it with the
    // alert instead of having to find the label inside.
    box.setAccessibleDescription(box.text());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace platform
