// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "app/Unit1.h"

#include <cstdio>

int main() {
    using platform::Application;
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kockadobas: %s\n", error.what());
#ifdef _WIN32
        // A Windows program with a window has no console: nobody reads its standard error, so
        // the failure is shown as any other error is.
        Application->ShowException(error);
#endif
        return 1;
    }
    return Application->Run();
}
