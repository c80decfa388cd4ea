#pragma once

#include <string>

namespace platform {

// The message box text for an error message: a full stop is added when the last character
// sorts after ".".
std::string ExceptionText(const std::string& message);

// The application title for an executable's path ('/' or '\' between folders): the file name
// up to its first full stop, every letter after the first in lower case.
std::string ApplicationTitle(const std::string& executablePath);

} // namespace platform
