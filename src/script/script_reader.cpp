#include "script/script_reader.h"

#include "forms/basic.h"
#include "forms/errors.h"
#include "forms/field_reader.h"

#include <QByteArrayView>

#include <algorithm>
#include <optional>
#include <utility>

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

// The field of a record as a note names it: the caption by its role, the others by their number.
QString fieldName(int field) {
    if (field == slideline::kFieldCount)
        return QStringLiteral("des Bildtexts");
    if (field == 1)
        return QStringLiteral("des Bildnamens");
    return QStringLiteral("des %1. Feldes").arg(field);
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
        ScriptRecord record{0, {}};
        forms::FieldReader::FieldPlace first;
        bool complete = true;
        // Quotes the author most likely meant otherwise: the field (1-based) and the line it starts on.
        std::optional<std::pair<int, int>> unclosed;
        std::optional<std::pair<int, int>> dropped;
        try {
            // The five reads of one record follow each other without an end-of-file test.
            for (std::size_t i = 0; i < fields.size(); ++i) {
                reader.readField(fields[i]);
                const forms::FieldReader::FieldPlace& place = reader.lastField();
                if (i == 0)
                    first = place;
                if (place.unclosed)
                    unclosed = {int(i) + 1, place.line};
                if (place.droppedAfterQuote && !dropped)
                    dropped = {int(i) + 1, place.line};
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

        if (unclosed) {
            reading.notes.append(
                {unclosed->second,
                 QStringLiteral("Das Anführungszeichen am Anfang %1 wird nie geschlossen: alles bis zum Ende "
                                "des Skripts gehört zu diesem Feld, die Einträge danach fehlen.")
                     .arg(fieldName(unclosed->first)),
                 index});
        }
        if (dropped) {
            reading.notes.append(
                {dropped->second,
                 QStringLiteral(
                     "Nach dem schließenden Anführungszeichen %1 steht noch Text; er wird "
                     "übergangen. Ein Anführungszeichen im Text wird verdoppelt geschrieben (\"\").")
                     .arg(fieldName(dropped->first)),
                 index});
        }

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
        record.picture = name;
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

namespace {

constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");

bool isSeparator(char c) {
    return c == ' ' || c == ',' || c == '"' || c == '\t';
}

// The word of a line around its first byte above 127, as an editor would show it.
QByteArrayView wordAtFirstHighByte(QByteArrayView line) {
    const auto high = std::find_if(line.begin(), line.end(), [](char c) { return (c & 0x80) != 0; });
    qsizetype begin = high - line.begin();
    qsizetype end = begin;
    while (begin > 0 && !isSeparator(line[begin - 1]))
        --begin;
    while (end < line.size() && !isSeparator(line[end]))
        ++end;
    return line.sliced(begin, end - begin);
}

} // namespace

QList<Note> encodingNotes(const QByteArray& bytes) {
    // UTF-16 writes a zero byte beside every ASCII character; its mark is FF FE or FE FF.
    const QByteArrayView start = QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 512));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
        (start.size() >= 2 && start.count('\0') * 4 >= start.size())) {
        return {{1,
                 QStringLiteral("Das Skript ist als UTF-16 (Unicode) gespeichert. Das Programm liest "
                                "Windows-1252 oder UTF-8: jedes zweite Zeichen ist ein Nullzeichen, und die "
                                "Zeilennummern verdoppeln sich. Bitte als „ANSI“ (Windows-1252) oder UTF-8 "
                                "speichern."),
                 -1}};
    }
    // Read as the reader reads it: UTF-8 when marked or valid as a whole, else Windows-1252.
    const bool marked = bytes.startsWith(kUtf8Mark);
    if (!marked && QByteArrayView(bytes).isValidUtf8())
        return {};

    QList<Note> notes;
    int line = 1;
    qsizetype at = marked ? kUtf8Mark.size() : 0;
    while (at < bytes.size()) {
        qsizetype end = at;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArrayView text(bytes.constData() + at, end - at);
        const bool high = std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
        if (high && !marked && text.isValidUtf8()) {
            const QByteArrayView word = wordAtFirstHighByte(text);
            notes.append(
                {line,
                 QStringLiteral("Die Zeile ist in UTF-8 geschrieben, das Skript aber in Windows-1252 "
                                "(„ANSI“): Sie erscheint als %1 statt %2. Bitte die Zeile im "
                                "Zeichensatz des übrigen Skripts neu schreiben.")
                     .arg(forms::quoted(forms::fromWindows1252(word)),
                          forms::quoted(QString::fromUtf8(word))),
                 -1});
        } else if (high && marked && !text.isValidUtf8()) {
            const QByteArrayView word = wordAtFirstHighByte(text);
            notes.append(
                {line,
                 QStringLiteral("Die Zeile ist in Windows-1252 („ANSI“) geschrieben, das Skript ist "
                                "aber als UTF-8 gekennzeichnet: %1 erscheint mit Ersatzzeichen. Bitte "
                                "die Zeile im Zeichensatz des übrigen Skripts neu schreiben.")
                     .arg(forms::quoted(forms::fromWindows1252(word))),
                 -1});
        }
        // Line ends as the field reader counts them: CR LF and LF CR are one, a lone CR or LF is one.
        if (end + 1 < bytes.size() && bytes[end] != bytes[end + 1] &&
            (bytes[end + 1] == '\r' || bytes[end + 1] == '\n'))
            ++end;
        at = end + 1;
        ++line;
    }
    return notes;
}

Reading readBytes(const QByteArray& bytes) {
    return readText(forms::decodeText(bytes));
}

Reading readText(const QString& text) {
    forms::FieldReader reader = forms::FieldReader::fromText(text);
    return read(reader);
}

} // namespace script
