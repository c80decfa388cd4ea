// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// A small form of every kind of component, read from one valid layout or a mutation of it, on
// whatever toolkit is linked.

#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace layertest {

// One component a line, so that a mutation can change or drop a line.
inline const std::string kValidLayout = R"({
  "name": "Form",
  "properties": {"Caption": "Próba", "ClientWidth": 100, "ClientHeight": 50, "Color": "clBtnFace",
                 "Font": {"Name": "MS Sans Serif", "Height": -11, "Style": [], "Charset": "DEFAULT_CHARSET"}},
  "components": [
    {"name": "Button1", "class": "TButton", "properties": {"Left": 4, "Top": 4, "Width": 75, "Height": 25, "Caption": "Nyomj", "OnClick": "Button1Click"}},
    {"name": "Edit1", "class": "TEdit", "properties": {"Left": 4, "Top": 30, "Width": 25, "Height": 20, "Text": "123", "MaxLength": 2, "Hint": "h", "ShowHint": true, "ParentShowHint": false}},
    {"name": "Timer1", "class": "TTimer", "properties": {"Interval": 10, "OnTimer": "Timer1Timer"}},
    {"name": "Label1", "class": "TLabel", "properties": {"Left": 40, "Top": 30, "Caption": "L", "Font": {"Name": "Impact", "Height": -15, "Style": ["fsBold"], "Charset": "EASTEUROPE_CHARSET", "Color": "clWindowText"}, "ParentFont": false}}
  ]
})";

// The form's font in the valid layout, for rows that take it away.
inline const std::string kFormFont =
    R"("Font": {"Name": "MS Sans Serif", "Height": -11, "Style": [], "Charset": "DEFAULT_CHARSET"})";

// A mutation of the valid layout: each text is replaced by its replacement; the text "*" stands
// for the whole layout. Every text must occur once, or the mutation would test nothing.
using Edits = std::vector<std::pair<std::string, std::string>>;

inline std::string Mutated(const Edits& edits) {
    std::string layout = kValidLayout;
    for (const auto& [text, replacement] : edits) {
        if (text == "*") {
            layout = replacement;
            continue;
        }
        const std::size_t at = layout.find(text);
        if (at == std::string::npos || layout.find(text, at + 1) != std::string::npos) {
            throw std::logic_error("the text " + text + " is not in the layout once");
        }
        layout.replace(at, text.size(), replacement);
    }
    return layout;
}

class TestForm : public platform::TForm {
public:
    explicit TestForm(const std::string& layout) {
        RegisterComponent("Button1", Button1);
        RegisterHandler("Button1Click", &TestForm::Button1Click);
        RegisterComponent("Edit1", Edit1);
        RegisterComponent("Timer1", Timer1);
        RegisterHandler("Timer1Timer", &TestForm::Timer1Timer);
        RegisterComponent("Label1", Label1);
        ReadLayout(layout, "test.json");
    }
    void Button1Click() {
        ++clicks;
        if (onClick) {
            onClick();
        }
    }
    void Timer1Timer() {
        ++ticks;
        if (onTick) {
            onTick();
        }
    }

    platform::TButton* Button1 = nullptr;
    platform::TEdit* Edit1 = nullptr;
    platform::TTimer* Timer1 = nullptr;
    platform::TLabel* Label1 = nullptr;
    int clicks = 0;
    int ticks = 0;
    // What the handlers do besides counting.
    std::function<void()> onClick;
    std::function<void()> onTick;
};

} // namespace layertest
