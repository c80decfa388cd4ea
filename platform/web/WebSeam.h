// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// What crosses between WebToolkit.cpp and WebToolkit.js besides plain numbers and strings,
// defined here once: make_seam.py writes the page's side of it (WebSeam.js in the build tree,
// the library object KDSeam) from this file at build time. Each enum becomes an object of its
// names and numbers (KDSeam.Kind.Edit == 0); each record becomes a reader of one in the module's
// memory (KDSeam.ControlRecord(pointer) == {Name: '...', Left: 12, ...}, strings as JavaScript
// strings). So that the script can read them, enums name their values in order, without
// initialisers, and records hold only const char* (UTF-8, null: empty) and std::int32_t fields,
// each four bytes in the module's memory.

#include <cstdint>

namespace platform::web::seam {

// A control's element: kd_control_create's kind, and kd_focused's.
enum class Kind : std::int32_t { Edit, Label, Button };

// A form's background: the CSS system colour of each name.
enum class Colour : std::int32_t { ButtonFace, Canvas, CanvasText };

// An arrow key by its KeyboardEvent.key, as kd_arrow reports it.
enum class Arrow : std::int32_t { ArrowLeft, ArrowUp, ArrowRight, ArrowDown };

// A control's settled state (toolkit::ControlState), for kd_control_apply; not its TabStop:
// the layer moves the focus itself. Family empty: the toolkit's default font. Bold and Live: 0
// or 1; MaxLength 0: no limit.
struct ControlRecord {
    const char* Name;
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Width;
    std::int32_t Height;
    const char* Family;
    std::int32_t FontHeight;
    std::int32_t Bold;
    const char* Hint;
    std::int32_t HintHidePause;
    const char* AccessibleName;
    const char* AccessibleDescription;
    std::int32_t MaxLength;
    std::int32_t Row;
    std::int32_t ReadingIndex;
    std::int32_t Live;
};

// A form's settled state (toolkit::FormState), for kd_form_apply: the caption, the client
// area's size, the background and the font as a control's.
struct FormRecord {
    const char* Caption;
    std::int32_t ClientWidth;
    std::int32_t ClientHeight;
    std::int32_t Colour;
    const char* Family;
    std::int32_t FontHeight;
    std::int32_t Bold;
};

// Four bytes each: the module's pointers are 32-bit.
static_assert(sizeof(const char*) == sizeof(std::int32_t));

} // namespace platform::web::seam
