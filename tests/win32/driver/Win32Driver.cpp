// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// Reads and drives another program's windows through Win32, as Windows tools do. It runs in the
// same session as the program (under Wine: the same prefix and display). Output is UTF-8 JSON.
//   wait CAPTION [SECONDS]      waits until a visible top-level window has that caption, for
//                               SECONDS (default 20) of wall time; then lists the windows seen
//   dump CAPTION                the window, its controls, the focus, and the message box it owns
//   click CAPTION CONTROL       a click on the control: BM_CLICK for a button, else a left click
//                               at its centre
//   key CAPTION CONTROL VK      key down and up of the virtual key VK (decimal or 0x...)
//   type CAPTION CONTROL TEXT   WM_CHAR for each UTF-16 unit of TEXT
//   paste CAPTION CONTROL FILE  puts the UTF-16 units of FILE (UTF-16LE, no byte order mark) on
//                               the clipboard as its text and sends the control WM_PASTE, as
//                               Ctrl+V does in an edit box
//   resources EXE               the version strings, icon sizes and manifest of EXE
//   accessible CAPTION          each control's accessible name and description (MSAA)
//   at CAPTION X Y              the control that the mouse reaches at X, Y of the client area
//                               (WindowFromPoint): its index, class and text
//   msaa CAPTION                the children of the window's client object as MSAA lists them
//                               (AccessibleChildren, a screen reader's order): each one's
//                               window class and text
//   post CAPTION CONTROL KIND N  posts N times: KIND "clicked", the WM_COMMAND of BN_CLICKED from
//                               the control to its parent; "space" or "enter", WM_KEYDOWN, WM_CHAR
//                               and WM_KEYUP of the key to the control; "close", WM_CLOSE to the
//                               control (- for the window); then waits until the program has taken
//                               them all from its queue
//   dpi CAPTION DPI FROM        WM_DPICHANGED to DPI from FROM, sent in the program's process
//   button-face CAPTION RRGGBB  sets the program's COLOR_BTNFACE (SetSysColors in its process);
//                               prints the colour before
//   run EXE [refuse CLASS | record-annotations]
//                               runs EXE and waits for it to end (240 s at most); prints its exit
//                               code. With refuse, no window of CLASS can be created in it; with
//                               record-annotations, its IAccPropServices is the driver's
//                               stand-in from its first window on, which records what it is given
//   annotations CAPTION         asks the window and each control for its accessible object
//                               (WM_GETOBJECT); prints whether each answered and the names,
//                               descriptions and live settings that the stand-in holds
//   live-events CAPTION CONTROL  how many times the control announced itself as a live region
//                               (EVENT_OBJECT_LIVEREGIONCHANGED) since a run with
//                               record-annotations started it
// CONTROL is a control's text, #N for the N-th child window (0-based, in EnumChildWindows
// order), or - for the window itself. Exit code 0 on success, 1 when the window or control is not
// there, 2 on a usage error.
#include "DriverHook.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Text.h"

#include <algorithm>
#include <commctrl.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <fcntl.h>
#include <io.h>
#include <iterator>
#include <map>
#include <memory>
#include <oleacc.h>
#include <optional>
#include <psapi.h>
#include <shellapi.h>
#include <string>
#include <tuple>
#include <vector>
#include <windows.h>

