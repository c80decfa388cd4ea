// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// A one-line EDIT. The layer judges what it holds: the box reports its whole text and its caret
// after every change and shows what it is given; its own limit is the EDIT's largest, as a
// smaller one would cut a character in two. It adds what the system's EDIT lacks: a character
// beyond the Basic Multilingual Plane, which arrives as two WM_CHARs, goes in as one insertion.
// Its undo is the layer's: the EDIT's own undoes one step, and a second undo takes that back.
// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, the context menu's Undo and WM_UNDO, EM_UNDO and EM_CANUNDO
// from elsewhere go to the layer's history.

#include "platform/win32/Win32Child.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform::win32 {

class Win32Edit : public Win32Control<toolkit::EditPeer> {
public:
    explicit Win32Edit(Win32Form& form);
    ~Win32Edit() override;

    void Apply(const toolkit::ControlState& state) override;
    void SetText(const std::string& text) override;
    void SetOnChange(std::function<void(std::u16string_view, std::size_t)> changed) override {
        changed_ = std::move(changed);
    }
    void SetOnUndo(std::function<bool(toolkit::TUndoRequest)> undo) override {
        undo_ = std::move(undo);
    }

    void Command(WORD code) override;

protected:
    void FontChanged() override;

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam);
    std::wstring Text() const;
    // Tells the layer the whole text and the caret.
    void Report();
    // Shows the layer's answer to the change being reported, or to an undo or redo asked of it,
    // as an edit of the text that the box holds: the part that differs replaced.
    void Correct(const std::wstring& kept);
    // Asks the layer to undo or redo, or whether it can; its answer.
    bool Ask(toolkit::TUndoRequest request);
    // The EDIT's own undo, which its context menu's Undo item shows, empty where the layer has
    // nothing to undo.
    void FollowUndo();

    std::function<void(std::u16string_view, std::size_t)> changed_;
    std::function<bool(toolkit::TUndoRequest)> undo_;
    // The first half of a surrogate pair, until its second arrives.
    wchar_t pendingHigh_ = 0;
    // Whether the box has reported since SetText began.
    bool reported_ = false;
    bool reporting_ = false;  // a change of the user's is being reported
    bool correcting_ = false; // the layer's answer to it is being shown
    bool asking_ = false;     // an undo or redo is being asked of the layer
};

} // namespace platform::win32
