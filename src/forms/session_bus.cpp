#include "forms/session_bus.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <future>
#include <optional>
#include <system_error>
#include <thread>

#include <dbus/dbus.h>
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

namespace forms {

namespace {

constexpr const char* kAddress = "DBUS_SESSION_BUS_ADDRESS";
// A transport libdbus does not know: connecting fails without a launch.
constexpr const char* kNoBus = "disabled:";

struct HeldOff {
    // The stand-in address is set, to be replaced once Qt's connection has failed on it.
    bool standIn = false;
    // The address as the environment had it; none when it was unset.
    std::optional<QByteArray> original;
    bool silent = false;
};

HeldOff& heldOff() {
    static HeldOff state;
    return state;
}

// The address of the user's bus where libdbus itself looks when none is set (the per-user bus of systemd
// and the like); empty when there is none.
QByteArray userBusAddress() {
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (runtimeDir.isEmpty())
        return {};
    const QByteArray socket = runtimeDir + "/bus";
    struct stat info {};
    if (::stat(socket.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::getuid())
        return "unix:path=" + socket;
    return {};
}

// Connects to the bus on a private connection and says Hello, as every client does first; whether a reply
// came within kSessionBusAnswerMs. Not through QtDBus: Qt makes every connection on one thread of its own,
// which a silent bus would hold for the accessibility bridge and everything after it.
bool saysHello(const QByteArray& address) {
    DBusError error;
    dbus_error_init(&error);
    bool answered = false;
    if (DBusConnection* connection = dbus_connection_open_private(address.constData(), &error)) {
        if (DBusMessage* hello = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                              DBUS_INTERFACE_DBUS, "Hello")) {
            if (DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, hello,
                                                                               kSessionBusAnswerMs, &error)) {
                answered = true;
                dbus_message_unref(reply);
            }
            dbus_message_unref(hello);
        }
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
    dbus_error_free(&error);
    return answered;
}

// Whether the bus answers within kSessionBusAnswerMs. The probe runs on a thread of its own, so that a
// connect that blocks by itself (a socket whose queue of waiting connections is full, a host name to look up
// for tcp:) holds the start no longer than that either. A probe still waiting then is left behind, detached:
// it holds its own copy of the address, its own connection and its share of the promise it reports to, so
// it touches nothing the program frees; libdbus is linked to the program and never unloaded under it; and
// the end of the process ends it wherever it waits. Qt's bus connections never see it.
bool busAnswers(const QByteArray& address) {
    std::packaged_task<bool()> probe([address] { return saysHello(address); });
    std::future<bool> answer = probe.get_future();
    try {
        std::thread(std::move(probe)).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the bus is left to Qt, as it was before any probe.
        return true;
    }
    return answer.wait_for(std::chrono::milliseconds(kSessionBusAnswerMs)) == std::future_status::ready &&
           answer.get();
}

void standIn(std::optional<QByteArray> original) {
    HeldOff& state = heldOff();
    state.original = std::move(original);
    state.standIn = true;
    qputenv(kAddress, kNoBus);
}

} // namespace

void holdOffSessionBusLaunch() {
    std::optional<QByteArray> original;
    if (qEnvironmentVariableIsSet(kAddress))
        original = qgetenv(kAddress);
    QByteArray address = original.value_or(QByteArray());
    if (address.isEmpty()) {
        address = userBusAddress();
        if (address.isEmpty()) {
            standIn(original);
            return;
        }
        qputenv(kAddress, address);
    }
    // Probing an autolaunch: address would start the bus the program never starts.
    if (address.contains("autolaunch:") || busAnswers(address))
        return;
    heldOff().silent = true;
    std::fputs(qPrintable(QStringLiteral("%1: Der D-Bus-Sitzungsbus antwortet nicht; das Programm läuft ohne "
                                         "ihn weiter (ohne Bildschirmschoner-Sperre und Bildschirmleser).\n")
                              .arg(QString::fromLocal8Bit(program_invocation_short_name))),
               stderr);
    standIn(original);
}

void settleSessionBus() {
    HeldOff& state = heldOff();
    if (!state.standIn)
        return;
    // Qt keeps its default session bus connection, also a failed one, and never tries again.
    QDBusConnection::sessionBus();
    if (state.original)
        qputenv(kAddress, *state.original);
    else
        qunsetenv(kAddress);
    state.standIn = false;
}

bool sessionBusSilent() {
    return heldOff().silent;
}

} // namespace forms