namespace {

int Usage();

using platform::win32::Utf8ToWide;
using platform::win32::WideToUtf8;

constexpr UINT kSendTimeoutMs = 2000;

// --- JSON output --------------------------------------------------------------------------

std::string Quoted(const std::wstring& text) {
    std::string out = "\"";
    for (const char c : WideToUtf8(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Bool(bool value) {
    return value ? "true" : "false";
}

std::string Number(long long value) {
    return std::to_string(value);
}

std::string Rect(const RECT& r) {
    return "{\"left\": " + Number(r.left) + ", \"top\": " + Number(r.top) +
           ", \"width\": " + Number(r.right - r.left) +
           ", \"height\": " + Number(r.bottom - r.top) + "}";
}

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// --- reading windows ----------------------------------------------------------------------

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// The text through WM_GETTEXT, which Windows carries across processes (GetWindowTextW does not
// ask a control of another process).
std::wstring Text(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                             &length)) {
        return {};
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, kSendTimeoutMs, &copied);
    text.resize(copied);
    return text;
}

struct Found {
    std::wstring caption;
    HWND window = nullptr;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM lParam) {
    auto* found = reinterpret_cast<Found*>(lParam);
    if (IsWindowVisible(window) && Text(window) == found->caption) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindTopLevel(const std::wstring& caption) {
    Found found{caption};
    EnumWindows(MatchCaption, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM lParam) {
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(window);
    return TRUE;
}

std::vector<HWND> Children(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

// The control's rectangle in its parent's client coordinates.
RECT RectInParent(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// --- the hook in the program's process ------------------------------------------------------

// The hook library beside the driver and its procedures; null ones when it cannot be loaded.
struct HookLibrary {
    HookLibrary() {
        std::wstring path(MAX_PATH, L'\0');
        path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
        path = path.substr(0, path.find_last_of(L'\\') + 1) + kHookLibrary;
        module = LoadLibraryW(path.c_str());
        request = Procedure(kHookProcName);
        marker = Procedure(kMarkerProcName);
        launch = Procedure(kLaunchProcName);
    }
    HookLibrary(const HookLibrary&) = delete;
    HookLibrary& operator=(const HookLibrary&) = delete;
    ~HookLibrary() {
        if (module != nullptr) {
            FreeLibrary(module);
        }
    }
    HOOKPROC Procedure(const char* name) const {
        return module == nullptr ? nullptr
                                 : reinterpret_cast<HOOKPROC>(
                                       reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    }

    HMODULE module = nullptr;
    HOOKPROC request = nullptr;
    HOOKPROC marker = nullptr;
    HOOKPROC launch = nullptr;
};

// The hook's answer to a request, made in the window's process; null when it gave none.
std::unique_ptr<HookBlock> Ask(HWND window, HookRequest request, std::uint32_t argument = 0,
                               std::uint32_t argument2 = 0) {
    const HookLibrary library;
    if (library.request == nullptr) {
        return nullptr;
    }
    const DWORD self = GetCurrentProcessId();
    const std::wstring name = kBlockPrefix + std::to_wstring(self);
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(HookBlock), name.c_str());
    auto* block = static_cast<HookBlock*>(
        mapping == nullptr ? nullptr
                           : MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(HookBlock)));
    std::unique_ptr<HookBlock> answer;
    if (block != nullptr) {
        block->request = request;
        block->argument = argument;
        block->argument2 = argument2;
        block->done = 0;
        const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, library.request, library.module,
                                             GetWindowThreadProcessId(window, nullptr));
        if (hook != nullptr) {
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(window, RegisterWindowMessageW(kRequest), self, 0, SMTO_ABORTIFHUNG,
                                kSendTimeoutMs, &ignored);
            UnhookWindowsHookEx(hook);
        }
        if (block->done != 0) {
            answer = std::make_unique<HookBlock>(*block);
        }
        UnmapViewOfFile(block);
    }
    if (mapping != nullptr) {
        CloseHandle(mapping);
    }
    return answer;
}

// The fonts of a window and its children, read in the window's process by the hook (the
// handle that WM_GETFONT gives is the process's own); empty when the hook cannot be placed.
std::map<HWND, std::optional<LOGFONTW>> ReadFonts(HWND window) {
    std::map<HWND, std::optional<LOGFONTW>> fonts;
    const std::unique_ptr<HookBlock> block = Ask(window, kReadFonts);
    if (block == nullptr) {
        return fonts;
    }
    const std::uint32_t count = std::min<std::uint32_t>(block->count, 256);
    for (std::uint32_t i = 0; i < count; ++i) {
        const FontEntry& entry = block->fonts[i];
        auto& font = fonts[reinterpret_cast<HWND>(static_cast<std::uintptr_t>(entry.window))];
        if (entry.hasFont) {
            font = entry.font;
        }
    }
    return fonts;
}

std::string Font(const std::map<HWND, std::optional<LOGFONTW>>& fonts, HWND control) {
    const auto found = fonts.find(control);
    if (found == fonts.end()) {
        return "\"unread\"";
    }
    if (!found->second) {
        return "null";
    }
    const LOGFONTW& description = *found->second;
    return "{\"face\": " + Quoted(description.lfFaceName) +
           ", \"height\": " + Number(description.lfHeight) +
           ", \"weight\": " + Number(description.lfWeight) +
           ", \"italic\": " + Bool(description.lfItalic != 0) +
           ", \"charset\": " + Number(description.lfCharSet) + "}";
}

std::string Styles(HWND window) {
    return "\"style\": " + Number(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE))) +
           ", \"exStyle\": " + Number(static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
}

std::string Control(HWND control, std::size_t index,
                    const std::map<HWND, std::optional<LOGFONTW>>& fonts) {
    return "{\"index\": " + Number(static_cast<long long>(index)) +
           ", \"class\": " + Quoted(ClassName(control)) + ", \"text\": " + Quoted(Text(control)) +
           ", \"id\": " + Number(GetDlgCtrlID(control)) +
           ", \"rect\": " + Rect(RectInParent(control)) + ", " + Styles(control) +
           ", \"visible\": " + Bool(IsWindowVisible(control)) +
           ", \"enabled\": " + Bool(IsWindowEnabled(control)) +
           ", \"font\": " + Font(fonts, control) + "}";
}

struct OwnedBox {
    HWND owner = nullptr;
    HWND box = nullptr;
};

BOOL CALLBACK MatchOwnedBox(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<OwnedBox*>(lParam);
    if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == search->owner &&
        ClassName(window) == L"#32770") {
        search->box = window;
        return FALSE;
    }
    return TRUE;
}

struct OwnedTooltips {
    HWND owner = nullptr;
    std::string json;
};

BOOL CALLBACK CollectTooltip(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<OwnedTooltips*>(lParam);
    if (GetWindow(window, GW_OWNER) == search->owner &&
        _wcsicmp(ClassName(window).c_str(), TOOLTIPS_CLASSW) == 0) {
        const auto ask = [window](UINT message, WPARAM wParam) {
            DWORD_PTR result = 0;
            SendMessageTimeoutW(window, message, wParam, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                                &result);
            return static_cast<long long>(result);
        };
        search->json += (search->json.empty() ? "" : ", ") + std::string("{\"text\": ") +
                        Quoted(Text(window)) + ", \"visible\": " + Bool(IsWindowVisible(window)) +
                        ", \"tools\": " + Number(ask(TTM_GETTOOLCOUNT, 0)) +
                        ", \"initial\": " + Number(ask(TTM_GETDELAYTIME, TTDT_INITIAL)) +
                        ", \"autopop\": " + Number(ask(TTM_GETDELAYTIME, TTDT_AUTOPOP)) + "}";
    }
    return TRUE;
}

// The tooltip windows the window owns: their current text, whether shown, how many tools they
// serve and their delays (ms).
std::string TooltipsOf(HWND owner) {
    OwnedTooltips search{owner, {}};
    EnumWindows(CollectTooltip, reinterpret_cast<LPARAM>(&search));
    return "[" + search.json + "]";
}

// What the window's process holds in memory, as Windows counts it (bytes).
std::string MemoryOf(HWND window) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
    if (process == nullptr) {
        return "null";
    }
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    std::string out = "null";
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters)) {
        out =
            "{\"privateBytes\": " + Number(static_cast<long long>(counters.PrivateUsage)) +
            ", \"workingSet\": " + Number(static_cast<long long>(counters.WorkingSetSize)) +
            ", \"peakWorkingSet\": " + Number(static_cast<long long>(counters.PeakWorkingSetSize)) +
            "}";
    }
    CloseHandle(process);
    return out;
}

