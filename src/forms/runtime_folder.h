#pragma once

namespace forms {

// Qt wants a runtime folder for the user ($XDG_RUNTIME_DIR), which the login sets. Where it is unset (a
// stand started from a bare X session, a service without a login), Qt makes one while the application
// object is built, $TMPDIR/runtime-<user>, and warns about it; the program is to leave nothing behind.
//
// Before the application object exists: the folder the login would have named, /run/user/<uid>, is set
// where it exists as Qt wants it (a folder of the user's own, mode 0700). Otherwise Qt's own fallback is
// noted, and whether it exists yet.
void findRuntimeFolder();

// After the application object exists, and again when it ends: Qt's fallback folder, when Qt made it and it
// is still empty, is removed.
void settleRuntimeFolder();

} // namespace forms
