// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// Fonts of the controls, of the face the layer has resolved to an installed one, at the DPI.

#include <memory>
#include <string>
#include <type_traits>
#include <windows.h>

namespace platform::win32 {

struct FontRequest {
    std::wstring face;
    int height = 0; // character height in pixels at 96 DPI
    bool bold = false;
};

struct FontDeleter {
    void operator()(HFONT font) const noexcept { DeleteObject(font); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// Whether a font family of that face is installed with the character set.
bool IsFontFaceInstalled(const std::wstring& face, BYTE charset);

// The LOGFONTW of request at dpi: a negative (character) height scaled from 96 DPI, the weight,
// the face, EASTEUROPE_CHARSET.
LOGFONTW FontDescription(const FontRequest& request, UINT dpi);

// A font of FontDescription(request, dpi); empty when GDI refuses it.
FontHandle CreateScaledFont(const FontRequest& request, UINT dpi);

} // namespace platform::win32
