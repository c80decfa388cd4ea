// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/widgets/Classes.h"
#include "platform/widgets/Graphics.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {

// Finds a form's handler by its name; throws platform::Exception when the form has none.
using THandlerLookup = std::function<TNotifyEvent(const std::string& handlerName)>;

// One value of a stored layout, read as the kind its property wants. A value of another kind
// throws platform::Exception saying what was expected and what was found; the layout reader
// adds which component and property it belongs to.
class TStoredValue {
public:
    TStoredValue(const nlohmann::ordered_json& value, const THandlerLookup& handlers)
        : value_(value), handlers_(handlers) {}

    // A whole number within the range of int.
    int Int() const;
    bool Bool() const;
    std::string String() const;
    std::vector<std::string> Strings() const;
    TColor Color() const;
    // {"Name", "Height", "Style" (empty, or ["fsBold"]), "Charset", "Color"}.
    TFont Font() const;
    // The form's handler of the stored name.
    TNotifyEvent Handler() const;

private:
    const nlohmann::ordered_json& value_;
    const THandlerLookup& handlers_;
};

} // namespace platform
