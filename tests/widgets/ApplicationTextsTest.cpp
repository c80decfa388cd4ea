// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The application title, as the layer makes it for every toolkit.

#include "platform/widgets/ApplicationTexts.h"

#include "tests/lib/TestPrinters.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct Title {
    const char* name;
    std::string path;
    std::string title;
};

void PrintTo(const Title& c, std::ostream* os) {
    *os << testlib::Visible(c.path);
}

class ApplicationTitleTest : public testing::TestWithParam<Title> {};

TEST_P(ApplicationTitleTest, IsTheFileNameUpToItsFirstFullStopInLowerCaseAfterTheFirst) {
    EXPECT_EQ(platform::ApplicationTitle(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationTitleTest,
    testing::Values(
        Title{"Linux", "/usr/bin/kockadobas", "kockadobas"},
        Title{"Windows", "C:\\Program Files\\Kockadobas\\kockadobas.exe", "kockadobas"},
        Title{"Capitals", "C:\\Users\\x\\KOCKADOBAS.EXE", "Kockadobas"},
        Title{"FirstFullStop", "/opt/a.b/Kocka.Dobas.exe", "Kocka"},
        Title{"NoName", "/usr/bin/.exe", ""}, Title{"Empty", "", ""},
        // any script's capitals, by their simple lower-case mapping
        Title{"Arviz", "ÁRVÍZ.exe", "Árvíz"}, Title{"Orseg", "ŐRSÉG.EXE", "Őrség"},
        Title{"HungarianCapitals", "ÁÉÍÓÖŐÚÜŰ", "Áéíóöőúüű"},
        Title{"SmallFirstStays", "éVA.exe", "éva"}, Title{"Greek", "ΑΘΗΝΑ.exe", "Αθηνα"},
        Title{"Cyrillic", "/tmp/МОСКВА", "Москва"},
        Title{"DottedCapitalI", "DİYARBAKIR.exe", "Diyarbakir"}, // one letter for one: i
        Title{"KelvinSign", "A\u212A.exe", "Ak"}, Title{"CapitalSharpS", "A\u1E9E", "A\u00DF"},
        Title{"Deseret", "\U00010400\U00010400.exe", "\U00010400\U00010428"},
        Title{"NoCase", "KOCKA🎲1", "Kocka🎲1"},
        // bytes that are not well-formed UTF-8 stay as they are
        Title{"InvalidBytes",
              "A\xC3"
              "B\xFF.exe",
              "A\xC3"
              "b\xFF"},
        Title{"InvalidFirstByte", "\xC3ÁB", "\xC3áb"}, Title{"CutAtTheEnd", "ÉA\xC5", "Éa\xC5"}),
    [](const testing::TestParamInfo<Title>& info) { return std::string(info.param.name); });

} // namespace
