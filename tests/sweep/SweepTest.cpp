// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// Every text of up to two characters, over letters a user can type, placed in each edit box of
// the real window in turn, with valid texts in the other boxes; then a click on "Dobj!" and a
// timer tick.
//
// Texts are counted in characters (Unicode code points). An edit box holds at most two UTF-16
// units, so a text with the emoji (two units) may not fit whole: the box keeps the characters
// that fit, and the expectations follow the text the box holds.

#include "WindowOracle.h"
#include "app/Unit1.h"
#include "platform/widgets/ApplicationTexts.h"
#include "platform/widgets/Forms.h"

#include <QString>
#include <QTest>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Printable ASCII, the Hungarian letters in both cases, a tab, a Cyrillic and a Hebrew letter
// and an emoji.
std::vector<std::string> Alphabet() {
    std::vector<std::string> letters;
    for (char c = 0x20; c <= 0x7E; ++c) {
        letters.emplace_back(1, c);
    }
    for (const char* letter : {"á", "é", "í", "ó", "ö", "ő", "ú", "ü",  "ű", "Á", "É",
                               "Í", "Ó", "Ö", "Ő", "Ú", "Ü", "Ű", "\t", "ж", "א", "🎲"}) {
        letters.emplace_back(letter);
    }
    return letters;
}

// All texts of exactly length characters.
std::vector<std::string> Texts(int length) {
    const std::vector<std::string> letters = Alphabet();
    std::vector<std::string> texts{""};
    for (int i = 0; i < length; ++i) {
        std::vector<std::string> longer;
        longer.reserve(texts.size() * letters.size());
        for (const std::string& text : texts) {
            for (const std::string& letter : letters) {
                longer.push_back(text + letter);
            }
        }
        texts = std::move(longer);
    }
    return texts;
}

// The whole characters of text that fit into two UTF-16 units.
std::string Fitting(const std::string& text) {
    const QString all = QString::fromStdString(text);
    QString kept;
    for (qsizetype i = 0; i < all.size();) {
        const qsizetype units = all.at(i).isHighSurrogate() ? 2 : 1;
        if (kept.size() + units > 2) {
            break;
        }
        kept += all.mid(i, units);
        i += units;
    }
    return kept.toStdString();
}

QString Shown(const std::string& text) {
    return QString::fromStdString(text).replace('\t', "\\t");
}

constexpr std::array<const char*, 4> ValidTexts = {"1", "6", "0", "0"};

} // namespace

class SweepTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        platform::Application->Initialize();
        platform::Application->OnException = [this](const std::exception& error) {
            reports_.push_back(platform::ReportText(error));
        };
        form_ = std::make_unique<TForm1>();
        edits_ = {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4};
    }

    void cleanupTestCase() {
        form_.reset();
        platform::Application->OnException = nullptr;
    }

    void everyText_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("length");
        for (int box = 0; box < 4; ++box) {
            for (int length = 0; length <= 2; ++length) {
                const QByteArray name =
                    "Edit" + QByteArray::number(box + 1) + ", " + QByteArray::number(length);
                QTest::newRow(name.constData()) << box << length;
            }
        }
    }

    void everyText() {
        QFETCH(int, box);
        QFETCH(int, length);
        for (int i = 0; i < 4; ++i) {
            edits_[i]->SetText(ValidTexts[i]);
        }

        QStringList held;
        QStringList failures;
        const std::vector<std::string> texts = Texts(length);
        for (const std::string& typed : texts) {
            edits_[box]->SetText(typed);
            const std::string kept = edits_[box]->Text();
            if (kept != Fitting(typed)) {
                held << "\"" + Shown(typed) + "\" is held as \"" + Shown(kept) + "\"";
            }
            const QString problem = RollWith();
            if (!problem.isEmpty()) {
                failures << "\"" + Shown(typed) + "\" held as \"" + Shown(kept) + "\": " + problem;
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(Summary(failures, texts.size())));
        QVERIFY2(held.isEmpty(), qPrintable(Summary(held, texts.size())));
    }

private:
    static QString Summary(const QStringList& failures, std::size_t cases) {
        return QString::number(failures.size()) + " of " + QString::number(cases) +
               " texts fail:\n" + failures.mid(0, 20).join('\n');
    }

    // Clicks "Dobj!" and lets the timer tick with the texts the boxes hold; what went wrong, or
    // an empty text.
    QString RollWith() {
        std::array<std::string, 4> held;
        for (int i = 0; i < 4; ++i) {
            held[i] = edits_[i]->Text();
        }

        const oracle::Conversion conversion = oracle::Convert(held);
        const std::string sentence = oracle::Sentence(held);
        const std::string resultBefore = form_->Label5->Caption();
        const std::string sentenceBefore = form_->Label4->Caption();
        reports_.clear();
        form_->Button1->Click();

        QString problem;
        if (conversion.firstBad >= 0) {
            const std::string report = oracle::Report(held[conversion.firstBad]);
            if (reports_.size() != 1 || reports_.front() != report) {
                problem += "no report \"" + Shown(report) + "\"; ";
            }
            if (form_->Label5->Caption() != resultBefore) {
                problem += "Label5 changed to \"" + Shown(form_->Label5->Caption()) + "\"; ";
            }
            if (form_->Label4->Caption() != sentenceBefore) {
                problem += "Label4 changed before the tick; ";
            }
        } else {
            if (!reports_.empty()) {
                problem += "unexpected report \"" + Shown(reports_.front()) + "\"; ";
            }
            const oracle::Bounds bounds = oracle::TotalBounds(conversion.values);
            if (!oracle::ShowsTotalWithin(form_->Label5->Caption(), bounds)) {
                problem += "Label5 \"" + Shown(form_->Label5->Caption()) + "\" is not within " +
                           QString::number(bounds.lo) + ".." + QString::number(bounds.hi) + "; ";
            }
            if (form_->Label4->Caption() != sentence) {
                problem += "Label4 \"" + Shown(form_->Label4->Caption()) + "\" after the roll; ";
            }
        }

        platform::Dispatch(form_->Timer1->OnTimer());
        if (form_->Label4->Caption() != sentence) {
            problem += "Label4 \"" + Shown(form_->Label4->Caption()) + "\" after a tick; ";
        }
        return problem;
    }

    std::unique_ptr<TForm1> form_;
    std::array<platform::TEdit*, 4> edits_{};
    std::vector<std::string> reports_;
};

QTEST_MAIN(SweepTest)
#include "SweepTest.moc"
