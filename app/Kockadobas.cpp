// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "app/Unit1.h"

// Creates the one form and runs the event loop; an exception while starting up makes the exit code
// 1.
int main() {
    using platform::Application;
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
    } catch (const std::exception& error) {
        Application->ShowFatalException(error);
        return 1;
    }
    return Application->Run();
}
