// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/Graphics.h"

#include "platform/widgets/Toolkit.h"

#include <map>
#include <vector>

namespace platform {

namespace {

// Stand-ins for faces that Linux desktops rarely have. fontconfig's own pick for "Impact" can be
// a symbol font that draws letters as pictograms; Roboto Condensed is heavy and narrow like it.
const std::vector<std::string>& Substitutes(const std::string& face) {
    static const std::map<std::string, std::vector<std::string>> substitutes{
        {"Impact", {"Roboto Condensed", "DejaVu Sans Condensed", "Liberation Sans Narrow"}},
    };
    static const std::vector<std::string> defaults{"DejaVu Sans", "Noto Sans", "Liberation Sans"};
    const auto it = substitutes.find(face);
    return it != substitutes.end() ? it->second : defaults;
}

std::string Resolve(const std::string& face) {
    toolkit::Toolkit& toolkit = toolkit::Current();
    if (toolkit.IsFontInstalled(face)) {
        return face;
    }
    for (const std::vector<std::string>* candidates :
         {&Substitutes(face), &Substitutes(std::string())}) {
        for (const std::string& family : *candidates) {
            if (toolkit.IsFontInstalled(family)) {
                return family;
            }
        }
    }
    return toolkit.SystemFontFamily();
}

} // namespace

const std::string& ResolveFontFamily(const std::string& face) {
    static std::map<std::string, std::string> resolved;
    auto it = resolved.find(face);
    if (it == resolved.end()) {
        it = resolved.emplace(face, Resolve(face)).first;
    }
    return it->second;
}

TFont ResolvedFont(TFont font) {
    font.Name = ResolveFontFamily(font.Name);
    return font;
}

} // namespace platform
