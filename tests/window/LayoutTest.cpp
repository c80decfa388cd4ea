// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The Qt peers showing what the layer settles from a small layout and its mutations, where the
// dice roller's window never asks it of them: a form in clWindow, a label in the form's font or
// in none, a timer that is stopped and started again. What the layer settles, and the faults it
// refuses, are tested on the recording toolkit (tests/layer).

#include "platform/qt/QtHandles.h"
#include "tests/layer/TestForm.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

using layertest::TestForm;
using platform::qt::Handle;

layertest::Edits EditsOf(const QStringList& edits) {
    layertest::Edits pairs;
    for (qsizetype i = 0; i + 1 < edits.size(); i += 2) {
        pairs.emplace_back(edits[i].toStdString(), edits[i + 1].toStdString());
    }
    return pairs;
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void formColourIsAPaletteRole_data() {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QPalette::ColorRole>("role");
        QTest::newRow("clBtnFace") << QStringList{} << QPalette::Button;
        QTest::newRow("clWindow") << QStringList{R"("Color": "clBtnFace")",
                                                 R"("Color": "clWindow")"}
                                  << QPalette::Base;
    }

    void formColourIsAPaletteRole() {
        QFETCH(QStringList, edits);
        QFETCH(QPalette::ColorRole, role);
        TestForm form(layertest::Mutated(EditsOf(edits)));
        QVERIFY(Handle(form)->autoFillBackground());
        QCOMPARE(Handle(form)->backgroundRole(), role);
    }

    // A label draws in the font it is handed; handed none, in the application's.
    void labelFont_data() {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<int>("pixelSize"); // 0: the application's font
        QTest::addColumn<bool>("bold");
        QTest::newRow("its own") << QStringList{} << 15 << true;
        QTest::newRow("the form's")
            << QStringList{R"("ParentFont": false)", R"("ParentFont": true)"} << 11 << false;
        QTest::newRow("none") << QStringList{R"("ParentFont": false)", R"("ParentFont": true)",
                                             QString::fromStdString(layertest::kFormFont),
                                             R"("PixelsPerInch": 96)"}
                              << 0 << false;
    }

    void labelFont() {
        QFETCH(QStringList, edits);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        TestForm form(layertest::Mutated(EditsOf(edits)));
        const QFont font = Handle(*form.Label1)->font();
        if (pixelSize == 0) {
            QCOMPARE(font, QApplication::font());
        } else {
            QCOMPARE(font.pixelSize(), pixelSize);
            QCOMPARE(font.bold(), bold);
        }
    }

    // Qt's timer follows the component's properties.
    void timerFollowsItsProperties() {
        TestForm form(layertest::Mutated({}));
        auto* timer = Handle<QTimer>(*form.Timer1);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 10);
        form.Timer1->SetEnabled(false);
        QVERIFY(!timer->isActive());
        form.Timer1->SetEnabled(true);
        QVERIFY(timer->isActive());
        form.Timer1->SetInterval(25);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 25);
        form.Timer1->SetInterval(0);
        QVERIFY(!timer->isActive());
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::Application->Initialize();
    LayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LayoutTest.moc"
