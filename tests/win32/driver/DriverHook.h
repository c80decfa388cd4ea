// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The driver's hook, loaded into the program it reads, does there what only the program's own
// process can: read the fonts of its windows (WM_GETFONT and GetObjectW answer only there), send
// it a message whose parameter points into the process, change the process's system colours, and
// stand in for the system's accessibility annotations to see what the program hands them.
//
// Requests: the driver makes a shared block named kBlockPrefix + its process id, writes the
// request into it, hooks the window's thread (WH_CALLWNDPROC) and sends kRequest to the window
// with its process id in wParam; the hook answers in the block.
//
// Marker: with the thread hooked by DriverMarkerProc (WH_GETMESSAGE), the driver posts kMarker to
// a window with its process id in wParam; when the program takes it from its queue, the hook
// sets the event kMarkerPrefix + that id: every message posted before it has been taken too.

// Refusal: with the whole desktop hooked by DriverRefuseProc (WH_CBT), no window of the class
// that the shared block kRefusedClass names is created.

#include <cstdint>
#include <windows.h>

inline constexpr wchar_t kRequest[] = L"KockadobasDriverRequest";
inline constexpr wchar_t kBlockPrefix[] = L"KockadobasDriverBlock";
inline constexpr wchar_t kMarker[] = L"KockadobasDriverMarker";
inline constexpr wchar_t kMarkerPrefix[] = L"KockadobasDriverTaken";
inline constexpr char kHookProcName[] = "DriverHookProc";
inline constexpr char kMarkerProcName[] = "DriverMarkerProc";
inline constexpr char kRefuseProcName[] = "DriverRefuseProc";
inline constexpr wchar_t kRefusedClass[] = L"KockadobasDriverRefusedClass";
inline constexpr std::size_t kClassLength = 256; // wchar_t, its NUL included
inline constexpr wchar_t kHookLibrary[] = L"driverhook.dll";

enum HookRequest : std::uint32_t {
    // The fonts of the window and of its children.
    kReadFonts = 1,
    // WM_DPICHANGED to the window, both DPIs `argument`, the window's rectangle scaled from
    // `argument2` DPI suggested; `result` is what the window returned.
    kChangeDpi,
    // SetSysColors of COLOR_BTNFACE to the COLORREF `argument`; `result` is the one before.
    kSetButtonFace,
    // From now on, a stand-in for the system's IAccPropServices serves the process's
    // CoCreateInstance and records the names and descriptions it is given.
    kRecordAnnotations,
    // What the stand-in holds now.
    kReadAnnotations,
};

struct FontEntry {
    std::uint64_t window; // the HWND
    std::uint32_t hasFont;
    LOGFONTW font;
};

struct AnnotationEntry {
    std::uint64_t window;      // the HWND
    std::int32_t object;       // OBJID_...
    std::int32_t child;        // CHILDID_SELF or a child's
    std::uint32_t description; // 0: the name, 1: the description
    wchar_t text[128];
};

struct HookBlock {
    std::uint32_t request;
    std::uint32_t argument;
    std::uint32_t argument2;
    std::uint32_t done; // nonzero once the hook has answered
    std::uint64_t result;
    std::uint32_t count;
    FontEntry fonts[256];
    AnnotationEntry annotations[64];
};
