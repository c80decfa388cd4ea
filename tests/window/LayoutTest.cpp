// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The reader of a form's stored layout, on one small valid layout and mutations of it: the
// faults it refuses, naming the component and the property, and the pairs of properties it
// settles the same whatever their order in the file.

#include "platform/qt/QtHandles.h"
#include "platform/runtime/SysUtils.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// One component a line, so that a row can change or drop a line.
const QString ValidLayout = QString::fromUtf8(R"({
  "name": "Form",
  "properties": {"Caption": "Próba", "ClientWidth": 100, "ClientHeight": 50, "Color": "clBtnFace",
                 "Font": {"Name": "MS Sans Serif", "Height": -11, "Style": [], "Charset": "DEFAULT_CHARSET"}},
  "components": [
    {"name": "Button1", "class": "TButton", "properties": {"Left": 4, "Top": 4, "Width": 75, "Height": 25, "Caption": "Nyomj", "OnClick": "Button1Click"}},
    {"name": "Edit1", "class": "TEdit", "properties": {"Left": 4, "Top": 30, "Width": 25, "Height": 20, "Text": "123", "MaxLength": 2, "Hint": "h", "ShowHint": true, "ParentShowHint": false}},
    {"name": "Timer1", "class": "TTimer", "properties": {"Interval": 10, "OnTimer": "Timer1Timer"}},
    {"name": "Label1", "class": "TLabel", "properties": {"Left": 40, "Top": 30, "Caption": "L", "Font": {"Name": "Impact", "Height": -15, "Style": ["fsBold"], "Charset": "EASTEUROPE_CHARSET", "Color": "clWindowText"}, "ParentFont": false}}
  ]
})");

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
    void Button1Click() { ++clicks; }
    void Timer1Timer() { ++ticks; }

    platform::TButton* Button1 = nullptr;
    platform::TEdit* Edit1 = nullptr;
    platform::TTimer* Timer1 = nullptr;
    platform::TLabel* Label1 = nullptr;
    int clicks = 0;
    int ticks = 0;
};

// The valid layout with each pair (text, replacement) of edits applied; "*" stands for the
// whole layout. Every text must occur once, or the row would test nothing.
std::string Mutated(const QStringList& edits) {
    QString layout = ValidLayout;
    for (qsizetype i = 0; i + 1 < edits.size(); i += 2) {
        if (edits[i] == "*") {
            layout = edits[i + 1];
            continue;
        }
        if (layout.count(edits[i]) != 1) {
            qFatal("the row's text %s is not in the layout once", qPrintable(edits[i]));
        }
        layout.replace(edits[i], edits[i + 1]);
    }
    return layout.toStdString();
}

