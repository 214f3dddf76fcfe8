/*
 * Checks a show script and its pictures folder against what the show would do with them, and
 * writes the findings as a German report. `check` derives the script and picture paths from the
 * program folder and reads the script. For each record it parses the slide line, decodes the
 * picture as the show does, and judges the font size, the caption's fit in the band, soft
 * enlargement and picture names that collide once cut. Each finding goes into one line-sorted
 * problem list and, when it belongs to a record, also into that record's notes. `report` prints
 * both from a finished `Check`, and `checkScript` runs the two in that order and times them.
 */
#include "checker/checker.h"

#include "forms/basic.h"
#include "forms/twips.h"
#include "player/caption.h"
#include "player/fitting.h"
#include "player/layout.h"
#include "player/picture_path.h"
#include "player/picture_pipeline.h"
#include "player/show_model.h"
#include "script/running_time.h"
#include "script/script_reader.h"
#include "script/slide_line.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <cerrno>

#include <sys/stat.h>

namespace checker {

namespace {

// The show's own starting interval, so the reported running time matches the real show.
constexpr int kSlideIntervalMs = show::kStartInterval;
constexpr qsizetype kCaptionPreview = 60; // characters of the caption the report shows
constexpr qsizetype kCaptionEnd = 30;     // characters of the last words a cut caption shows
// For example, a 640 × 480 picture shown at 704 × 528 is enlarged exactly 1.1 times each way and
// gets the soft note.
constexpr double kSoftFactor = 1.1;       // enlarged this much or more each way, a picture looks soft

// Up to six significant digits with a decimal comma, so 1.5 prints as "1,5".
QString number(double value) {
    return QLocale(QLocale::German).toString(value, 'g', 6);
}

QString pixels(QSize size) {
    return QStringLiteral("%1 × %2 Pixel").arg(size.width()).arg(size.height());
}

// The first words of a caption, line ends as spaces.
QString captionStart(const QString& caption) {
    // The cut falls at the last space at or before position 60; with no usable space it falls hard
    // at 60. It steps back one place if that would split a surrogate pair. A 100-character caption
    // whose last such space is at 55 shows its first 55 characters and " …".
    QString text = caption.simplified();
    if (text.size() <= kCaptionPreview)
        return forms::quoted(text);
    qsizetype cut = text.lastIndexOf(u' ', kCaptionPreview);
    if (cut <= 0)
        cut = kCaptionPreview;
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return forms::quoted(text.first(cut) + QStringLiteral(" …"));
}

// The last words before `end`, line ends as spaces.
QString captionUpTo(const QString& caption, qsizetype end) {
    // `end` counts characters of the displayLines text, as `caption::measure` reports them. The
    // shown tail starts just after the first space at or after size − 30, or at size − 30 when
    // there is none, and moves past a low surrogate. For 80 characters with a space at 53, the
    // last 26 are shown after "… ".
    QString text = forms::displayLines(caption).first(end).simplified();
    if (text.size() <= kCaptionEnd)
        return forms::quoted(text);
    qsizetype start = text.indexOf(u' ', text.size() - kCaptionEnd);
    start = start < 0 ? text.size() - kCaptionEnd : start + 1;
    if (text[start].isLowSurrogate())
        ++start;
    return forms::quoted(QStringLiteral("… ") + text.sliced(start));
}

// What a path that is no regular file is, for the author: a folder, a FIFO, a link to nowhere or in a
// circle; empty when there is nothing at all.
QString notAFile(const QString& path) {
    // Only called for paths that are not regular files. `stat` follows links, so ELOOP means a
    // link cycle. A failed `stat` on a path that is itself a link means a dangling link. Any other
    // failure means nothing exists, and the empty result makes the caller say "nicht gefunden".
    const QByteArray name = QFile::encodeName(path);
    struct stat target {};
    if (::stat(name.constData(), &target) != 0) {
        if (errno == ELOOP)
            return QStringLiteral("ist ein Verweis, der im Kreis führt, kein Bild");
        if (QFileInfo(path).isSymLink())
            return QStringLiteral("ist ein Verweis auf %1, das es nicht gibt")
                .arg(forms::quoted(QFileInfo(path).symLinkTarget()));
        return {};
    }
    if (S_ISDIR(target.st_mode))
        return QStringLiteral("ist ein Ordner, kein Bild");
    if (S_ISFIFO(target.st_mode))
        return QStringLiteral("ist eine benannte Pipe (FIFO), kein Bild");
    return QStringLiteral("ist keine gewöhnliche Datei (ein Gerät oder Socket), kein Bild");
}

// Empty for NotAFile and None; the caller writes its own text for paths that are not files.
QString failureText(player::DecodedPicture::Failure failure) {
    using Failure = player::DecodedPicture::Failure;
    switch (failure) {
    case Failure::NotAPicture:
        return QStringLiteral("kein Bild in einem Format, das die Vorführung liest");
    case Failure::TooLarge:
        return QStringLiteral("zu groß, um es mit begrenztem Speicher zu lesen");
    case Failure::Damaged:
        return QStringLiteral("beschädigt oder unvollständig; die Vorführung zeigt es nicht");
    case Failure::NotAFile:
    case Failure::None:
        break;
    }
    return {};
}

// `softNote` is non-empty only for pictures enlarged by kSoftFactor or more; `text` is the
// one-line description shown on the record's picture line.
struct PictureCheck {
    bool shown = false;
    QString text;
    QString softNote;
};

PictureCheck checkPicture(const QString& picpath, const QString& name, const player::ShowArea& area,
                          QSize screen) {
    const std::optional<QString> path = picturePath(picpath, name);
    // No path means either a blank name or one leading out of the pictures folder, and the message
    // tells which.
    if (!path)
        return {false,
                name.trimmed().isEmpty()
                    ? QStringLiteral("kein Bildname angegeben")
                    : QStringLiteral("%1 führt aus dem Bilderordner hinaus").arg(forms::quoted(name)),
                {}};
    QString text = forms::quoted(name);
    if (!QFileInfo(*path).isFile()) {
        const QString what = notAFile(*path);
        return {false, text + (what.isEmpty() ? QStringLiteral(" nicht gefunden") : u' ' + what), {}};
    }
    // The name as written, with backslashes as slashes. If the lookup resolved it to a different
    // path, the report gives the name actually found relative to the folder.
    const QString asWritten = QDir::cleanPath(picpath + QString(name).replace(u'\\', u'/'));
    if (*path != asWritten)
        text += QStringLiteral(" gefunden als ") + forms::quoted(QDir(picpath).relativeFilePath(*path));
    else
        text += QStringLiteral(" gefunden");

    // Decoded as the show decodes it: what it cannot show here, the show cannot either.
    const player::DecodedPicture decoded = player::decodePicture(*path, area);
    // A picture whose header was read but whose pixels were not still reports its natural size
    // before the reason.
    if (decoded.image.isNull()) {
        if (decoded.natural.isValid())
            text += QStringLiteral(", %1").arg(pixels(decoded.natural));
        return {false, text + QStringLiteral(", aber ") + failureText(decoded.failure), {}};
    }
    const QSize natural = decoded.natural;
    const QSize shown = player::shownSize(natural, area);
    text += QStringLiteral(", ") + pixels(natural);
    PictureCheck check{true, {}, {}};
    // A tenth larger each way is where an enlarged picture starts to look soft; the fitting itself
    // stretches a picture just below the area's size by a few pixels.
    const double factor =
        std::min(double(shown.width()) / natural.width(), double(shown.height()) / natural.height());
    if (factor >= kSoftFactor) {
        text += QStringLiteral(", vergrößert auf ") + pixels(shown);
        check.softNote =
            QStringLiteral("Das Bild wird bei einem Bildschirm von %1 auf %2 vergrößert (%3-fach) "
                           "und wirkt unscharf; scharf ist es ab %2.")
                .arg(pixels(screen), pixels(shown), number(std::round(factor * 100) / 100));
    } else if (fitting::place(natural, area.fit).scaled) {
        text += QStringLiteral(", verkleinert auf ") + pixels(shown);
    } else if (shown == natural) {
        text += QStringLiteral(", in natürlicher Größe");
    } else {
        text += QStringLiteral(", gezeigt mit ") + pixels(shown);
    }
    check.text = text;
    return check;
}

// A note on the caption's font size, empty when the size is shown as written and one line fits the band.
QString fontSizeNote(QStringView column, double written, double shown) {
    // A column counts as numeric when it starts with an optional sign and an optional dot, then a
    // digit. The checks run in order: empty, not numeric, not positive, changed by
    // caption::fontSize, too tall. Only the first that applies gives the note.
    static const QRegularExpression numeric(QStringLiteral("^[+-]?\\.?[0-9]"));
    if (column.isEmpty())
        return {};
    if (!numeric.match(column).hasMatch())
        return QStringLiteral("Die Schriftgröße %1 ist keine Zahl; der Bildtext erscheint in %2 Punkt.")
            .arg(forms::quoted(column.toString()), number(shown));
    if (written <= 0)
        return QStringLiteral(
                   "Die Schriftgröße %1 ist keine positive Zahl; der Bildtext erscheint in %2 Punkt.")
            .arg(forms::quoted(column.toString()), number(shown));
    if (written != shown)
        return QStringLiteral("Die Schriftgröße %1 ist zu groß; der Bildtext erscheint in %2 Punkt.")
            .arg(forms::quoted(column.toString()), number(shown));
    if (caption::tallerThanLabel(shown, layout::kCaptionLabel.height))
        return QStringLiteral("Bei %1 Punkt ist eine Zeile des Bildtexts höher als das Textband; es zeigt "
                              "nur einen Teil davon.")
            .arg(number(shown));
    return {};
}

// A note on a caption the band does not show whole, laid out as the caption label lays it out.
QString cutCaptionNote(const slideline::Slide& slide, double zoom) {
    // The text is cut in twips as the label cuts it, then measured in pixels at the check's zoom.
    // A caption with no whole line shown gets no cut note and falls through to the wide-word
    // check.
    const QString text =
        caption::shownText(slide.caption, layout::kCaptionLabel.width, layout::kCaptionLabel.height);
    const QSize label(forms::twipsToPixels(layout::kCaptionLabel.width, zoom),
                      forms::twipsToPixels(layout::kCaptionLabel.height, zoom));
    const caption::Measure fit =
        caption::measure(text, caption::captionFont(slide.fontSize, slide.bold, zoom), label);
    if (fit.shownLines < fit.lines && fit.shownLines > 0)
        return QStringLiteral("Der Bildtext ist zu lang für das Textband: bei %1 Punkt zeigt es %2 von %3 "
                              "Zeilen, %4 von %5 Zeichen, bis %6.")
            .arg(number(caption::fontSize(slide.fontSize)))
            .arg(fit.shownLines)
            .arg(fit.lines)
            .arg(fit.shownCharacters)
            .arg(fit.characters)
            .arg(captionUpTo(text, fit.shownCharacters));
    if (fit.tooWide)
        return QStringLiteral("Ein Wort des Bildtexts ist breiter als das Textband; es wird rechts "
                              "abgeschnitten.");
    return {};
}

QString runningTime(qsizetype records) {
    // The record count is capped at 32767 before converting to int for the running-time functions.
    const int slides = int(std::min<qsizetype>(records, 32767));
    const int minutes = runningtime::minutes(slides, kSlideIntervalMs);
    const QString interval = QStringLiteral(" bei %1 Sekunden je Bild.").arg(kSlideIntervalMs / 1000);
    if (minutes > 0)
        return QStringLiteral("ca. %1 Minuten").arg(minutes) + interval;
    // The notice before the show says "0 Minuten" here; the author learns what that means.
    return QStringLiteral("ca. %1 Sekunden")
               .arg(std::lround(runningtime::seconds(slides, kSlideIntervalMs))) +
           interval + QStringLiteral(" Der Hinweis vor dem Start nennt 0 Minuten.");
}

// The index of the record a script line belongs to: the last one starting on or before it.
qsizetype recordOfLine(const QList<RecordCheck>& records, int line) {
    const auto after = std::upper_bound(records.begin(), records.end(), line,
                                        [](int l, const RecordCheck& record) { return l < record.line; });
    return after == records.begin() ? -1 : after - records.begin() - 1;
}

} // namespace

Check check(const QString& programFolder, QSize screen) {
    Check check;
    // A trailing slash is added if missing, so the folder and script names can be appended
    // directly.
    const QString apppath = programFolder.endsWith(u'/') ? programFolder : programFolder + u'/';
    check.picpath = apppath + QStringLiteral("movapics/");
    check.scriptPath = apppath + QStringLiteral("molvek.dmo");
    check.screen = screen;
    // Without a screen size, `zoom` keeps the default from `Check`.
    if (!screen.isEmpty())
        check.zoom = forms::fitZoom(screen, layout::kClientWidth, layout::kClientHeight);

    const script::Reading reading = script::readFile(check.scriptPath);
    // A script that cannot be read ends the check with no records and no problems; `report` then
    // prints only the failure.
    if (reading.failure) {
        check.failure = reading.failure;
        return check;
    }
    // Every problem goes into the line-sorted list; with a record index of 0 or more, it also
    // becomes a note in that record's block.
    const auto addProblem = [&](qsizetype record, int line, const QString& text) {
        check.problems.append({line, text});
        if (record >= 0)
            check.records[record].notes.append(text);
    };

    const player::ShowArea area{{}, check.zoom, 1};
    // Each picture name as the slide line cuts it, case folded as the lookup folds it: the first record and
    // the full name that gave it.
    QHash<QString, std::pair<int, QString>> cutNames;
    // `reading.records` and `reading.lines` are indexed alike, one entry per record.
    for (qsizetype i = 0; i < reading.records.size(); ++i) {
        RecordCheck record;
        record.line = reading.records[i].line;
        record.slide = slideline::parse(reading.lines[i]);
        const PictureCheck picture = checkPicture(check.picpath, record.slide.pictureName, area, screen);
        record.picture = picture.text;
        record.shown = picture.shown;
        check.records.append(record);
        if (!picture.shown) {
            ++check.unshown;
            // In the list of mistakes; the record's own block tells it on its picture line already.
            addProblem(-1, record.line, QStringLiteral("Bild: ") + picture.text);
        }
        // Notes that the reader attached to this record, placed in its block and the global list.
        for (const script::Note& note : reading.notes) {
            if (note.record == i)
                addProblem(i, note.line, note.text);
        }

        // `kFontSizeColumn` is 1-based, hence the −1; the raw column text is judged, not the
        // parsed number.
        const QString sizeColumn = forms::trimSpaces(
            QStringView(reading.lines[i]).mid(slideline::kFontSizeColumn - 1, slideline::kFontSizeWidth));
        const QString sizeNote =
            fontSizeNote(sizeColumn, record.slide.fontSize, caption::fontSize(record.slide.fontSize));
        if (!sizeNote.isEmpty())
            addProblem(i, record.line, sizeNote);
        // A caption-length note is left out when the font size already drew one, so one record
        // gets at most one of the two.
        if (const QString cut = cutCaptionNote(record.slide, check.zoom);
            !cut.isEmpty() && sizeNote.isEmpty())
            addProblem(i, record.line, cut);
        if (!picture.softNote.isEmpty())
            addProblem(i, record.line, picture.softNote);

        // Both names must shorten to the same key while differing in full, ignoring case, for the
        // collision note. Two names differing only after the cut map to one picture. Repeating the
        // same name is not reported.
        const QString& fullName = reading.records[i].picture;
        const QString cutName = record.slide.pictureName.toCaseFolded();
        if (const auto first = cutNames.constFind(cutName); first == cutNames.cend()) {
            cutNames.insert(cutName, {record.line, fullName});
        } else if (first->second.compare(fullName, Qt::CaseInsensitive) != 0) {
            addProblem(
                i, record.line,
                QStringLiteral("%1 und %2 aus Zeile %3 werden beide zu %4 gekürzt und zeigen dasselbe "
                               "Bild. Bitte die Bilder auf Namen mit höchstens %5 Zeichen umbenennen und "
                               "die Namen im Skript anpassen.")
                    .arg(forms::quoted(fullName), forms::quoted(first->second))
                    .arg(first->first)
                    .arg(forms::quoted(record.slide.pictureName))
                    .arg(slideline::kPictureWidth));
        }
    }
    // Notes tied to no record are added after the loop; their line still sorts them into place.
    for (const script::Note& note : reading.notes) {
        if (note.record < 0)
            addProblem(-1, note.line, note.text);
    }

    // The file is read again as raw bytes for the encoding notes, each mapped to its record by
    // line. When no records were found, a file with tabs and no commas gets the separator hint.
    QFile file(check.scriptPath);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        for (const script::Note& note : script::encodingNotes(bytes))
            addProblem(recordOfLine(check.records, note.line), note.line, note.text);
        if (check.records.isEmpty()) {
            addProblem(-1, 1,
                       bytes.contains('\t') && !bytes.contains(',')
                           ? QStringLiteral("Das Skript enthält keinen Eintrag: Die Felder sind durch "
                                            "Tabulatoren getrennt; das Programm erwartet Kommas.")
                           : QStringLiteral("Das Skript enthält keinen Eintrag; die Vorführung zeigt "
                                            "nur ein leeres Bild."));
        }
    }
    // The stable sort keeps the order in which problems were added for problems on the same line.
    std::stable_sort(check.problems.begin(), check.problems.end(),
                     [](const Check::Problem& a, const Check::Problem& b) { return a.line < b.line; });
    return check;
}