// A string property of an accessible object; null when it has none.
std::string AccessibleString(IAccessible* object,
                             HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR value = nullptr;
    if (FAILED((object->*get)(self, &value)) || value == nullptr) {
        return "null";
    }
    const std::string out = Quoted(value);
    SysFreeString(value);
    return out;
}

std::string Accessible(HWND window) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::string out = "[";
    const std::vector<HWND> children = Children(window);
    for (std::size_t i = 0; i < children.size(); ++i) {
        std::string name = "null";
        std::string description = "null";
        void* object = nullptr;
        if (SUCCEEDED(AccessibleObjectFromWindow(children[i], static_cast<DWORD>(OBJID_CLIENT),
                                                 IID_IAccessible, &object))) {
            auto* accessible = static_cast<IAccessible*>(object);
            name = AccessibleString(accessible, &IAccessible::get_accName);
            description = AccessibleString(accessible, &IAccessible::get_accDescription);
            accessible->Release();
        }
        out += std::string(i == 0 ? "\n  " : ",\n  ") +
               "{\"index\": " + Number(static_cast<long long>(i)) +
               ", \"class\": " + Quoted(ClassName(children[i])) +
               ", \"text\": " + Quoted(Text(children[i])) + ", \"name\": " + name +
               ", \"description\": " + description + "}";
    }
    CoUninitialize();
    return out + "]";
}

// The children of the window's client object, in the order MSAA gives them, read in the
// program's process; null when the hook or the system gave none.
std::string AccessibleTree(HWND window) {
    const std::unique_ptr<HookBlock> block = Ask(window, kReadAccessibleChildren);
    if (block == nullptr || block->result == 0) {
        return "null";
    }
    std::string out = "[";
    const std::uint32_t count = std::min<std::uint32_t>(block->count, 64);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto child = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(block->children[i]));
        out += std::string(i == 0 ? "\n  " : ",\n  ") + "{\"index\": " + Number(i);
        if (child != nullptr) {
            out +=
                ", \"class\": " + Quoted(ClassName(child)) + ", \"text\": " + Quoted(Text(child));
        }
        out += "}";
    }
    return out + "]";
}

struct ProcessBoxes {
    DWORD process = 0;
    int count = 0;
};

BOOL CALLBACK CountBox(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<ProcessBoxes*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process && IsWindowVisible(window) && ClassName(window) == L"#32770") {
        ++search->count;
    }
    return TRUE;
}

// How many dialogs (#32770) the window's process shows, whatever owns them.
int BoxesOfProcess(HWND window) {
    ProcessBoxes search;
    GetWindowThreadProcessId(window, &search.process);
    EnumWindows(CountBox, reinterpret_cast<LPARAM>(&search));
    return search.count;
}

