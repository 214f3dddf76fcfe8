#include "forms/session_bus.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace forms {

namespace {

constexpr const char* kAddress = "DBUS_SESSION_BUS_ADDRESS";
// A transport libdbus does not know: connecting fails without a launch.
constexpr const char* kNoBus = "disabled:";

bool& standInSet() {
    static bool set = false;
    return set;
}

} // namespace

void holdOffSessionBusLaunch() {
    if (!qEnvironmentVariableIsEmpty(kAddress))
        return;
    // Where libdbus itself looks when the address is unset: the per-user bus of systemd and the like.
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty()) {
        const QByteArray socket = runtimeDir + "/bus";
        struct stat info {};
        if (::stat(socket.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::getuid()) {
            qputenv(kAddress, "unix:path=" + socket);
            return;
        }
    }
    qputenv(kAddress, kNoBus);
    standInSet() = true;
}

void settleSessionBus() {
    if (!standInSet())
        return;
    // Qt keeps its default session bus connection, also a failed one, and never tries again.
    QDBusConnection::sessionBus();
    qunsetenv(kAddress);
    standInSet() = false;
}

} // namespace forms
