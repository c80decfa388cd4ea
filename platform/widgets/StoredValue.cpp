// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "platform/widgets/StoredValue.h"

#include "platform/runtime/SysUtils.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {

using nlohmann::ordered_json;

namespace {

// The value as the layout shows it, shortened.
std::string Shown(const ordered_json& value) {
    std::string text = value.dump();
    // The limit counts bytes: a dump of 40 is shown whole, one of 41 becomes its first 37 and
    // three dots.
    if (text.size() > 40) {
        text = text.substr(0, 37) + "...";
    }
    return text;
}

// Being noreturn, it lets a function such as Int end on this call without a return statement.
[[noreturn]] void Expected(const std::string& what, const ordered_json& value) {
    throw Exception("expected " + what + ", found " + Shown(value));
}

// The message has no subject, so that the caller can put one in front: Font makes it "the font has
// no Height".
const ordered_json& Entry(const ordered_json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) {
        throw Exception(std::string("has no ") + key);
    }
    return *it;
}

} // namespace

int TStoredValue::Int() const {
    // Whole numbers outside the range of int are refused before any conversion: a cast of such
    // a number would be undefined.
    const auto outside = [this] {
        throw Exception(Shown(value_) + " is outside the range " + std::to_string(INT_MIN) +
                        " to " + std::to_string(INT_MAX));
    };
    // The JSON library keeps unsigned, signed and floating numbers apart, and is_number_integer is
    // true for unsigned ones as well, so they are taken first. 3000000000 arrives here and is
    // refused as outside the range.
    if (value_.is_number_unsigned()) {
        const auto number = value_.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT_MAX)) {
            outside();
        }
        return static_cast<int>(number);
    }
    if (value_.is_number_integer()) {
        const auto number = value_.get<std::int64_t>();
        if (number < INT_MIN || number > INT_MAX) {
            outside();
        }
        return static_cast<int>(number);
    }
    if (value_.is_number_float()) {
        const double number = value_.get<double>();
        // A number written as 12.0 passes and gives 12, while 12.5 is refused. Infinity equals its
        // own trunc, so the comparison alone would let it through.
        if (!std::isfinite(number) || number != std::trunc(number)) {
            Expected("a whole number", value_);
        }
        if (number < INT_MIN || number > INT_MAX) {
            outside();
        }
        return static_cast<int>(number);
    }
    Expected("a whole number", value_);
}

// Nothing is converted: 0, 1 and "true" are refused.
bool TStoredValue::Bool() const {
    if (!value_.is_boolean()) {
        Expected("true or false", value_);
    }
    return value_.get<bool>();
}

std::string TStoredValue::String() const {
    if (!value_.is_string()) {
        Expected("a text", value_);
    }
    return value_.get<std::string>();
}

std::vector<std::string> TStoredValue::Strings() const {
    if (!value_.is_array()) {
        Expected("a list", value_);
    }
    std::vector<std::string> items;
    for (const ordered_json& item : value_) {
        // Each item goes through String, so a single item that is not a text refuses the whole
        // list.
        items.push_back(TStoredValue(item, handlers_).String());
    }
    return items;
}

TColor TStoredValue::Color() const {
    const std::string name = String();
    if (name == "clBtnFace") {
        return TColor::clBtnFace;
    }
    if (name == "clWindow") {
        return TColor::clWindow;
    }
    if (name == "clWindowText") {
        return TColor::clWindowText;
    }
    throw Exception("unknown colour '" + name + "'");
}

// Name and Height are required; Style, Charset and Color may be absent. Unknown entries are
// refused first, so a misspelt optional entry is reported instead of being passed over.
TFont TStoredValue::Font() const {
    if (!value_.is_object()) {
        Expected("a font", value_);
    }
    for (const auto& [key, item] : value_.items()) {
        if (key != "Name" && key != "Height" && key != "Style" && key != "Charset" &&
            key != "Color") {
            throw Exception("a font has no entry '" + key + "'");
        }
    }
    const auto read = [this](const char* key) {
        try {
            return TStoredValue(Entry(value_, key), handlers_);
        } catch (const Exception& error) {
            throw Exception(std::string("the font ") + error.Message());
        }
    };
    // Reads one entry and converts it with get, whose result type it takes on. The call to read
    // stays outside the try, so a missing entry gives "the font has no Name" without the key in
    // front, while a bad value gives "Name: expected a text, found 5".
    const auto entry = [&](const char* key, auto get) {
        const TStoredValue value = read(key);
        try {
            return get(value);
        } catch (const Exception& error) {
            throw Exception(std::string(key) + ": " + error.Message());
        }
    };

    TFont font;
    font.Name = entry("Name", [](const TStoredValue& v) { return v.String(); });
    // A negative height is the character height; a positive one the cell height, which at these
    // sizes is close enough to the same pixel size.
    const int height = entry("Height", [](const TStoredValue& v) { return v.Int(); });
    // INT_MIN has no positive counterpart in int, so negating it below would overflow. Every other
    // negative height can be negated: -13 gives 13.
    if (height == INT_MIN || height == 0) {
        throw Exception("Height: " + std::to_string(height) + " is no font height");
    }
    font.Height = height < 0 ? -height : height;
    if (value_.contains("Style")) {
        // An empty list is accepted and leaves the font not bold.
        for (const std::string& style :
             entry("Style", [](const TStoredValue& v) { return v.Strings(); })) {
            if (style != "fsBold") {
                throw Exception("Style: unknown font style '" + style + "'");
            }
            font.Bold = true;
        }
    }
    // Unicode fonts hold every character set's letters: the set is checked, nothing more.
    if (value_.contains("Charset")) {
        const std::string charset =
            entry("Charset", [](const TStoredValue& v) { return v.String(); });
        if (charset != "DEFAULT_CHARSET" && charset != "EASTEUROPE_CHARSET") {
            throw Exception("Charset: unknown character set '" + charset + "'");
        }
    }
    if (value_.contains("Color")) {
        // TFont has no field for a colour, so the entry is only checked. A name Color doesn't know
        // fails inside entry; a known one other than clWindowText fails here.
        if (entry("Color", [](const TStoredValue& v) { return v.Color(); }) !=
            TColor::clWindowText) {
            throw Exception("Color: text is drawn in clWindowText");
        }
    }
    return font;
}

// A value that is not a text is refused before the lookup runs. With the lookup that Read passes,
// a name the form has not registered throws, and ApplyProperties adds the component and the
// property.
TNotifyEvent TStoredValue::Handler() const {
    return handlers_(String());
}

} // namespace platform