// A message box: a dialog (#32770) owned by the window; its text is the STATIC that is not an
// icon, its icon the STATIC with SS_ICON.
std::string MessageBoxOf(HWND owner) {
    OwnedBox search{owner};
    EnumWindows(MatchOwnedBox, reinterpret_cast<LPARAM>(&search));
    if (search.box == nullptr) {
        return "null";
    }
    std::wstring text;
    bool icon = false;
    std::string buttons;
    for (HWND child : Children(search.box)) {
        const std::wstring kind = ClassName(child);
        if (_wcsicmp(kind.c_str(), L"Static") == 0) {
            const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
            if ((style & SS_TYPEMASK) == SS_ICON) {
                icon = icon || IsWindowVisible(child);
            } else if (!Text(child).empty()) {
                text = Text(child);
            }
        } else if (_wcsicmp(kind.c_str(), L"Button") == 0 && IsWindowVisible(child)) {
            buttons += (buttons.empty() ? "" : ", ") + Quoted(Text(child));
        }
    }
    RECT r{};
    GetWindowRect(search.box, &r);
    return "{\"caption\": " + Quoted(Text(search.box)) + ", \"text\": " + Quoted(text) +
           ", \"icon\": " + Bool(icon) + ", \"buttons\": [" + buttons +
           "], \"window\": " + Rect(r) + ", " + Styles(search.box) + "}";
}

std::string Dump(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);

    const std::vector<HWND> children = Children(window);
    const std::map<HWND, std::optional<LOGFONTW>> fonts = ReadFonts(window);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    long long focusIndex = -1;
    std::string controls;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i] == thread.hwndFocus) {
            focusIndex = static_cast<long long>(i);
        }
        controls += (i == 0 ? "\n    " : ",\n    ") + Control(children[i], i, fonts);
    }
    const std::string focus = thread.hwndFocus == nullptr
                                  ? "null"
                                  : "{\"index\": " + Number(focusIndex) +
                                        ", \"class\": " + Quoted(ClassName(thread.hwndFocus)) +
                                        ", \"text\": " + Quoted(Text(thread.hwndFocus)) + "}";

    return "{\"caption\": " + Quoted(Text(window)) + ", \"class\": " + Quoted(ClassName(window)) +
           ", " + Styles(window) + ",\n  \"enabled\": " + Bool(IsWindowEnabled(window)) +
           ", \"visible\": " + Bool(IsWindowVisible(window)) +
           ", \"active\": " + Bool(thread.hwndActive == window) +
           ", \"dpi\": " + Number(platform::win32::DpiForWindow(window)) +
           ",\n  \"window\": " + Rect(outer) + ", \"client\": " + Rect(client) +
           ",\n  \"focus\": " + focus + ",\n  \"messageBox\": " + MessageBoxOf(window) +
           ", \"messageBoxes\": " + Number(BoxesOfProcess(window)) +
           ",\n  \"tooltips\": " + TooltipsOf(window) + ",\n  \"memory\": " + MemoryOf(window) +
           ",\n  \"controls\": [" + controls + "]}";
}

// --- driving ------------------------------------------------------------------------------

std::optional<HWND> FindControl(HWND window, const std::wstring& name) {
    if (name == L"-") {
        return window;
    }
    const std::vector<HWND> children = Children(window);
    if (name.size() > 1 && name[0] == L'#') {
        const unsigned long index = std::wcstoul(name.c_str() + 1, nullptr, 10);
        if (index < children.size()) {
            return children[index];
        }
        return std::nullopt;
    }
    for (HWND child : children) {
        if (Text(child) == name) {
            return child;
        }
    }
    return std::nullopt;
}

// Posted, not sent: a click that opens a modal box must not hold the driver.
void Click(HWND control) {
    if (_wcsicmp(ClassName(control).c_str(), L"Button") == 0) {
        PostMessageW(control, BM_CLICK, 0, 0);
        return;
    }
    RECT r{};
    GetClientRect(control, &r);
    const LPARAM centre = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageW(control, WM_LBUTTONUP, 0, centre);
}

void Key(HWND control, UINT virtualKey) {
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    const auto down = static_cast<LPARAM>(1 | (scan << 16));
    const auto up = static_cast<LPARAM>(down | (LPARAM{3} << 30));
    PostMessageW(control, WM_KEYDOWN, virtualKey, down);
    PostMessageW(control, WM_KEYUP, virtualKey, up);
}

void Type(HWND control, const std::wstring& text) {
    for (const wchar_t unit : text) {
        PostMessageW(control, WM_CHAR, unit, 1);
    }
}

// The text of file on the clipboard, owned by a window of the driver while the control pastes
// it; false when the file or the clipboard cannot be had.
bool Paste(HWND control, const std::wstring& file) {
    const HANDLE in = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE) {
        return false;
    }
    LARGE_INTEGER size{};
    GetFileSizeEx(in, &size);
    const auto bytes = static_cast<DWORD>(size.QuadPart);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes + sizeof(wchar_t));
    auto* units = static_cast<char*>(GlobalLock(memory));
    DWORD read = 0;
    const bool whole = ReadFile(in, units, bytes, &read, nullptr) && read == bytes;
    CloseHandle(in);
    units[bytes] = units[bytes + 1] = 0;
    GlobalUnlock(memory);
    const HWND owner =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!whole || owner == nullptr || !OpenClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    DWORD_PTR result = 0;
    const bool pasted = set && SendMessageTimeoutW(control, WM_PASTE, 0, 0, SMTO_ABORTIFHUNG,
                                                   kSendTimeoutMs, &result) != 0;
    DestroyWindow(owner);
    return pasted;
}

