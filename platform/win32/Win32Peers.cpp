// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Peers.h"

#include "platform/win32/Win32Accessibility.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Error.h"
#include "platform/win32/Win32Text.h"

#include <algorithm>
#include <commctrl.h>
#include <unordered_map>

namespace platform::win32 {

namespace {

constexpr wchar_t kFormClass[] = L"KockadobasForm";
constexpr wchar_t kChildProperty[] = L"KockadobasChild";

bool IsHigh(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLow(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Whether text holds half of a surrogate pair.
bool HasLoneSurrogate(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) {
            ++i;
        } else if (IsHigh(text[i]) || IsLow(text[i])) {
            return true;
        }
    }
    return false;
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), text.size())));
    return text;
}

void RegisterFormClass() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Win32Form::Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The executable's application icon is its icon resource 1.
        windowClass.hIcon =
            static_cast<HICON>(LoadImageW(windowClass.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0,
                                          0, LR_DEFAULTSIZE | LR_SHARED));
        windowClass.hIconSm = static_cast<HICON>(
            LoadImageW(windowClass.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
        windowClass.lpszClassName = kFormClass;
        SetLastError(ERROR_SUCCESS);
        if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
            ThrowLastError("Windows could not register the window class of the forms");
        }
        registered = true;
    }
}

} // namespace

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

// Win32Child

Win32Child::Win32Child(Win32Form& form, const wchar_t* windowClass, DWORD style, DWORD exStyle)
    : form_(form) {
    // WS_CLIPSIBLINGS: a child does not paint over the siblings above it.
    SetLastError(ERROR_SUCCESS);
    window_ =
        CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style,
                        0, 0, 0, 0, form.Window(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window_ == nullptr) {
        ThrowLastError("Windows could not create the window of a control (" +
                       WideToUtf8(windowClass) + ")");
    }
    const int id = form.Adopt(this);
    SetWindowLongPtrW(window_, GWLP_ID, id);
    SetPropW(window_, kChildProperty, this);
    // Windows puts a new child beneath its siblings; the layout means the later ones above, as
    // Edit3 and Edit4 lie over the blank tails of Label2 and Label3. Before the form is placed,
    // its placing raises each child in turn.
    if (form.Placed()) {
        SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

Win32Child::~Win32Child() {
    form_.Release(this);
    if (subclassed_) {
        RemoveWindowSubclass(window_, SubclassProc, 0);
    }
    if (annotated_) {
        ClearAnnotation(window_);
    }
    RemovePropW(window_, kChildProperty);
    DestroyWindow(window_);
}

Win32Child* Win32Child::FromWindow(HWND window) {
    return window == nullptr ? nullptr : static_cast<Win32Child*>(GetPropW(window, kChildProperty));
}

void Win32Child::ApplyLayout() {
    if (form_.Placed()) {
        Position(nullptr, SWP_NOZORDER);
    }
}

void Win32Child::PlaceOnTop() {
    Position(HWND_TOP, 0);
}

void Win32Child::Position(HWND insertAfter, UINT flags) {
    const std::optional<SIZE> own = OwnSize();
    const int width = own ? own->cx : form_.Scale(bounds_.Width);
    const int height = own ? own->cy : form_.Scale(bounds_.Height);
    SetWindowPos(window_, insertAfter, form_.Scale(bounds_.Left), form_.Scale(bounds_.Top), width,
                 height, SWP_NOACTIVATE | flags);
}

TColor Win32Child::TextColor() const {
    return font_ ? font_->Color : TColor::clWindowText;
}

HFONT Win32Child::CurrentFont() const {
    return form_.FontFor(font_ ? &*font_ : nullptr);
}

toolkit::TRect Win32Child::DesignBounds() const {
    toolkit::TRect bounds = bounds_;
    if (const std::optional<SIZE> own = const_cast<Win32Child*>(this)->OwnSize()) {
        bounds.Width = form_.Unscale(own->cx);
        bounds.Height = form_.Unscale(own->cy);
    }
    return bounds;
}

void Win32Child::SetDesignBounds(const toolkit::TRect& bounds) {
    bounds_ = bounds;
    ApplyLayout();
}

void Win32Child::SetControlFont(const TFont* font) {
    font_ = font != nullptr ? std::optional<TFont>(*font) : std::nullopt;
    Rescale();
}

void Win32Child::Rescale() {
    // Redrawn at once only on a form that shows: before that, its first paint draws it.
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()),
                 IsWindowVisible(form_.Window()));
    FontChanged();
    ApplyLayout();
}

