// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

// The session bus and the accessibility bus, as the program meets them at start-up.

namespace platform::qt {

// Without a session bus address, libdbus would start one by running dbus-launch through PATH
// (an empty element of it being the current folder), which outlives the program. An address it
// cannot connect to keeps it from that. Called before the application object is made; returns
// whether it did.
bool KeepSessionBusFromStarting();

// Qt 6.4's accessibility bridge connects straight to a bus named by AT_SPI_BUS_ADDRESS, but
// announces that before it listens for it, so it stays off; and with no session bus it does not
// read the root window at all. When the session bus was kept from starting, the root window's
// bus is named to the bridge, and a bridge that has connected that way is told to come on, so a
// screen reader on that bus finds the program. A bridge already on is left alone. Called once
// the application object stands.
void StartAccessibilityOnNamedBus(bool sessionBusKept);

} // namespace platform::qt