// Posts a message, waiting while the queue is full (Windows holds 10,000 posted messages a
// queue); false when it is still full after 10 s.
bool PostWhenThereIsRoom(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (!PostMessageW(window, message, wParam, lParam)) {
        if (GetLastError() != ERROR_NOT_ENOUGH_QUOTA || GetTickCount64() >= deadline) {
            return false;
        }
        Sleep(1);
    }
    return true;
}

// Posts the messages of kind to control count times: "clicked", the WM_COMMAND of BN_CLICKED
// from control to its parent; "space" or "enter", WM_KEYDOWN, WM_CHAR and WM_KEYUP of that key
// to control; "close", WM_CLOSE to control. Then the hook's marker: prints how many were posted
// and whether the program took them all from its queue (within 60 s), or ended first. Exit code
// 0 when it took them.
int Post(HWND window, HWND control, const std::wstring& kind, unsigned long count) {
    std::vector<std::tuple<HWND, UINT, WPARAM, LPARAM>> messages;
    if (kind == L"clicked") {
        messages.emplace_back(GetParent(control), WM_COMMAND,
                              MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                              reinterpret_cast<LPARAM>(control));
    } else if (kind == L"space" || kind == L"enter") {
        const UINT key = kind == L"space" ? VK_SPACE : VK_RETURN;
        const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
        const auto down = static_cast<LPARAM>(1 | (scan << 16));
        messages.emplace_back(control, WM_KEYDOWN, key, down);
        messages.emplace_back(control, WM_CHAR, kind == L"space" ? L' ' : L'\r', down);
        messages.emplace_back(control, WM_KEYUP, key, down | (LPARAM{3} << 30));
    } else if (kind == L"close") {
        messages.emplace_back(control, WM_CLOSE, 0, 0);
    } else {
        return Usage();
    }
    const HookLibrary library;
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    const HANDLE running = OpenProcess(SYNCHRONIZE, FALSE, process);
    const std::wstring name = kMarkerPrefix + std::to_wstring(GetCurrentProcessId());
    const HANDLE taken = CreateEventW(nullptr, FALSE, FALSE, name.c_str());
    const HHOOK hook =
        library.marker == nullptr || running == nullptr || taken == nullptr
            ? nullptr
            : SetWindowsHookExW(WH_GETMESSAGE, library.marker, library.module, thread);
    if (hook == nullptr) {
        std::fputs("driver: cannot hook the program's thread\n", stderr);
        return 1;
    }
    unsigned long posted = 0;
    for (bool room = true; room && posted < count; ++posted) {
        for (const auto& [target, message, wParam, lParam] : messages) {
            room = room && PostWhenThereIsRoom(target, message, wParam, lParam);
        }
    }
    PostWhenThereIsRoom(window, RegisterWindowMessageW(kMarker), GetCurrentProcessId(), 0);
    const HANDLE waits[] = {taken, running};
    const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, 60000);
    UnhookWindowsHookEx(hook);
    CloseHandle(taken);
    CloseHandle(running);
    Print("{\"posted\": " + Number(posted) + ", \"taken\": " + Bool(woke == WAIT_OBJECT_0) +
          ", \"ended\": " + Bool(woke == WAIT_OBJECT_0 + 1) + "}");
    return woke == WAIT_OBJECT_0 ? 0 : 1;
}

// --- in the program's process ------------------------------------------------------------

std::string Hex(COLORREF color) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(color), GetGValue(color),
                  GetBValue(color));
    return text;
}

// What the program handed the annotations for the window and its controls; null when the hook
// gave no answer.
std::string Annotations(HWND window) {
    const auto answers = [](HWND target) {
        DWORD_PTR ignored = 0;
        return SendMessageTimeoutW(target, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT),
                                   SMTO_ABORTIFHUNG, kSendTimeoutMs, &ignored) != 0;
    };
    const bool windowAnswered = answers(window);
    const std::vector<HWND> children = Children(window);
    std::vector<bool> answered;
    for (HWND child : children) {
        answered.push_back(answers(child));
    }
    const std::unique_ptr<HookBlock> block = Ask(window, kReadAnnotations);
    if (block == nullptr) {
        return "null";
    }
    const std::uint32_t count = std::min<std::uint32_t>(block->count, 64);
    std::vector<bool> matched(count);
    std::string controls;
    for (std::size_t i = 0; i < children.size(); ++i) {
        std::string texts[3] = {"null", "null", "null"};
        for (std::uint32_t k = 0; k < count; ++k) {
            const AnnotationEntry& entry = block->annotations[k];
            if (reinterpret_cast<HWND>(static_cast<std::uintptr_t>(entry.window)) == children[i] &&
                entry.object == OBJID_CLIENT && entry.child == CHILDID_SELF) {
                texts[std::min<std::uint32_t>(entry.description, 2)] = Quoted(entry.text);
                matched[k] = true;
            }
        }
        controls += std::string(i == 0 ? "\n  " : ",\n  ") +
                    "{\"index\": " + Number(static_cast<long long>(i)) +
                    ", \"class\": " + Quoted(ClassName(children[i])) +
                    ", \"text\": " + Quoted(Text(children[i])) +
                    ", \"answered\": " + Bool(answered[i]) + ", \"name\": " + texts[0] +
                    ", \"description\": " + texts[1] + ", \"live\": " + texts[2] + "}";
    }
    return "{\"answered\": " + Bool(windowAnswered) +
           ", \"others\": " + Number(std::count(matched.begin(), matched.end(), false)) +
           ", \"children\": [" + controls + "]}";
}

