// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// A one-line EDIT. The layer judges what it holds: the box reports its whole text and its caret
// after every change and shows what it is given; its own limit is the EDIT's largest, as a
// smaller one would cut a character in two. It adds what the system's EDIT lacks: a character
// beyond the Basic Multilingual Plane, which arrives as two WM_CHARs, goes in as one insertion.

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
    // Shows the layer's answer to the change being reported as an edit of the text before it.
    void Correct(const std::wstring& kept);

    std::function<void(std::u16string_view, std::size_t)> changed_;
    // The first half of a surrogate pair, until its second arrives.
    wchar_t pendingHigh_ = 0;
    // Whether the box has reported since SetText began.
    bool reported_ = false;
    bool reporting_ = false;  // a change of the user's is being reported
    bool correcting_ = false; // the layer's answer to it is being shown
};

} // namespace platform::win32
