// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The least emscripten program that shows the form: its main hands the building to the
// hand-written JavaScript (form.js, linked with --pre-js). Built by bench/web_bench.py.
#include <emscripten.h>

EM_JS(void, kd_build_form, (void), { kdBuildForm(); });

int main(void) {
    kd_build_form();
    return 0;
}
