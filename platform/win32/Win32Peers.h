// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The Win32 peers of the component layer's controls, timer and form: windows of the system's
// EDIT, STATIC and BUTTON classes on a top-level window of the toolkit's own class. Geometry
// comes in at 96 DPI and is scaled to the form's monitor; text crosses as UTF-8.

#include "platform/widgets/Toolkit.h"
#include "platform/win32/Win32Font.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>
#include <windows.h>

namespace platform::win32 {

class Win32Form;

// The system colour index of a colour role of the layer.
int SystemColorIndex(TColor color);

// What every control does alike, on its child window of the form.
class Win32Child {
public:
    Win32Child(Win32Form& form, const wchar_t* windowClass, DWORD style, DWORD exStyle);
    Win32Child(const Win32Child&) = delete;
    Win32Child& operator=(const Win32Child&) = delete;
    virtual ~Win32Child();

    HWND Window() const { return window_; }
    Win32Form& Form() const { return form_; }
    // The child of a form behind window, or null.
    static Win32Child* FromWindow(HWND window);

    // Places the window at the form's DPI once the form is placed (see Win32Form::Place);
    // before that only the form's placing puts it there.
    void ApplyLayout();
    // Places the window above its earlier siblings, at the form's DPI.
    void PlaceOnTop();
    // Sets its font and places it again, after the form's DPI changed.
    void Rescale();
    // A WM_COMMAND notification from the window.
    virtual void Command(WORD /*code*/) {}
    // The font colour role (clWindowText unless the font says otherwise).
    TColor TextColor() const;

    // The control peer's operations, at 96 DPI.
    toolkit::TRect DesignBounds() const;
    void SetDesignBounds(const toolkit::TRect& bounds);
    void SetControlFont(const TFont* font);
    void SetControlHint(const std::string& hint, int hidePause);
    void SetControlAccessibleName(const std::string& name);
    void SetControlAccessibleDescription(const std::string& description);
    void SetControlTabStop(bool tabStop);
    void SetControlFocus();

    // Hands the accessible name and description to the system's accessibility annotations,
    // once, when something first asks the window for its accessible object.
    void AnnotateForAccessibility();

protected:
    // The size in pixels at the form's DPI that the window takes instead of its bounds' size;
    // none by default.
    virtual std::optional<SIZE> OwnSize() { return std::nullopt; }
    // After the font changed.
    virtual void FontChanged() {}
    // Subclasses the window (once) so that Subclassed sees its messages first.
    void Subclass();
    virtual LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam);
    HFONT CurrentFont() const;

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    // SetWindowPos to the layout's place and size; flags are more of SetWindowPos's.
    void Position(HWND insertAfter, UINT flags);

    Win32Form& form_;
    HWND window_ = nullptr;
    toolkit::TRect bounds_;
    std::optional<TFont> font_;
    std::string accessibleName_;
    std::string accessibleDescription_;
    bool annotated_ = false;
    bool subclassed_ = false;
};

// A control peer of the layer on a Win32Child.
template <class Peer> class Win32Control : public Peer, public Win32Child {
public:
    Win32Control(Win32Form& form, const wchar_t* windowClass, DWORD style, DWORD exStyle)
        : Win32Child(form, windowClass, style, exStyle) {}

    void* Handle() const override { return Window(); }
    // Nothing of Windows carries it.
    void SetName(const std::string& /*name*/) override {}
    toolkit::TRect Bounds() const override { return DesignBounds(); }
    void SetBounds(const toolkit::TRect& bounds) override { SetDesignBounds(bounds); }
    void SetFont(const TFont* font) override { SetControlFont(font); }
    void SetHint(const std::string& hint, int hidePause) override {
        SetControlHint(hint, hidePause);
    }
    void SetAccessibleName(const std::string& name) override { SetControlAccessibleName(name); }
    void SetAccessibleDescription(const std::string& description) override {
        SetControlAccessibleDescription(description);
    }
    void SetTabStop(bool tabStop) override { SetControlTabStop(tabStop); }
    void SetFocus() override { SetControlFocus(); }
};

// A one-line EDIT. Its limit counts characters, a surrogate pair once: typing, pasting and any
// other change that would pass the limit or leave half of a pair is refused.
class Win32Edit : public Win32Control<toolkit::EditPeer> {
public:
    explicit Win32Edit(Win32Form& form);

    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override;
    void SetMaxLength(int length) override;
    void SetOnChange(std::function<void(const std::string&)> changed) override {
        changed_ = std::move(changed);
    }

    void Command(WORD code) override;

protected:
    void FontChanged() override;
    LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Characters that may still be typed over the selection.
    std::size_t Room() const;
    void Insert(const std::wstring& text);
    // Deletes the surrogate pair before (or after) the caret; false when there is none.
    bool DeletePair(bool before);

    std::string text_;
    std::wstring shown_;
    int maxLength_ = 0; // UTF-16 units; 0: no limit
    wchar_t pendingHigh_ = 0;
    bool reverting_ = false;
    bool notified_ = false;
    std::function<void(const std::string&)> changed_;
};

// A STATIC on one line, sized to its caption when asked.
class Win32Label : public Win32Control<toolkit::LabelPeer> {
public:
    explicit Win32Label(Win32Form& form);

