// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The boundary between the component layer and the toolkit beneath it. The layer keeps every
// property and decides every rule: what a box keeps, the tab order, which control a key moves
// the focus to, the title, the fonts, when a click counts and how many error boxes may be open.
// A toolkit only shows, measures and reports. Exactly one toolkit library is linked into a
// program: it defines platform::toolkit::Current().
//
// How the layer drives a form, in this order:
//   1. Toolkit::CreateForm, then FormPeer::CreateEdit / CreateLabel / CreateButton in the stored
//      order (a later control lies above the earlier ones), and Toolkit::CreateTimer;
//   2. once the stored layout is read, in the stored order, each control's Apply with its
//      settled state, once, then its text or caption, and each timer's SetName and, when it is
//      enabled, Start (it ticks from then on, before the form shows); then the form's Apply,
//      once; then SetFocus on the first tab stop;
//   3. Show, the message loop (Run), and the calls of the running program: SetText, SetCaption,
//      SetEnabled, SetFocus, Activate, the timer's Start and Stop, ShowError, Quit;
//   4. the peers are destroyed (controls and timers before their form), then Finalize.
// A peer keeps no copy of what it was handed beyond what its toolkit demands, and reads nothing
// back. Nothing is called before step 2 but what step 1 names and SetOnChange / SetOnUndo /
// SetOnClick / SetOnTimer / SetOnTab / SetOnArrow / SetOnFocus / SetOnClose.
//
// Text crosses as UTF-8, except what an edit box reports, which crosses as the UTF-16 it holds
// (half of a surrogate pair included), for the layer to judge. Geometry crosses as ints in
// pixels at 96 dpi: a toolkit scales it to its screen. Colours cross as TColor roles that the
// toolkit resolves each time it paints, so they follow the desktop. Fonts cross resolved: Name
// is an installed family. Callbacks are called on the user-interface thread; the layer runs
// handlers through Dispatch, so nothing is thrown back into a toolkit.

#include "platform/widgets/Graphics.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::toolkit {

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const TRect&) const = default;
};

// An arrow key, as a toolkit reports it (on the main block or the keypad).
enum class TArrowKey { Left, Up, Right, Down };

// What a person asks of a box's undo history, or whether the box can do it.
enum class TUndoRequest { CanUndo, Undo, CanRedo, Redo };

// A control's settled state, handed to its peer once.
struct ControlState {
    // The component's name; the toolkit object may carry it (Qt's object name, for tests).
    std::string Name;
    // A label ignores Width and Height: it sizes itself to its caption from Left, Top.
    TRect Bounds;
    // The font the control draws with: its own or its form's; none: the toolkit's default.
    std::optional<TFont> Font;
    // Empty: no hint. Shown after the mouse rests for the Initialize's hintPause and hidden
    // after HintHidePause ms.
    std::string Hint;
    int HintHidePause = 0;
    std::string AccessibleName;
    std::string AccessibleDescription;
    // Tab reaches only tab stops; a control that is no tab stop still takes the focus when
    // clicked. Labels never take the focus.
    bool TabStop = false;
    // An edit box's limit in UTF-16 units (0: none); other controls have none.
    int MaxLength = 0;
    // The control's row and its place in the form's reading order (rows top to bottom, each left
    // to right), which assistive technologies follow and a layout other than Bounds keeps. The
    // stacking stays the creation order: a later control lies above the earlier ones.
    int Row = 0;
    int ReadingIndex = 0;
    // A label whose every new caption assistive technologies announce, once, politely (after
    // what they are saying); the layer hands it each caption set, repeats included.
    bool Live = false;

    bool operator==(const ControlState&) const = default;
};

// A control placed on a form.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;

    // The toolkit object (Qt: a QObject*, Win32: the HWND), for tests.
    virtual void* Handle() const = 0;
    virtual void Apply(const ControlState& state) = 0;
    // The control takes the keyboard focus now, or as soon as its form is active.
    virtual void SetFocus() = 0;
    // Called whenever the control has taken the keyboard focus, whatever moved it there (a click,
    // a key, SetFocus, its window made active again, assistive technology).
    virtual void SetOnFocus(std::function<void()> focused) = 0;
};

// A one-line edit box.
class EditPeer : public ControlPeer {
public:
    // Shows text, which the layer has already held to its rules; the box then reports it.
    virtual void SetText(const std::string& text) = 0;
    // Called with the box's whole text after every change (typed, pasted, dropped, committed by
    // an input method, undone, set by assistive technology or by SetText) and where its caret
    // is then, in UTF-16 units: after what was inserted. The box cuts no insertion by a limit
    // of its own (that would cut a character that a person sees as one): what it keeps is the
    // layer's to judge, and the layer calls SetText while the change is reported when it keeps
    // something else. The box then shows that as an edit of the text it had before the change,
    // where its undo can.
    virtual void
    SetOnChange(std::function<void(std::u16string_view text, std::size_t caret)> changed) = 0;
    // For a box whose toolkit has no undo history of its own to offer (Win32's EDIT undoes one
    // step, and a second undo takes that back): called when a person asks the box to undo or to
    // redo (its keys, its context menu, a message from outside), and to learn whether it can (the
    // menu's item). The layer answers from its own history; for Undo and Redo it calls SetText
    // meanwhile with the text to show, which the box shows as an edit of the text it holds (the
    // caret after what differs) and reports. A box whose toolkit keeps a history (Qt's, the
    // browser's) never calls it: what its undo and redo make are changes like any other.
    virtual void SetOnUndo(std::function<bool(TUndoRequest request)> undo) = 0;
};