void Win32Child::SetControlHint(const std::string& hint, int hidePause) {
    form_.SetHint(window_, Utf8ToWide(hint), hidePause);
}

void Win32Child::SetControlAccessibleName(const std::string& name) {
    accessibleName_ = name;
    annotated_ = false;
    Subclass();
}

void Win32Child::SetControlAccessibleDescription(const std::string& description) {
    accessibleDescription_ = description;
    annotated_ = false;
    Subclass();
}

void Win32Child::AnnotateForAccessibility() {
    if (annotated_ || (accessibleName_.empty() && accessibleDescription_.empty())) {
        return;
    }
    annotated_ = true;
    Annotate(window_, Utf8ToWide(accessibleName_), Utf8ToWide(accessibleDescription_));
}

void Win32Child::SetControlTabStop(bool tabStop) {
    const auto style = static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE));
    SetWindowLongW(window_, GWL_STYLE,
                   static_cast<LONG>(tabStop ? style | WS_TABSTOP : style & ~WS_TABSTOP));
}

void Win32Child::SetControlFocus() {
    form_.FocusControl(window_);
}

void Win32Child::Subclass() {
    if (!subclassed_) {
        subclassed_ =
            SetWindowSubclass(window_, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this)) != FALSE;
    }
}

LRESULT Win32Child::Subclassed(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT) {
        AnnotateForAccessibility();
    }
    return DefSubclassProc(window_, message, wParam, lParam);
}

LRESULT CALLBACK Win32Child::SubclassProc(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self) {
    return reinterpret_cast<Win32Child*>(self)->Subclassed(message, wParam, lParam);
}

// Win32Edit

Win32Edit::Win32Edit(Win32Form& form)
    : Win32Control(form, WC_EDITW, ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE) {
    Subclass();
}

void Win32Edit::SetText(const std::string& text) {
    const std::wstring wide = Utf8ToWide(text);
    SetWindowTextW(Window(), wide.c_str());
    Command(EN_CHANGE); // whether or not the EDIT notified it
}

