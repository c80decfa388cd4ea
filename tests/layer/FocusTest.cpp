// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// Where Tab, Shift+Tab and the arrow keys move the focus: the toolkit reports the key with the
// focused control, the layer picks the next tab stop in tab order (by TabOrder, equal ones in
// creation order) and gives it the focus. An arrow key moves it only from a button.

#include "Fixtures.h"
#include "app/Unit1.h"

#include <array>
#include <gmock/gmock.h>

namespace {

using layertest::Mutated;
using recording::Handle;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct TabRow {
    std::string from; // "": no control has the focus
    bool backwards;
    std::string to;

    friend void PrintTo(const TabRow& row, std::ostream* out) {
        *out << (row.backwards ? "Shift+Tab from " : "Tab from ")
             << (row.from.empty() ? "no control" : row.from) << " to " << row.to;
    }
};

using TabInTheWindow = layertest::RecordingTable<TabRow>;

TEST_P(TabInTheWindow, MovesTheFocusToTheNextTabStop) {
    const TabRow& row = GetParam();
    TForm1 form;
    auto& peer = Handle<recording::Form>(form);
    if (row.from.empty()) {
        peer.Unfocus();
    } else {
        Toolkit().Find<recording::Control>(row.from).TakeFocus();
    }
    Toolkit().Clear();
    peer.Tab(row.backwards);
    EXPECT_THAT(Toolkit().Calls(), ElementsAre(row.to + ".SetFocus"));
    EXPECT_EQ(peer.Focused(), row.to);
}

// From no control: Tab reaches the first tab stop, Shift+Tab the last. (From each control of the
// window: the table of behaviours, BehaviourTest.cpp.)
INSTANTIATE_TEST_SUITE_P(TForm1, TabInTheWindow,
                         ::testing::Values(TabRow{"", false, "Button1"},
                                           TabRow{"", true, "Button2"}),
                         [](const ::testing::TestParamInfo<TabRow>& info) {
                             return std::string(info.param.backwards ? "ShiftTab" : "Tab") +
                                    "From" +
                                    (info.param.from.empty() ? "NoControl" : info.param.from);
                         });

platform::toolkit::TArrowKey ArrowKey(std::string_view name) {
    using platform::toolkit::TArrowKey;
    return name == "Left"    ? TArrowKey::Left
           : name == "Up"    ? TArrowKey::Up
           : name == "Right" ? TArrowKey::Right
                             : TArrowKey::Down;
}

// Eighteen buttons stored with TabOrder 1, 0, 1, 0, ...: in tab order Button2, Button4, ...,
// Button18, then Button1, Button3, ..., Button17. (Enough of them that an unstable sort would
// mix them up.)
class ManyButtons : public platform::TForm {
public:
    ManyButtons() {
        std::string components;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const std::string name = "Button" + std::to_string(i + 1);
            RegisterComponent(name, buttons[i]);
            components += std::string(i > 0 ? ", " : "") + R"({"name": ")" + name +
                          R"(", "class": "TButton", "properties": {"TabOrder": )" +
                          (i % 2 == 0 ? "1" : "0") + "}}";
        }
        ReadLayout(R"({"name": "Form", "properties": {}, "components": [)" + components + "]}",
                   "buttons.json");
    }
    std::array<platform::TButton*, 18> buttons{};
};

using TabOrder = layertest::RecordingTest;

TEST_F(TabOrder, EqualTabOrdersGoInCreationOrder) {
    ManyButtons form;
    auto& peer = Handle<recording::Form>(form);
    std::vector<std::string> tabOrder;
    for (int first : {2, 1}) {
        for (int number = first; number <= 18; number += 2) {
            tabOrder.push_back("Button" + std::to_string(number));
        }
    }
    EXPECT_EQ(peer.Focused(), tabOrder.front());
    std::vector<std::string> reached{peer.Focused()};
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        peer.Tab(false);
        reached.push_back(peer.Focused());
    }
    EXPECT_EQ(reached, tabOrder);
    // Round the end and back.
    peer.Tab(false);
    EXPECT_EQ(peer.Focused(), tabOrder.front());
    std::vector<std::string> backwards;
    for (std::size_t i = 0; i < tabOrder.size(); ++i) {
        peer.Tab(true);
        backwards.push_back(peer.Focused());
    }
    EXPECT_EQ(backwards, std::vector(tabOrder.rbegin(), tabOrder.rend()));
}

// Left and Up walk the tab order back, Right and Down on, as Shift+Tab and Tab; with no control
// focused the layer leaves the key.
TEST_F(TabOrder, ArrowKeysWalkTheTabOrder) {
    ManyButtons form;
    auto& peer = Handle<recording::Form>(form);
    form.buttons[3]->SetFocus(); // Button4: Button2, Button4, Button6, ...
    for (const auto& [key, to] : std::vector<std::pair<std::string, std::string>>{
             {"Right", "Button6"}, {"Down", "Button8"}, {"Left", "Button6"}, {"Up", "Button4"}}) {
        EXPECT_TRUE(peer.Arrow(ArrowKey(key))) << key;
        EXPECT_EQ(peer.Focused(), to) << key;
    }
    peer.Unfocus();
    EXPECT_FALSE(peer.Arrow(ArrowKey("Right")));
    EXPECT_EQ(peer.Focused(), "");
}

// Without a tab stop nothing takes the focus, at the start or by Tab.
TEST_F(TabOrder, NoTabStopNoFocus) {
    layertest::TestForm form(Mutated({{R"("Caption": "Nyomj")", R"("TabStop": false)"},
                                      {R"("MaxLength": 2)", R"("TabStop": false)"}}));
    auto& peer = Handle<recording::Form>(form);
    EXPECT_EQ(peer.Focused(), "");
    Handle<recording::Edit>(*form.Edit1).TakeFocus();
    Toolkit().Clear();
    peer.Tab(false);
    peer.Tab(true);
    EXPECT_THAT(Toolkit().Calls(), IsEmpty());
    EXPECT_EQ(peer.Focused(), "Edit1");
}

} // namespace
