// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/widgets/Classes.h"
#include "platform/widgets/Toolkit.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TForm;
class TWinControl;

namespace layout {
void Read(TForm& form, std::string_view text);
}

// A top-level window built from its stored layout. The concrete form registers its component
// references and handler methods by name, then reads the layout, which creates the components
// in order, sets their properties and binds their events. The form owns its components.
class TForm : public TComponent {
public:
    TForm();
    ~TForm() override;

    void* Handle() const override { return peer_->Handle(); }
    toolkit::FormPeer& Peer() const { return *peer_; }
    // What the peer was handed, or will be when the layout is read.
    const toolkit::FormState& State() const { return state_; }

    const std::string& Caption() const { return state_.Caption; }
    void SetCaption(const std::string& caption);
    // Whether the form takes input: not while it is disabled, nor while an error box is open.
    bool Enabled() const;
    // The form's own state; the peer shows it disabled also while an error box is open.
    void SetEnabled(bool enabled);
    void Show();
    // The control that has the keyboard focus in the form, or had it last; null for none.
    TWinControl* ActiveControl() const { return activeControl_; }
    // The stored font, as stored; the controls that take their form's font draw with it.
    const std::optional<TFont>& Font() const { return font_; }

    bool SetProperty(const std::string& name, const TStoredValue& value) override;
    void Loaded() override;

    // Every form that exists, oldest first.
    static const std::vector<TForm*>& Forms();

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

    // Reads the stored layout text; source names it in errors. Any fault in it throws
    // platform::Exception naming the component and the property.
    void ReadLayout(std::string_view text, const std::string& source);

    void NameChanged() override { state_.Name = Name(); }

private:
    friend void layout::Read(TForm& form, std::string_view text);
    friend class TApplication;
    friend class TWinControl;
    using Assign = std::function<bool(TComponent*)>;

    // Tab and Shift+Tab: the next (previous) tab stop after the focused control.
    void Tab(toolkit::ControlPeer* focused, bool backwards);
    // Hands the peer whether the form takes input, when that changed.
    void ShowEnabled();
    // After the error box: the shown form that takes input is the active window again, the
    // focus where it was.
    void GiveFocusBack();
    // An arrow key on the focused control: on a button, Left and Up go as Shift+Tab, Right and
    // Down as Tab; whether the layer took the key.
    bool Arrow(toolkit::ControlPeer* focused, toolkit::TArrowKey key);

    // Declared first, destroyed last: the components' toolkit objects live on the form's.
    std::unique_ptr<toolkit::FormPeer> peer_;
    // Before the components: their destruction clears it.
    TWinControl* activeControl_ = nullptr;
    std::vector<std::unique_ptr<TComponent>> components_;
    std::map<std::string, Assign> fields_;
    std::map<std::string, TNotifyEvent> handlers_;
    // As stored; the toolkit's window keeps where the user puts it.
    toolkit::FormState state_;
    std::optional<TFont> font_;
    bool enabled_ = true;
    // What the peer shows: a new window takes input.
    bool shownEnabled_ = true;
    bool shown_ = false;
    bool loaded_ = false;
};

// The application object: the toolkit's application, its forms and its message loop.
class TApplication {
public:
    TApplication() = default;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // Starts the toolkit (or takes its application object when one runs), with the hint timing
    // and the application title.
    void Initialize();

    // Creates a form, which the application then owns; the first one becomes the main form.
    template <class Form> void CreateForm(Form*& reference) {
        std::unique_ptr<Form> form;
        try {
            form = std::make_unique<Form>();
        } catch (...) {
            CreateFormFailed();
            throw;
        }
        reference = form.get();
        AddForm(std::move(form), [&reference] { reference = nullptr; });
    }

    // Shows the main form and runs the message loop until Terminate; then destroys the forms,
    // ends the toolkit and returns the loop's exit code. Where the toolkit's loop is its host's,
    // Run returns 0 at once and all that happens when Terminate has ended the loop.
    int Run();

    // Ends the message loop with exit code 0.
    void Terminate();

    // The executable's file name up to its first full stop, every letter after the first in
    // lower case.
    std::string Title() const;

    // Reports an error that left an event handler: OnException when set, otherwise a modal
    // message box with the error icon and one OK button, every form disabled while it is open.
    // One box at a time: an error while it is open is not shown. The program goes on afterwards:
    // each form as its own state says, the box's owner active again with the focus where it was.
    void ShowException(const std::exception& error);
    // Reports an error that ends the program before Run: the program cannot go on.
    void ShowFatalException(const std::exception& error);
    std::function<void(const std::exception&)> OnException;

    TForm* MainForm() const { return mainForm_; }
    // Whether the error box is open.
    bool ShowingError() const { return showingError_; }

    static constexpr int HintPause = 500; // ms

private:
    friend class TForm;

    void AddForm(std::unique_ptr<TForm> form, std::function<void()> forget);
    void CreateFormFailed();
    // The form an error box is shown over: the main form, else the newest; null for none.
    TForm* ErrorOwner() const;
    void ErrorClosed();
    // A form's window is asked to close: the main form's close ends the program as Terminate
    // does, unless the form takes no input (disabled, or the error box open); no other form
    // closes.
    void CloseRequested(const TForm& form);
    // The loop has ended with code: the forms go, then the toolkit.
    void Ended(int code);

    TForm* mainForm_ = nullptr;
    bool showingError_ = false;
    int exitCode_ = 0;
    std::vector<std::pair<std::unique_ptr<TForm>, std::function<void()>>> forms_;
};

extern TApplication* Application;

} // namespace platform
