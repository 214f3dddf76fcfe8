#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The command-line options for running the demonstration at a stand. Without any, the program behaves as
// it always has.
struct Options {
    bool vollbild = false;               // the window fills the screen, its content scaled to fit
    bool endlos = false;                 // the show starts again at slide 1 after its last slide
    std::optional<int> autostartSeconds; // the demonstration starts after this long without input
    std::optional<int> ruheSeconds;      // after this long without input every state returns to playing
    bool kiosk = false;                  // all of the above, and the pointer hides when still
    bool pruefen = false;                // check the demo script and its pictures, print a report
    bool neu = false;                    // write a demo script for the pictures of the folder
    bool umbenennen = false;             // with neu: rename pictures the show would not find
    QString folder;                      // the demonstration's folder; empty: the program folder
    QString monitor;                     // the monitor (--bildschirm); empty: the primary one
    QSize checkScreen; // with --pruefen, the screen to check full screen for (--bildschirm=BxH); empty: none
    QString contactSheet; // with --pruefen, the PDF file the contact sheet goes to (--bogen); empty: none
};

// Without input on the menu for this long, --autostart starts the demonstration, in seconds.
inline constexpr int kAutostartDefaultSeconds = 30;
// Without input for this long, the kiosk returns to a playing show, in seconds.
inline constexpr int kRuheKioskSeconds = 60;
inline constexpr int kWaitMaxSeconds = 86400;

struct ParsedOptions {
    enum class Outcome { Run, Help, Version, Error };
    Outcome outcome = Outcome::Run;
    Options options;
    // The help text for Help, the message for Error (German, ready to print).
    QString text;
    // The status the program ends with when it does not run: 0 after the help, 2 after an error.
    int exitStatus() const { return outcome == Outcome::Error ? 2 : 0; }
};

// Reads the arguments as the command line gives them, the program's name first. Qt's own options
// (-platform, -display, -style and the like) are let through for Qt. Needs no application object, so the
// help, the version and a wrong option are answered before any window system is asked for.
ParsedOptions parseOptions(const QStringList& arguments);

// The demonstration folder named on the command line, checked: its absolute path, or the German message
// why it cannot be used (it does not exist, or holds no demo script).
struct CheckedFolder {
    QString path;
    QString problem;
};
CheckedFolder checkFolder(const QString& folder);
