#pragma once

namespace forms {

// The program uses a D-Bus session bus only where one already runs. Without a bus address in the
// environment, libdbus starts a bus of its own (dbus-launch) on Qt's first use of the session bus
// (accessibility, platform theme): that bus outlives the program and writes ~/.dbus.
//
// Before the application object exists: when the user's bus socket exists, its address is set for good (as
// libdbus would have found it); when there is none, an address that names no bus stands in, so Qt's first
// connection fails at once instead of starting a bus.
void holdOffSessionBusLaunch();

// After the application object exists: Qt's session bus connection is made now (and kept, failed), then the
// stand-in address is removed again, so programs started later and the program's own later checks see the
// environment as it was: no session bus.
void settleSessionBus();

} // namespace forms
