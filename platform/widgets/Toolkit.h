// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The boundary between the component layer and the toolkit beneath it. The layer keeps every
// property and decides everything; a toolkit only shows, measures and reports. Exactly one
// toolkit library is linked into a program: it defines platform::toolkit::Current().
//
// All text crosses as UTF-8, geometry as ints in pixels at 96 dpi, colours as TColor roles that
// the toolkit resolves when it paints. Callbacks are called on the user-interface thread; the
// layer runs them through Dispatch, so nothing is thrown back into a toolkit.

#include "platform/widgets/Graphics.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::toolkit {

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// A control placed on a form.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;

    // The toolkit object (Qt: a QObject*, Win32: the HWND), for tests.
    virtual void* Handle() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual TRect Bounds() const = 0;
    virtual void SetBounds(const TRect& bounds) = 0;
    // No font: the form's.
    virtual void SetFont(const TFont* font) = 0;
    // An empty hint shows none; hidePause is how long a shown hint stays (ms).
    virtual void SetHint(const std::string& hint, int hidePause) = 0;
    virtual void SetAccessibleName(const std::string& name) = 0;
    virtual void SetAccessibleDescription(const std::string& description) = 0;
    // A control that is no tab stop still takes the focus when clicked. Labels ignore both.
    virtual void SetTabStop(bool tabStop) = 0;
    virtual void SetFocus() = 0;
};

// A one-line edit box. Its length limit counts UTF-16 units; an edit that would leave half of a
// character is refused.
class EditPeer : public ControlPeer {
public:
    virtual std::string Text() const = 0;
    // Text that already fits the limit.
    virtual void SetText(const std::string& text) = 0;
    virtual void SetMaxLength(int length) = 0;
    // Called with the new text after every change, the layer's own SetText included.
    virtual void SetOnChange(std::function<void(const std::string&)> changed) = 0;
};

// A caption on one line in the form's colour.
class LabelPeer : public ControlPeer {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    // Resizes the label to its caption.
    virtual void AdjustSize() = 0;
};

// A push button, pressed by the mouse and, when focused, by Space, Return and Enter. Never a
// default or cancel button.
class ButtonPeer : public ControlPeer {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetOnClick(std::function<void()> clicked) = 0;
    // Presses the button as the mouse would (nothing happens while it is disabled).
    virtual void Click() = 0;
};

// A message-queue timer.
class TimerPeer {
public:
    virtual ~TimerPeer() = default;
    virtual void* Handle() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void Start(int interval) = 0;
    virtual void Stop() = 0;
    virtual void SetOnTimer(std::function<void()> ticked) = 0;
};

// A top-level window; the parent of its controls.
class FormPeer {
public:
    virtual ~FormPeer() = default;
    virtual void* Handle() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetPosition(int left, int top) = 0;
    virtual void SetClientSize(int width, int height) = 0;
    virtual void SetColor(TColor color) = 0;
    virtual void SetFont(const TFont& font) = 0;
    // fixedSize: the frame cannot be resized; captionButtons: system menu, minimise, maximise
    // and close buttons.
    virtual void SetFrame(bool fixedSize, bool captionButtons) = 0;
    // The order Tab walks through; every control was created on this form.
    virtual void SetTabOrder(const std::vector<ControlPeer*>& controls) = 0;
    // Disabled: the form and its controls take no input and say so to assistive technologies.
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Show() = 0;

    virtual std::unique_ptr<EditPeer> CreateEdit() = 0;
    virtual std::unique_ptr<LabelPeer> CreateLabel() = 0;
    virtual std::unique_ptr<ButtonPeer> CreateButton() = 0;
};

// The toolkit itself: its application object and message loop.
class Toolkit {
public:
    virtual ~Toolkit() = default;

    // Starts the toolkit's application object when none runs yet. hintPause: how long the mouse
    // rests before a hint shows (ms); title: the application's name for the desktop.
    virtual void Initialize(int hintPause, const std::string& title) = 0;
    // The full path of the running executable; usable before Initialize.
    virtual std::string ExecutablePath() const = 0;
    // Whether a font family of that name is installed, and the desktop's own family.
    virtual bool IsFontInstalled(const std::string& family) = 0;
    virtual std::string SystemFontFamily() = 0;

    virtual std::unique_ptr<FormPeer> CreateForm() = 0;
    virtual std::unique_ptr<TimerPeer> CreateTimer() = 0;

    // Runs the message loop until Quit; returns its code.
    virtual int Run() = 0;
    virtual void Quit(int code) = 0;
    // Ends what Initialize started. Forms are all destroyed by then.
    virtual void Finalize() = 0;

    // A modal box with the error icon, one OK button, title and text, over owner (may be null).
    // The caller disables the owner meanwhile.
    virtual void ShowError(FormPeer* owner, const std::string& title, const std::string& text) = 0;
};

// The linked toolkit.
Toolkit& Current();

} // namespace platform::toolkit
