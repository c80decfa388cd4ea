#pragma once

#include <QFont>
#include <QJsonValue>
#include <QPalette>
#include <QString>
#include <string>

namespace platform {

// The installed family that stands for face: face itself when installed, otherwise a readable
// substitute. Resolved once per face, so no absent family ever reaches the font matcher.
const QString& ResolveFontFamily(const std::string& face);

// A stored font: {"Name", "Height" (negative: character height in pixels), "Style" (["fsBold",
// "fsItalic", ...]), "Charset", "Color"}.
QFont ReadFont(const QJsonValue& value);

// The colour a stored font asks for, as a palette role.
QPalette::ColorRole ReadFontColor(const QJsonValue& font);

// A stored colour name ("clBtnFace", "clWindowText", "clWindow") as a palette role.
QPalette::ColorRole ReadColor(const QJsonValue& value);

} // namespace platform
