// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The hook that the driver loads into the program it reads (see DriverHook.h).
#include "DriverHook.h"

// The GUIDs of the annotations' class, interface and properties, defined here.
#include <algorithm>
#include <cwchar>
#include <initguid.h>
#include <oleacc.h>
#include <string>
#include <vector>

namespace {

// --- fonts --------------------------------------------------------------------------------

void AddFont(HookBlock* block, HWND window) {
    // A full table drops further windows without an error. The enumeration still runs on, and
    // `count` stays at 256.
    if (block->count >= sizeof block->fonts / sizeof block->fonts[0]) {
        return;
    }
    FontEntry& entry = block->fonts[block->count++];
    entry.window = reinterpret_cast<std::uintptr_t>(window);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    // GetObjectW returns the number of bytes it wrote, so anything but a whole LOGFONTW counts as
    // no font. A window that was never given a font answers WM_GETFONT with null and gets 0 here
    // too.
    entry.hasFont =
        font != nullptr && GetObjectW(font, sizeof entry.font, &entry.font) == sizeof entry.font;
}

BOOL CALLBACK AddChildFont(HWND window, LPARAM lParam) {
    AddFont(reinterpret_cast<HookBlock*>(lParam), window);
    return TRUE;
}

// --- the annotations' stand-in ------------------------------------------------------------

// The kind of an annotation, as AnnotationEntry::description says.
enum AnnotationKind : std::uint32_t { kName, kDescription, kLiveSetting };

// UI Automation's LiveSetting property.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};

// EVENT_OBJECT_LIVEREGIONCHANGED (Windows 8 on).
constexpr DWORD kLiveRegionChanged = 0x8019;

AnnotationKind KindOf(REFGUID property) {
    return IsEqualGUID(property, PROPID_ACC_DESCRIPTION) ? kDescription
           : IsEqualGUID(property, kLiveSettingProperty) ? kLiveSetting
                                                         : kName;
}

struct Annotation {
    HWND window;
    DWORD object;
    DWORD child;
    AnnotationKind kind;
    std::wstring text;
};

std::vector<Annotation>& Annotations() {
    static std::vector<Annotation> annotations;
    return annotations;
}

// The IUnknown of a COM object of one interface that lives as long as the process.
template <class Interface, const IID& kInterface> class Lasting : public Interface {
public:
    // Hands out the object without counting the reference, since AddRef and Release keep no count.
    // The out pointer is nulled on refusal, as COM requires.
    HRESULT WINAPI QueryInterface(REFIID id, void** object) override {
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, kInterface)) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed values that never reach zero: the objects are function-local statics, so no caller's
    // Release may destroy them.
    ULONG WINAPI AddRef() override { return 2; }
    ULONG WINAPI Release() override { return 1; }
};

// What the program would hand the system's IAccPropServices: the names, descriptions and live
// settings of windows, recorded; everything else refused.
class RecordingServices final : public Lasting<IAccPropServices, IID_IAccPropServices> {
public:
    HRESULT WINAPI SetHwndPropStr(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                                  LPCWSTR text) override {
        const AnnotationKind kind = KindOf(property);
        if (kind == kLiveSetting || (kind == kName && !IsEqualGUID(property, PROPID_ACC_NAME))) {
            return E_INVALIDARG;
        }
        Forget(window, object, child, property);
        Annotations().push_back({window, object, child, kind, text});
        return S_OK;
    }
    HRESULT WINAPI ClearHwndProps(HWND window, DWORD object, DWORD child,
                                  const MSAAPROPID* properties, int count) override {
        for (int i = 0; i < count; ++i) {
            Forget(window, object, child, properties[i]);
        }
        return S_OK;
    }

    HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                 AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHwndProp(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                               VARIANT value) override {
        if (!IsEqualGUID(property, kLiveSettingProperty) || value.vt != VT_I4) {
            return E_NOTIMPL;
        }
        Forget(window, object, child, property);
        Annotations().push_back({window, object, child, kLiveSetting, std::to_wstring(value.lVal)});
        return S_OK;
    }
    HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                     AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                      AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override {
        return E_NOTIMPL;
    }

private:
    static void Forget(HWND window, DWORD object, DWORD child, REFGUID property) {
        const AnnotationKind kind = KindOf(property);
        std::erase_if(Annotations(), [&](const Annotation& a) {
            return a.window == window && a.object == object && a.child == child && a.kind == kind;
        });
    }
};

