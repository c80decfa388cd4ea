#include "platform/qt/QtPeers.h"

#include <QKeyEvent>
#include <QPainter>
#include <QValidator>

namespace platform::qt {

namespace {

// QLineEdit's MaxLength counts UTF-16 units, so a character outside the Basic Multilingual Plane
// typed or pasted into a box with one unit to spare would be cut in half. Such an edit is refused.
class WholeCharacters : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*pos*/) const override {
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (input[i].isHighSurrogate() && i + 1 < input.size() &&
                input[i + 1].isLowSurrogate()) {
                ++i;
            } else if (input[i].isSurrogate()) {
                return Invalid;
            }
        }
        return Acceptable;
    }
};

QWidget* Widget(toolkit::ControlPeer* control) {
    return static_cast<QWidget*>(static_cast<QObject*>(control->Handle()));
}

} // namespace

QPalette::ColorRole Role(TColor color) {
    switch (color) {
    case TColor::clBtnFace:
        return QPalette::Button;
    case TColor::clWindow:
        return QPalette::Base;
    case TColor::clWindowText:
        break;
    }
    return QPalette::WindowText;
}

QFont ToQFont(const TFont& font) {
    QFont result(QString::fromStdString(ResolveFontFamily(font.Name)));
    result.setPixelSize(font.Height);
    result.setBold(font.Bold);
    result.setItalic(false);
    result.setUnderline(false);
    result.setStrikeOut(false);
    return result;
}

QtEdit::QtEdit(QWidget* parent) : QtControl(parent) {
    // Qt's frame and its fixed 2 pixel text margin leave too little room for two wide letters
    // ("WW") in a 25 pixel box: draw a one-pixel frame instead and give a pixel of the margin
    // back on each side.
    setFrame(false);
    setTextMargins(-1, 0, -1, 0);
    setValidator(new WholeCharacters(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (changed_) {
            changed_(text.toStdString());
        }
    });
}

void QtEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    const QRect box = rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(palette().color(QPalette::Midlight));
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
}

QtLabel::QtLabel(QWidget* parent) : QtControl(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // In the form's colour: the label takes its background role from the form.
    setAutoFillBackground(true);
}

QtButton::QtButton(QWidget* parent) : QtControl(parent) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (clicked_) {
            clicked_();
        }
    });
}

void QtButton::keyPressEvent(QKeyEvent* event) {
    // QPushButton answers Return only as a default button; this one answers it when focused.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

QtTimer::QtTimer() {
    connect(this, &QTimer::timeout, this, [this] {
        if (ticked_) {
            ticked_();
        }
    });
}

QtForm::QtForm() : QtPeer(nullptr, Qt::Window) {}

void QtForm::SetColor(TColor color) {
    // A role, not a colour: the palette is asked each time the form paints, so it follows the
    // desktop, and the labels, which take the form's role, follow with it.
    setBackgroundRole(Role(color));
    setAutoFillBackground(true);
}

void QtForm::SetFrame(bool fixedSize, bool captionButtons) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (captionButtons) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    }
    setWindowFlags(flags);
    if (fixedSize) {
        setFixedSize(size());
    }
}

void QtForm::SetTabOrder(const std::vector<toolkit::ControlPeer*>& controls) {
    for (std::size_t i = 1; i < controls.size(); ++i) {
        setTabOrder(Widget(controls[i - 1]), Widget(controls[i]));
    }
}

std::unique_ptr<toolkit::EditPeer> QtForm::CreateEdit() {
    return std::make_unique<QtEdit>(this);
}

std::unique_ptr<toolkit::LabelPeer> QtForm::CreateLabel() {
    return std::make_unique<QtLabel>(this);
}

std::unique_ptr<toolkit::ButtonPeer> QtForm::CreateButton() {
    return std::make_unique<QtButton>(this);
}

} // namespace platform::qt
