// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/widgets/Controls.h"
#include "platform/widgets/EditHistory.h"

#include <string>

namespace platform {

class TForm;

// A one-line edit box. Whatever path a text comes by (typed, pasted, dropped, an input method,
// assistive technology, SetText), the box keeps what the text rules keep of it (ChangedText,
// EditText) and shows the same. It keeps the undo history of what it kept (EditHistory): a
// toolkit whose box has none worth the name undoes and redoes by it.
class TEdit : public TWinControl {
public:
    explicit TEdit(TForm& owner);

    // What the box holds. The timer reads the texts ten times a second: they are kept as the
    // rules leave them, already converted.
    const std::string& Text() const { return text_; }
    // Keeps EditText of text: its first line, no control characters, the whole characters (as a
    // person sees them) that fit MaxLength, counted in UTF-16 units as every toolkit's box does.
    void SetText(const std::string& text);
    int MaxLength() const { return maxLength_; }

    // The box's text before its last change of the user's (a run of typing is one, until the box
    // takes the focus again), and again after it; each false, changing nothing, where there is
    // none. The program's SetText starts the history afresh.
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    bool Undo();
    bool Redo();
    void ClearUndo() { history_.Clear(); }

    bool SetProperty(const std::string& name, const TStoredValue& value) override;

protected:
    void Settle(toolkit::ControlState& state) override;
    void Populate() override { peer_.SetText(text_); }
    // A change after the box took the focus again is a step of its own.
    void DoEnter() override { history_.EndRun(); }

private:
    // What the box reports: held to the rules as an insertion that ends at the caret, and the
    // box given back what is kept.
    void Changed(std::u16string_view reported, std::size_t caret);
    bool Requested(toolkit::TUndoRequest request);
    // Keeps text, held to the rules, and shows it; what the box reports of it is no change.
    void Show(const std::string& text);

    toolkit::EditPeer& peer_;
    EditHistory history_;
    bool showing_ = false;
    std::string text_;
    std::string storedText_;
    int maxLength_ = 0; // 0: no limit
};

// A caption on one line (OneLineText of it) that sizes itself to its text. A live label
// (AccessibleLive) hands its peer every caption set, a repeat too: each is announced.
class TLabel : public TControl {
public:
    explicit TLabel(TForm& owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    bool SetProperty(const std::string& name, const TStoredValue& value) override;

protected:
    void Settle(toolkit::ControlState& state) override { state.Live = live_; }
    void Populate() override;

private:
    toolkit::LabelPeer& peer_;
    std::string caption_;
    bool live_ = false;
};

// A push button; Space, Return and Enter press it when it has the focus, and the arrow keys move
// the focus on as Tab does (Left and Up as Shift+Tab). A press counts only while its form takes
// input: never while it is disabled or an error box is open.
class TButton : public TWinControl {
public:
    explicit TButton(TForm& owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const TNotifyEvent& OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
    // Presses the button as a click would.
    void Click() { peer_.Click(); }

    bool SetProperty(const std::string& name, const TStoredValue& value) override;
    bool ArrowsMoveFocus() const override { return true; }

protected:
    void Populate() override { peer_.SetCaption(caption_); }

private:
    void Pressed();

    toolkit::ButtonPeer& peer_;
    std::string caption_;
    TNotifyEvent onClick_;
};

} // namespace platform
