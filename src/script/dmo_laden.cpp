/*
 * Loads a demo script into the slide list. It takes the reading made ahead for this path, or reads
 * the file now, and reports in a message box either a file that cannot be read or notes on likely
 * mistakes.
 */
#include "shell/molvek_demo.h"

#include "forms/runtime.h"
#include "script/script_reader.h"

#include <QDir>

namespace {

// A message box lists this many notes at most; the script checker lists them all.
constexpr qsizetype kNotesShown = 10;

QString notesText(const QList<script::Note>& notes) {
    QStringList lines;
    // With 13 notes, notes 0 to 9 are listed and a last line tells of the 3 more.
    for (qsizetype i = 0; i < std::min(notes.size(), kNotesShown); ++i)
        lines << QStringLiteral("Zeile %1: %2").arg(notes[i].line).arg(notes[i].text);
    if (notes.size() > kNotesShown)
        lines << QStringLiteral("… und %1 weitere (alle zeigt „molvek_demo --pruefen“).")
                     .arg(notes.size() - kNotesShown);
    return lines.join(u'\n');
}

} // namespace

bool MolvekDemo::dmo_laden(const QString& scriptName) {
    const QString path = apppath + scriptName;
    const script::Reading reading = m_scriptAhead.take(path);
    if (reading.failure) {
        forms::msgBox(QStringLiteral("Das Demo-Skript kann nicht geladen werden:\n%1\n\n%2")
                          .arg(QDir::toNativeSeparators(path), *reading.failure));
        return false;
    }
    // The slides go in before any notes are shown, so a script with notes, even a cut one, still
    // loads its complete records.
    List2.addItems(reading.lines);
    if (!reading.notes.isEmpty()) {
        const QString title = reading.incomplete
                                  ? QStringLiteral("Das Demo-Skript ist unvollständig:")
                                  : QStringLiteral("Das Demo-Skript enthält vermutlich Fehler:");
        forms::msgBox(QStringLiteral("%1\n%2\n\n%3")
                          .arg(title, QDir::toNativeSeparators(path), notesText(reading.notes)));
    }
    return true;
}
