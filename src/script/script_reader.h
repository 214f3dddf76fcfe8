#pragma once

#include "script/slide_line.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Reading a demo script into slide lines, with notes on the likely mistakes an author made: each names the
// line of the script where it lies, so that the author finds it.
namespace script {

struct Note {
    int line; // 1-based line of the script
    QString text;
    qsizetype record = -1;   // index of the record it belongs to; -1 for the cut last record
    bool losesSlide = false; // a slide is lost or cut, not only likely wrong
};

struct ScriptRecord {
    int line;        // line on which its first field starts
    QString picture; // its picture name as written, spaces at both ends removed (the slide line cuts it)
};

struct Reading {
    // Set when the file cannot be read at all: why, in a sentence. Then there is nothing else.
    std::optional<QString> failure;
    QList<ScriptRecord> records;
    QStringList lines;       // one slide line per record, numbered from 001
    QList<Note> notes;       // in the order of the script
    bool incomplete = false; // the last record was cut short and is left out
};

// Reads the script file at `path`.
Reading readFile(const QString& path);
// Reads script bytes as a file holds them (Windows-1252 or UTF-8).
Reading readBytes(const QByteArray& bytes);
Reading readText(const QString& text);

// Notes on the encoding of script bytes as a file holds them, by line: a script saved as UTF-16, a line
// written in UTF-8 in a script read as Windows-1252, and a Windows-1252 line in a script that declares
// itself UTF-8. Each note's record is -1: the notes name lines, not records.
QList<Note> encodingNotes(const QByteArray& bytes);

} // namespace script