// A caption on one line, left to right whatever its characters (nothing guesses a paragraph
// direction), in the form's colour, sized to its caption.
class LabelPeer : public ControlPeer {
public:
    // The caption is already on one line.
    virtual void SetCaption(const std::string& caption) = 0;
};

// A push button, pressed by the mouse and, when focused, by Space, Return and Enter. Never a
// default or cancel button: Enter elsewhere and Escape press nothing.
class ButtonPeer : public ControlPeer {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    // Called for every press that reaches the button, whatever its route; the layer decides
    // whether it counts.
    virtual void SetOnClick(std::function<void()> clicked) = 0;
    // Presses the button as the mouse would.
    virtual void Click() = 0;
};

// A message-queue timer.
class TimerPeer {
public:
    virtual ~TimerPeer() = default;
    virtual void* Handle() const = 0;
    virtual void SetName(const std::string& name) = 0;
    // Starts ticking every interval ms (at least 1), or restarts at the new interval.
    virtual void Start(int interval) = 0;
    virtual void Stop() = 0;
    virtual void SetOnTimer(std::function<void()> ticked) = 0;
};

// A form's settled state, handed to its peer once, after its controls'.
struct FormState {
    std::string Name;
    std::string Caption;
    // The frame's place on the screen (where the desktop lets a program place it) and the
    // client area's size.
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    TColor Color = TColor::clBtnFace;
    // For text the controls do not draw themselves; none: the toolkit's default.
    std::optional<TFont> Font;
    // The frame cannot be resized.
    bool FixedSize = false;
    // System menu, minimise, maximise and close buttons.
    bool CaptionButtons = true;

    bool operator==(const FormState&) const = default;
};

// A top-level window; the parent of its controls.
class FormPeer {
public:
    virtual ~FormPeer() = default;
    virtual void* Handle() const = 0;
    virtual void Apply(const FormState& state) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // Disabled: the form and its controls take no input and say so to assistive technologies.
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Show() = 0;
    // The shown form becomes the active window, also where no window manager hands the
    // activation back (as after the error box); its focused control then has the focus.
    virtual void Activate() = 0;
    // Called when the window is asked to close, by whatever asks: its frame or Alt+F4, the window
    // manager, another program (WM_CLOSE), the page going away. The toolkit closes, hides and
    // ends nothing itself: what a close does is the layer's.
    virtual void SetOnClose(std::function<void()> close) = 0;
    // Called for Tab (backwards: Shift+Tab) in the form, with the control that has the focus
    // (null: none); the layer moves the focus. The toolkit moves none itself.
    virtual void SetOnTab(std::function<void(ControlPeer* focused, bool backwards)> tab) = 0;
    // Called for an arrow key pressed without Alt or the system key (Shift and Ctrl may be held)
    // on the control of the form that has the focus, before the control has it. True: the layer
    // took the key (it may have moved the focus), and the toolkit does nothing more with it;
    // false: the control has it as its own (a box moves its caret).
    virtual void SetOnArrow(std::function<bool(ControlPeer* focused, TArrowKey key)> arrow) = 0;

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

    // Runs the message loop until Quit, then calls ended with Quit's code (the layer destroys
    // its forms there and calls Finalize) and returns. Where the loop is the host's own, which a
    // program cannot enter (it runs on after main returns), Run returns at once; Quit then ends the
    // loop after the callback that called it has returned, calls ended, and ends the program with
    // the code.
    virtual void Run(std::function<void(int code)> ended) = 0;
    virtual void Quit(int code) = 0;
    // Ends what Initialize started. Forms are all destroyed by then.
    virtual void Finalize() = 0;

    // A modal box with the error icon, the title, the text (one line, left to right) and one OK
    // button, over owner (may be null); calls closed once it is closed, and returns after that,
    // or at once where the loop is the host's own (see Run). The box changes no form: the layer
    // has disabled the forms (SetEnabled) before it asks, and once closed is called it restores
    // each one as it was, activates the owner and gives the focus back. Timers go on ticking.
    // The layer never asks for a second box while one is open.
    virtual void ShowError(FormPeer* owner, const std::string& title, const std::string& text,
                           std::function<void()> closed) = 0;

    // A failure that ends the program before its loop runs (Initialize may not have succeeded),
    // told where its user sees it: standard error for a program started from a terminal, a
    // message box for one that has none. Returns once it is told.
    virtual void ShowFatalError(const std::string& title, const std::string& text) = 0;
};

// The linked toolkit.
Toolkit& Current();

} // namespace platform::toolkit
