// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// Text that reaches an edit box by other paths than typing: pasted (Ctrl+V), middle-clicked
// (PRIMARY), dropped, committed by an input method, set or inserted by assistive technology.
// Each payload through each path into the real window: what the box keeps, the sentence and
// the error box. Runs on X11 (Xvfb), which has the PRIMARY selection.

#include "WindowDriver.h"
#include "WindowOracle.h"
#include "app/Unit1.h"
#include "platform/runtime/SysUtils.h"
#include "platform/widgets/ApplicationTexts.h"
#include "tests/behaviour/Behaviour.h"

#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMimeData>
#include <QTextLayout>
#include <array>
#include <memory>

using namespace driver;

namespace {

// Sends awkward texts into Edit2 of a real TForm1 window and follows them through the program.
// Deliver imitates one path with Qt events, clipboard contents or accessibility calls; the test
// then compares the component's text with the widget's, waits for a tick to refresh the sentence
// in Label4, and clicks Button1 to get a total or an error box. Expected sentences, conversions
// and totals come from the oracle. A second test throws messages through platform::Dispatch and
// reads the box they end in. Both build a fresh form for each data row.
enum class Path { Paste, Primary, Drop, InputMethod, SetTextContents, InsertText };

// The enumerator's value is the index, so the names must stay in the order of Path, and a new path
// needs its name at the same position; the lookup has no bounds check.
const char* Name(Path path) {
    static constexpr std::array names{"paste",        "middle click",    "drop",
                                      "input method", "setTextContents", "insertText past the end"};
    return names[std::size_t(path)];
}

// Puts payload into the empty box by path.
void Deliver(Path path, TEdit* edit, const QString& payload) {
    QWidget* box = W(edit);
    QWidget* window = box->window();
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (path) {
    case Path::Paste:
        // The clipboard is filled first, then the click gives the box the focus, because the key
        // goes to the window and reaches whichever widget has it.
        clipboard->setText(payload);
        Click(edit);
        Key(window, Qt::Key_V, Qt::ControlModifier);
        break;
    case Path::Primary:
        clipboard->setText(payload, QClipboard::Selection);
        // No click for focus comes first: the middle click itself pastes at the pointer. It goes
        // to the native window, hence the centre of the box in window coordinates.
        QTest::mouseClick(window->windowHandle(), Qt::MiddleButton, {},
                          box->mapTo(window, box->rect().center()));
        break;
    case Path::Drop: {
        // The three events hold a pointer to this object, not a copy. It may live on the stack
        // because sendEvent returns after the event has been handled.
        QMimeData data;
        data.setText(payload);
        const QPoint at = box->rect().center();
        // A drop is preceded by an enter and a move, as in a real drag, so that the box can accept
        // the data before it arrives.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box, &drop);
        break;
    }
    case Path::InputMethod: {
        Click(edit);
        QInputMethodEvent commit;
        commit.setCommitString(payload);
        QApplication::sendEvent(box, &commit);
        break;
    }
    case Path::SetTextContents:
    case Path::InsertText: {
        // What Qt's AT-SPI bridge calls for SetTextContents and InsertText.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
        const int count = accessible->textInterface()->characterCount();
        if (path == Path::SetTextContents) {
            editable->replaceText(0, count, payload);
        } else {
            // A position beyond the text: in the empty box count is 0, so the insertion is asked
            // for at 3.
            editable->insertText(count + 3, payload);
        }
        break;
    }
    }
}

// Whether the program's own characters in shown (those outside isolates) run left to right
// when laid out on their own, the paragraph's direction taken from the text as Qt does.
bool OwnWordsRunLeftToRight(const QString& shown, const QFont& font) {
    QTextLayout layout(shown, font);
    QTextOption option;
    // With the direction taken from the text, a payload that came first or leaked out of its
    // isolate could turn the whole line round, which is what the loop below looks for.
    option.setTextDirection(Qt::LayoutDirectionAuto);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    int depth = 0;
    int previous = -1;
    for (int i = 0; i < shown.size(); ++i) {
        const char16_t c = shown[i].unicode();
        // U+2068 opens an isolate and U+2069 closes it. Forgetting the previous character here
        // limits the comparison to neighbours within one stretch of own text; characters on two
        // sides of an isolate are not compared.
        if (c == u'\u2068') {
            ++depth;
            previous = -1;
        } else if (c == u'\u2069') {
            --depth;
        } else if (depth == 0) {
            // Equal positions fail too, so each own character has to advance the line.
            if (previous >= 0 && line.cursorToX(previous) >= line.cursorToX(i)) {
                return false;
            }
            previous = i;
        }
    }
    return true;
}

} // namespace

class TextPathsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row. The handler set in everyPayloadByEveryPath refers to a local
    // vector, so it must not outlive its row, and the rows that expect an error box need no
    // handler in place.
    void init() { platform::Application->OnException = nullptr; }

    // The bad inputs of the table of behaviours: a text pasted into the empty Edit2, then a roll;
    // what the box keeps, the sentence and the error box's message.
    void everyPayloadByEveryPath_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("kept"); // what Edit2 holds afterwards
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("error"); // the error box's message after a roll; "" for none
        for (const Path path : {Path::Paste, Path::Primary, Path::Drop, Path::InputMethod,
                                Path::SetTextContents, Path::InsertText}) {
            for (const behaviour::Row& row : behaviour::Rows()) {
                if (row.boxes != behaviour::Texts{{"Edit2", u""}} || row.steps.size() != 2 ||
                    row.steps[0].verb != "paste" || row.steps[0].target != "Edit2" ||
                    row.steps[1].verb != "click" || row.steps[1].target != "Button1") {
                    continue;
                }
                if (const std::string pending = row.Pending("qt"); !pending.empty()) {
                    qInfo("pending (%s): %s by %s", pending.c_str(), row.name.c_str(), Name(path));
                    continue;
                }
                QTest::addRow("%s, %s", Name(path), row.name.c_str())
                    << int(path)
                    << QString::fromStdU16String(behaviour::Row::Text(row.steps.front()))
                    << QString::fromStdU16String(*row.Then("Edit2"))
                    << QString::fromStdU16String(*row.Then("sentence"))
                    << QString::fromStdU16String(row.Then("error").value_or(u""));
            }
        }
    }

    void everyPayloadByEveryPath() {
        QFETCH(int, path);
        QFETCH(QString, payload);
        QFETCH(QString, kept);
        QFETCH(QString, sentence);
        QFETCH(QString, error);
        form_ = std::make_unique<TForm1>();
        form_->Show();
        QVERIFY(QTest::qWaitForWindowActive(W(form_.get())));
        form_->Edit2->SetText("");

        Deliver(Path(path), form_->Edit2, payload);
        QCOMPARE(Q(form_->Edit2->Text()), kept);
        QCOMPARE(Handle<QLineEdit>(*form_->Edit2)->text(), kept);

        const std::array<std::string, 4> texts{"1", kept.toStdString(), "0", "0"};
        QVERIFY(WaitForTick(*form_));
        auto* label = Handle<QLabel>(*form_->Label4);
        QCOMPARE(Q(form_->Label4->Caption()), sentence);
        QCOMPARE(label->text(), sentence);
        QVERIFY(label->height() < 2 * label->fontMetrics().lineSpacing()); // one line
        QVERIFY(OwnWordsRunLeftToRight(label->text(), label->font()));

        const oracle::Conversion conversion = oracle::Convert(texts);
        QCOMPARE(conversion.firstBad < 0, error.isEmpty());
        if (conversion.firstBad < 0) {
            std::vector<std::string> reports;
            platform::Application->OnException = [&reports](const std::exception& error) {
                reports.push_back(platform::ReportText(error));
            };
            Click(form_->Button1);
            QCOMPARE(reports, std::vector<std::string>{});
            QVERIFY(oracle::ShowsTotalWithin(form_->Label5->Caption(),
                                             oracle::TotalBounds(conversion.values)));
        } else {
            const BoxReport report = CaptureBox([&] { Click(form_->Button1); });
            QVERIFY(report.shown);
            QCOMPARE(report.text, error);
            QVERIFY(OwnWordsRunLeftToRight(report.text, QApplication::font("QMessageBox")));
            QCOMPARE(form_->Label5->Caption(), std::string("még nincs"));
        }
        form_.reset();
    }

    // A paste that the box holds to its rules is one step of the box's undo: Ctrl+Z goes back
    // to the text before it and Ctrl+Shift+Z forward to the text kept, never to the paste whole.
    // (A paste of which nothing is kept is no step, as in a full box.)
    void undoTakesBackAPasteHeldToTheRules_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a digit and a flag after a digit")
            << "1" << QString::fromUtf16(u"2\U0001F1ED\U0001F1FA") << "12";
        QTest::newRow("two digits and a flag")
            << "" << QString::fromUtf16(u"12\U0001F1ED\U0001F1FA") << "12";
        QTest::newRow("a digit and an emoji with its skin tone")
            << "" << QString::fromUtf16(u"7\U0001F44D\U0001F3FD") << "7";
    }

    void undoTakesBackAPasteHeldToTheRules() {
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        form_ = std::make_unique<TForm1>();
        form_->Show();
        QVERIFY(QTest::qWaitForWindowActive(W(form_.get())));
        auto* box = Handle<QLineEdit>(*form_->Edit2);
        Click(form_->Edit2);
        box->selectAll();
        box->insert(before); // typed, as far as the box's undo goes
        QGuiApplication::clipboard()->setText(pasted);
        QWidget* window = W(form_.get());
        Key(window, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Q(form_->Edit2->Text()), kept);
        QCOMPARE(box->text(), kept);
        Key(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), before);
        QCOMPARE(Q(form_->Edit2->Text()), before);
        Key(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(box->text(), kept);
        QCOMPARE(Q(form_->Edit2->Text()), kept);
        form_.reset();
    }

    // A message that holds a NUL byte or a line break, from wherever it comes: the box shows all
    // of it, on one line, the control characters as their pictures.
    void wholeMessageOnOneLine_data() {
        // The message is a byte array, with its length given where it holds a NUL, since a plain
        // literal would be cut there. The final period in the shown text is added by the report.
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("NUL inside") << QByteArray("1\0z", 3) << QString::fromUtf16(u"1\u2400z.");
        QTest::newRow("NUL first") << QByteArray("\0a", 2) << QString::fromUtf16(u"\u2400a.");
        QTest::newRow("line feed") << QByteArray("a\nb") << QString::fromUtf16(u"a\u240Ab.");
        QTest::newRow("CRLF") << QByteArray("a\r\nb") << QString::fromUtf16(u"a\u240D\u240Ab.");
        // The letter after the escape is z because a hexadecimal digit such as b would be read as
        // part of \xA8.
        QTest::newRow("U+2028") << QByteArray("a\xE2\x80\xA8z") << QString::fromUtf16(u"a\u2424z.");
    }

    void wholeMessageOnOneLine() {
        QFETCH(QByteArray, message);
        QFETCH(QString, shown);
        form_ = std::make_unique<TForm1>();
        form_->Show();
        QVERIFY(QTest::qWaitForWindowActive(W(form_.get())));
        // The length is passed along so that the string keeps bytes after a NUL.
        const std::string text(message.constData(), std::size_t(message.size()));
        const BoxReport report =
            CaptureBox([&] { platform::Dispatch([&] { throw platform::Exception(text); }); });
        QVERIFY(report.shown);
        QCOMPARE(report.text, shown);
        form_.reset();
    }

private:
    // A failed check returns from the test before its reset(), and the form then lives until the
    // next row assigns a new one.
    std::unique_ptr<TForm1> form_;
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::Application->Initialize();
    TextPathsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TextPathsTest.moc"