    void SetCaption(const std::string& caption) override;
    void AdjustSize() override;

protected:
    std::optional<SIZE> OwnSize() override;

private:
    std::wstring caption_;
    bool autoSize_ = false;
};

// A push BUTTON, never a default button.
class Win32Button : public Win32Control<toolkit::ButtonPeer> {
public:
    explicit Win32Button(Win32Form& form);

    void SetCaption(const std::string& caption) override;
    void SetOnClick(std::function<void()> clicked) override { clicked_ = std::move(clicked); }
    void Click() override;

    void Command(WORD code) override;

private:
    // Enabled, on an enabled form.
    bool Pressable() const;

    std::function<void()> clicked_;
};

// A message-queue timer (SetTimer without a window).
class Win32Timer : public toolkit::TimerPeer {
public:
    Win32Timer() = default;
    Win32Timer(const Win32Timer&) = delete;
    Win32Timer& operator=(const Win32Timer&) = delete;
    ~Win32Timer() override { Stop(); }

    // The timer's identifier; null while stopped.
    void* Handle() const override { return reinterpret_cast<void*>(id_); }
    void SetName(const std::string& /*name*/) override {}
    void Start(int interval) override;
    void Stop() override;
    void SetOnTimer(std::function<void()> ticked) override { ticked_ = std::move(ticked); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);

    UINT_PTR id_ = 0;
    std::function<void()> ticked_;
};

// The top-level window of a form: a caption and a frame, the children above in the order they
// were created, the colour and fonts at the monitor's DPI, and the focus it gives back when it
// is activated again.
class Win32Form : public toolkit::FormPeer {
public:
    Win32Form();
    Win32Form(const Win32Form&) = delete;
    Win32Form& operator=(const Win32Form&) = delete;
    ~Win32Form() override;

    void* Handle() const override { return window_; }
    void SetName(const std::string& /*name*/) override {}
    void SetCaption(const std::string& caption) override;
    void SetPosition(int left, int top) override;
    void SetClientSize(int width, int height) override;
    void SetColor(TColor color) override;
    void SetFont(const TFont& font) override { font_ = font; }
    void SetFrame(bool fixedSize, bool captionButtons) override;
    void SetTabOrder(const std::vector<toolkit::ControlPeer*>& controls) override;
    void SetEnabled(bool enabled) override { EnableWindow(window_, enabled ? TRUE : FALSE); }
    void Show() override;

    std::unique_ptr<toolkit::EditPeer> CreateEdit() override;
    std::unique_ptr<toolkit::LabelPeer> CreateLabel() override;
    std::unique_ptr<toolkit::ButtonPeer> CreateButton() override;

    HWND Window() const { return window_; }
    UINT Dpi() const { return dpi_; }
    // Whether the windows stand where the layout puts them. Until the form is first shown the
    // frame and the children's places are only kept: each SetWindowPos costs a round trip to
    // the window system, and the layout sets every edge of every control one by one.
    bool Placed() const { return placed_; }
    // Puts the frame and then every child, in creation order and so above the earlier ones,
    // where the layout says; the windows follow the layout at once from then on.
    void Place();
    // The form of a top-level window, or null.
    static Win32Form* FromWindow(HWND window);

    // The font for a control at the form's DPI (null: the form's own); shared, owned by the form.
    HFONT FontFor(const TFont* font);
    int Scale(int value) const { return MulDiv(value, static_cast<int>(dpi_), 96); }
    int Unscale(int value) const { return MulDiv(value, 96, static_cast<int>(dpi_)); }
    COLORREF Color() const { return GetSysColor(SystemColorIndex(color_)); }

    // Children come and go with their peers.
    int Adopt(Win32Child* child);
    void Release(Win32Child* child);

    // The focus goes to window now when the form is active, else when it is activated.
    void FocusControl(HWND window);
    // Moves the focus to the next (or previous) tab stop after (before) the focused control in
    // the stored order; the message loop calls it for Tab, Shift+Tab and, on a button, the
    // arrow keys.
    void MoveFocus(bool backwards);
    // The hint of a control (empty: none), shown by the form's tooltip, which is made once the
    // form is first shown.
    void SetHint(HWND control, std::wstring hint, int hidePause);

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    DWORD Style() const;
    // Places the frame once the form is placed; flags are more of SetWindowPos's.
    void ApplyFrame(UINT flags = 0);
    // The frame's outer corner at corner, its client area the layout's at the form's DPI.
    void PlaceFrame(POINT corner, UINT flags = 0);
    void ApplyDpi(UINT dpi, const RECT* suggested);
    void ApplyHints();

    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    HWND focus_ = nullptr;
    UINT dpi_ = 96;
    // The frame as the layout gives it, at 96 DPI.
    struct Frame {
        POINT corner{};
        SIZE client{};
        bool fixedSize = false;
        bool captionButtons = true;
    } frame_;
    TColor color_ = TColor::clBtnFace;
    TFont font_;
    std::vector<Win32Child*> children_;
    std::vector<HWND> tabOrder_;
    std::map<HWND, std::wstring> hints_;
    int hidePause_ = 0;
    bool shown_ = false;
    bool placed_ = false;
    int nextId_ = 100; // clear of IDOK and IDCANCEL, which IsDialogMessageW sends for Enter, Esc
    std::map<std::tuple<std::string, int, bool>, FontHandle> fonts_;
};

// The hint timing that the application set (ms).
int HintPause();

} // namespace platform::win32