QString Settled(TestForm& form, const QString& what) {
    using platform::qt::Handle;
    if (what == "text") {
        return QString::fromStdString(form.Edit1->Text()) + "|" +
               Handle<QLineEdit>(*form.Edit1)->text();
    }
    if (what == "hint") {
        return Handle(*form.Edit1)->toolTip();
    }
    if (what == "label font") {
        const QFont font = Handle(*form.Label1)->font();
        return QString::number(font.pixelSize()) + (font.bold() ? " bold" : "");
    }
    if (what == "form colour") {
        return Handle(form)->backgroundRole() == QPalette::Base ? "clWindow" : "clBtnFace";
    }
    if (what == "button") {
        return QString::number(Handle(*form.Button1)->width());
    }
    return "?";
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void validLayoutIsReadAndBound() {
        using platform::qt::Handle;
        TestForm form(Mutated({}));
        QCOMPARE(Handle(form)->windowTitle(), QString::fromUtf8("Próba"));
        QCOMPARE(Handle(form)->size(), QSize(100, 50));
        QCOMPARE(Handle(*form.Button1)->geometry(), QRect(4, 4, 75, 25));
        QCOMPARE(form.Button1->Caption(), std::string("Nyomj"));
        QCOMPARE(Settled(form, "text"), QString("12|12"));
        QCOMPARE(Settled(form, "hint"), QString("h"));
        QCOMPARE(Settled(form, "label font"), QString("15 bold"));
        QCOMPARE(Handle(form)->font().pixelSize(), 11);

        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(Handle(form)));
        QTest::mouseClick(Handle(*form.Button1), Qt::LeftButton);
        QCOMPARE(form.clicks, 1);
        QTRY_VERIFY(form.ticks > 0);

        // The timer's state is the component's: the toolkit's timer follows it.
        form.Timer1->SetEnabled(false);
        QVERIFY(!Handle<QTimer>(*form.Timer1)->isActive());
        form.Timer1->SetEnabled(true);
        QVERIFY(Handle<QTimer>(*form.Timer1)->isActive());
        QCOMPARE(Handle<QTimer>(*form.Timer1)->interval(), 10);
    }

    void settledWhateverTheOrder_data() {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("settled");
        QTest::newRow("Text before MaxLength") << QStringList{} << "text"
                                               << "12|12";
        QTest::newRow("MaxLength before Text")
            << QStringList{R"("Text": "123", "MaxLength": 2)", R"("MaxLength": 2, "Text": "123")"}
            << "text"
            << "12|12";
        QTest::newRow("ShowHint alone")
            << QStringList{R"("ShowHint": true, "ParentShowHint": false)", R"("ShowHint": true)"}
            << "hint"
            << "h";
        QTest::newRow("ParentShowHint false first")
            << QStringList{R"("ShowHint": true, "ParentShowHint": false)",
                           R"("ParentShowHint": false, "ShowHint": true)"}
            << "hint"
            << "h";
        QTest::newRow("ShowHint, then ParentShowHint true")
            << QStringList{R"("ShowHint": true, "ParentShowHint": false)",
                           R"("ShowHint": true, "ParentShowHint": true)"}
            << "hint"
            << "";
        QTest::newRow("ParentShowHint true, then ShowHint")
            << QStringList{R"("ShowHint": true, "ParentShowHint": false)",
                           R"("ParentShowHint": true, "ShowHint": true)"}
            << "hint"
            << "";
        QTest::newRow("Font, then ParentFont true")
            << QStringList{R"("ParentFont": false)", R"("ParentFont": true)"} << "label font"
            << "11";
        QTest::newRow("ParentFont true, then Font")
            << QStringList{R"(, "ParentFont": false)", "", R"("Caption": "L")",
                           R"("ParentFont": true, "Caption": "L")"}
            << "label font"
            << "11";
        QTest::newRow("ParentFont false first")
            << QStringList{R"(, "ParentFont": false)", "", R"("Caption": "L")",
                           R"("ParentFont": false, "Caption": "L")"}
            << "label font"
            << "15 bold";
        QTest::newRow("Font alone") << QStringList{R"(, "ParentFont": false)", ""} << "label font"
                                    << "15 bold";
        QTest::newRow("form in clWindow")
            << QStringList{R"("Color": "clBtnFace")", R"("Color": "clWindow")"} << "form colour"
            << "clWindow";
        QTest::newRow("whole number written as a fraction")
            << QStringList{R"("Width": 75)", R"("Width": 75.0)"} << "button"
            << "75";
    }

    void settledWhateverTheOrder() {
        QFETCH(QStringList, edits);
        QFETCH(QString, what);
        QFETCH(QString, settled);
        TestForm form(Mutated(edits));
        QCOMPARE(Settled(form, what), settled);
    }

    void faultsAreNamed_data() {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("named");
        const auto row = [](const char* name, QStringList edits, QStringList named) {
            QTest::newRow(name) << edits << named;
        };
        row("not JSON", {R"("components")", "components"}, {"not JSON", "offset"});
        row("a list, not an object", {"*", "[1, 2]"}, {"the layout", "expected an object"});
        row("no name", {R"("name": "Form",)", ""}, {"the layout", "name"});
        row("unknown form property", {R"("Caption": "Próba")", R"("WindowState": "Próba")"},
            {"Form.WindowState"});
        row("unknown class", {R"("class": "TLabel")", R"("class": "TMemo")"}, {"Label1", "TMemo"});
        row("class not a text", {R"("class": "TTimer")", R"("class": 5)"},
            {"component 3", "Timer1", "class", "text"});
        row("component without a name", {R"("name": "Label1", )", ""}, {"component 4", "name"});
        row("unknown component", {R"("name": "Timer1")", R"("name": "Timer2")"}, {"Timer2"});
        row("missing component",
            {R"(    {"name": "Timer1", "class": "TTimer", "properties": {"Interval": 10, "OnTimer": "Timer1Timer"}},
)",
             ""},
            {"Timer1", "missing"});
        row("class unfit for the field",
            {R"("name": "Button1", "class": "TButton")", R"("name": "Button1", "class": "TLabel")"},
            {"Button1", "TLabel"});
        row("unknown property", {R"("Caption": "Nyomj")", R"("Colour": "Nyomj")"},
            {"Button1.Colour"});
        row("unknown handler", {"Button1Click", "Button3Click"},
            {"Button1.OnClick", "Button3Click"});
        row("unknown event", {R"("OnClick": )", R"("OnTimer": )"}, {"Button1.OnTimer"});
        row("value of the wrong kind", {R"("Left": 4, "Top": 4)", R"("Left": "four", "Top": 4)"},
            {"Button1.Left", "whole number", "four"});
        row("number beyond int", {R"("Left": 4, "Top": 4)", R"("Left": 1e20, "Top": 4)"},
            {"Button1.Left", "range"});
        row("integer beyond int", {R"("Width": 75)", R"("Width": 2147483648)"},
            {"Button1.Width", "range"});
        row("integer below int", {R"("Width": 75)", R"("Width": -2147483649)"},
            {"Button1.Width", "range"});
        row("fraction", {R"("Width": 75)", R"("Width": 7.5)"}, {"Button1.Width", "whole number"});
        row("negative length", {R"("MaxLength": 2)", R"("MaxLength": -1)"}, {"Edit1.MaxLength"});
        row("font style other than bold", {R"(["fsBold"])", R"(["fsItalic"])"},
            {"Label1.Font", "fsItalic"});
        row("character set other than the two", {"EASTEUROPE_CHARSET", "ANSI_CHARSET"},
            {"Label1.Font", "ANSI_CHARSET"});
        row("text colour other than clWindowText",
            {R"("Color": "clWindowText")", R"("Color": "clWindow")"}, {"Label1.Font", "Color"});
        row("font without a height", {R"("Height": -15, )", ""}, {"Label1.Font", "Height"});
        row("unknown colour", {R"("Color": "clBtnFace")", R"("Color": "clBtnText")"},
            {"Form.Color", "clBtnText"});
        row("sizeable border",
            {R"("ClientHeight": 50)", R"("ClientHeight": 50, "BorderStyle": "bsSizeable")"},
            {"Form.BorderStyle", "bsSizeable"});
        row("border icon",
            {R"("ClientHeight": 50)", R"("ClientHeight": 50, "BorderIcons": ["biSystemMenu"])"},
            {"Form.BorderIcons", "biSystemMenu"});
        row("AutoSize", {R"("Caption": "L")", R"("Caption": "L", "AutoSize": false)"},
            {"Label1.AutoSize"});
    }

    void faultsAreNamed() {
        QFETCH(QStringList, edits);
        QFETCH(QStringList, named);
        try {
            TestForm form(Mutated(edits));
            QFAIL("the layout was read");
        } catch (const platform::Exception& error) {
            const QString message = QString::fromStdString(error.Message());
            qInfo("%s", qPrintable(message));
            QVERIFY2(message.startsWith("Layout test.json: "), qPrintable(message));
            for (const QString& name : named) {
                QVERIFY2(message.contains(name), qPrintable(message));
            }
        }
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::Application->Initialize();
    LayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LayoutTest.moc"
