// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Font.h"

#include "platform/win32/Win32Dpi.h"

#include <cwchar>

namespace platform::win32 {
namespace {

// Checks for installed faces and builds GDI fonts scaled to a DPI; the callback sets the caller's
// bool through its LPARAM, so one call from GDI means the family exists.
int CALLBACK FoundFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0; // one is enough
}

} // namespace

bool IsFontFaceInstalled(const std::wstring& face, BYTE charset) {
    LOGFONTW query{};
    // An empty name would make GDI enumerate every family; a longer one leaves no room for the
    // terminator, which the zeroed query supplies.
    if (face.empty() || face.size() >= LF_FACESIZE) {
        return false;
    }
    face.copy(query.lfFaceName, face.size());
    query.lfCharSet = charset;
    const HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return false;
    }
    bool found = false;
    EnumFontFamiliesExW(screen, &query, FoundFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

LOGFONTW FontDescription(const FontRequest& request, UINT dpi) {
    LOGFONTW font{};
    // A height of 13 at 144 DPI scales to 19.5, rounds to 20 and is stored as -20.
    font.lfHeight = -ScaleForDpi(request.height, dpi);
    font.lfWeight = request.bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = EASTEUROPE_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = CLEARTYPE_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    // Cuts a longer face short; the last element stays zero and ends the string.
    wcsncpy(font.lfFaceName, request.face.c_str(), LF_FACESIZE - 1);
    return font;
}

FontHandle CreateScaledFont(const FontRequest& request, UINT dpi) {
    const LOGFONTW font = FontDescription(request, dpi);
    return FontHandle(CreateFontIndirectW(&font));
}

} // namespace platform::win32
