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

// True when the line from `start` on separates its fields by semicolons, as spreadsheets set to German
// write them: a semicolon and no comma outside double quotes.
bool separatedBySemicolons(const QString& text, qsizetype start) {
    bool quoted = false;
    bool semicolon = false;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\r' || c == u'\n')
            break;
        else if (c == u',')
            return false;
        else if (c == u';')
            semicolon = true;
    }
    return semicolon;
}

Reading read(forms::FieldReader& reader) {
    Reading reading;
    // After a record that does not end at its line's end the following ones are shifted; only the first of
    // such a run is the author's mistake, until a record starts a line again.
    bool inStep = true;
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

        const bool semicolons = first.startsLine && separatedBySemicolons(reader.text(), first.start);
        if (semicolons)
            note(QStringLiteral("Die Felder sind durch Semikolons getrennt; das Programm erwartet Kommas."));
        if (!complete) {
            reading.incomplete = true;
            note(QStringLiteral("Der letzte Eintrag endet vorzeitig und wird übergangen. Vollständige "
                                "Einträge davor: %1")
                     .arg(reading.records.size()));
            break;
        }
        inStep = inStep || first.startsLine;
        if (inStep && !last.endsLine && !reader.atEnd()) {
            inStep = false;
            if (semicolons) {
                // Named above already.
            } else if (last.line == first.line && !last.quoted) {
                note(QStringLiteral("Nach dem Bildtext folgt ein Komma: Ein Bildtext mit Komma gehört in "
                                    "Anführungszeichen, sonst hat der Eintrag mehr als zehn Felder. Die "
                                    "folgenden Einträge sind verschoben."));
            } else {
                note(QStringLiteral("Der Eintrag hat nicht genau zehn Felder; die folgenden Einträge sind "
                                    "verschoben."));
            }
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
