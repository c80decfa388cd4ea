// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// Plays a row of the table of behaviours on the real window through Qt's input handling, inside
// the application's event loop (which the program's end leaves as it leaves it in the program):
// each step once the one before has been handled, also while the error box's own loop runs, and
// then waits for what must follow, each for a bounded time.

#include "WindowDriver.h"
#include "tests/behaviour/Behaviour.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace driver {

class BehaviourReplay {
public:
    // What the event loop returns once the row is played without the program ending.
    static constexpr int kPlayed = 1000;

    BehaviourReplay(TForm1& form, const behaviour::Row& row) : form_(form), row_(row) {}

    // Plays the row; returns the event loop's code (kPlayed, or the program's exit code).
    int Play() {
        before_ = QString::fromStdString(form_.Label5->Caption()).toStdU16String();
        for (const behaviour::Step& step : row_.steps) {
            tasks_.push_back({{},
                              [] { return QApplication::activeWindow() != nullptr; },
                              "an active window for the step"});
            tasks_.push_back(Act([this, step] { Do(step); }));
        }
        Expectations();
        tasks_.push_back(Act([this] { CloseErrorBox(); }));
        tasks_.push_back({{}, [] { return ErrorBox() == nullptr; }, "the error box to close"});
        tasks_.push_back(Act([] { QCoreApplication::exit(kPlayed); }));
        Next();
        return QApplication::exec();
    }

    const std::vector<std::string>& Mismatches() const { return mismatches_; }

    // The open error box, or null.
    static QMessageBox* ErrorBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box != nullptr && box->isVisible() ? box : nullptr;
    }