// Runs program, as the launch block says (see DriverHook.h): its exit code, or none when it does
// not end within 240 s (it is ended then).
std::optional<DWORD> Launch(const std::wstring& program, const std::wstring& refusedClass,
                            bool recordAnnotations) {
    const HookLibrary library;
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(LaunchBlock), kLaunchBlock);
    auto* launch = static_cast<LaunchBlock*>(
        mapping == nullptr ? nullptr
                           : MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(LaunchBlock)));
    const HHOOK hook = launch == nullptr || library.launch == nullptr
                           ? nullptr
                           : SetWindowsHookExW(WH_CBT, library.launch, library.module, 0);
    std::optional<DWORD> code;
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Suspended until the block names it.
    if (hook != nullptr && CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                                          CREATE_SUSPENDED, nullptr, nullptr, &startup, &process)) {
        launch->process = process.dwProcessId;
        launch->recordAnnotations = recordAnnotations ? 1 : 0;
        launch->refusedClass[refusedClass.copy(launch->refusedClass,
                                               std::size(launch->refusedClass) - 1)] = L'\0';
        ResumeThread(process.hThread);
        if (WaitForSingleObject(process.hProcess, 240000) == WAIT_OBJECT_0) {
            DWORD exitCode = 0;
            GetExitCodeProcess(process.hProcess, &exitCode);
            code = exitCode;
        } else {
            TerminateProcess(process.hProcess, 1);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (hook != nullptr) {
        UnhookWindowsHookEx(hook);
    }
    if (launch != nullptr) {
        UnmapViewOfFile(launch);
    }
    if (mapping != nullptr) {
        CloseHandle(mapping);
    }
    return code;
}

// --- resources ----------------------------------------------------------------------------

std::string VersionStrings(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<unsigned char> data(size);
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, data.data())) {
        return "null";
    }
    std::string out = "{";
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) &&
        fixed != nullptr) {
        out += "\"fileVersion\": \"" + Number(HIWORD(fixed->dwFileVersionMS)) + "." +
               Number(LOWORD(fixed->dwFileVersionMS)) + "." +
               Number(HIWORD(fixed->dwFileVersionLS)) + "." +
               Number(LOWORD(fixed->dwFileVersionLS)) + "\"";
    }
    struct Translation {
        WORD language;
        WORD codePage;
    }* translation = nullptr;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof *translation) {
        return out + "}";
    }
    wchar_t block[64];
    std::swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation->language,
                  translation->codePage);
    out += ", \"translation\": \"" + WideToUtf8(block + 16).substr(0, 8) + "\"";
    for (const wchar_t* name : {L"ProductName", L"FileDescription", L"FileVersion",
                                L"ProductVersion", L"OriginalFilename"}) {
        wchar_t* value = nullptr;
        if (VerQueryValueW(data.data(), (std::wstring(block) + name).c_str(),
                           reinterpret_cast<void**>(&value), &length) &&
            value != nullptr) {
            out += ", " + Quoted(name) + ": " + Quoted(value);
        }
    }
    return out + "}";
}

#pragma pack(push, 2)
struct IconDirectoryEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
struct IconDirectory {
    WORD reserved;
    WORD type;
    WORD count;
    IconDirectoryEntry entries[1];
};
#pragma pack(pop)

BOOL CALLBACK CollectIconGroup(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR lParam) {
    auto* out = reinterpret_cast<std::string*>(lParam);
    const HRSRC found = FindResourceW(module, name, RT_GROUP_ICON);
    const HGLOBAL loaded = found == nullptr ? nullptr : LoadResource(module, found);
    const auto* directory =
        static_cast<const IconDirectory*>(loaded == nullptr ? nullptr : LockResource(loaded));
    if (directory == nullptr) {
        return TRUE;
    }
    std::string sizes;
    for (WORD i = 0; i < directory->count; ++i) {
        const IconDirectoryEntry& entry = directory->entries[i];
        const int width = entry.width == 0 ? 256 : entry.width;
        sizes += (i == 0 ? "" : ", ") + Number(width);
    }
    const std::string id = IS_INTRESOURCE(name)
                               ? Number(static_cast<long long>(reinterpret_cast<ULONG_PTR>(name)))
                               : Quoted(name);
    *out += (out->empty() ? "" : ", ") + std::string("{\"id\": ") + id + ", \"sizes\": [" + sizes +
            "]}";
    return TRUE;
}

