// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The hook that the driver loads into the program it reads (see DriverHook.h).
#include "DriverHook.h"

#include <cwchar>
#include <string>

namespace {

void Add(FontBlock* block, HWND window) {
    if (block->count >= sizeof block->entries / sizeof block->entries[0]) {
        return;
    }
    FontEntry& entry = block->entries[block->count++];
    entry.window = reinterpret_cast<std::uintptr_t>(window);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    entry.hasFont =
        font != nullptr && GetObjectW(font, sizeof entry.font, &entry.font) == sizeof entry.font;
}

BOOL CALLBACK AddChild(HWND window, LPARAM lParam) {
    Add(reinterpret_cast<FontBlock*>(lParam), window);
    return TRUE;
}

void WriteFonts(HWND window, WPARAM driverProcess) {
    const std::wstring name = kFontBlockPrefix + std::to_wstring(driverProcess);
    HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, name.c_str());
    if (mapping == nullptr) {
        return;
    }
    if (auto* block = static_cast<FontBlock*>(
            MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(FontBlock)))) {
        block->count = 0;
        Add(block, window);
        EnumChildWindows(window, AddChild, reinterpret_cast<LPARAM>(block));
        UnmapViewOfFile(block);
    }
    CloseHandle(mapping);
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    DriverHookProc(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT request = RegisterWindowMessageW(kFontRequest);
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == request) {
            WriteFonts(call->hwnd, call->wParam);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
