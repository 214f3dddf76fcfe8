#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The command-line options for running the demonstration at a stand. Without any, the program behaves as
// it always has.
struct Options {
    bool vollbild = false;               // the window fills the screen, its content scaled to fit
    bool endlos = false;                 // the show starts again at slide 1 after its last slide
    std::optional<int> autostartSeconds; // the demonstration starts after this long without input
    bool kiosk = false;                  // all of the above, and the pointer hides when still
    bool pruefen = false;                // check the demo script and its pictures, print a report
};

// Without input on the menu for this long, --autostart starts the demonstration, in seconds.
inline constexpr int kAutostartDefaultSeconds = 30;
inline constexpr int kAutostartMaxSeconds = 86400;

struct ParsedOptions {
    enum class Outcome { Run, Help, Error };
    Outcome outcome = Outcome::Run;
    Options options;
    // The help text for Help, the message for Error (German, ready to print).
    QString text;
    // The status the program ends with when it does not run: 0 after the help, 2 after an error.
    int exitStatus() const { return outcome == Outcome::Error ? 2 : 0; }
};

// Reads the arguments (the program's name first, Qt's own options already taken out).
ParsedOptions parseOptions(const QStringList& arguments);