int report(const Check& check, QTextStream& out) {
    out << "Demo-Skript: " << QDir::toNativeSeparators(check.scriptPath) << '\n';
    // An unread script prints only its reason and returns 1.
    if (check.failure) {
        out << "Das Demo-Skript kann nicht gelesen werden: " << *check.failure << '\n';
        return 1;
    }
    out << "Bilderordner: " << QDir::toNativeSeparators(check.picpath) << '\n';
    if (!check.screen.isEmpty())
        out << "Bildschirm: " << pixels(check.screen) << ", Vollbild, Zoom "
            << number(std::round(check.zoom * 100) / 100) << '\n';
    out << '\n';

    for (qsizetype i = 0; i < check.records.size(); ++i) {
        const RecordCheck& record = check.records[i];
        // Record numbers are passed 1-based.
        out << "Zeile " << record.line << ", Eintrag " << slideline::recordNumber(int(i) + 1) << '\n';
        out << "  Bild:    " << record.picture << '\n';
        out << "  Schrift: " << number(caption::fontSize(record.slide.fontSize)) << " Punkt, "
            << (record.slide.bold ? "fett" : "normal") << '\n';
        out << "  Text:    " << captionStart(record.slide.caption) << '\n';
        for (const QString& note : record.notes)
            out << "  Hinweis: " << note << '\n';
    }

    out << '\n';
    if (check.problems.isEmpty()) {
        out << "Keine Fehler gefunden.\n";
    } else {
        out << "Fehler und Hinweise:\n";
        for (const Check::Problem& problem : check.problems)
            out << "  Zeile " << problem.line << ": " << problem.text << '\n';
    }
    const qsizetype count = check.records.size();
    out << "\nZusammenfassung: " << count << (count == 1 ? " Eintrag" : " Einträge") << ", "
        << count - check.unshown << " Bilder darstellbar, " << check.unshown << " nicht darstellbar.\n";
    out << "Laufzeit der Vorführung: " << runningTime(count) << '\n';
    out.flush();
    // The exit status comes from `Check::failed`; record notes and problems are printed either
    // way.
    return check.failed() ? 1 : 0;
}

int checkScript(const QString& programFolder, QTextStream& out, QSize screen) {
    // The time covers both the check and the report and is printed after the report; the result is
    // the report's status.
    QElapsedTimer clock;
    clock.start();
    const int status = report(check(programFolder, screen), out);
    out << "Geprüft in " << clock.elapsed() << " ms.\n";
    out.flush();
    return status;
}

} // namespace checker
