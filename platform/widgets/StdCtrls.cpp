#include "platform/widgets/StdCtrls.h"

#include <QKeyEvent>
#include <QPainter>
#include <QValidator>

namespace platform {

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

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent), TWinControl(static_cast<QWidget&>(*this)) {
    // Qt's frame and its fixed 2 pixel text margin leave too little room for two wide letters
    // ("WW") in a 25 pixel box: draw a one-pixel frame instead and give a pixel of the margin
    // back on each side.
    setFrame(false);
    setTextMargins(-1, 0, -1, 0);
    setValidator(new WholeCharacters(this));
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { text_ = text.toStdString(); });
}

void TEdit::SetText(const std::string& text) {
    QString whole = QString::fromStdString(text).left(maxLength());
    if (!whole.isEmpty() && whole.back().isHighSurrogate()) {
        whole.chop(1);
    }
    setText(whole);
}

bool TEdit::SetProperty(const std::string& name, const QJsonValue& value,
                        const THandlerLookup& handlers) {
    if (name == "Text") {
        SetText(ReadString(value));
    } else if (name == "MaxLength") {
        const int length = ReadInt(value);
        setMaxLength(length > 0 ? length : 32767); // 0: no limit
    } else {
        return TWinControl::SetProperty(name, value, handlers);
    }
    return true;
}

void TEdit::paintEvent(QPaintEvent* event) {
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

TLabel::TLabel(QWidget* parent) : QLabel(parent), TControl(static_cast<QWidget&>(*this)) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
}

void TLabel::SetCaption(const std::string& caption) {
    // The timer sets the same caption ten times a second: that must cost nothing.
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    setText(QString::fromStdString(caption_));
    if (loaded_) {
        AdjustSize();
    }
}

bool TLabel::SetProperty(const std::string& name, const QJsonValue& value,
                         const THandlerLookup& handlers) {
    if (name == "Caption") {
        SetCaption(ReadString(value));
    } else if (name == "AutoSize") {
        autoSize_ = ReadBool(value);
    } else {
        return TControl::SetProperty(name, value, handlers);
    }
    return true;
}

void TLabel::Loaded() {
    TControl::Loaded();
    loaded_ = true;
    AdjustSize();
}

void TLabel::AdjustSize() {
    if (autoSize_) {
        resize(sizeHint());
    }
}

TButton::TButton(QWidget* parent) : QPushButton(parent), TWinControl(static_cast<QWidget&>(*this)) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) {
            Dispatch(OnClick);
        }
    });
}

bool TButton::SetProperty(const std::string& name, const QJsonValue& value,
                          const THandlerLookup& handlers) {
    if (name == "Caption") {
        SetCaption(ReadString(value));
    } else if (name == "OnClick") {
        OnClick = handlers(ReadString(value));
    } else {
        return TWinControl::SetProperty(name, value, handlers);
    }
    return true;
}

void TButton::keyPressEvent(QKeyEvent* event) {
    // QPushButton answers Return only as a default button; this one answers it when focused.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace platform
