#pragma once

namespace forms {

// The program uses a D-Bus session bus only where one already runs and answers. Without a bus address in
// the environment, libdbus starts a bus of its own (dbus-launch) on Qt's first use of the session bus
// (accessibility, platform theme): that bus outlives the program and writes ~/.dbus. A bus that accepts
// connections but never answers (its daemon stopped, a socket nobody reads) would hold the start for
// libdbus's 25 seconds per call Qt makes on it, minutes in all.
//
// Before the application object exists: when the user's bus socket exists, its address is set for good (as
// libdbus would have found it). The bus named is then asked once, on a connection of its own, whether it
// answers, within kSessionBusAnswerMs. When there is no bus, or it does not answer, an address that names no
// bus stands in, so Qt's first connection fails at once instead of starting a bus or waiting for one.
void holdOffSessionBusLaunch();

// After the application object exists: Qt's session bus connection is made now (and kept, failed), then the
// address is put back as it was, so programs started later and the program's own later checks see the
// environment unchanged.
void settleSessionBus();

// Whether the session bus named in the environment was found not to answer: nothing in the program is to
// connect to it.
bool sessionBusSilent();

// How long the bus may take to answer, connecting included, in milliseconds. A bus that answers does so in a
// few milliseconds; the limit is what a silent one adds to the start.
constexpr int kSessionBusAnswerMs = 1000;

} // namespace forms
