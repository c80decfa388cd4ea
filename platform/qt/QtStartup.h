// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace platform::qt {

// Qt ends the process with abort() when no platform plugin starts (no display, a dead one, an
// unknown QT_QPA_PLATFORM). While one of these stands (around the making of the application
// object), a fatal message is told in one line that names the program, atFatal runs, and the
// process ends with exit code 1; Qt's other messages wait until it is gone. One at a time.
class StartupMessages {
public:
    StartupMessages(const std::string& program, void (*atFatal)());
    ~StartupMessages();
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;
};

} // namespace platform::qt
