// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once
// Identifiers of the program's resources, for the resource script and the code that loads them.
#define KOCKADOBAS_ICON 1
