// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The real window, offscreen, in one process:
// - paints of Label4 over 50 timer ticks that leave the texts unchanged;
// - the latency of 10,000 presses of "Dobj!" (QTest::mouseClick on Button1) with the texts
//   "99", "99", "99", "99": until the handler has returned, and until the window has repainted.
// Prints one JSON object; judges nothing.

#include "app/Unit1.h"
#include "platform/qt/QtHandles.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The filter only watches the widget, so the counter has to live as long as the paints are to
    // be counted.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        // The base class returns false, which lets the event go on to the widget, so counting does
        // not suppress the painting.
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop until the timer has ticked `ticks` more times.
void AwaitTicks(const int& tickCount, int ticks) {
    // tickCount is a reference to the counter that the timer's slot raises while events are
    // processed below; a copy would never reach the target.
    const int until = tickCount + ticks;
    while (tickCount < until) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // One more pass, without waiting, handles the repaints that the last tick has posted.
    QCoreApplication::processEvents();
}

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Percentiles by nearest rank: the rank is q times the count, rounded up and counted from 1. With
// 10,000 values the median has rank 5,000 and so index 4,999. The values must not be empty, since
// the last one is read as the maximum. They are taken by value, so sorting leaves the caller's
// order alone.
std::string Stats(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto at = [&values](double q) {
        const auto rank =
            static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
        return values[std::max<std::size_t>(rank, 1) - 1];
    };
    char text[200];
    std::snprintf(text, sizeof text, R"({"median": %.6f, "p90": %.6f, "p99": %.6f, "max": %.6f})",
                  at(0.5), at(0.9), at(0.99), values.back());
    return text;
}

} // namespace

int main() {
    // Set before Initialize, because Qt picks its platform plugin when the application object is
    // made. A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    using platform::Application;
    Application->Initialize();
    // A handler that throws ends the run with code 1, so no figures are printed for presses that
    // failed.
    Application->OnException = [](const std::exception& error) {
        std::fprintf(stderr, "a handler failed: %s\n", error.what());
        std::exit(1);
    };
    Application->CreateForm(Form1);
    Form1->Show();
    // Paint events arrive only once the window is exposed, so counting before that would miss
    // them.
    if (!QTest::qWaitForWindowExposed(platform::qt::Handle(*Form1))) {
        std::fprintf(stderr, "the window was never exposed\n");
        return 1;
    }

    int tickCount = 0;
    QObject::connect(platform::qt::Handle<QTimer>(*Form1->Timer1), &QTimer::timeout,
                     [&tickCount] { ++tickCount; });
    PaintCounter label4(platform::qt::Handle(*Form1->Label4));
    PaintCounter label5(platform::qt::Handle(*Form1->Label5));

    // The first tick replaces the layout's blanks with the sentence; the next 50 change nothing.
    AwaitTicks(tickCount, 1);
    // Kept apart from the idle count, since this tick really changes the caption.
    const int firstTickPaints = label4.count;
    label4.count = 0;
    label5.count = 0;
    constexpr int idleTicks = 50;
    AwaitTicks(tickCount, idleTicks);
    const int idlePaints4 = label4.count;
    const int idlePaints5 = label5.count;

    for (platform::TEdit* edit : {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4}) {
        edit->SetText("99");
    }
    // Lets a tick put the new texts into the sentence before any press is made.
    AwaitTicks(tickCount, 1);

    // Counted separately from the loop and printed beside the number of presses, so that a press
    // that missed the button shows up.
    int clicks = 0;
    QObject::connect(platform::qt::Handle<QPushButton>(*Form1->Button1), &QPushButton::clicked,
                     [&clicks] { ++clicks; });
    // mouseClick delivers the press and release synchronously, so the handler has returned when
    // the time is taken. The repaint follows in processEvents, and the caller's next clock reading
    // therefore includes it.
    const auto press = [] {
        QTest::mouseClick(platform::qt::Handle(*Form1->Button1), Qt::LeftButton);
        const Clock::time_point handled = Clock::now();
        QCoreApplication::processEvents();
        return handled;
    };
    // Warm-up presses, not measured; the counters are reset after them.
    for (int i = 0; i < 200; ++i) {
        press();
    }
    constexpr int presses = 10000;
    std::vector<double> handled;
    std::vector<double> painted;
    // Reserved up front so that the vectors do not reallocate during the measured loop.
    handled.reserve(presses);
    painted.reserve(presses);
    label4.count = 0;
    label5.count = 0;
    clicks = 0;
    // The timer goes on ticking during the presses, so the number of ticks is reported along with
    // the paints.
    const int ticksBefore = tickCount;
    for (int i = 0; i < presses; ++i) {
        const Clock::time_point start = Clock::now();
        const Clock::time_point done = press();
        const Clock::time_point end = Clock::now();
        handled.push_back(Millis(done - start));
        // Measured from the same start as the handler's time, so it includes that time.
        painted.push_back(Millis(end - start));
    }

    std::printf("{\n \"qt\": \"%s\",\n", qVersion());
    std::printf(" \"paint\": {\"ticks\": %d, \"label4_paints_first_tick\": %d, "
                "\"label4_paints\": %d, \"label5_paints\": %d},\n",
                idleTicks, firstTickPaints, idlePaints4, idlePaints5);
    std::printf(" \"latency\": {\"presses\": %d, \"clicks\": %d, \"ticks\": %d, "
                "\"label4_paints\": %d, \"label5_paints\": %d, \"result\": \"%s\",\n",
                presses, clicks, tickCount - ticksBefore, label4.count, label5.count,
                Form1->Label5->Caption().c_str());
    std::printf("  \"handled_ms\": %s,\n  \"painted_ms\": %s}\n}\n", Stats(handled).c_str(),
                Stats(painted).c_str());
    return 0;
}
