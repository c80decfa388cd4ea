// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Form.h"

#include "platform/win32/Win32Button.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Edit.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Label.h"
#include "platform/win32/Win32Text.h"

#include <commctrl.h>
#include <vector>

namespace platform::win32 {

namespace {

constexpr wchar_t kFormClass[] = L"KockadobasForm";

void RegisterFormClass(WNDPROC procedure) {
    static bool registered = false;
    if (registered) {
        return;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The executable's application icon is its icon resource 1.
    windowClass.hIcon = static_cast<HICON>(LoadImageW(
        windowClass.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(windowClass.hInstance, MAKEINTRESOURCEW(1),
                                                        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.lpszClassName = kFormClass;
    SetLastError(ERROR_SUCCESS);
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        ThrowLastError("Windows could not register the window class of the forms");
    }
    registered = true;
}

int SystemColorIndex(TColor color) {
    switch (color) {
    case TColor::clBtnFace:
        return COLOR_BTNFACE;
    case TColor::clWindow:
        return COLOR_WINDOW;
    case TColor::clWindowText:
        break;
    }
    return COLOR_WINDOWTEXT;
}

DWORD FrameStyle(bool fixedSize, bool captionButtons) {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_BORDER | WS_CLIPCHILDREN;
    if (captionButtons) {
        style |= WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    }
    if (!fixedSize) {
        style |= WS_THICKFRAME;
    }
    return style;
}

// The arrow key of a virtual-key code that is one.
toolkit::TArrowKey ArrowKey(WPARAM key) {
    switch (key) {
    case VK_LEFT:
        return toolkit::TArrowKey::Left;
    case VK_UP:
        return toolkit::TArrowKey::Up;
    case VK_RIGHT:
        return toolkit::TArrowKey::Right;
    default:
        return toolkit::TArrowKey::Down;
    }
}

} // namespace

Win32Form::Win32Form() {
    RegisterFormClass(Proc);
    // Proc keeps the window and the form's pointer from WM_NCCREATE on.
    SetLastError(ERROR_SUCCESS);
    if (CreateWindowExW(0, kFormClass, L"", FrameStyle(false, true), 0, 0, 0, 0, nullptr, nullptr,
                        GetModuleHandleW(nullptr), this) == nullptr) {
        window_ = nullptr;
        ThrowLastError("Windows could not create the window of a form");
    }
    dpi_ = DpiForWindow(window_);
}

Win32Form::~Win32Form() {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

Win32Form* Win32Form::FromWindow(HWND window) {
    wchar_t name[32] = {};
    if (window == nullptr || GetClassNameW(window, name, 32) == 0 ||
        std::wstring_view(name) != kFormClass) {
        return nullptr;
    }
    return reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// --- what the layer hands the form -------------------------------------------------------

void Win32Form::Apply(const toolkit::FormState& state) {
    SetCaption(state.Caption);
    colorIndex_ = SystemColorIndex(state.Color);
    SetWindowLongW(window_, GWL_STYLE,
                   static_cast<LONG>(FrameStyle(state.FixedSize, state.CaptionButtons)));
    // The style takes effect with the frame.
    PlaceFrame({state.Left, state.Top}, {state.ClientWidth, state.ClientHeight}, SWP_FRAMECHANGED);
    KeepCreationStacking();
}

void Win32Form::KeepCreationStacking() {
    std::vector<HWND> children; // top first
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (Win32Child::FromWindow(child) != nullptr) {
            children.push_back(child);
        }
    }
    for (std::size_t upper = 0; upper < children.size(); ++upper) {
        RECT own{};
        GetWindowRect(children[upper], &own);
        HRGN region = nullptr;
        for (std::size_t lower = upper + 1; lower < children.size(); ++lower) {
            RECT other{};
            RECT overlap{};
            GetWindowRect(children[lower], &other);
            // Control ids count up in creation order.
            if (GetDlgCtrlID(children[lower]) < GetDlgCtrlID(children[upper]) ||
                !IntersectRect(&overlap, &own, &other)) {
                continue;
            }
            if (region == nullptr) {
                // Room for a label that grows with its caption.
                region = CreateRectRgn(0, 0, 0x7FFF, 0x7FFF);
            }
            HRGN cut = CreateRectRgn(other.left - own.left, other.top - own.top,
                                     other.right - own.left, other.bottom - own.top);
            CombineRgn(region, region, cut, RGN_DIFF);
            DeleteObject(cut);
        }
        HRGN current = CreateRectRgn(0, 0, 0, 0);
        const bool shaped = GetWindowRgn(children[upper], current) != ERROR;
        if (region == nullptr && shaped) {
            SetWindowRgn(children[upper], nullptr, TRUE);
        } else if (region != nullptr && (!shaped || !EqualRgn(region, current))) {
            // The window owns the region from here on.
            SetWindowRgn(children[upper], region, TRUE);
            region = nullptr;
        }
        DeleteObject(current);
        if (region != nullptr) {
            DeleteObject(region);
        }
    }
}

void Win32Form::SetCaption(const std::string& caption) {
    SetWindowTextW(window_, Utf8ToWide(caption).c_str());
}

void Win32Form::Show() {
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
}

void Win32Form::Activate() {
    // A message box that closes over a disabled owner hands the activation elsewhere; the user
    // has just answered it, so the program may take the foreground back.
    if (IsWindowVisible(window_)) {
        SetForegroundWindow(window_);
    }
}

std::unique_ptr<toolkit::EditPeer> Win32Form::CreateEdit() {
    return std::make_unique<Win32Edit>(*this);
}

std::unique_ptr<toolkit::LabelPeer> Win32Form::CreateLabel() {
    return std::make_unique<Win32Label>(*this);
}

std::unique_ptr<toolkit::ButtonPeer> Win32Form::CreateButton() {
    return std::make_unique<Win32Button>(*this);
}

// --- frame and DPI ------------------------------------------------------------------------

void Win32Form::PlaceFrame(POINT corner, SIZE client, UINT flags) {
    const int width = Scale(client.cx);
    const int height = Scale(client.cy);
    const auto style = static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE));
    const RECT frame = WindowRectForClient(corner.x, corner.y, width, height, style, 0, dpi_);
    SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE | flags);
    // The system may draw the frame at another resolution than dpi_ (one it has not given the
    // window itself): the outer size makes up for what the client area lacks or has over.
    RECT placed{};
    GetClientRect(window_, &placed);
    if (placed.right != width || placed.bottom != height) {
        SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left + width - placed.right,
                     frame.bottom - frame.top + height - placed.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Win32Form::ApplyDpi(UINT dpi, const RECT* suggested) {
    const UINT oldDpi = dpi_;
    dpi_ = dpi;
    // Every child's font anew at the new DPI, and the child where it was at 96 DPI.
    auto previous = std::move(fonts_);
    fonts_.clear();
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (Win32Child* control = Win32Child::FromWindow(child)) {
            const auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
            std::optional<TFont> design;
            for (const auto& [key, handle] : previous) {
                if (handle.get() == font) {
                    design = TFont{std::get<0>(key), std::get<1>(key), std::get<2>(key)};
                }
            }
            control->Rescale(oldDpi, design ? FontFor(design) : font);
        }
    }
    KeepCreationStacking();
    // Where the system suggests, at exactly the layout's client size: the suggested size is the
    // old one scaled, which rounds the frame and the client area together.
    RECT window{};
    GetWindowRect(window_, &window);
    RECT client{};
    GetClientRect(window_, &client);
    const auto design = [oldDpi](LONG pixels) {
        return MulDiv(pixels, static_cast<int>(kDesignDpi), static_cast<int>(oldDpi));
    };
    PlaceFrame(suggested != nullptr ? POINT{suggested->left, suggested->top}
                                    : POINT{window.left, window.top},
               {design(client.right), design(client.bottom)});
}

// --- fonts, hints, focus ------------------------------------------------------------------

HFONT Win32Form::FontFor(const std::optional<TFont>& font) {
    if (!font || font->Name.empty() || font->Height <= 0) {
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    auto key = std::make_tuple(font->Name, font->Height, font->Bold);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        const FontRequest request{Utf8ToWide(font->Name), font->Height, font->Bold};
        found = fonts_.emplace(std::move(key), CreateScaledFont(request, dpi_)).first;
    }
    return found->second.get();
}

void Win32Form::AddHint(HWND control, const std::string& hint, int hidePause) {
    if (tooltip_ == nullptr) {
        tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(HintPause(), 0));
    }
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(hidePause, 0));
    // The tooltip keeps a copy of the text.
    std::wstring text = Utf8ToWide(hint);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.lpszText = text.data();
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32Form::FocusControl(HWND control) {
    focus_ = control;
    if (IsWindowVisible(window_) && GetActiveWindow() == window_) {
        SetFocus(control);
    }
}

void Win32Form::Forget(HWND control) {
    if (tooltip_ != nullptr) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    if (focus_ == control) {
        focus_ = nullptr;
    }
}

// --- keyboard -----------------------------------------------------------------------------

bool Win32Form::TranslateKey(MSG& message) {
    Win32Form* form = FromWindow(GetAncestor(message.hwnd, GA_ROOT));
    if (form == nullptr) {
        return false;
    }
    // Tab and Shift+Tab anywhere walk the tab stops, and the arrow keys (Ctrl held or not) go to
    // the layer first: the layer picks the control. An arrow key the layer leaves is the
    // control's own (a box moves its caret).
    if (message.message == WM_KEYDOWN && !IsKeyDown(VK_MENU)) {
        switch (message.wParam) {
        case VK_TAB:
            if (IsKeyDown(VK_CONTROL)) {
                break;
            }
            form->Tab(IsKeyDown(VK_SHIFT));
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (form->Arrow(ArrowKey(message.wParam))) {
                return true;
            }
            break;
        default:
            break;
        }
    }
    // Space and Enter on a button, and Enter and Escape elsewhere, go through the dialog
    // keyboard: the form answers DM_GETDEFID with the focused button, and IDOK and IDCANCEL
    // belong to no control.
    return IsDialogMessageW(form->window_, &message) != FALSE;
}

void Win32Form::Tab(bool backwards) {
    // The focus rectangle shows from the first key that moves the focus on.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    if (tab_) {
        tab_(FocusedPeer(), backwards);
    }
}

bool Win32Form::Arrow(toolkit::TArrowKey key) {
    if (!arrow_ || !arrow_(FocusedPeer(), key)) {
        return false;
    }
    // As after Tab: the focus rectangle shows.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    return true;
}

toolkit::ControlPeer* Win32Form::FocusedPeer() const {
    Win32Child* focused = Win32Child::FromWindow(GetFocus());
    return focused != nullptr && &focused->Form() == this ? &focused->Peer() : nullptr;
}

// --- window procedure ---------------------------------------------------------------------

LRESULT CALLBACK Win32Form::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // The first message of a window: the form is known to every later one, also to those
        // that arrive while it is being created.
        auto* form =
            static_cast<Win32Form*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    if (auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        return form->WindowProc(message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Form::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(window_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(colorIndex_));
        return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT: {
        // Labels in the form's colour, boxes in the window colour; the colours are read now,
        // so they follow the desktop.
        const int background = message == WM_CTLCOLOREDIT ? COLOR_WINDOW : colorIndex_;
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(background));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
    }
    case WM_SYSCOLORCHANGE:
        for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            SendMessageW(child, WM_SYSCOLORCHANGE, wParam, lParam);
        }
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return 0;
    case WM_COMMAND:
        // Controls notify; IDOK and IDCANCEL, which IsDialogMessageW sends for Enter in a box
        // and for Escape, belong to no control and press nothing.
        if (Win32Child* child = Win32Child::FromWindow(reinterpret_cast<HWND>(lParam));
            child != nullptr && &child->Form() == this) {
            child->Command(HIWORD(wParam));
        }
        return 0;
    case DM_GETDEFID: {
        // Enter presses the focused button; there is no default button behind it.
        const HWND focus = GetFocus();
        const Win32Child* child = Win32Child::FromWindow(focus);
        if (child != nullptr && &child->Form() == this &&
            dynamic_cast<const Win32Button*>(child) != nullptr) {
            return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
        }
        return 0;
    }
    case WM_NEXTDLGCTL:
        if (LOWORD(lParam) != 0) {
            FocusControl(reinterpret_cast<HWND>(wParam));
        } else {
            Tab(wParam != 0);
        }
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            // Given back when the form is active again, also after a message box.
            if (const HWND focus = GetFocus(); focus != nullptr && IsChild(window_, focus)) {
                focus_ = focus;
            }
            return 0;
        }
        if (focus_ != nullptr && IsWindow(focus_)) {
            SetFocus(focus_);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (focus_ != nullptr && IsWindow(focus_)) {
            SetFocus(focus_);
        }
        return 0;
    case WM_DPICHANGED:
        // Windows gives the same resolution for both axes, and only one that a monitor has.
        if (LOWORD(wParam) == HIWORD(wParam) && IsMonitorDpi(HIWORD(wParam))) {
            ApplyDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        }
        return 0;
    case WM_CLOSE:
        // Alt+F4, or another program's WM_CLOSE: the layer decides; the window is its to destroy.
        if (close_) {
            close_();
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

} // namespace platform::win32
