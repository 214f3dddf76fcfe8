#pragma once

#include <QUrl>

#include <functional>

// Opens a document with the desktop's default application, without waiting and without a shell.
using DocumentOpener = std::function<void(const QUrl& document)>;

void openWithDesktop(const QUrl& document);
