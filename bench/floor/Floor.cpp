// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// A bare window of Kockadobás's size and place with one quit button where "Kilép" sits.
// With --timer it also shows a label where the description line sits and, every 100 ms, sets
// it to the text it already shows: the least work a 100 ms refresh of unchanged texts can do.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    const bool withTimer = argc > 1 && std::strcmp(argv[1], "--timer") == 0;
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle(QStringLiteral("floor"));
    window.setFixedSize(631, 139);
    window.move(192, 107);

    QPushButton quit(QStringLiteral("Kilép"), &window);
    quit.setGeometry(88, 40, 75, 25);
    QObject::connect(&quit, &QPushButton::clicked, &app, &QApplication::quit);

    QTimer tick;
    if (withTimer) {
        const QString sentence = QStringLiteral(
            "1-szer dobsz 6 oldalú kockával, közben mindig hozzáadsz 0-t, a legvégén pedig 0-t!");
        auto* line = new QLabel(sentence, &window);
        line->move(8, 104);
        line->adjustSize();
        QObject::connect(&tick, &QTimer::timeout, line,
                         [line, sentence] { line->setText(sentence); });
        tick.start(100);
    }

    window.show();
    return app.exec();
}
