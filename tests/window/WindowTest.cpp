// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The real window, driven through its native window as a person would: mouse clicks and keys
// go through Qt's input handling, focus and modality included.

#include "BehaviourReplay.h"
#include "WindowDriver.h"
#include "app/Unit1.h"
#include "platform/qt/QtHandles.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/SysUtils.h"
#include "platform/widgets/Graphics.h"
#include "roll/DiceRoll.h"
#include "roll/RollDescription.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <map>
#include <memory>
#include <qpa/qwindowsysteminterface.h>

using platform::TButton;
using platform::TEdit;
using platform::TLabel;
using platform::qt::Handle;

using namespace driver;

namespace {

// UTF-8 text that Label4 shows once the first tick has read the starting texts 1, 6, 0 and 0. It
// serves both as a row of sentenceFollowsTheTyping_data and as the check each of that test's rows
// makes before typing.
const std::string kStartSentence =
    "1-szer dobsz 6 oldalú kockával, közben mindig hozzáadsz 0-t, a legvégén pedig 0-t!";

// A desktop's dark scheme: the application palette with dark faces and light texts.
QPalette DarkPalette() {
    QPalette dark = QApplication::palette();
    for (const auto& [role, colour] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, QColor(0x20, 0x22, 0x24)},
             {QPalette::Button, QColor(0x30, 0x32, 0x34)},
             {QPalette::Base, QColor(0x10, 0x12, 0x14)},
             {QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0)},
             {QPalette::Text, QColor(0xF2, 0xF2, 0xF2)},
             {QPalette::ButtonText, QColor(0xF4, 0xF4, 0xF4)}}) {
        dark.setColor(role, colour);
    }
    return dark;
}

// The application palette back as it was when this was made.
struct RestorePalette {
    QPalette palette = QApplication::palette();
    ~RestorePalette() { QApplication::setPalette(palette); }
};

// Where a button drawn focused differs from the same button drawn without the focus: empty
// when they are the same picture.
QRegion FocusMarks(const QImage& focused, const QImage& unfocused) {
    QRegion marks;
    if (focused.size() != unfocused.size()) {
        return QRect(QPoint(0, 0), focused.size());
    }
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                marks += QRect(x, y, 1, 1);
            }
        }
    }
    return marks;
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT

private:
    // Owned here and null until ShowForm() runs. It is a member rather than a local so that
    // cleanup() destroys the window even when a failed check leaves the test early.
    std::unique_ptr<TForm1> form_;

    // The form and its controls are disabled, for the layer, Qt and assistive technologies.
    bool FormIsDisabled() const {
        // Needs a form made by ShowForm(). Qt passes a parent's disabled state down to its
        // children, so one button is asked through the widget and the other through its accessible
        // interface, and both must agree with the form.
        QWidget* form = W(form_.get());
        return !form_->Enabled() && !form->isEnabled() && !W(form_->Button1)->isEnabled() &&
               QAccessible::queryAccessibleInterface(form)->state().disabled &&
               QAccessible::queryAccessibleInterface(W(form_->Button2))->state().disabled;
    }

    // ShowForm(false) stops the timer before it can tick: on a loaded machine the wait for the
    // window can outlast its first 100 ms.
    void ShowForm(bool ticking = true) {
        form_ = std::make_unique<TForm1>();
        if (!ticking) {
            // This has to precede the wait below, which runs the event loop and could deliver a
            // tick. A test that stops the timer knows that any later change of Label4 comes from a
            // roll.
            form_->Timer1->SetEnabled(false);
        }
        form_->Show();
        QVERIFY(QTest::qWaitForWindowActive(W(form_.get())));
    }

    // Gives the named control the focus: a box by a click, a button as Tab would.
    QWidget* Focus(const QString& name) {
        // Looks the control up by its Qt object name, which componentSettings() holds equal to the
        // layer's Name. The name must be that of a control in the window, since the result is used
        // without a null check.
        QWidget* control = W(form_.get())->findChild<QWidget*>(name);
        if (name.startsWith("Edit")) {
            Click(control);
        } else {
            // Clicking a button would press it: Button1 would roll and Button2 would exit. Setting
            // the focus directly avoids both.
            control->setFocus(Qt::TabFocusReason);
        }
        return control;
    }