class RecordingFactory final : public Lasting<IClassFactory, IID_IClassFactory> {
public:
    HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID id, void** object) override {
        // One object serves every creation, so whatever part of the program asks for the services,
        // its annotations end up in the same list.
        static RecordingServices services;
        *object = nullptr;
        return outer != nullptr ? CLASS_E_NOAGGREGATION : services.QueryInterface(id, object);
    }
    // There is nothing to count: RecordAnnotations has already pinned the module for the life of
    // the process.
    HRESULT WINAPI LockServer(BOOL) override { return S_OK; }
};

// The live regions' announcements: each window's count.
std::vector<std::pair<HWND, std::uint32_t>>& LiveEvents() {
    static std::vector<std::pair<HWND, std::uint32_t>> events;
    return events;
}

void CALLBACK CountLiveEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                             DWORD) {
    if (object != OBJID_CLIENT || child != CHILDID_SELF) {
        return;
    }
    auto& events = LiveEvents();
    const auto at = std::find_if(events.begin(), events.end(),
                                 [window](const auto& entry) { return entry.first == window; });
    if (at == events.end()) {
        events.emplace_back(window, 1);
    } else {
        ++at->second;
    }
}

// Registers the stand-in with the thread's apartment, which CoCreateInstance asks first, and
// counts the live regions' announcements (delivered on this thread, out of context). The hook
// stays loaded from then on: the stand-in lives in it.
void RecordAnnotations() {
    static RecordingFactory factory;
    // In the apartment of each thread that makes windows.
    static thread_local bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&RecordAnnotations), &self);
    SetWinEventHook(kLiveRegionChanged, kLiveRegionChanged, nullptr, CountLiveEvent,
                    GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    DWORD cookie = 0;
    if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        CoRegisterClassObject(CLSID_AccPropServices, &factory, CLSCTX_INPROC_SERVER,
                              REGCLS_MULTIPLEUSE, &cookie);
    }
}

void ReadAnnotations(HookBlock* block) {
    for (const Annotation& annotation : Annotations()) {
        if (block->count >= sizeof block->annotations / sizeof block->annotations[0]) {
            break;
        }
        AnnotationEntry& entry = block->annotations[block->count++];
        entry.window = reinterpret_cast<std::uintptr_t>(annotation.window);
        entry.object = static_cast<std::int32_t>(annotation.object);
        entry.child = static_cast<std::int32_t>(annotation.child);
        entry.description = annotation.kind;
        wcsncpy(entry.text, annotation.text.c_str(), sizeof entry.text / sizeof entry.text[0] - 1);
        entry.text[sizeof entry.text / sizeof entry.text[0] - 1] = L'\0';
    }
}

// --- requests -----------------------------------------------------------------------------

void ReadAccessibleChildren(HookBlock* block, HWND window) {
    IAccessible* client = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                         reinterpret_cast<void**>(&client)))) {
        return;
    }
    block->result = 1;
    long count = 0;
    client->get_accChildCount(&count);
    count = std::min(count, 64L);
    VARIANT children[64] = {};
    long obtained = 0;
    if (count > 0 && SUCCEEDED(AccessibleChildren(client, 0, count, children, &obtained))) {
        for (long i = 0; i < obtained; ++i) {
            HWND child = nullptr;
            IAccessible* accessible = nullptr;
            if (children[i].vt == VT_DISPATCH && children[i].pdispVal != nullptr &&
                SUCCEEDED(children[i].pdispVal->QueryInterface(
                    IID_IAccessible, reinterpret_cast<void**>(&accessible)))) {
                WindowFromAccessibleObject(accessible, &child);
                accessible->Release();
            }
            block->children[block->count++] = reinterpret_cast<std::uintptr_t>(child);
            VariantClear(&children[i]);
        }
    }
    client->Release();
}

