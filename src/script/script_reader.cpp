#include "script/script_reader.h"

#include "forms/basic.h"
#include "forms/errors.h"
#include "forms/field_reader.h"

namespace script {

namespace {

QString unreadableReason(int number) {
    switch (number) {
    case forms::err::FileNotFound:
        return QStringLiteral("Die Datei ist nicht vorhanden.");
    case forms::err::PathNotFound:
        return QStringLiteral("Der Ordner ist nicht vorhanden.");
    default:
        return QStringLiteral(
            "Die Datei kann nicht gelesen werden (keine Leserechte oder keine normale Datei).");
    }
}

// True when the line from `start` on is a record whose fields are separated by semicolons, as spreadsheets
// set to German write them: up to its first comma, at least one semicolon between each two of the ten
// fields, outside double quotes. A single semicolon (a picture name "a;b.bmp") is no such record.
bool separatedBySemicolons(const QString& text, qsizetype start) {
    bool quoted = false;
    int semicolons = 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\r' || c == u'\n' || c == u',')
            break;
        else if (c == u';')
            ++semicolons;
    }
    return semicolons >= slideline::kFieldCount - 1;
}

// A note on a record that ends inside a line: the records after it are shifted unless the line holds whole
// records (two records on one line are in order). It is given once a record that starts inside a line runs
// on past that line's end.
struct PendingShift {
    Note note;
    bool pending = false;
};

Reading read(forms::FieldReader& reader) {
    Reading reading;
    // After a shift only the first record of the shifted run is the author's mistake, until a record starts
    // a line again.
    bool inStep = true;
    PendingShift shift;
    // The fields of the record being read; their memory serves every record.
    slideline::Record fields;
    while (!reader.atEnd()) {
        ScriptRecord record{0};
        forms::FieldReader::FieldPlace first;
        bool complete = true;
        try {
            // The five reads of one record follow each other without an end-of-file test.
            for (std::size_t i = 0; i < fields.size(); ++i) {
                reader.readField(fields[i]);
                if (i == 0)
                    first = reader.lastField();
            }
        } catch (const forms::RuntimeError& e) {
            if (e.number() != forms::err::InputPastEnd)
                throw;
            complete = false;
        }
        const forms::FieldReader::FieldPlace last = reader.lastField();
        record.line = first.line;
        const qsizetype index = complete ? reading.records.size() : -1;
        const auto note = [&](const QString& text) { reading.notes.append({first.line, text, index}); };

        if (shift.pending && !first.startsLine && (!complete || last.line != first.line)) {
            reading.notes.append(shift.note);
            inStep = false;
        }
        if (first.startsLine || !complete || last.line != first.line || last.endsLine)
            shift.pending = false;

        const bool semicolons = first.startsLine && separatedBySemicolons(reader.text(), first.start);
        if (semicolons)
            note(QStringLiteral("Die Felder sind durch Semikolons getrennt; das Programm erwartet Kommas."));
        if (!complete) {
            reading.incomplete = true;
            reading.notes.append({first.line,
                                  QStringLiteral("Der letzte Eintrag endet vorzeitig und wird übergangen. "
                                                 "Vollständige Einträge davor: %1")
                                      .arg(reading.records.size()),
                                  index, true});
            break;
        }
        inStep = inStep || first.startsLine;
        if (inStep && !semicolons && !last.endsLine && !reader.atEnd()) {
            const QString text =
                last.line == first.line && !last.quoted
                    ? QStringLiteral("Nach dem Bildtext folgt ein Komma: Ein Bildtext mit Komma gehört in "
                                     "Anführungszeichen, sonst hat der Eintrag mehr als zehn Felder. Die "
                                     "folgenden Einträge sind verschoben.")
                    : QStringLiteral(
                          "Der Eintrag hat nicht genau zehn Felder; die folgenden Einträge sind verschoben.");
            shift = {{first.line, text, index}, true};
        }

        const QString line = slideline::build(int(reading.records.size()) + 1, fields);
        const QString name = forms::trimSpaces(fields[0]);
        const QString sought = slideline::pictureName(fields[0]);
        if (name != sought)
            note(QStringLiteral("Der Bildname „%1“ ist länger als %2 Zeichen; gesucht wird „%3“.")
                     .arg(name, QString::number(slideline::kPictureWidth), sought));
        reading.lines.append(line);
        reading.records.append(record);
    }
    return reading;
}

} // namespace

Reading readFile(const QString& path) {
    std::optional<forms::FieldReader> reader;
    try {
        reader = forms::FieldReader::open(path);
    } catch (const forms::RuntimeError& e) {
        Reading reading;
        reading.failure = unreadableReason(e.number());
        return reading;
    }
    return read(*reader);
}

Reading readBytes(const QByteArray& bytes) {
    return readText(forms::decodeText(bytes));
}

Reading readText(const QString& text) {
    forms::FieldReader reader = forms::FieldReader::fromText(text);
    return read(reader);
}

} // namespace script
