#pragma once

#include "script/slide_line.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

// The script checker for authors (molvek_demo --pruefen): reads the demo script beside the program as the
// show would, decodes each picture as the show decodes it, lays out each caption as the caption label
// does, and reports each record and the likely mistakes by line.
namespace checker {

// One record of the script as the checker saw it.
struct RecordCheck {
    int line = 0; // the script line its first field starts on
    slideline::Slide slide;
    QString picture;    // what the report says of its picture
    bool shown = false; // the show can show its picture
    QStringList notes;  // mistakes and hints on this record, in the order found
};

struct Check {
    QString scriptPath;
    QString picpath;
    QSize screen;                   // the screen checked for in full screen; empty: the window as laid out
    double zoom = 1;                // the window's zoom on that screen
    std::optional<QString> failure; // why the script cannot be read at all
    QList<RecordCheck> records;
    struct Problem {
        int line;
        QString text;
    };
    QList<Problem> problems; // every mistake and hint, by line
    int unshown = 0;         // records whose picture the show cannot show
    bool failed() const { return failure || records.isEmpty() || unshown > 0; }
};

// Checks the demonstration in `programFolder` for a window on `screen` pixels in full screen, or for the
// window as laid out when `screen` is empty. Decoding the pictures takes as long as the show takes for
// them.
Check check(const QString& programFolder, QSize screen = {});

// Writes the report of a check to `out`. Returns the exit status: 1 when the script cannot be read, holds
// no record, or a picture cannot be shown; else 0 (cut captions and soft pictures are notes).
int report(const Check& check, QTextStream& out);

// check() and report() together, with the time the check took.
int checkScript(const QString& programFolder, QTextStream& out, QSize screen = {});

} // namespace checker