void Answer(HookBlock* block, HWND window) {
    block->count = 0;
    block->result = 0;
    switch (block->request) {
    case kReadFonts:
        AddFont(block, window);
        EnumChildWindows(window, AddChildFont, reinterpret_cast<LPARAM>(block));
        break;
    case kChangeDpi: {
        RECT suggested{};
        GetWindowRect(window, &suggested);
        const auto scale = [block](LONG length) {
            return MulDiv(length, static_cast<int>(block->argument),
                          static_cast<int>(block->argument2));
        };
        suggested.right = suggested.left + scale(suggested.right - suggested.left);
        suggested.bottom = suggested.top + scale(suggested.bottom - suggested.top);
        const auto dpi = static_cast<WORD>(block->argument);
        block->result = static_cast<std::uint64_t>(SendMessageW(
            window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested)));
        break;
    }
    case kSetButtonFace: {
        block->result = GetSysColor(COLOR_BTNFACE);
        const INT index = COLOR_BTNFACE;
        const COLORREF color = block->argument;
        SetSysColors(1, &index, &color);
        break;
    }
    case kReadAnnotations:
        ReadAnnotations(block);
        break;
    case kReadAccessibleChildren:
        ReadAccessibleChildren(block, window);
        break;
    case kCountLiveEvents:
        for (const auto& [live, count] : LiveEvents()) {
            if (static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(live)) ==
                block->argument) {
                block->result = count;
            }
        }
        break;
    default:
        return;
    }
    block->done = 1;
}

void Serve(HWND window, WPARAM driverProcess) {
    const std::wstring name = kBlockPrefix + std::to_wstring(driverProcess);
    // Opens and never creates: with process id 4312 the name ends in "Block4312", and if the
    // driver has already closed that block, the request is dropped.
    HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, name.c_str());
    if (mapping == nullptr) {
        return;
    }
    if (auto* block = static_cast<HookBlock*>(
            MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(HookBlock)))) {
        Answer(block, window);
        UnmapViewOfFile(block);
    }
    CloseHandle(mapping);
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    DriverHookProc(int code, WPARAM wParam, LPARAM lParam) {
    // The same string gives the same message number in the driver and here, so the number need not
    // be shared. It is looked up once per process.
    static const UINT request = RegisterWindowMessageW(kRequest);
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The messages that Answer sends pass through this hook as well; they carry other numbers
        // and so do not start a second answer.
        if (call->message == request) {
            Serve(call->hwnd, call->wParam);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK
    DriverMarkerProc(int code, WPARAM removal, LPARAM lParam) {
    static const UINT marker = RegisterWindowMessageW(kMarker);
    // A peek that leaves the message in the queue also comes through here. Signalling then would
    // report the marker as taken too early.
    if (code == HC_ACTION && removal == PM_REMOVE) {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        if (message->message == marker) {
            const std::wstring name = kMarkerPrefix + std::to_wstring(message->wParam);
            if (HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str())) {
                SetEvent(event);
                CloseHandle(event);
            }
        }
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK
    DriverLaunchProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        bool refused = false;
        if (HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, kLaunchBlock)) {
            if (const auto* launch = static_cast<const LaunchBlock*>(
                    MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(LaunchBlock)));
                launch != nullptr && launch->process == GetCurrentProcessId()) {
                if (launch->recordAnnotations != 0) {
                    RecordAnnotations();
                }
                // The window exists already, its class with it.
                wchar_t windowClass[256] = {};
                GetClassNameW(reinterpret_cast<HWND>(wParam), windowClass, 256);
                // Window class names ignore case, hence the comparison: "BUTTON" in the block
                // refuses "Button". An empty name refuses nothing.
                refused = launch->refusedClass[0] != L'\0' &&
                          _wcsicmp(windowClass, launch->refusedClass) == 0;
                UnmapViewOfFile(launch);
            }
            CloseHandle(mapping);
        }
        if (refused) {
            // A nonzero result makes Windows destroy the window, and the program's CreateWindowEx
            // returns null. The hooks further down the chain are not asked.
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