std::string Resources(const std::wstring& path) {
    const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        return {};
    }
    std::string icons;
    EnumResourceNamesW(module, RT_GROUP_ICON, CollectIconGroup, reinterpret_cast<LONG_PTR>(&icons));
    std::string manifest = "null";
    if (const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
        const HGLOBAL loaded = LoadResource(module, found);
        const auto* bytes = static_cast<const char*>(LockResource(loaded));
        if (bytes != nullptr) {
            manifest = Quoted(Utf8ToWide(std::string(bytes, SizeofResource(module, found))));
        }
    }
    FreeLibrary(module);
    return "{\"version\": " + VersionStrings(path) + ",\n \"icons\": [" + icons +
           "],\n \"manifest\": " + manifest + "}";
}

// --- waiting for a window -----------------------------------------------------------------

// A visible top-level window as the wait saw it. The caption is the text the system keeps for
// the window, read without a message: WM_GETTEXT waits for the program's thread, which on a
// loaded machine may be busy for seconds while its window is already shown.
struct SeenWindow {
    std::wstring caption;
    std::wstring className;
    DWORD process = 0;
};

BOOL CALLBACK CollectVisible(HWND window, LPARAM lParam) {
    if (IsWindowVisible(window)) {
        wchar_t caption[256] = {};
        GetWindowTextW(window, caption, 256);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        reinterpret_cast<std::vector<SeenWindow>*>(lParam)->push_back(
            {caption, ClassName(window), process});
    }
    return TRUE;
}

struct WindowSearch {
    std::wstring caption;
    CRITICAL_SECTION lock{};
    std::vector<SeenWindow> seen; // every window seen, once, in the order first seen
};

// The search, on a thread of its own: it ends when a window has the caption.
DWORD WINAPI SearchWindow(void* parameter) {
    auto* search = static_cast<WindowSearch*>(parameter);
    for (;;) {
        std::vector<SeenWindow> now;
        EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&now));
        bool found = false;
        EnterCriticalSection(&search->lock);
        for (const SeenWindow& window : now) {
            found = found || window.caption == search->caption;
            bool known = false;
            for (const SeenWindow& old : search->seen) {
                known =
                    known || (old.caption == window.caption && old.className == window.className &&
                              old.process == window.process);
            }
            if (!known) {
                search->seen.push_back(window);
            }
        }
        LeaveCriticalSection(&search->lock);
        if (found) {
            return 0;
        }
        Sleep(50);
    }
}

double SecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// Waits until a visible top-level window has the caption, for at most the seconds of wall time
// (the performance counter), whatever the search meets: a call that does not return leaves it
// on its thread. When the time is up, says which windows it saw.
int WaitForWindow(const std::wstring& caption, double seconds) {
    // Left to the process's end: the search may still be running when the wait gives up.
    auto* search = new WindowSearch;
    search->caption = caption;
    InitializeCriticalSection(&search->lock);
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    const HANDLE thread = CreateThread(nullptr, 0, SearchWindow, search, 0, nullptr);
    if (thread == nullptr) {
        std::fprintf(stderr, "driver: no thread for the search (error %lu)\n", GetLastError());
        return 1;
    }
    while (SecondsSince(start) < seconds) {
        if (WaitForSingleObject(thread, 100) == WAIT_OBJECT_0) {
            return 0;
        }
    }
    EnterCriticalSection(&search->lock);
    std::string seen;
    for (const SeenWindow& window : search->seen) {
        seen += "  " + Quoted(window.caption) + " (class " + WideToUtf8(window.className) +
                ", process " + Number(window.process) + ")\n";
    }
    std::fprintf(stderr, "driver: no visible window %s after %.1f s; visible windows seen:\n%s",
                 Quoted(caption).c_str(), SecondsSince(start),
                 seen.empty() ? "  none\n" : seen.c_str());
    std::fflush(stderr);
    ExitProcess(1);
}

// --- commands -----------------------------------------------------------------------------

int Usage() {
    std::fputs("usage: driver wait CAPTION [SECONDS] | dump CAPTION | click CAPTION CONTROL |\n"
               "       key CAPTION CONTROL VK | type CAPTION CONTROL TEXT |\n"
               "       paste CAPTION CONTROL FILE | resources EXE |\n"
               "       accessible CAPTION | msaa CAPTION | at CAPTION X Y |\n"
               "       post CAPTION CONTROL clicked|space|enter|close N |\n"
               "       dpi CAPTION DPI FROM | button-face CAPTION RRGGBB | annotations CAPTION |\n"
               "       live-events CAPTION CONTROL | run EXE [refuse CLASS | record-annotations]\n",
               stderr);
    return 2;
}

