#pragma once

#include "forms/errors.h"

#include <QApplication>

#include <functional>

namespace forms {

// The one place that reports an error no handler dealt with. The default shows a message box and ends
// the program with a non-zero status; tests install their own reporter.
using ErrorReporter = std::function<void(const QString& message)>;
void setErrorReporter(ErrorReporter reporter);
void reportUnhandled(const QString& message);

// Runs an event handler to completion and hands any exception that escapes it to the reporter: Qt's event
// loop must never see one.
void dispatch(const std::function<void()>& handler);

// The folder of the demonstration: the folder of the running executable, symbolic links resolved, without
// a trailing separator, unless another was set (a folder named on the command line; tests' own folders).
QString programFolder();
void setProgramFolder(const QString& folder);

// Ends the program at once with status 0. Tests replace what ending means.
void end();
void setEndHandler(std::function<void()> handler);

// A message box with an OK button, over the active window. Tests replace it to record the text.
void msgBox(const QString& text);
void setMessageHandler(std::function<void(const QString&)> handler);

// Program start: creates the main window with all its controls, runs its load event, then shows it.
// `prepare` runs between the two and returns what has to live as long as the window (or nothing).
template <class MainForm, class Prepare> int run(QApplication& app, Prepare prepare) {
    MainForm form;
    bool loaded = false;
    dispatch([&] {
        form.Form_Load();
        loaded = true;
    });
    if (!loaded)
        return 1;
    [[maybe_unused]] auto keep = prepare(form);
    form.show();
    return app.exec();
}

template <class MainForm> int run(QApplication& app) {
    return run<MainForm>(app, [](MainForm&) { return 0; });
}

} // namespace forms
