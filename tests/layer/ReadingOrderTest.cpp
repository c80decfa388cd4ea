// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The reading order that the layer hands every peer (rows top to bottom, each left to right),
// the window's rows, and a live label that hands on every caption set.

#include "platform/widgets/ReadingOrder.h"

#include "Fixtures.h"
#include "app/Unit1.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace {

using platform::ReadingPlaces;
using platform::TReadingPlace;
using platform::toolkit::TRect;
using recording::Handle;
using ::testing::ElementsAreArray;

struct PlacesRow : layertest::Row {
    PlacesRow(const char* text, std::vector<TRect> bounds, std::vector<TReadingPlace> places)
        : Row(text), bounds(std::move(bounds)), places(std::move(places)) {}

    std::vector<TRect> bounds;
    std::vector<TReadingPlace> places;
};

using Places = ::testing::TestWithParam<PlacesRow>;

TEST_P(Places, AreRowsTopToBottomEachLeftToRight) {
    EXPECT_EQ(ReadingPlaces(GetParam().bounds), GetParam().places);
}

INSTANTIATE_TEST_SUITE_P(
    ReadingOrder, Places,
    ::testing::Values(
        PlacesRow("no control", {}, {}),
        PlacesRow("one row read right to left in creation", {{50, 0, 10, 10}, {0, 2, 10, 10}},
                  {{0, 1}, {0, 0}}),
        PlacesRow("two rows created bottom first", {{0, 20, 10, 10}, {0, 0, 10, 10}},
                  {{1, 1}, {0, 0}}),
        PlacesRow("a row ends where the next control starts", {{0, 0, 10, 10}, {0, 10, 10, 10}},
                  {{0, 0}, {1, 1}}),
        PlacesRow("a tall control joins what starts beside it",
                  {{0, 0, 10, 30}, {20, 25, 10, 10}, {40, 35, 10, 10}}, {{0, 0}, {0, 1}, {1, 2}}),
        PlacesRow("a row grows with each member",
                  {{0, 0, 10, 10}, {20, 8, 10, 10}, {40, 16, 10, 4}}, {{0, 0}, {0, 1}, {0, 2}}),
        PlacesRow("the same place keeps the creation order", {{5, 5, 10, 10}, {5, 5, 10, 10}},
                  {{0, 0}, {0, 1}}),
        PlacesRow("no height still makes a row", {{0, 0, 0, 0}, {9, 0, 0, 0}, {0, 1, 0, 0}},
                  {{0, 0}, {0, 1}, {1, 2}})),
    layertest::NamedByDescription());

using ReadingOrderOfTheWindow = layertest::RecordingTest;

// The names of the window's controls in the order their peers were told to read.
std::vector<std::string> ReadOrder() {
    std::vector<const recording::Control*> controls;
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Edit1",
                             "Edit2", "Edit3", "Button1", "Edit4", "Button2"}) {
        controls.push_back(&recording::Toolkit().Find<recording::Control>(name));
    }
    std::sort(controls.begin(), controls.end(), [](const auto* a, const auto* b) {
        return a->State().ReadingIndex < b->State().ReadingIndex;
    });
    std::vector<std::string> names;
    for (const recording::Control* control : controls) {
        names.push_back(control->Name() + " row " + std::to_string(control->State().Row));
    }
    return names;
}

TEST_F(ReadingOrderOfTheWindow, IsTheVisualOrder) {
    TForm1 form;
    EXPECT_THAT(ReadOrder(),
                ElementsAreArray<std::string>({"Edit1 row 0", "Label1 row 0", "Edit2 row 0",
                                               "Label2 row 0", "Edit3 row 0", "Label3 row 0",
                                               "Edit4 row 0", "Button1 row 1", "Button2 row 1",
                                               "Label6 row 2", "Label5 row 2", "Label4 row 3"}));
}

// A toolkit whose child order is its stacking order (Qt's children, Win32's z-order) may put
// its children in reading order only where that keeps every overlap: of two controls that
// overlap, the one created later reads later.
TEST_F(ReadingOrderOfTheWindow, KeepsTheLaterOfTwoOverlappingControlsAbove) {
    TForm1 form;
    const std::vector<std::string> created = {"Label1", "Label2",  "Label3", "Label4",
                                              "Label5", "Label6",  "Edit1",  "Edit2",
                                              "Edit3",  "Button1", "Edit4",  "Button2"};
    int overlaps = 0;
    for (std::size_t a = 0; a < created.size(); ++a) {
        for (std::size_t b = a + 1; b < created.size(); ++b) {
            const auto& earlier = Toolkit().Find<recording::Control>(created[a]).State();
            const auto& later = Toolkit().Find<recording::Control>(created[b]).State();
            const TRect& p = earlier.Bounds;
            const TRect& q = later.Bounds;
            if (p.Left < q.Left + q.Width && q.Left < p.Left + p.Width &&
                p.Top < q.Top + q.Height && q.Top < p.Top + p.Height) {
                ++overlaps;
                EXPECT_LT(earlier.ReadingIndex, later.ReadingIndex)
                    << created[a] << " and " << created[b];
            }
        }
    }
    // Edit3 over the tail of Label2, Edit4 over that of Label3.
    EXPECT_EQ(overlaps, 2);
}

using LiveLabel = layertest::RecordingTest;

// The result is announced at every roll, the same total too; the sentence, which the timer
// sets ten times a second, is no live region and a repeat costs it nothing.
TEST_F(LiveLabel, HandsOnEveryRollAndTheSentenceNoRepeat) {
    TForm1 form;
    form.Edit2->SetText("1");
    for (int roll = 0; roll < 3; ++roll) {
        Handle<recording::Button>(*form.Button1).Press();
        form.Timer1Timer();
    }
    std::vector<std::string> results;
    for (const std::string& call : Toolkit().CallsOf("Label5")) {
        if (call.starts_with("SetCaption")) {
            results.push_back(call);
        }
    }
    EXPECT_THAT(results, ElementsAreArray<std::string>({"SetCaption(még nincs)", "SetCaption(1)",
                                                        "SetCaption(1)", "SetCaption(1)"}));
    const std::vector<std::string> sentence = Toolkit().CallsOf("Label4");
    const auto sentences = std::count_if(sentence.begin(), sentence.end(), [](const auto& call) {
        return call.starts_with("SetCaption");
    });
    // The blank one, then the sentence once: the ticks after it set the same text.
    EXPECT_EQ(sentences, 2);
    EXPECT_TRUE(Toolkit().Find<recording::Control>("Label5").State().Live);
    EXPECT_FALSE(Toolkit().Find<recording::Control>("Label4").State().Live);
}

} // namespace
