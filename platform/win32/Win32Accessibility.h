// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// Accessible names and descriptions of windows of the system's classes, handed to the system's
// accessibility annotations (oleacc's IAccPropServices), which its proxies for those classes
// read. COM starts with the first annotation.

#include <string>
#include <windows.h>

namespace platform::win32 {

// Gives window's client object the name and the description (an empty one is left alone).
// Returns whether the system took them.
bool Annotate(HWND window, const std::wstring& name, const std::wstring& description);

// Makes window's client object a polite live region (UI Automation's LiveSetting, which the
// annotations carry). Returns whether the system took it.
bool MarkLive(HWND window);

// Tells assistive technologies that the live region window has something new to say.
void AnnounceLive(HWND window);

// Takes back what Annotate and MarkLive gave window's client object, before the window goes.
void ClearAnnotation(HWND window);

// Drops what Annotate started (on the user-interface thread, before the program ends).
void EndAnnotations();

} // namespace platform::win32
