#include "forms/runtime_folder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace forms {

namespace {

constexpr const char* kRuntimeDir = "XDG_RUNTIME_DIR";

// Qt's fallback folder where it did not exist before the start, so that one Qt makes is removed again;
// empty when there is none to remove.
QString& madeByQt() {
    static QString path;
    return path;
}

// The user's name as Qt names its fallback folder with it; empty when the user has no entry.
QString userName(uid_t uid) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return QString::fromLocal8Bit(found->pw_name);
}

void removeFallback() {
    // rmdir only: it fails on a folder that holds anything, so what the program or another one (a Qt
    // program of the same user started meanwhile) put there stays, and its folder with it.
    if (!madeByQt().isEmpty())
        ::rmdir(QFile::encodeName(madeByQt()).constData());
}

} // namespace

void findRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty(kRuntimeDir))
        return;
    const uid_t uid = ::geteuid();
    const QByteArray login = "/run/user/" + QByteArray::number(uid);
    struct stat info {};
    if (::stat(login.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == uid &&
        (info.st_mode & 07777) == 0700) {
        qputenv(kRuntimeDir, login);
        return;
    }
    const QString fallback = QDir::tempPath() + QStringLiteral("/runtime-") + userName(uid);
    struct stat existing {};
    if (::lstat(QFile::encodeName(fallback).constData(), &existing) != 0)
        madeByQt() = fallback;
}

void settleRuntimeFolder() {
    if (madeByQt().isEmpty())
        return;
    removeFallback();
    // Opening a document asks Qt for the runtime folder again, which makes it again.
    qAddPostRoutine(removeFallback);
}

} // namespace forms
