#include "platform/widgets/Graphics.h"

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/Classes.h"

#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <map>

namespace platform {

namespace {

// Stand-ins for faces that Linux desktops rarely have. fontconfig's own pick for "Impact" can be
// a symbol font that draws letters as pictograms; Roboto Condensed is heavy and narrow like it.
const std::map<std::string, QStringList>& Substitutes() {
    static const std::map<std::string, QStringList> substitutes{
        {"Impact", {"Roboto Condensed", "DejaVu Sans Condensed", "Liberation Sans Narrow"}},
    };
    return substitutes;
}

const QStringList& DefaultSubstitutes() {
    static const QStringList defaults{"DejaVu Sans", "Noto Sans", "Liberation Sans"};
    return defaults;
}

// Looked up in the list of installed families rather than with QFontDatabase::hasFamily, which
// first runs the name through fontconfig's substitution rules.
bool IsInstalled(const QString& family) {
    static const QStringList installed = QFontDatabase::families();
    return installed.contains(family, Qt::CaseInsensitive);
}

QString FirstInstalled(const QStringList& families) {
    for (const QString& family : families) {
        if (IsInstalled(family)) {
            return family;
        }
    }
    return {};
}

QString Resolve(const std::string& face) {
    const QString wanted = QString::fromStdString(face);
    if (IsInstalled(wanted)) {
        return wanted;
    }
    if (const auto it = Substitutes().find(face); it != Substitutes().end()) {
        if (QString family = FirstInstalled(it->second); !family.isEmpty()) {
            return family;
        }
    }
    if (QString family = FirstInstalled(DefaultSubstitutes()); !family.isEmpty()) {
        return family;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QJsonObject ReadObject(const QJsonValue& value) {
    if (!value.isObject()) {
        throw Exception("a font must be an object");
    }
    return value.toObject();
}

} // namespace

const QString& ResolveFontFamily(const std::string& face) {
    static std::map<std::string, QString> resolved;
    auto it = resolved.find(face);
    if (it == resolved.end()) {
        it = resolved.emplace(face, Resolve(face)).first;
    }
    return it->second;
}

QFont ReadFont(const QJsonValue& value) {
    const QJsonObject font = ReadObject(value);
    static const QStringList keys{"Name", "Height", "Style", "Charset", "Color"};
    for (const QString& key : font.keys()) {
        if (!keys.contains(key)) {
            throw Exception("a font has no property '" + key.toStdString() + "'");
        }
    }

    QFont result(ResolveFontFamily(ReadString(font.value("Name"))));
    // A negative height is the character height; a positive one the cell height, which at these
    // sizes is close enough to the same pixel size.
    const int height = ReadInt(font.value("Height"));
    result.setPixelSize(height < 0 ? -height : height);

    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    const QJsonValue style = font.value("Style");
    if (!style.isUndefined()) {
        if (!style.isArray()) {
            throw Exception("a font style must be a list");
        }
        for (const QJsonValue& item : style.toArray()) {
            const std::string name = ReadString(item);
            if (name == "fsBold") {
                bold = true;
            } else if (name == "fsItalic") {
                italic = true;
            } else if (name == "fsUnderline") {
                underline = true;
            } else if (name == "fsStrikeOut") {
                strikeOut = true;
            } else {
                throw Exception("unknown font style '" + name + "'");
            }
        }
    }
    result.setBold(bold);
    result.setItalic(italic);
    result.setUnderline(underline);
    result.setStrikeOut(strikeOut);

    // Unicode fonts hold every character set's letters: the set is checked, nothing more.
    const QJsonValue charset = font.value("Charset");
    if (!charset.isUndefined()) {
        static const QStringList charsets{"DEFAULT_CHARSET", "ANSI_CHARSET", "EASTEUROPE_CHARSET"};
        const std::string name = ReadString(charset);
        if (!charsets.contains(QString::fromStdString(name))) {
            throw Exception("unknown character set '" + name + "'");
        }
    }
    return result;
}

QPalette::ColorRole ReadFontColor(const QJsonValue& font) {
    const QJsonValue color = ReadObject(font).value("Color");
    return color.isUndefined() ? QPalette::WindowText : ReadColor(color);
}

QPalette::ColorRole ReadColor(const QJsonValue& value) {
    const std::string name = ReadString(value);
    if (name == "clBtnFace") {
        return QPalette::Button;
    }
    if (name == "clWindowText" || name == "clBtnText") {
        return QPalette::WindowText;
    }
    if (name == "clWindow") {
        return QPalette::Base;
    }
    throw Exception("unknown colour '" + name + "'");
}

} // namespace platform