void Win32Edit::SetMaxLength(int length) {
    maxLength_ = std::max(length, 0);
    // The limit counts UTF-16 units, as the layer's does; the guards below keep the EDIT from
    // ever cutting a surrogate pair at it.
    SendMessageW(Window(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void Win32Edit::FontChanged() {
    // WM_SETFONT sets the margins from the font; two wide letters need the room of the box.
    const int margin = Form().Scale(1);
    SendMessageW(Window(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(margin, margin));
}

std::size_t Win32Edit::Room() const {
    if (maxLength_ <= 0) {
        return static_cast<std::size_t>(-1);
    }
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Window(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const std::wstring text = WindowText(Window());
    start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
    end = std::min<DWORD>(std::max(start, end), static_cast<DWORD>(text.size()));
    const std::size_t kept = start + (text.size() - end);
    const auto limit = static_cast<std::size_t>(maxLength_);
    return kept >= limit ? 0 : limit - kept;
}

void Win32Edit::Insert(const std::wstring& text) {
    SendMessageW(Window(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

bool Win32Edit::DeletePair(bool before) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(Window(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const std::wstring text = WindowText(Window());
    if (start != end || end > text.size()) {
        return false;
    }
    const std::size_t at = before ? start - std::min<std::size_t>(start, 2) : start;
    if (at + 1 >= text.size() || !IsHigh(text[at]) || !IsLow(text[at + 1]) ||
        (before && at + 2 != start)) {
        return false;
    }
    SendMessageW(Window(), EM_SETSEL, at, at + 2);
    Insert(std::wstring());
    return true;
}

LRESULT Win32Edit::Subclassed(UINT message, WPARAM wParam, LPARAM lParam) {
    // Backspace and Delete take a surrogate pair whole, as they take any other character.
    if ((message == WM_CHAR && wParam == VK_BACK && DeletePair(true)) ||
        (message == WM_KEYDOWN && wParam == VK_DELETE && DeletePair(false))) {
        return 0;
    }
    if (message == WM_CHAR && maxLength_ > 0) {
        const auto unit = static_cast<wchar_t>(wParam);
        // A character beyond the Basic Multilingual Plane comes as two WM_CHARs: it goes in whole
        // or not at all.
        if (IsHigh(unit)) {
            pendingHigh_ = unit;
            return 0;
        }
        const wchar_t high = pendingHigh_;
        pendingHigh_ = 0;
        if (IsLow(unit)) {
            if (high != 0 && Room() >= 2) {
                Insert(std::wstring{high, unit});
            }
            return 0;
        }
        // Control characters (Backspace, Ctrl+A, C, V, X, Z) edit; printable ones need room.
        if (unit >= 0x20 && unit != 0x7F && Room() == 0) {
            return 0;
        }
    } else if (message == WM_PASTE && maxLength_ > 0) {
        // What fits of the clipboard's first line, in whole characters.
        std::wstring text;
        if (OpenClipboard(Window())) {
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
                    // Up to its first NUL, within the block: nothing promises a NUL at its end.
                    const wchar_t* end = units + GlobalSize(data) / sizeof(wchar_t);
                    text.assign(units, std::find(units, end, L'\0'));
                    GlobalUnlock(data);
                }
            }
            CloseClipboard();
        }
        text = text.substr(0, text.find_first_of(L"\r\n"));
        const std::size_t room = Room();
        std::size_t fits = 0; // the whole characters that fit into the room left
        for (std::size_t next = 0; fits < text.size(); fits = next) {
            next = fits + Utf16UnitsOfCharacters(std::wstring_view(text).substr(fits), 1);
            if (next > room) {
                break;
            }
        }
        text.resize(fits);
        if (!text.empty()) {
            Insert(text);
        }
        return 0;
    }
    return Win32Child::Subclassed(message, wParam, lParam);
}

void Win32Edit::Command(WORD code) {
    if (code != EN_CHANGE || reverting_) {
        return;
    }
    std::wstring text = WindowText(Window());
    if (maxLength_ > 0 &&
        (text.size() > static_cast<std::size_t>(maxLength_) || HasLoneSurrogate(text))) {
        // Whatever got past the guards above (an input method, a message from outside): the text
        // goes back to the last one that fitted.
        reverting_ = true;
        SetWindowTextW(Window(), shown_.c_str());
        SendMessageW(Window(), EM_SETSEL, shown_.size(), shown_.size());
        reverting_ = false;
        return;
    }
    if (text == shown_ && notified_) {
        return;
    }
    shown_ = std::move(text);
    text_ = WideToUtf8(shown_);
    notified_ = true;
    if (changed_) {
        changed_(text_);
    }
}

// Win32Label

Win32Label::Win32Label(Win32Form& form)
    : Win32Control(form, WC_STATICW, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0) {}

void Win32Label::SetCaption(const std::string& caption) {
    caption_ = Utf8ToWide(caption);
    SetWindowTextW(Window(), caption_.c_str());
    if (autoSize_) {
        ApplyLayout();
    }
}

void Win32Label::AdjustSize() {
    autoSize_ = true;
    ApplyLayout();
}

std::optional<SIZE> Win32Label::OwnSize() {
    if (!autoSize_) {
        return std::nullopt;
    }
    // The caption's extent in the label's own font, one line high.
    SIZE size{};
    const HDC dc = GetDC(Window());
    const HGDIOBJ previous = SelectObject(dc, CurrentFont());
    GetTextExtentPoint32W(dc, caption_.c_str(), static_cast<int>(caption_.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    size.cy = metrics.tmHeight;
    SelectObject(dc, previous);
    ReleaseDC(Window(), dc);
    return size;
}

// Win32Button

Win32Button::Win32Button(Win32Form& form)
    : Win32Control(form, WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, 0) {}

void Win32Button::SetCaption(const std::string& caption) {
    SetWindowTextW(Window(), Utf8ToWide(caption).c_str());
}

bool Win32Button::Pressable() const {
    return IsWindowEnabled(Window()) && IsWindowEnabled(Form().Window());
}

void Win32Button::Click() {
    if (Pressable()) {
        SendMessageW(Window(), BM_CLICK, 0, 0);
    }
}

void Win32Button::Command(WORD code) {
    // A disabled form takes no input, but the messages of its windows still arrive: a modal
    // box's loop dispatches them, and any program can post a button a click, a Space press or
    // its WM_COMMAND. Only a button that can be pressed clicks.
    if (code == BN_CLICKED && clicked_ && Pressable()) {
        clicked_();
    }
}

// Win32Timer

namespace {

std::unordered_map<UINT_PTR, Win32Timer*>& Timers() {
    static std::unordered_map<UINT_PTR, Win32Timer*> timers;
    return timers;
}

} // namespace

void Win32Timer::Start(int interval) {
    // Given its own identifier again, SetTimer restarts the timer at the new interval.
    const UINT_PTR id = SetTimer(nullptr, id_, static_cast<UINT>(std::max(interval, 1)), Tick);
    if (id != id_) {
        Stop();
        id_ = id;
    }
    if (id_ != 0) {
        Timers()[id_] = this;
    }
}

void Win32Timer::Stop() {
    if (id_ != 0) {
        KillTimer(nullptr, id_);
        Timers().erase(id_);
        id_ = 0;
    }
}

void CALLBACK Win32Timer::Tick(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = Timers().find(id);
    if (found != Timers().end() && found->second->ticked_) {
        found->second->ticked_();
    }
}

// Win32Form

Win32Form::Win32Form() {
    RegisterFormClass();
    // Proc keeps the window and the form's pointer from WM_NCCREATE on.
    SetLastError(ERROR_SUCCESS);
    if (CreateWindowExW(0, kFormClass, L"", Style(), 0, 0, 0, 0, nullptr, nullptr,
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

DWORD Win32Form::Style() const {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_BORDER | WS_CLIPCHILDREN;
    if (frame_.captionButtons) {
        style |= WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    }
    if (!frame_.fixedSize) {
        style |= WS_THICKFRAME;
    }
    return style;
}

void Win32Form::ApplyFrame(UINT flags) {
    if (placed_) {
        PlaceFrame(frame_.corner, flags);
    }
}

void Win32Form::PlaceFrame(POINT corner, UINT flags) {
    const int width = Scale(frame_.client.cx);
    const int height = Scale(frame_.client.cy);
    const RECT frame = WindowRectForClient(corner.x, corner.y, width, height, Style(), 0, dpi_);
    SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE | flags);
    // The system may draw the frame at another resolution than dpi_ (one it has not given the
    // window itself): the outer size makes up for what the client area lacks or has over.
    RECT client{};
    GetClientRect(window_, &client);
    if (client.right != width || client.bottom != height) {
        SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left + width - client.right,
                     frame.bottom - frame.top + height - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Win32Form::SetCaption(const std::string& caption) {
    SetWindowTextW(window_, Utf8ToWide(caption).c_str());
}

void Win32Form::SetPosition(int left, int top) {
    frame_.corner.x = left;
    frame_.corner.y = top;
    ApplyFrame();
}

void Win32Form::SetClientSize(int width, int height) {
    frame_.client.cx = width;
    frame_.client.cy = height;
    ApplyFrame();
}

void Win32Form::SetColor(TColor color) {
    color_ = color;
    InvalidateRect(window_, nullptr, TRUE);
}

void Win32Form::SetFrame(bool fixedSize, bool captionButtons) {
    frame_.fixedSize = fixedSize;
    frame_.captionButtons = captionButtons;
    SetWindowLongW(window_, GWL_STYLE, static_cast<LONG>(Style()));
    ApplyFrame(SWP_FRAMECHANGED);
}

void Win32Form::SetTabOrder(const std::vector<toolkit::ControlPeer*>& controls) {
    tabOrder_.clear();
    for (toolkit::ControlPeer* control : controls) {
        tabOrder_.push_back(static_cast<HWND>(control->Handle()));
    }
}

void Win32Form::Place() {
    if (placed_) {
        return;
    }
    placed_ = true;
    // The style that SetFrame set takes effect with the frame.
    ApplyFrame(SWP_FRAMECHANGED);
    for (Win32Child* child : children_) {
        child->PlaceOnTop();
    }
}

void Win32Form::Show() {
    Place();
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    // The tooltip comes after the first frame: nobody can rest the mouse on a control before.
    if (!shown_) {
        shown_ = true;
        ApplyHints();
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

HFONT Win32Form::FontFor(const TFont* font) {
    const TFont& chosen = font != nullptr ? *font : font_;
    if (chosen.Name.empty() || chosen.Height <= 0) {
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    auto key = std::make_tuple(chosen.Name, chosen.Height, chosen.Bold);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        // The face is the layer's resolved family: an installed one, never the font mapper's.
        FontRequest request{Utf8ToWide(ResolveFontFamily(chosen.Name)), chosen.Height, chosen.Bold};
        found = fonts_.emplace(std::move(key), CreateScaledFont(request, dpi_)).first;
    }
    return found->second.get();
}

int Win32Form::Adopt(Win32Child* child) {
    children_.push_back(child);
    return nextId_++;
}

void Win32Form::Release(Win32Child* child) {
    std::erase(children_, child);
    std::erase(tabOrder_, child->Window());
    if (hints_.erase(child->Window()) > 0 && tooltip_ != nullptr) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(child->Window());
        SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    if (focus_ == child->Window()) {
        focus_ = nullptr;
    }
}

void Win32Form::FocusControl(HWND window) {
    focus_ = window;
    if (IsWindowVisible(window_) && GetActiveWindow() == window_) {
        SetFocus(window);
    }
}

void Win32Form::MoveFocus(bool backwards) {
    const std::size_t count = tabOrder_.size();
    if (count == 0) {
        return;
    }
    // From the focused control, a tab stop or not (a box that was clicked); with none, from
    // before the first or after the last.
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), GetFocus());
    const std::size_t from = at != tabOrder_.end()
                                 ? static_cast<std::size_t>(at - tabOrder_.begin())
                             : backwards ? 0
                                         : count - 1;
    for (std::size_t step = 1; step <= count; ++step) {
        const HWND control =
            tabOrder_[backwards ? (from + count - step) % count : (from + step) % count];
        const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
        if ((style & WS_TABSTOP) != 0 && IsWindowVisible(control) && IsWindowEnabled(control)) {
            // The focus rectangle shows from the first key that moves the focus on.
            SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
            FocusControl(control);
            return;
        }
    }
}

void Win32Form::SetHint(HWND control, std::wstring hint, int hidePause) {
    hints_[control] = std::move(hint);
    hidePause_ = hidePause;
    if (shown_) {
        ApplyHints();
    }
}

void Win32Form::ApplyHints() {
    if (tooltip_ == nullptr) {
        if (std::none_of(hints_.begin(), hints_.end(),
                         [](const auto& hint) { return !hint.second.empty(); })) {
            return;
        }
        tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(HintPause(), 0));
    }
    SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(hidePause_, 0));
    for (auto& [control, text] : hints_) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        if (!text.empty()) {
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.lpszText = text.data();
            SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
}

void Win32Form::ApplyDpi(UINT dpi, const RECT* suggested) {
    dpi_ = dpi;
    // New fonts for every child before the old ones go.
    auto previous = std::move(fonts_);
    fonts_.clear();
    for (Win32Child* child : children_) {
        child->Rescale();
    }
    // Where the system suggests, at exactly the layout's client size: the suggested size is the
    // old one scaled, which rounds the frame and the client area together.
    RECT window{};
    GetWindowRect(window_, &window);
    PlaceFrame(suggested != nullptr ? POINT{suggested->left, suggested->top}
                                    : POINT{window.left, window.top});
}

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
        FillRect(reinterpret_cast<HDC>(wParam), &client,
                 GetSysColorBrush(SystemColorIndex(color_)));
        return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        // Labels in the form's colour; the colours are read now, so they follow the desktop.
        const auto dc = reinterpret_cast<HDC>(wParam);
        const Win32Child* child = Win32Child::FromWindow(reinterpret_cast<HWND>(lParam));
        SetTextColor(dc, GetSysColor(SystemColorIndex(child != nullptr ? child->TextColor()
                                                                       : TColor::clWindowText)));
        SetBkColor(dc, Color());
        return reinterpret_cast<LRESULT>(GetSysColorBrush(SystemColorIndex(color_)));
    }
    case WM_CTLCOLOREDIT: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        const Win32Child* child = Win32Child::FromWindow(reinterpret_cast<HWND>(lParam));
        SetTextColor(dc, GetSysColor(SystemColorIndex(child != nullptr ? child->TextColor()
                                                                       : TColor::clWindowText)));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_SYSCOLORCHANGE:
        for (Win32Child* child : children_) {
            SendMessageW(child->Window(), WM_SYSCOLORCHANGE, wParam, lParam);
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
            MoveFocus(wParam != 0);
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
    case WM_GETOBJECT:
        for (Win32Child* child : children_) {
            child->AnnotateForAccessibility();
        }
        break;
    case WM_DPICHANGED:
        // Windows gives the same resolution for both axes, and only one that a monitor has.
        if (LOWORD(wParam) == HIWORD(wParam) && IsMonitorDpi(HIWORD(wParam))) {
            ApplyDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        }
        return 0;
    case WM_CLOSE:
        // Alt+F4: the window is the layer's to destroy; closing it ends the application.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

} // namespace platform::win32
