// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The driver's hook, loaded into the program it reads, does there what only the program's own
// process can: read the fonts of its windows (WM_GETFONT and GetObjectW answer only there), send
// it a message whose parameter points into the process, change the process's system colours, and
// stand in for the system's accessibility annotations to see what the program hands them, and
// list the window's accessible children, which Wine gives no other process.
//
// Requests: the driver makes a shared block named kBlockPrefix + its process id, writes the
// request into it, hooks the window's thread (WH_CALLWNDPROC) and sends kRequest to the window
// with its process id in wParam; the hook answers in the block.
//
// Marker: with the thread hooked by DriverMarkerProc (WH_GETMESSAGE), the driver posts kMarker to
// a window with its process id in wParam; when the program takes it from its queue, the hook
// sets the event kMarkerPrefix + that id: every message posted before it has been taken too.

// Launch: with the whole desktop hooked by DriverLaunchProc (WH_CBT), the process that the shared
// block kLaunchBlock names is given, when it makes its first window, the stand-in for the
// system's accessibility annotations (see kReadAnnotations), and no window of the class that
// the block names.

#include <cstdint>
#include <windows.h>

inline constexpr wchar_t kRequest[] = L"KockadobasDriverRequest";
inline constexpr wchar_t kBlockPrefix[] = L"KockadobasDriverBlock";
inline constexpr wchar_t kMarker[] = L"KockadobasDriverMarker";
inline constexpr wchar_t kMarkerPrefix[] = L"KockadobasDriverTaken";
inline constexpr char kHookProcName[] = "DriverHookProc";
inline constexpr char kMarkerProcName[] = "DriverMarkerProc";
inline constexpr char kLaunchProcName[] = "DriverLaunchProc";
inline constexpr wchar_t kLaunchBlock[] = L"KockadobasDriverLaunch";
inline constexpr wchar_t kHookLibrary[] = L"driverhook.dll";

enum HookRequest : std::uint32_t {
    // The fonts of the window and of its children.
    kReadFonts = 1,
    // WM_DPICHANGED to the window, both DPIs `argument`, the window's rectangle scaled from
    // `argument2` DPI suggested; `result` is what the window returned.
    kChangeDpi,
    // SetSysColors of COLOR_BTNFACE to the COLORREF `argument`; `result` is the one before.
    kSetButtonFace,
    // What the stand-in for the system's IAccPropServices holds now: it serves the process's
    // CoCreateInstance from its first window on when the driver launched it so, and records
    // the names and descriptions it is given.
    kReadAnnotations,
    // The children of the window's client object as MSAA lists them (AccessibleChildren of the
    // system's standard object), in `children`, `count` of them; `result` 1 when the system
    // gave an object.
    kReadAccessibleChildren,
    // How many EVENT_OBJECT_LIVEREGIONCHANGED the process raised for the window `argument` (an
    // HWND's low 32 bits) since the driver launched it with recorded annotations, in `result`.
    kCountLiveEvents,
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
    std::uint32_t description; // 0: the name, 1: the description, 2: the live setting
    wchar_t text[128];         // the live setting's value in decimal
};

struct LaunchBlock {
    std::uint32_t process;
    std::uint32_t recordAnnotations;
    wchar_t refusedClass[256]; // empty: none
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
    std::uint64_t children[64]; // the HWND behind each child; 0 for one that is no window
};