private:
    struct Task {
        std::function<void()> act;   // a step: may run the error box's loop
        std::function<bool()> holds; // or a wait for a state
        std::string what;            // what is waited for
    };

    static Task Act(std::function<void()> act) { return {std::move(act), {}, {}}; }

    QWidget* Control(const std::string& name) const {
        return W(&form_)->findChild<QWidget*>(QString::fromStdString(name));
    }

    // Where a key goes: the error box while it is open, else the window.
    static QWindow* KeyWindow(QWidget* form) {
        QWidget* box = ErrorBox();
        return (box != nullptr ? box : form)->windowHandle();
    }

    void Do(const behaviour::Step& step) {
        if (step.verb == "key") {
            static const std::map<std::string, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{
                {"Tab", {Qt::Key_Tab, {}}},
                {"shift+Tab", {Qt::Key_Backtab, Qt::ShiftModifier}},
                {"Left", {Qt::Key_Left, {}}},
                {"Right", {Qt::Key_Right, {}}},
                {"Up", {Qt::Key_Up, {}}},
                {"Down", {Qt::Key_Down, {}}},
                {"Return", {Qt::Key_Return, {}}},
                {"space", {Qt::Key_Space, {}}},
                {"Escape", {Qt::Key_Escape, {}}},
                {"ctrl+z", {Qt::Key_Z, Qt::ControlModifier}},
                {"ctrl+shift+z", {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}},
                {"ctrl+y", {Qt::Key_Y, Qt::ControlModifier}}};
            const auto& [key, modifiers] = keys.at(step.target);
            QTest::keyClick(KeyWindow(W(&form_)), key, modifiers);
        } else if (step.verb == "click") {
            Click(Control(step.target));
        } else {
            QWidget* box = Control(step.target);
            const QString text = QString::fromStdU16String(behaviour::Row::Text(step));
            if (step.verb == "paste") {
                QApplication::clipboard()->setText(text);
            }
            if (QApplication::focusWidget() != box) {
                Click(box); // not twice: a double click selects
            }
            QTest::keyClick(box->window()->windowHandle(), Qt::Key_End);
            if (step.verb == "type") {
                for (const QChar c : text) {
                    QTest::keyClick(box->window()->windowHandle(), c.toLatin1());
                }
            } else {
                QTest::keyClick(box->window()->windowHandle(), Qt::Key_V, Qt::ControlModifier);
            }
        }
    }

    // A wait for each thing the row says must follow.
    void Expectations() {
        const auto wait = [this](std::string what, std::function<bool()> holds) {
            tasks_.push_back({{}, std::move(holds), std::move(what)});
        };
        const auto text = [](const std::string& utf8) {
            return QString::fromStdString(utf8).toStdU16String();
        };
        if (const auto focus = row_.Then("focus")) {
            wait("the focus on " + Utf8(*focus), [focus, this] {
                QWidget* focused = QApplication::focusWidget();
                QMessageBox* box = ErrorBox();
                if (*focus == u"OK") {
                    return box != nullptr && focused == box->button(QMessageBox::Ok);
                }
                return box == nullptr && focused != nullptr &&
                       focused->objectName().toStdU16String() == *focus;
            });
        }
        for (TEdit* edit : {form_.Edit1, form_.Edit2, form_.Edit3, form_.Edit4}) {
            if (const auto expected = row_.Then(edit->Name())) {
                wait(edit->Name() + " holding " + Utf8(*expected), [edit, expected, text] {
                    return text(edit->Text()) == *expected &&
                           Handle<QLineEdit>(*edit)->text().toStdU16String() == *expected;
                });
            }
        }
        if (const auto result = row_.Then("result")) {
            wait("the result " + Utf8(*result), [this, result, text] {
                return behaviour::ResultHolds(*result, text(form_.Label5->Caption()), before_);
            });
        }
        if (const auto sentence = row_.Then("sentence")) {
            wait("the sentence " + Utf8(*sentence), [this, sentence, text] {
                return text(form_.Label4->Caption()) == *sentence &&
                       Handle<QLabel>(*form_.Label4)->text().toStdU16String() == *sentence;
            });
        }
        if (const auto error = row_.Then("error")) {
            wait("the error box saying " + Utf8(*error), [error] {
                QMessageBox* box = ErrorBox();
                return box != nullptr && box->text().toStdU16String() == *error;
            });
        } else {
            wait("no error box", [] { return ErrorBox() == nullptr; });
        }
    }

    void CloseErrorBox() {
        if (QMessageBox* box = ErrorBox()) {
            box->button(QMessageBox::Ok)->click();
        }
    }

    // What the window shows, for a failure.
    std::string State() const {
        QWidget* focused = QApplication::focusWidget();
        QMessageBox* box = ErrorBox();
        std::string state = "focus " + (focused != nullptr ? focused->objectName().toStdString()
                                                           : std::string("none"));
        for (TEdit* edit : {form_.Edit1, form_.Edit2, form_.Edit3, form_.Edit4}) {
            state += ", " + edit->Name() + " '" + edit->Text().substr(0, 8) + "'";
        }
        state += ", result " + form_.Label5->Caption() + ", sentence '" + form_.Label4->Caption() +
                 "', error box " +
                 (box != nullptr ? "'" + box->text().toStdString() + "'" : "none");
        return state;
    }

    static std::string Utf8(const std::u16string& text) {
        return QString::fromStdU16String(text).toStdString();
    }

    // Runs the next task. A step's follower is due before the step runs, so that it runs in
    // the error box's loop when the step opens the box; a wait polls its state. Qt Test handles
    // the events of each simulated key and click at once, timers too: while a step runs and no
    // error box is open, its follower waits, or it would run in the middle of the step (before
    // the paste of a paste that takes its time).
    void Next() {
        QTimer::singleShot(10, &context_, [this] {
            if (tasks_.empty()) {
                return;
            }
            if (acting_ > 0 && ErrorBox() == nullptr) {
                Next();
                return;
            }
            Task task = tasks_.front();
            if (task.holds) {
                const int bound = row_.Pending("qt").empty() ? 500 : 50; // of 10 ms
                if (!task.holds() && ++attempts_ < bound) {
                    Next();
                    return;
                }
                if (attempts_ >= bound) {
                    mismatches_.push_back("waited in vain for " + task.what + " (" + State() + ")");
                }
                attempts_ = 0;
                tasks_.pop_front();
                Next();
                return;
            }
            tasks_.pop_front();
            Next();
            ++acting_;
            task.act();
            --acting_;
        });
    }

    TForm1& form_;
    const behaviour::Row& row_;
    std::u16string before_;
    std::deque<Task> tasks_;
    int attempts_ = 0;
    int acting_ = 0; // steps running, one inside another's error box
    std::vector<std::string> mismatches_;
    QObject context_;
};

} // namespace driver
