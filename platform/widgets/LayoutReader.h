// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace platform {

class TForm;

namespace layout {

// Reads a form's stored layout (JSON):
//   {"name": ..., "properties": {...}, "components": [{"name", "class", "properties"}, ...]}
// The form's properties are applied first, then each component is created, bound to the form's
// field of its name and given its properties, all in the file's order; then every component and
// last the form settle what depends on more than one property. A fault throws
// platform::Exception that names the component and the property.
void Read(TForm& form, std::string_view text);

} // namespace layout
} // namespace platform
