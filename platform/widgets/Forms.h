#pragma once

#include "platform/widgets/Classes.h"

#include <QFont>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <map>
#include <optional>
#include <vector>

class QApplication;

namespace platform {

class TWinControl;

// A top-level window built from its stored layout. The concrete form registers its component
// references and handler methods by name, then reads the layout, which creates the components
// in order, sets their properties and binds their events.
class TForm : public QWidget {
public:
    TForm();

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

protected:
    template <class Component> void RegisterComponent(const std::string& name, Component*& field) {
        fields_[name] = [&field](TComponent* component) {
            field = dynamic_cast<Component*>(component);
            return field != nullptr;
        };
    }

    template <class Form> void RegisterHandler(const std::string& name, void (Form::*method)()) {
        handlers_[name] = [this, method] { (static_cast<Form*>(this)->*method)(); };
    }

    // Reads the layout stored in the resource file path; any fault in it throws
    // platform::Exception naming what is wrong.
    void ReadLayout(const QString& path);

private:
    using Assign = std::function<bool(TComponent*)>;

    void ReadLayoutFrom(const QString& path);
    bool SetProperty(const std::string& name, const QJsonValue& value);
    void Loaded();
    void ChainTabOrder();

    std::string caption_;
    bool fixedSize_ = false;
    std::optional<QFont> font_;
    Qt::WindowFlags borderIcons_ =
        Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    std::map<std::string, Assign> fields_;
    std::map<std::string, TNotifyEvent> handlers_;
    std::vector<TComponent*> components_;
    std::vector<TWinControl*> tabOrder_;
};

// The application object: the Qt application, its forms and its message loop.
class TApplication {
public:
    // Creates the Qt application (or takes the one that exists), sets the hint timing, the
    // application icon and how assistive technologies see a form.
    void Initialize();

    // Creates a form; the first one becomes the main form.
    template <class Form> void CreateForm(Form*& reference) {
        reference = new Form();
        AddForm(reference, [&reference] { reference = nullptr; });
    }

    // Shows the main form and runs the message loop until Terminate; then destroys the forms
    // and returns the loop's exit code.
    int Run();

    // Ends the message loop with exit code 0.
    void Terminate();

    // The executable's file name up to its first full stop, every letter after the first in
    // lower case.
    std::string Title() const;

    // Reports an error that left an event handler: OnException when set, otherwise a modal
    // message box with the error icon and one OK button. The program goes on afterwards.
    void ShowException(const std::exception& error);
    std::function<void(const std::exception&)> OnException;

    TForm* MainForm() const { return mainForm_; }

private:
    void AddForm(TForm* form, std::function<void()> forget);

    QApplication* ownApplication_ = nullptr; // deleted when Run ends
    QPointer<TForm> mainForm_;
    std::vector<std::pair<QPointer<TForm>, std::function<void()>>> forms_;
};

extern TApplication* Application;

// The message box text for an error message: a full stop is added when the last character
// sorts after ".".
std::string ExceptionText(const std::string& message);

} // namespace platform