private slots:
    // onlyTheFirstInvalidBoxIsReported() installs a handler that refers to a local vector of its
    // own. Clearing it here keeps a later test from calling into that dead vector, and lets errors
    // reach the message box that the other tests look for.
    void init() { platform::Application->OnException = nullptr; }
    void cleanup() { form_.reset(); }

    // The form is not shown here: its position, size and flags are read as the constructor left
    // them, before a window manager can move the window or add a frame.
    void windowSettings() {
        TForm1 tform;
        QWidget& form = *W(&tform);
        QCOMPARE(form.windowTitle(), QString("Kockadobás"));
        QCOMPARE(form.objectName(), QString("Form1"));
        QCOMPARE(form.pos(), QPoint(192, 107));
        QCOMPARE(form.size(), QSize(631, 139));
        // Minimum and maximum equal to the size are what keep the window from being resized.
        QCOMPARE(form.minimumSize(), QSize(631, 139));
        QCOMPARE(form.maximumSize(), QSize(631, 139));
        // CustomizeWindowHint turns off Qt's default title bar hints, so a title with no buttons
        // needs this flag and WindowTitleHint together. The loop then makes sure that no button
        // hint came back in.
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags.testFlag(Qt::Window));
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        for (const Qt::WindowType button :
             {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
              Qt::WindowCloseButtonHint}) {
            QVERIFY(!flags.testFlag(button));
        }
        QVERIFY(form.autoFillBackground());
        QCOMPARE(form.backgroundRole(), QPalette::Button); // clBtnFace
        QCOMPARE(form.font().pixelSize(), 11);
        // An exact match means that the requested family was found, not replaced by a fallback.
        QVERIFY(QFontInfo(form.font()).exactMatch());
        // Interval and running state are read from the layer's timer and again from the QTimer
        // beneath it, as a property alone could claim a state that Qt does not have.
        QCOMPARE(tform.Timer1->Interval(), 100);
        QVERIFY(tform.Timer1->Enabled());
        QCOMPARE(Handle<QTimer>(*tform.Timer1)->interval(), 100);
        QVERIFY(Handle<QTimer>(*tform.Timer1)->isActive());
        QCOMPARE(Handle<QTimer>(*tform.Timer1)->objectName(), QString("Timer1"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&form);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::Window);
        QCOMPARE(accessible->text(QAccessible::Name), QString::fromUtf8("Kockadobás"));
        // Four edits, six labels and two buttons. The timer is no widget, so a screen reader does
        // not meet it.
        QCOMPARE(accessible->childCount(), 12);
    }

    // The desktop finds the window's entry, metainfo and icon under the application ID.
    void desktopFileNameIsTheApplicationId() {
        QCOMPARE(QGuiApplication::desktopFileName(), QString(KOCKADOBAS_APP_ID));
    }

    // The window carries the embedded picture in each of its renderings.
    void windowIconIsTheEmbeddedPicture_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("resource");
        QTest::newRow("32") << 32 << ":/MAINICON";
        QTest::newRow("64") << 64 << ":/MAINICON-64";
        QTest::newRow("128") << 128 << ":/MAINICON-128";
    }

    // Each row compares one size of the icon, pixel for pixel, with the resource it should come
    // from. The form need not be shown for its icon to be read.
    void windowIconIsTheEmbeddedPicture() {
        QFETCH(int, size);
        QFETCH(QString, resource);
        TForm1 tform;
        const QIcon icon = W(&tform)->windowIcon();
        // Lists are compared in order, so the sizes must come back smallest first, with no extra
        // or repeated one.
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{32, 32}, {64, 64}, {128, 128}}));
        // Compared premultiplied, as a pixmap holds a picture.
        const auto format = QImage::Format_ARGB32_Premultiplied;
        const QImage expected = QImage(resource).convertToFormat(format);
        // A resource that cannot be loaded gives a null image of size 0 by 0, which fails here
        // with a clear message instead of in the comparison of the pictures.
        QCOMPARE(expected.size(), QSize(size, size));
        QCOMPARE(icon.pixmap(size, size).toImage().convertToFormat(format), expected);
    }

    // Qt's own texts are Hungarian whatever the locale (the tests run under LANG=C): the edit
    // box's context menu, opened with the right mouse button, reads as Qt's catalogue has it.
    void contextMenuIsHungarian() {
        // With a Hungarian system locale the texts could be Hungarian for that reason alone, and
        // the test would prove nothing.
        QVERIFY(QLocale::system().language() != QLocale::Hungarian);
        ShowForm();
        QStringList entries;
        // The menu is read from a timer, so the test works whether the click returns at once or
        // only after the menu has closed. Until a popup is open, each timeout just returns.
        QTimer poll;
        poll.callOnTimeout([&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                return;
            }
            // Stopped before reading, so that a further timeout cannot append the same entries a
            // second time.
            poll.stop();
            for (const QAction* action : menu->actions()) {
                if (!action->isSeparator()) {
                    // An action's text may hold its shortcut after a tab. The section before the
                    // first tab keeps the entry with its ampersand, the keyboard mnemonic, which
                    // the expected list has too.
                    entries.append(action->text().section('\t', 0, 0)); // without the shortcut
                }
            }
            menu->close();
        });
        poll.start(10);
        QWidget* box = W(form_->Edit1);
        // The click goes to the native window and so needs window coordinates. Edit1 stands at (8,
        // 8) and is 25 by 27, so its centre (12, 13) becomes (20, 21).
        QTest::mouseClick(box->window()->windowHandle(), Qt::RightButton, {},
                          box->mapTo(box->window(), box->rect().center()));
        // Runs the event loop until the timer has filled the list. The lambda refers to locals of
        // this test, and the timer is a local too, so neither outlives the other's use.
        QTRY_VERIFY(!entries.isEmpty());
        QCOMPARE(entries, (QStringList{"&Visszavonás", "Új&ra", "&Kivágás", "&Másolás",
                                       "&Beillesztés", "Törlés", "Összes kijelölése"}));
    }

    // One row for each visible control. The values streamed by the three lambdas must follow the
    // order and the types of the columns below, since Qt Test matches them by position.
    void componentSettings_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("geometry"); // labels: width and height 0, they size themselves
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<Qt::FocusPolicy>("focus");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("accessibleName"); // empty: the text shown
        QTest::addColumn<QString>("accessibleDescription");

        // The 0 by 0 rectangle tells componentSettings() to leave the size out of the comparison
        // with the row; it checks a label's size against its size hint instead.
        const auto label = [](const char* name, int left, int top, const char* caption, int size) {
            QTest::newRow(name) << name << "TLabel" << QRect(left, top, 0, 0)
                                << QString::fromUtf8(caption) << size << true << Qt::NoFocus
                                << QString() << QAccessible::StaticText << QString() << QString();
        };
        // The boxes share top, size and font and differ in the rest. The last argument becomes the
        // accessible description, while holds becomes the name a screen reader reads.
        const auto edit = [](const char* name, int left, const char* text, const char* hint,
                             const char* holds, const char* letter) {
            QTest::newRow(name) << name << "TEdit" << QRect(left, 8, 25, 27) << text << 15 << true
                                << Qt::ClickFocus << hint << QAccessible::EditableText
                                << QString::fromUtf8(holds) << letter;
        };
        const auto button = [](const char* name, int left, const char* caption) {
            QTest::newRow(name) << name << "TButton" << QRect(left, 40, 75, 25)
                                << QString::fromUtf8(caption) << 19 << false << Qt::StrongFocus
                                << QString() << QAccessible::Button << QString() << QString();
        };
        label("Label1", 40, 8, "D", 24);
        label("Label2", 90, 12, "+   ", 15);
        label("Label3", 152, 12, "+   ", 15);
        label("Label4", 8, 104, "             ", 15);
        label("Label5", 96, 72, "még nincs", 15);
        label("Label6", 8, 72, "Eredmény:", 15);
        edit("Edit1", 8, "1", "2", "Dobások száma", "N");
        edit("Edit2", 56, "6", "", "A kocka oldalainak száma", "M");
        edit("Edit3", 104, "0", "", "Minden dobáshoz hozzáadott érték", "K");
        button("Button1", 8, "Dobj!");
        edit("Edit4", 168, "0", "", "A legvégén hozzáadott érték", "L");
        button("Button2", 88, "Kilép");
    }

    void componentSettings() {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(Qt::FocusPolicy, focus);
        QFETCH(QString, toolTip);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, accessibleName);
        QFETCH(QString, accessibleDescription);

        TForm1 form;
        const std::map<QString, platform::TControl*> fields{
            {"Edit1", form.Edit1},   {"Edit2", form.Edit2},     {"Edit3", form.Edit3},
            {"Edit4", form.Edit4},   {"Label1", form.Label1},   {"Label2", form.Label2},
            {"Label3", form.Label3}, {"Label4", form.Label4},   {"Label5", form.Label5},
            {"Label6", form.Label6}, {"Button1", form.Button1}, {"Button2", form.Button2}};
        platform::TControl* control = fields.at(name);
        QVERIFY(control != nullptr);
        QCOMPARE(Q(control->Name()), name);
        QWidget* widget = W(control);
        QCOMPARE(widget->objectName(), name);
        QCOMPARE(widget->parentWidget(), W(&form));

        QString shownText;
        if (auto* edit = dynamic_cast<TEdit*>(control)) {
            QCOMPARE(className, QString("TEdit"));
            shownText = Handle<QLineEdit>(*edit)->text();
            QCOMPARE(Q(edit->Text()), shownText);
            // The layer's limit; Qt's own stays at its default, which would cut a character.
            QCOMPARE(edit->MaxLength(), 2);
            QCOMPARE(Handle<QLineEdit>(*edit)->maxLength(), 32767);
        } else if (auto* tlabel = dynamic_cast<TLabel*>(control)) {
            QCOMPARE(className, QString("TLabel"));
            auto* label = Handle<QLabel>(*tlabel);
            shownText = label->text();
            QCOMPARE(Q(tlabel->Caption()), shownText);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY(!label->wordWrap());
            QVERIFY(label->autoFillBackground());
            QCOMPARE(label->backgroundRole(), QPalette::Button); // the form's clBtnFace
            QCOMPARE(label->size(), label->sizeHint());
        } else if (auto* tbutton = dynamic_cast<TButton*>(control)) {
            QCOMPARE(className, QString("TButton"));
            auto* button = Handle<QPushButton>(*tbutton);
            shownText = button->text();
            QCOMPARE(Q(tbutton->Caption()), shownText);
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        } else {
            QFAIL("not a control of the window");
        }
        QCOMPARE(shownText, text);
        QCOMPARE(widget->pos(), geometry.topLeft());
        if (!geometry.size().isEmpty()) {
            QCOMPARE(widget->size(), geometry.size());
        }

        const QFont font = widget->font();
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.bold(), bold);
        // The font drawn is a real one with the Hungarian letters, not a pictogram font.
        const QFontInfo info(font);
        QVERIFY2(!info.family().contains("D050000L") && !info.family().contains("Dingbats"),
                 qPrintable(info.family()));
        const QRawFont drawn = QRawFont::fromFont(font);
        for (const char32_t letter : {U'ő', U'á', U'É', U'7'}) {
            QVERIFY2(drawn.supportsCharacter(letter), qPrintable(drawn.familyName()));
        }
        QCOMPARE(widget->focusPolicy(), focus);
        QCOMPARE(widget->toolTip(), toolTip);
        QCOMPARE(widget->toolTipDuration(), 2500);

        // What a screen reader reads: labels and buttons their text, edits what they hold.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), role);
        QCOMPARE(accessible->text(QAccessible::Name),
                 accessibleName.isEmpty() ? text : accessibleName);
        QCOMPARE(accessible->text(QAccessible::Description), accessibleDescription);
        if (role == QAccessible::EditableText) {
            QAccessibleTextInterface* shown = accessible->textInterface();
            QCOMPARE(shown->text(0, shown->characterCount()), text);
        }
    }

    void coloursFollowTheDesktop() {
        ShowForm();
        const QPalette dark = DarkPalette();
        const RestorePalette restore;
        QApplication::setPalette(dark);

        // The change reaches the widgets through the event loop, as a desktop's change does.
        QTRY_COMPARE(W(form_->Label6)->palette().color(QPalette::Button),
                     dark.color(QPalette::Button));
        const QImage shot = W(form_.get())->grab().toImage();
        const auto at = [&shot](const platform::TComponent* control, QPoint offset) {
            return shot.pixelColor(W(control)->geometry().topLeft() + offset);
        };
        QCOMPARE(shot.pixelColor(600, 60), dark.color(QPalette::Button));  // the form: clBtnFace
        QCOMPARE(at(form_->Label6, {0, 0}), dark.color(QPalette::Button)); // a label: the form's
        QCOMPARE(at(form_->Edit1, {20, 4}), dark.color(QPalette::Base));   // a box: clWindow
        // Text in the desktop's colours: the controls ask the palette, nothing is copied.
        QCOMPARE(W(form_->Label5)->palette().color(QPalette::WindowText),
                 dark.color(QPalette::WindowText));
        QCOMPARE(W(form_->Edit1)->palette().color(QPalette::Text), dark.color(QPalette::Text));
        QCOMPARE(W(form_->Button1)->palette().color(QPalette::ButtonText),
                 dark.color(QPalette::ButtonText));
        QCOMPARE(W(form_->Button1)->palette().color(QPalette::Button),
                 dark.color(QPalette::Button));
        for (QWidget* widget : W(form_.get())->findChildren<QWidget*>()) {
            QVERIFY2(!widget->testAttribute(Qt::WA_SetPalette), qPrintable(widget->objectName()));
        }
        // Drawn in the text colour: some pixel of "Dobj!" is light on the dark button.
        const QImage button = W(form_->Button1)->grab().toImage();
        bool lightText = false;
        for (int y = 0; y < button.height() && !lightText; ++y) {
            for (int x = 0; x < button.width() && !lightText; ++x) {
                lightText = button.pixelColor(x, y).lightness() > 200;
            }
        }
        QVERIFY(lightText);
    }

    // The first two faces may resolve to another family so long as it is installed. "Roboto
    // Condensed" must resolve to itself, which the last check demands.
    void fontsResolveToInstalledFamilies() {
        const QStringList installed = QFontDatabase::families();
        for (const std::string face : {"Impact", "MS Sans Serif", "Roboto Condensed"}) {
            const QString family = Q(platform::ResolveFontFamily(face));
            QVERIFY2(installed.contains(family, Qt::CaseInsensitive), face.c_str());
        }
        QCOMPARE(platform::ResolveFontFamily("Roboto Condensed"), std::string("Roboto Condensed"));
    }

    void longestSentenceFitsTheWindow() {
        ShowForm();
        for (TEdit* edit : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4}) {
            SetBox(edit, "99");
        }
        // The sentence is built on a tick, not by typing, so the label must not be read before one
        // has passed.
        QVERIFY(WaitForTick(*form_));
        QCOMPARE(form_->Label4->Caption(),
                 std::string("99-szer dobsz 99 oldalú kockával, közben mindig hozzáadsz 99-t, a "
                             "legvégén pedig 99-t!"));
        QWidget* label4 = W(form_->Label4);
        QCOMPARE(label4->size(), label4->sizeHint());
        // Shows that the label has grown with the long text. Without this, a label left at its
        // short starting width would pass the two checks below.
        QVERIFY(label4->width() > 400);
        // QRect::right() is left + width - 1. With the label at 8 in a window 631 wide, the
        // sentence may take up to 623 pixels; likewise its height may be up to 35 below the top at
        // 104.
        QVERIFY(label4->geometry().right() < W(form_.get())->width());
        QVERIFY(label4->geometry().bottom() < W(form_.get())->height());
    }

    void twoCharactersShowInFull_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("digits") << "99";
        QTest::newRow("wide letters") << "WW";
        QTest::newRow("accents") << QString::fromUtf8("áő");
    }

    // Measures the box with the cursor: first after the second character, then before the first.
    // The distance equals the text's advance only if the box did not scroll between the two.
    void twoCharactersShowInFull() {
        QFETCH(QString, text);
        ShowForm();
        auto* edit = Handle<QLineEdit>(*form_->Edit1);
        edit->setText(text);
        // A text wider than the box scrolls: the cursor moves by less than the text's width.
        edit->setCursorPosition(2);
        const QRect end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        edit->setCursorPosition(0);
        const QRect start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QCOMPARE(end.center().x() - start.center().x(),
                 edit->fontMetrics().horizontalAdvance(text));
        // Both ends of the text must also lie inside the box. Equal distances alone would not show
        // that, as the whole text could be shifted.
        QVERIFY(start.center().x() >= 0);
        QVERIFY(end.center().x() < edit->width() - 1);
        QVERIFY(edit->fontMetrics().height() <= edit->height());
    }

    // The rows hold an index, not a pointer: no form exists yet when they are made.
    void aThirdCharacterCannotBeTyped_data() {
        QTest::addColumn<int>("box");
        QTest::newRow("Edit1") << 0;
        QTest::newRow("Edit2") << 1;
        QTest::newRow("Edit3") << 2;
        QTest::newRow("Edit4") << 3;
    }

    void aThirdCharacterCannotBeTyped() {
        QFETCH(int, box);
        ShowForm();
        TEdit* edit = std::array{form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4}[box];
        // The x is refused since the box is full at "12". Backspace then leaves "1", the a fits
        // and the b is refused, which gives "1a". So the limit counts what the box holds at the
        // time, not the keys typed so far.
        SetBox(edit, "12x");
        QCOMPARE(edit->Text(), std::string("12"));
        Key(form_.get(), Qt::Key_Backspace);
        Type(form_.get(), "ab");
        QCOMPARE(edit->Text(), std::string("1a"));
    }

    // The die takes two UTF-16 units and the box holds two. After "1" only one unit is free, so
    // the whole character must be refused: half of it would be a lone surrogate. An empty box
    // takes it in full.
    void aCharacterThatDoesNotFitIsNotCutInHalf_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("typed after a digit") << "1"
                                             << "1";
        QTest::newRow("typed into an empty box") << "" << QString::fromUtf8("🎲");
    }

    void aCharacterThatDoesNotFitIsNotCutInHalf() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        ShowForm();
        SetBox(form_->Edit1, before.toStdString());
        const QString die = QString::fromUtf8("🎲"); // one key press, two UTF-16 units
        QWindow* window = W(form_.get())->windowHandle();
        // One key event carries both units, as an input method or an emoji key would send them.
        // Typing the units one by one would not test the same case.
        QTest::sendKeyEvent(QTest::Press, window, Qt::Key_unknown, die, {});
        QTest::sendKeyEvent(QTest::Release, window, Qt::Key_unknown, die, {});
        QCOMPARE(Q(form_->Edit1->Text()), after);
    }

    // The focused button shows its focus frame: drawn focused, it differs from itself drawn
    // without the focus, along each of its four edges and nowhere inside (its caption stays
    // the same); at start, after Tab and Shift+Tab, and when the error box has closed, whether
    // the box was brought up by the keyboard or the mouse; in the light and the dark scheme.
    void focusedButtonShowsItsFrame_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<bool>("dark");
        for (const bool dark : {false, true}) {
            for (const char* moment :
                 {"start", "Tab", "Shift+Tab", "error box, Enter", "error box, clicked"}) {
                QTest::addRow("%s, %s", moment, dark ? "dark" : "light") << moment << dark;
            }
        }
    }

    void focusedButtonShowsItsFrame() {
        QFETCH(QString, moment);
        QFETCH(bool, dark);
        const RestorePalette restore;
        if (dark) {
            QApplication::setPalette(DarkPalette());
        }
        ShowForm(false);
        QTRY_COMPARE(W(form_->Button1)->palette().color(QPalette::Button),
                     QApplication::palette().color(QPalette::Button));
        if (moment == "Tab") {
            Key(form_.get(), Qt::Key_Tab);
        } else if (moment == "Shift+Tab") {
            Key(form_.get(), Qt::Key_Backtab);
        } else if (moment.startsWith("error box")) {
            SetBox(form_->Edit3, "a");
            Key(form_.get(), Qt::Key_Tab); // from the box to Dobj!
            QCOMPARE(QApplication::focusWidget(), W(form_->Button1));
            QVERIFY(CaptureBox([&] {
                        if (moment.endsWith("Enter")) {
                            Key(form_.get(), Qt::Key_Return);
                        } else {
                            Click(form_->Button1);
                        }
                    }).shown);
            QVERIFY(QTest::qWaitForWindowActive(W(form_.get())));
        }
        QWidget* const button =
            moment == "Tab" || moment == "Shift+Tab" ? W(form_->Button2) : W(form_->Button1);
        QTRY_COMPARE(QApplication::focusWidget(), button);
        const QImage focused = button->grab().toImage();
        Key(form_.get(), Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() != button);
        const QImage unfocused = button->grab().toImage();

        const QRegion marks = FocusMarks(focused, unfocused);
        const QRect whole = button->rect();
        const QRect inside = whole.adjusted(3, 3, -3, -3);
        QVERIFY2(!marks.isEmpty(), "drawn the same with and without the focus");
        QVERIFY2(!marks.intersects(inside), "the focus changed the button's inside");
        for (const QRect& edge : {QRect(whole.left(), 0, 3, whole.height()),
                                  QRect(whole.right() - 2, 0, 3, whole.height()),
                                  QRect(0, whole.top(), whole.width(), 3),
                                  QRect(0, whole.bottom() - 2, whole.width(), 3)}) {
            QVERIFY2(marks.intersects(edge), "an edge without the frame");
        }
    }

    void boxesTakeTheFocusOnlyWhenClicked() {
        ShowForm();
        for (TEdit* edit : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4}) {
            Click(edit);
            QCOMPARE(QApplication::focusWidget(), W(edit));
        }
        // Leaving the window and coming back keeps the focus where it was.
        Click(form_->Edit3);
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        W(form_.get())->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(W(form_.get())));
        QCOMPARE(QApplication::focusWidget(), W(form_->Edit3));
    }

    // The keypad's Enter as Enter (the other keys: the table of behaviours).
    void keys_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("rolls");
        QTest::newRow("keypad Enter on Dobj!") << "Button1" << Qt::Key_Enter << true;
        QTest::newRow("keypad Enter in a box") << "Edit4" << Qt::Key_Enter << false;
    }

    void keys() {
        QFETCH(QString, focus);
        QFETCH(Qt::Key, key);
        QFETCH(bool, rolls);
        ShowForm();
        // Button1 already has the focus when the window opens. A click on it would roll by itself,
        // and the key would prove nothing.
        if (focus != "Button1") {
            Click(W(form_.get())->findChild<QWidget*>(focus));
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // Counts presses of Kilép, so that an Escape or a Return that reaches the exit button is
        // noticed even if the window stays open.
        QSignalSpy exitButton(Handle<QPushButton>(*form_->Button2), &QPushButton::clicked);

        Key(form_.get(), key);
        if (rolls) {
            bool isNumber = false;
            // The boxes still hold 1, 6, 0 and 0, so the total is a single roll of a six-sided die
            // with nothing added: from 1 to 6.
            const int total = Q(form_->Label5->Caption()).toInt(&isNumber);
            QVERIFY2(isNumber && total >= 1 && total <= 6, form_->Label5->Caption().c_str());
        } else {
            QCOMPARE(form_->Label5->Caption(), std::string("még nincs"));
        }
        QCOMPARE(exitButton.count(), 0);
        QVERIFY(W(form_.get())->isVisible());
    }

    // The sentence quotes the boxes as they are, without reading them as numbers: an empty Edit2
    // leaves two blanks in a row, and " 7" keeps its leading blank.
    void sentenceFollowsTheTyping_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("as started") << QStringList{"1", "6", "0", "0"} << Q(kStartSentence);
        QTest::newRow("Edit1 3") << QStringList{"3", "6", "0", "0"}
                                 << "3-szer dobsz 6 oldalú kockával, közben mindig hozzáadsz "
                                    "0-t, a legvégén pedig 0-t!";
        QTest::newRow("Edit2 cleared")
            << QStringList{"1", "", "0", "0"}
            << "1-szer dobsz  oldalú kockával, közben mindig hozzáadsz 0-t, a legvégén pedig 0-t!";
        QTest::newRow("every box") << QStringList{"12", "20", "3", "-1"}
                                   << "12-szer dobsz 20 oldalú kockával, közben mindig "
                                      "hozzáadsz 3-t, a legvégén pedig -1-t!";
        QTest::newRow("not numbers") << QStringList{"$A", "x", " 7", "a"}
                                     << "$A-szer dobsz x oldalú kockával, közben mindig "
                                        "hozzáadsz  7-t, a legvégén pedig a-t!";
    }

    void sentenceFollowsTheTyping() {
        QFETCH(QStringList, texts);
        QFETCH(QString, sentence);
        // The stored caption until the first tick, which a loaded machine may bring before the
        // window is active.
        form_ = std::make_unique<TForm1>();
        QCOMPARE(form_->Label4->Caption(), std::string(13, ' '));
        form_->Show();
        QVERIFY(QTest::qWaitForWindowActive(W(form_.get())));
        QVERIFY(WaitForTick(*form_));
        QCOMPARE(Q(form_->Label4->Caption()), Q(kStartSentence));

        const std::array edits{form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4};
        for (std::size_t i = 0; i < edits.size(); ++i) {
            if (Q(edits[i]->Text()) != texts[int(i)]) {
                SetBox(edits[i], texts[int(i)].toStdString());
            }
        }
        QVERIFY(WaitForTick(*form_));
        QCOMPARE(Q(form_->Label4->Caption()), sentence);
        QCOMPARE(W(form_->Label4)->size(), W(form_->Label4)->sizeHint());
        QCOMPARE(form_->Label5->Caption(), std::string("még nincs"));
    }

    // The die is chosen so that chance has no part: count × (roll + K) + L. With one side each
    // roll is 1, so 3 × (1 + 2) + 5 = 14 and 2 × (1 - 3) + 0 = -4. Zero sides give 1 per roll as
    // well, hence 4 × (1 + 0) + 0 = 4. In the last row $2 and x1 are read as 2 and 1, so 2 × (1 +
    // 1) + 0 = 4.
    void rollWithAFixedResult_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("result");
        QTest::newRow("one-sided die") << QStringList{"3", "1", "2", "5"} << "14";
        QTest::newRow("no sides") << QStringList{"4", "0", "0", "0"} << "4";
        QTest::newRow("negative addend") << QStringList{"2", "1", "-3", "0"} << "-4";
        QTest::newRow("hexadecimal") << QStringList{"$2", "x1", "+1", "-0"} << "4";
    }

    void rollWithAFixedResult() {
        QFETCH(QStringList, texts);
        QFETCH(QString, result);
        ShowForm(false); // the sentence below can only come from the roll
        const std::array edits{form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4};
        for (std::size_t i = 0; i < edits.size(); ++i) {
            SetBox(edits[i], texts[int(i)].toStdString());
        }
        QCOMPARE(form_->Label5->Caption(), std::string("még nincs"));
        QCOMPARE(form_->Label4->Caption(), std::string(13, ' '));

        Click(form_->Button1);
        QCOMPARE(Q(form_->Label5->Caption()), result);
        QCOMPARE(form_->Label4->Caption(),
                 roll::DescribeRoll({texts[0].toStdString(), texts[1].toStdString(),
                                     texts[2].toStdString(), texts[3].toStdString()}));
        QCOMPARE(W(form_->Label5)->size(), W(form_->Label5)->sizeHint());

        // The result stays until the next roll.
        SetBox(form_->Edit1, "9");
        QCOMPARE(Q(form_->Label5->Caption()), result);
        Click(form_->Button1);
        QVERIFY(Q(form_->Label5->Caption()) != result);
    }

    // Each roll reseeds the generator from the clock, and no two reseeds give the same state:
    // from one state set before each of two clicks, the generator stands elsewhere after each,
    // and not where the roll's draws alone would have taken it.
    void eachRollReseeds() {
        ShowForm(false);
        SetBox(form_->Edit1, "3");
        const platform::RandomEngine state(2027);
        platform::RandomEngine drawnOnly = state;
        roll::RollDice(roll::ParseRollSettings({"3", "6", "0", "0"}), drawnOnly);
        std::vector<platform::RandomEngine> after;
        for (int click = 0; click < 2; ++click) {
            platform::ProcessRandom() = state;
            Click(form_->Button1);
            QVERIFY(behaviour::ResultHolds(u"3..18", Q(form_->Label5->Caption()).toStdU16String(),
                                           u""));
            after.push_back(platform::ProcessRandom());
        }
        QVERIFY2(after[0] != drawnOnly && after[1] != drawnOnly, "a roll did not reseed");
        QVERIFY2(after[0] != after[1], "two rolls reseeded to the same state");
    }

    // The expected texts end in a full stop that the exception's own message lacks, as
    // onlyTheFirstInvalidBoxIsReported() shows: it is added for the message box.
    void invalidBoxShowsTheErrorBox_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("Edit2 cleared") << 1 << ""
                                       << "'' is not a valid integer value.";
        QTest::newRow("Edit3 letter") << 2 << "a"
                                      << "'a' is not a valid integer value.";
        QTest::newRow("Edit1 trailing blank") << 0 << "7 "
                                              << "'7 ' is not a valid integer value.";
        QTest::newRow("Edit4 bare prefix") << 3 << "0x"
                                           << "'0x' is not a valid integer value.";
    }

    // Rolls once with good boxes, spoils one box, rolls again and follows the error box from
    // opening to closing, then rolls a third time to show that the window still works.
    void invalidBoxShowsTheErrorBox() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ShowForm(false);
        const std::array edits{form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4};
        for (std::size_t i = 0; i < edits.size(); ++i) {
            // These four texts give 3 × (1 + 2) + 5 = 14 without chance, a known result that the
            // failed roll must leave in place.
            SetBox(edits[i], std::array{"3", "1", "2", "5"}[i]);
        }
        Click(form_->Button1);
        QCOMPARE(form_->Label5->Caption(), std::string("14"));
        const std::string sentence = form_->Label4->Caption();

        SetBox(edits[std::size_t(box)], text.toStdString());
        // Created after the first roll, so the counts start at zero and the failed roll's click is
        // the one expected below.
        QSignalSpy rolls(Handle<QPushButton>(*form_->Button1), &QPushButton::clicked);
        QSignalSpy exits(Handle<QPushButton>(*form_->Button2), &QPushButton::clicked);
        bool disabledMeanwhile = false;
        // The first function opens the box; the second runs while it is open, when the form should
        // refuse input. FormIsDisabled() must be asked in there, since the form is enabled again
        // once the box has closed.
        const BoxReport report = CaptureBox([&] { Click(form_->Button1); },
                                            [&] {
                                                // Disabled, also to a screen reader: its
                                                // "Press" gets through no more than a click.
                                                disabledMeanwhile = FormIsDisabled();
                                                Click(form_->Button1);
                                                Press(form_->Button1);
                                                Press(form_->Button2);
                                            });
        QVERIFY(report.shown);
        QCOMPARE(report.text, message);
        QCOMPARE(report.title, QString("kockadobas"));
        QCOMPARE(report.role, QAccessible::AlertMessage);
        QCOMPARE(report.accessibleName, QString("kockadobas"));
        QCOMPARE(report.accessibleDescription, message);
        QCOMPARE(report.icon, QMessageBox::Critical);
        QCOMPARE(report.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QVERIFY(report.modal);
        QVERIFY(disabledMeanwhile);
        QCOMPARE(rolls.count(), 1); // neither the click nor Press got through
        QCOMPARE(exits.count(), 0);
        QVERIFY(form_->Enabled());
        QVERIFY(W(form_.get())->isEnabled());
        QVERIFY(!QAccessible::queryAccessibleInterface(W(form_.get()))->state().disabled);

        // A roll that fails on one box changes neither label. The timer was stopped by
        // ShowForm(false), so no tick can have touched the sentence in between.
        QCOMPARE(form_->Label5->Caption(), std::string("14"));
        QCOMPARE(form_->Label4->Caption(), sentence);
        QVERIFY(W(form_.get())->isVisible());

        // The window goes on as before.
        SetBox(edits[std::size_t(box)], std::array{"3", "1", "2", "5"}[box]);
        SetBox(form_->Edit4, "6");
        Click(form_->Button1);
        QCOMPARE(form_->Label5->Caption(), std::string("15"));
    }

    void onlyTheFirstInvalidBoxIsReported() {
        ShowForm();
        std::vector<std::string> reports;
        // A handler set here takes the place of the message box, so the click returns without a
        // modal window. It holds a reference to the local vector; init() removes it before the
        // next test.
        platform::Application->OnException = [&reports](const std::exception& error) {
            reports.emplace_back(error.what());
        };
        // Both boxes are invalid, yet one report is expected, about Edit2: the roll ends at the
        // first box it cannot read.
        SetBox(form_->Edit2, "x");
        SetBox(form_->Edit3, "y");
        Click(form_->Button1);
        QCOMPARE(reports, std::vector<std::string>{"'x' is not a valid integer value"});
        QCOMPARE(form_->Label5->Caption(), std::string("még nincs"));
    }

    // The control that had the focus before the box has it again once the box is closed, its
    // window active: Dobj! clicked, or Dobj! pressed without the mouse (as the press action of
    // a screen reader does) while the focus is elsewhere.
    void focusComesBackAfterTheErrorBox_data() {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("clicked");
        QTest::newRow("Dobj! clicked") << "Button1" << true;
        QTest::newRow("Dobj! pressed, the focus in Edit2") << "Edit2" << false;
        QTest::newRow("Dobj! pressed, the focus on Kilép") << "Button2" << false;
    }

    void focusComesBackAfterTheErrorBox() {
        QFETCH(QString, focused);
        QFETCH(bool, clicked);
        ShowForm();
        // Spoils the roll, and must come before Focus(): filling a box moves the focus into it.
        SetBox(form_->Edit3, "a");
        QWidget* control = Focus(focused);
        QCOMPARE(QApplication::focusWidget(), control);
        const BoxReport report = CaptureBox([&] {
            if (clicked) {
                Click(form_->Button1);
            } else {
                // The layer's Click() presses the button without the mouse, so the focus stays
                // where the row put it.
                form_->Button1->Click();
            }
        });
        QVERIFY(report.shown);
        // The window has to be active again before it can hold the focus. The focus may come back
        // through a later event, hence the retrying comparison after this wait.
        QVERIFY(QTest::qWaitForWindowActive(W(form_.get())));
        QTRY_COMPARE(QApplication::focusWidget(), control);
    }

    // A form that the program has disabled stays disabled once the box has closed, to Qt and to
    // assistive technologies; enabled again, it takes clicks.
    void disabledFormStaysDisabledAfterTheErrorBox() {
        ShowForm(false);
        form_->SetEnabled(false);
        QVERIFY(FormIsDisabled());
        QVERIFY(CaptureBox([] {
                    platform::Dispatch([] { throw platform::Exception("Hiba"); });
                }).shown);
        QVERIFY(FormIsDisabled());
        const QString result = Q(form_->Label5->Caption());
        Click(form_->Button1);
        QCOMPARE(Q(form_->Label5->Caption()), result);
        form_->SetEnabled(true);
        QVERIFY(W(form_.get())->isEnabled());
        QVERIFY(!QAccessible::queryAccessibleInterface(W(form_.get()))->state().disabled);
        Click(form_->Button1);
        QVERIFY(Q(form_->Label5->Caption()) != result);
    }

    // Every row of the table of behaviours, on a window of its own.
    void behaviours_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < behaviour::Rows().size(); ++i) {
            QTest::newRow(behaviour::Rows()[i].name.c_str()) << int(i);
        }
    }

    void behaviours() {
        QFETCH(int, index);
        const behaviour::Row& row = behaviour::Rows()[std::size_t(index)];
        ShowForm();
        for (const auto& [name, text] : row.boxes) {
            for (TEdit* edit : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4}) {
                if (edit->Name() == name) {
                    SetBox(edit, QString::fromStdU16String(text).toStdString());
                }
            }
        }
        if (!row.focus.empty()) {
            QCOMPARE(QApplication::focusWidget(), Focus(Q(row.focus)));
        }
        BehaviourReplay replay(*form_, row);
        const int code = replay.Play();
        std::vector<std::string> mismatches = replay.Mismatches();
        const auto exit = row.Then("exit");
        const int expectedCode =
            exit ? QString::fromStdU16String(*exit).toInt() : BehaviourReplay::kPlayed;
        if (code != expectedCode) {
            mismatches.push_back(code == BehaviourReplay::kPlayed
                                     ? "the program did not end"
                                     : "the program ended with code " + std::to_string(code));
        }
        QString report;
        for (const std::string& mismatch : mismatches) {
            report += Q(mismatch) + "; ";
        }
        if (const std::string pending = row.Pending("qt"); !pending.empty()) {
            const QString state = mismatches.empty() ? "holds already" : "differs: " + report;
            QSKIP(qPrintable("pending (" + Q(pending) + "), " + state));
        }
        QVERIFY2(mismatches.empty(), qPrintable(report));
    }

    // A label is as high as one line of its own font and stays where the layout puts it,
    // whatever fallback fonts draw some of its caption (on a desktop with many fonts a fallback
    // font's taller line would make it higher); its text stays on its own font's baseline.
    void labelHeightIsItsOwnFonts_data() {
        QTest::addColumn<QString>("caption");
        QTest::newRow("a die") << QString::fromUtf8("a 🎲");
        QTest::newRow("an Arabic letter") << QString::fromUtf16(u"a \u0628");
        QTest::newRow("an Arabic letter mark") << QString::fromUtf16(u"a\u061C");
        QTest::newRow("a Devanagari cluster") << QString::fromUtf8("a क्ष");
        QTest::newRow("a Han character") << QString::fromUtf8("a 中");
        QTest::newRow("a Thai letter") << QString::fromUtf8("a ก");
    }

    void labelHeightIsItsOwnFonts() {
        QFETCH(QString, caption);
        ShowForm(false);
        QWidget* label = W(form_->Label5);
        const QRect plain = label->geometry();
        QCOMPARE(plain.height(), QFontMetrics(label->font()).height());
        form_->Label5->SetCaption("a");
        const QImage alone = label->grab().toImage();
        form_->Label5->SetCaption(caption.toStdString());
        QCOMPARE(label->pos(), plain.topLeft());
        QCOMPARE(label->height(), plain.height());
        // The "a" is drawn where it is drawn alone.
        const QImage shown = label->grab().toImage();
        const int letter = QFontMetrics(label->font()).horizontalAdvance(u'a');
        QCOMPARE(shown.copy(0, 0, letter, shown.height()),
                 alone.copy(0, 0, letter, alone.height()));
    }

    // The sentence and the error box read left to right whatever a box holds: drawn as the same
    // texts without their direction marks are drawn.
    void textsAreDrawnLeftToRight_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("unmarked");
        QTest::newRow("5, RLM") << QString::fromUtf16(u"5\u200F") << "5";
        QTest::newRow("RLM, 5") << QString::fromUtf16(u"\u200F5") << "5";
        QTest::newRow("RLO, 1") << QString::fromUtf16(u"\u202E1") << "1";
        QTest::newRow("7, ALM") << QString::fromUtf16(u"7\u061C") << "7";
        QTest::newRow("PDI, RLM") << QString::fromUtf16(u"\u2069\u200F") << "";
    }

    void textsAreDrawnLeftToRight() {
        QFETCH(QString, typed);
        QFETCH(QString, unmarked);
        ShowForm();
        // Sets Edit1, lets a tick build the sentence and returns the label's picture, or a null
        // image if no tick came.
        const auto sentenceFor = [this](const QString& text) {
            form_->Edit1->SetText(text.toStdString());
            return WaitForTick(*form_) ? W(form_->Label4)->grab().toImage() : QImage();
        };
        const QImage sentence = sentenceFor(unmarked);
        // Two null images compare equal, so the first must be a real picture before the comparison
        // below means anything.
        QVERIFY(!sentence.isNull());
        // The marked text has to be the last one set: the final check of this test clicks Dobj!
        // with Edit1 as this call leaves it.
        QCOMPARE(sentenceFor(typed), sentence);

        // Runs the trigger and takes a picture of the message while the box is open.
        // qt_msgbox_label is the object name that Qt itself gives to the text label of a
        // QMessageBox.
        const auto boxFor = [](const std::function<void()>& trigger) {
            QImage drawn;
            CaptureBox(trigger, [&drawn] {
                QWidget* box = QApplication::activeModalWidget();
                drawn = box->findChild<QLabel*>("qt_msgbox_label")->grab().toImage();
            });
            return drawn;
        };
        // The picture to compare with comes from an exception thrown by hand. Typing the unmarked
        // text would not do: "5" is a valid number, so the roll would succeed and no box would
        // open.
        const std::string message = "'" + unmarked.toStdString() + "' is not a valid integer value";
        const QImage box =
            boxFor([&] { platform::Dispatch([&] { throw platform::Exception(message); }); });
        QVERIFY(!box.isNull());
        QCOMPARE(boxFor([this] { Click(form_->Button1); }), box); // Edit1 holds typed
    }

    void hintShowsOnEdit1Only() {
        ShowForm();
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
        // A control without a hint ignores the rest of the mouse; Edit1 comes last and shows "2".
        for (const platform::TControl* component : std::initializer_list<platform::TControl*>{
                 form_->Edit2, form_->Edit3, form_->Edit4, form_->Button1, form_->Button2,
                 form_->Label1, form_->Label2, form_->Label3, form_->Label4, form_->Label5,
                 form_->Label6, form_->Edit1}) {
            QWidget* control = W(component);
            // Sent straight to the control, this stands for the mouse resting on it, with no wait
            // for the 500 ms wake-up delay. Qt leaves the event unaccepted when the widget has no
            // tool tip.
            QHelpEvent rest(QEvent::ToolTip, control->rect().center(),
                            control->mapToGlobal(control->rect().center()));
            QApplication::sendEvent(control, &rest);
            QCOMPARE(rest.isAccepted(), component == form_->Edit1);
            QCOMPARE(QToolTip::isVisible(), component == form_->Edit1);
        }
        QCOMPARE(QToolTip::text(), QString("2"));
        // The tip belongs to the application and not to the form, so it is taken down before the
        // next test.
        QToolTip::hideText();
    }

    void unchangedSentenceIsNotRepainted() {
        ShowForm();
        // The first tick sets the sentence and so causes a paint; waiting for a second lets that
        // paint pass before counting starts.
        QVERIFY(WaitForTick(*form_));
        QVERIFY(WaitForTick(*form_));

        // Sees the label's events before the label does. Returning false hands each one on, so the
        // label is still painted as usual.
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                paints += event->type() == QEvent::Paint ? 1 : 0;
                return false;
            }
        } counter;
        W(form_->Label4)->installEventFilter(&counter);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(WaitForTick(*form_));
            // A repaint that a tick asked for is a posted update request: delivered here.
            QCoreApplication::sendPostedEvents();
            QCOMPARE(counter.paints, 0);
        }

        // A changed sentence is repainted: the count above can see paints.
        form_->Edit1->SetText("5");
        QVERIFY(WaitForTick(*form_));
        QCoreApplication::sendPostedEvents();
        QVERIFY(counter.paints > 0);
    }

    // "Kilép", and a close of the window as the window system asks for it (a window manager's
    // close, another program's WM_DELETE_WINDOW, a Wayland compositor's close) or by Alt+F4:
    // the same end, exit code 0. While the error box is open the close is refused.
    void exitButtonEndsTheLoopWithCodeZero_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("Tab, Space") << "Tab, Space";
        QTest::newRow("the window closed") << "closed";
        QTest::newRow("Alt+F4, no window manager taking it") << "Alt+F4";
        QTest::newRow("closed with the error box open, then closed") << "closed with the box";
    }

    void exitButtonEndsTheLoopWithCodeZero() {
        QFETCH(QString, how);
        platform::Application->CreateForm(Form1);
        QVERIFY(platform::Application->MainForm() == Form1);
        QPointer<QWidget> form = W(Form1);
        QPointer<QTimer> timer = Handle<QTimer>(*Form1->Timer1);
        const auto close = [&form] {
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                form->windowHandle());
        };
        bool refused = false;
        QTimer::singleShot(0, [&] {
            QVERIFY(QTest::qWaitForWindowActive(form));
            if (how == "Tab, Space") {
                Key(form, Qt::Key_Tab);
                Key(form, Qt::Key_Space);
            } else if (how == "mouse") {
                Click(Form1->Button2);
            } else if (how == "Alt+F4") {
                Key(form, Qt::Key_F4, Qt::AltModifier);
            } else {
                if (how == "closed with the box") {
                    SetBox(Form1->Edit3, "a");
                    QVERIFY(CaptureBox([&] { Click(Form1->Button1); },
                                       [&] {
                                           close();
                                           QCoreApplication::processEvents();
                                           refused = !form.isNull() && form->isVisible() &&
                                                     QApplication::activeModalWidget() != nullptr;
                                       })
                                .shown);
                    QVERIFY(refused);
                    QVERIFY(QTest::qWaitForWindowActive(form));
                }
                close();
            }
        });
        QTimer watchdog;
        watchdog.callOnTimeout([] { QCoreApplication::exit(99); });
        watchdog.start(10000);
        QCOMPARE(platform::Application->Run(), 0);
        QVERIFY(form.isNull());
        QVERIFY(timer.isNull());
        QVERIFY(Form1 == nullptr);
    }
};

int main(int argc, char** argv) {
    // The order matters: Qt needs the application object before any widget exists, and the layer
    // is initialised before the first form is made. Being locals, the test object goes first and
    // the application last.
    QApplication application(argc, argv);
    platform::Application->Initialize();
    WindowTest test;
    // qExec() returns the number of failed tests, so the process ends with 0 only when all have
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "WindowTest.moc"
