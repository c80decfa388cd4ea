// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// Long use of the real window: many roll requests with good and bad settings mixed, the timer
// ticking between them. Resident memory must stay flat after a warm-up; in the sanitizer build
// LeakSanitizer checks the exit.
//
// KOCKADOBAS_SOAK_REQUESTS sets the number of requests (default 200000).

#include "WindowOracle.h"
#include "app/Unit1.h"
#include "platform/widgets/ApplicationTexts.h"
#include "platform/widgets/Forms.h"

#include <QCoreApplication>
#include <QTest>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true; // ASan keeps freed memory in quarantine: RSS tells nothing
#else
constexpr bool Sanitized = false;
#endif

// Linux gives sizes in pages in /proc/self/statm, the second number being the resident ones; the
// first is read only to get past it. The result is 0 when the file cannot be opened or parsed.
long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

long Requests() {
    const char* value = std::getenv("KOCKADOBAS_SOAK_REQUESTS");
    // strtol gives 0 for a value that does not start with a number, so the default applies only
    // when the variable is unset.
    return value != nullptr ? std::strtol(value, nullptr, 10) : 200000;
}

using Texts = std::array<std::string, 4>;

// Good and bad settings; the bad ones name their first bad text in the report.
const std::array<Texts, 16> Settings = {{
    {"1", "6", "0", "0"},
    {"99", "99", "99", "99"},
    {"99", "1", "-9", "-9"},
    {"3", "1", "2", "5"},
    {"4", "0", "0", "0"},
    {"-5", "6", "0", "0"},
    {"12", "-7", "$A", "xA"},
    {" 7", "+5", "-0", "0X"},
    {"a", "6", "0", "0"},
    {"1", "", "0", "0"},
    {"1", "6", "7 ", "0"},
    {"1", "6", "0", "0x"},
    {"2", "x", "y", "0"},
    {"ő", "ж", "Ű", "\t"},
    {"1", "20", "3", "-1"},
    {"", "", "", ""},
}};

} // namespace

// Qt Test runs initTestCase first, then manyRollRequests, then cleanupTestCase. The form and the
// counters live in members because the exception and timer handlers installed at the start update
// them while the test runs. Each request goes in through the edit boxes and Button1, and its
// outcome is read back from Label5 or from the recorded report.
class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        platform::Application->Initialize();
        // Stands in for showing the error: the test needs the number of reports and the text of
        // the last one.
        platform::Application->OnException = [this](const std::exception& error) {
            ++reports_;
            lastReport_ = platform::ReportText(error);
        };
        form_ = std::make_unique<TForm1>();
        // The form's own handler is saved before it is replaced. The wrapper counts a real tick
        // and then calls it, so the window still behaves as usual.
        tick_ = form_->Timer1->OnTimer();
        form_->Timer1->SetOnTimer([this] {
            ++realTicks_;
            tick_();
        });
        form_->Show();
    }

    void cleanupTestCase() {
        form_.reset();
        // The handler captures this object, so it must not outlive it.
        platform::Application->OnException = nullptr;
    }

    void manyRollRequests() {
        const long requests = Requests();
        const long warmUp = requests / 10;
        // A fixed seed gives the same order of settings on each run, so a reported request number
        // can be reproduced.
        std::minstd_rand pick(20240601);
        std::array<platform::TEdit*, 4> edits = {form_->Edit1, form_->Edit2, form_->Edit3,
                                                 form_->Edit4};
        long wrong = 0;
        QString firstWrong;
        long residentAfterWarmUp = 0;

        for (long request = 1; request <= requests; ++request) {
            const Texts& texts = Settings[pick() % Settings.size()];
            for (std::size_t i = 0; i < 4; ++i) {
                edits[i]->SetText(texts[i]);
            }
            const long reportsBefore = reports_;
            form_->Button1->Click();

            const oracle::Conversion conversion = oracle::Convert(texts);
            // Bad settings must add exactly one report, quoting the first bad text. Good ones must
            // add none and leave a total within the possible bounds in Label5; the exact total is
            // random.
            const bool ok =
                conversion.firstBad >= 0
                    ? reports_ == reportsBefore + 1 &&
                          lastReport_ == oracle::Report(texts[conversion.firstBad])
                    : reports_ == reportsBefore &&
                          oracle::ShowsTotalWithin(form_->Label5->Caption(),
                                                   oracle::TotalBounds(conversion.values));
            // The counter moves only when ok is false, and only the first failure builds its
            // description.
            if (!ok && wrong++ == 0) {
                firstWrong = "request " + QString::number(request) + " with \"" +
                             QString::fromStdString(texts[0] + "\", \"" + texts[1] + "\", \"" +
                                                    texts[2] + "\", \"" + texts[3]) +
                             "\": Label5 \"" + QString::fromStdString(form_->Label5->Caption()) +
                             "\", report \"" + QString::fromStdString(lastReport_) + "\"";
            }

            if (request % 10 == 0) {
                // Runs the form's saved handler directly, so these ticks do not enter realTicks_.
                platform::Dispatch(tick_);
            }
            if (request % 1000 == 0) {
                QCoreApplication::processEvents(); // real timer ticks and painting
            }
            // Reached once, after a tenth of the requests (20,000 by default), and only if there
            // are at least 10.
            if (request == warmUp) {
                residentAfterWarmUp = ResidentBytes();
            }
        }
        QCoreApplication::processEvents();
        const long residentAtEnd = ResidentBytes();
        qInfo("%ld requests, %ld real timer ticks; resident memory %ld KiB after %ld, %ld KiB at "
              "the end",
              requests, realTicks_, residentAfterWarmUp / 1024, warmUp, residentAtEnd / 1024);

        // Checked after the memory figures are printed, so they appear in the log even when
        // requests went wrong.
        QVERIFY2(wrong == 0,
                 qPrintable(QString::number(wrong) + " requests went wrong, first " + firstWrong));
        // Keeps the event loop running for up to five seconds, in case the requests finished
        // before the real timer fired.
        QTRY_VERIFY_WITH_TIMEOUT(realTicks_ > 0, 5000);
        if (!Sanitized) {
            // Allows 1 MiB of growth. With the default count that is about 5.8 bytes for each of
            // the 180,000 requests after the warm-up, so even a small leak per request shows.
            QVERIFY2(residentAtEnd - residentAfterWarmUp <= 1024 * 1024,
                     qPrintable(QString::number((residentAtEnd - residentAfterWarmUp) / 1024) +
                                " KiB growth"));
        }
    }

private:
    std::unique_ptr<TForm1> form_;
    platform::TNotifyEvent tick_;
    long reports_ = 0;
    std::string lastReport_;
    long realTicks_ = 0;
};

// Supplies main with the application object that widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(SoakTest)
#include "SoakTest.moc"
