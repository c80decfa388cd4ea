// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The application title and the error box's text, as the layer makes them for every toolkit.

#include "platform/widgets/ApplicationTexts.h"

#include "platform/runtime/SysUtils.h"
#include "tests/lib/TestPrinters.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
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

// The text a bad setting gives in the error box: the quoted text isolated only where it could
// reorder the message around it.
TEST(ReportText, IsolatesTheQuotedTextOnlyWhereItCouldReorderTheMessage) {
    const auto report = [](const std::string& text) {
        try {
            platform::StrToInt(text);
        } catch (const std::exception& error) {
            return platform::ReportText(error);
        }
        return std::string("no error");
    };
    EXPECT_EQ(report("a"), "'a' is not a valid integer value.");
    EXPECT_EQ(report("é"), "'é' is not a valid integer value.");
    EXPECT_EQ(report("ő1"), "'ő1' is not a valid integer value.");
    EXPECT_EQ(report("\u05D0"), "'\u2068\u05D0\u2069' is not a valid integer value.");
    EXPECT_EQ(report("\u202E1"), "'\u2068\u202E1\u2069' is not a valid integer value.");
    EXPECT_EQ(platform::ReportText(std::runtime_error("\u05D0")), "\u05D0.");
}

} // namespace