int NotFound(const std::wstring& what) {
    std::fprintf(stderr, "driver: no %s\n", WideToUtf8(what).c_str());
    return 1;
}

int Run(const std::vector<std::wstring>& args) {
    if (args.size() < 2) {
        return Usage();
    }
    const std::wstring& command = args[0];
    if (command == L"resources") {
        const std::string resources = Resources(args[1]);
        if (resources.empty()) {
            return NotFound(L"executable " + args[1]);
        }
        Print(resources);
        return 0;
    }
    if (command == L"run") {
        const bool refuse = args.size() == 4 && args[2] == L"refuse";
        const bool record = args.size() == 3 && args[2] == L"record-annotations";
        if (args.size() != 2 && !refuse && !record) {
            return Usage();
        }
        const std::optional<DWORD> code = Launch(args[1], refuse ? args[3] : L"", record);
        Print("{\"exitCode\": " + (code ? Number(*code) : std::string("null")) + "}");
        return code ? 0 : 1;
    }
    if (command == L"wait") {
        return WaitForWindow(args[1],
                             args.size() > 2 ? std::wcstod(args[2].c_str(), nullptr) : 20.0);
    }
    const HWND window = FindTopLevel(args[1]);
    if (window == nullptr) {
        return NotFound(L"window " + args[1]);
    }
    if (command == L"accessible" && args.size() == 2) {
        Print(Accessible(window));
        return 0;
    }
    if (command == L"at" && args.size() == 4) {
        POINT point{std::wcstol(args[2].c_str(), nullptr, 10),
                    std::wcstol(args[3].c_str(), nullptr, 10)};
        ClientToScreen(window, &point);
        const HWND reached = WindowFromPoint(point);
        const std::vector<HWND> children = Children(window);
        const auto at = std::find(children.begin(), children.end(), reached);
        if (at == children.end()) {
            return NotFound(L"control there");
        }
        Print("{\"index\": " + Number(static_cast<long long>(at - children.begin())) +
              ", \"class\": " + Quoted(ClassName(reached)) +
              ", \"text\": " + Quoted(Text(reached)) + "}");
        return 0;
    }
    if (command == L"msaa" && args.size() == 2) {
        const std::string tree = AccessibleTree(window);
        Print(tree);
        return tree == "null" ? 1 : 0;
    }
    if (command == L"dump" && args.size() == 2) {
        Print(Dump(window));
        return 0;
    }
    if (command == L"annotations" && args.size() == 2) {
        const std::string annotations = Annotations(window);
        Print(annotations);
        return annotations == "null" ? 1 : 0;
    }
    if (command == L"dpi" && args.size() == 4) {
        const std::unique_ptr<HookBlock> block =
            Ask(window, kChangeDpi, std::wcstoul(args[2].c_str(), nullptr, 10),
                std::wcstoul(args[3].c_str(), nullptr, 10));
        if (block == nullptr) {
            return NotFound(L"hook in the program");
        }
        Print("{\"result\": " + Number(static_cast<long long>(block->result)) + "}");
        return 0;
    }
    if (command == L"button-face" && args.size() == 3) {
        const unsigned long rgb = std::wcstoul(args[2].c_str(), nullptr, 16);
        const std::unique_ptr<HookBlock> block =
            Ask(window, kSetButtonFace, RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        if (block == nullptr) {
            return NotFound(L"hook in the program");
        }
        Print("{\"previous\": \"" + Hex(static_cast<COLORREF>(block->result)) + "\"}");
        return 0;
    }
    if (args.size() < 3) {
        return Usage();
    }
    const std::optional<HWND> control = FindControl(window, args[2]);
    if (!control) {
        return NotFound(L"control " + args[2]);
    }
    if (command == L"click" && args.size() == 3) {
        Click(*control);
    } else if (command == L"key" && args.size() == 4) {
        Key(*control, static_cast<UINT>(std::wcstoul(args[3].c_str(), nullptr, 0)));
    } else if (command == L"type" && args.size() == 4) {
        Type(*control, args[3]);
    } else if (command == L"paste" && args.size() == 4) {
        if (!Paste(*control, args[3])) {
            return NotFound(L"file or clipboard for " + args[3]);
        }
    } else if (command == L"live-events" && args.size() == 3) {
        const std::unique_ptr<HookBlock> block =
            Ask(window, kCountLiveEvents,
                static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(*control)));
        if (block == nullptr) {
            return NotFound(L"hook in the program");
        }
        Print("{\"count\": " + Number(static_cast<long long>(block->result)) + "}");
    } else if (command == L"post" && args.size() == 5) {
        return Post(window, *control, args[3], std::wcstoul(args[4].c_str(), nullptr, 10));
    } else {
        return Usage();
    }
    return 0;
}

} // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY);
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> args;
    for (int i = 1; i < count; ++i) {
        args.emplace_back(argv[i]);
    }
    LocalFree(argv);
    return Run(args);
}
