// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include <exception>
#include <string>

namespace platform {

// The message box text for an error message: a full stop is added when the last character
// sorts after ".".
std::string ExceptionText(const std::string& message);

// What the error box shows for an error: its whole message (platform::Exception's Message(),
// NUL bytes included; what() for any other), the text it quotes as an isolated run, the full
// stop of ExceptionText, all on one line.
std::string ReportText(const std::exception& error);

// The application title for an executable's path ('/' or '\' between folders): the file name
// up to its first full stop, every character after the first by its simple lower-case mapping
// (any script's capitals: "ŐRSÉG.EXE" gives "Őrség"). Bytes that are not well-formed UTF-8 stay.
std::string ApplicationTitle(const std::string& executablePath);

} // namespace platform
