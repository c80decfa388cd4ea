// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Accessibility.h"

// The GUIDs of the class, interface and properties, defined here.
#include <initguid.h>
#include <oleacc.h>

namespace platform::win32 {

namespace {

// UI Automation's LiveSetting property and its value Polite, which MinGW's headers lack.
// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;
// EVENT_OBJECT_LIVEREGIONCHANGED, from Windows 8 on (the headers give it for Windows 8 only);
// an older system passes it by.
constexpr DWORD kLiveRegionChanged = 0x8019;

// Attaches accessible names and descriptions to windows through one shared service object.
// Annotate obtains it from Services, which starts COM and creates it on first use; ClearAnnotation
// reads State directly, so clearing never starts COM. EndAnnotations undoes the start. The state
// has no lock and COM is initialised per thread, so the calls belong on one thread.
struct Annotations {
    bool started = false;
    bool comStarted = false;
    IAccPropServices* services = nullptr;
};

Annotations& State() {
    static Annotations state;
    return state;
}

IAccPropServices* Services() {
    Annotations& state = State();
    if (!state.started) {
        // Set before the attempt, so a failure is not retried on each call; Services then keeps
        // returning null until EndAnnotations resets the flag.
        state.started = true;
        const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // S_FALSE, COM already initialised on this thread, counts as success and also needs its
        // own CoUninitialize. A failed call must not be balanced, yet the object is still
        // requested, as COM may be running in another mode.
        state.comStarted = SUCCEEDED(started);
        void* services = nullptr;
        if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IAccPropServices, &services))) {
            state.services = static_cast<IAccPropServices*>(services);
        }
    }
    return state.services;
}

} // namespace

bool Annotate(HWND window, const std::wstring& name, const std::wstring& description) {
    IAccPropServices* services = Services();
    if (services == nullptr) {
        return false;
    }
    bool taken = true;
    if (!name.empty()) {
        taken = SUCCEEDED(services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT),
                                                   CHILDID_SELF, PROPID_ACC_NAME, name.c_str())) &&
                taken;
    }
    if (!description.empty()) {
        // The call stands before && taken, so the description is still set when the name was
        // refused.
        taken = SUCCEEDED(services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT),
                                                   CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                                   description.c_str())) &&
                taken;
    }
    return taken;
}

bool MarkLive(HWND window) {
    IAccPropServices* services = Services();
    if (services == nullptr) {
        return false;
    }
    VARIANT polite{};
    polite.vt = VT_I4;
    polite.lVal = kPolite;
    return SUCCEEDED(services->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                           kLiveSettingProperty, polite));
}

void AnnounceLive(HWND window) {
    NotifyWinEvent(kLiveRegionChanged, window, OBJID_CLIENT, CHILDID_SELF);
}

void ClearAnnotation(HWND window) {
    if (IAccPropServices* services = State().services) {
        MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, kLiveSettingProperty};
        services->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties,
                                 3);
    }
}

void EndAnnotations() {
    Annotations& state = State();
    // The object must be released while COM is still running, hence before CoUninitialize.
    if (state.services != nullptr) {
        state.services->Release();
        state.services = nullptr;
    }
    if (state.comStarted) {
        CoUninitialize();
        state.comStarted = false;
    }
    // Lets a later Annotate start everything afresh.
    state.started = false;
}

} // namespace platform::win32
