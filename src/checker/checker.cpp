#include "checker/checker.h"

#include "forms/basic.h"
#include "player/caption.h"
#include "player/fitting.h"
#include "player/layout.h"
#include "player/picture_path.h"
#include "player/show_model.h"
#include "script/running_time.h"
#include "script/script_reader.h"
#include "script/slide_line.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QRegularExpression>

namespace checker {

namespace {

constexpr int kSlideIntervalMs = show::kStartInterval;
constexpr qsizetype kCaptionPreview = 60; // characters of the caption the report shows

QString number(double value) {
    return QLocale(QLocale::German).toString(value, 'g', 6);
}

QString quoted(const QString& text) {
    return QStringLiteral("„") + text + QStringLiteral("“");
}

// The first words of a caption, line ends as spaces.
QString captionStart(const QString& caption) {
    QString text = caption.simplified();
    if (text.size() <= kCaptionPreview)
        return quoted(text);
    qsizetype cut = text.lastIndexOf(u' ', kCaptionPreview);
    if (cut <= 0)
        cut = kCaptionPreview;
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return quoted(text.first(cut) + QStringLiteral(" …"));
}

struct PictureCheck {
    bool shown = false;
    QString text;
};

PictureCheck checkPicture(const QString& picpath, const QString& name) {
    const std::optional<QString> path = picturePath(picpath, name);
    if (!path)
        return {false, name.trimmed().isEmpty()
                           ? QStringLiteral("kein Bildname angegeben")
                           : QStringLiteral("%1 führt aus dem Bilderordner hinaus").arg(quoted(name))};
    QString text = quoted(name);
    if (!QFileInfo(*path).isFile())
        return {false, text + QStringLiteral(" nicht gefunden")};
    const QString asWritten = QDir::cleanPath(picpath + QString(name).replace(u'\\', u'/'));
    if (*path != asWritten)
        text += QStringLiteral(" gefunden als ") + quoted(QDir(picpath).relativeFilePath(*path));
    else
        text += QStringLiteral(" gefunden");

    // The size as shown, orientation applied, read from the file's header without decoding it.
    QImageReader reader(*path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    if (!reader.canRead() || !size.isValid())
        return {false, text + QStringLiteral(", aber kein lesbares Bild (%1)").arg(reader.errorString())};

    // The size the window shows it at, as the window computes it.
    const fitting::Placement placement = fitting::place(size);
    text += QStringLiteral(", %1 × %2 Pixel").arg(size.width()).arg(size.height());
    if (placement.scaled) {
        const QSize shown = fitting::shownPixels(size, placement);
        text += QStringLiteral(", verkleinert auf %1 × %2 Pixel").arg(shown.width()).arg(shown.height());
    } else
        text += QStringLiteral(", in natürlicher Größe");
    return {true, text};
}

// A note on the caption's font size, empty when the size is shown as written and one line fits the band.
QString fontSizeNote(QStringView column, double written, double shown) {
    static const QRegularExpression numeric(QStringLiteral("^[+-]?\\.?[0-9]"));
    if (column.isEmpty())
        return {};
    if (!numeric.match(column).hasMatch())
        return QStringLiteral("Die Schriftgröße %1 ist keine Zahl; der Bildtext erscheint in %2 Punkt.")
            .arg(quoted(column.toString()), number(shown));
    if (written <= 0)
        return QStringLiteral(
                   "Die Schriftgröße %1 ist keine positive Zahl; der Bildtext erscheint in %2 Punkt.")
            .arg(quoted(column.toString()), number(shown));
    if (written != shown)
        return QStringLiteral("Die Schriftgröße %1 ist zu groß; der Bildtext erscheint in %2 Punkt.")
            .arg(quoted(column.toString()), number(shown));
    if (caption::tallerThanLabel(shown, layout::kCaptionLabel.height))
        return QStringLiteral("Bei %1 Punkt ist eine Zeile des Bildtexts höher als das Textband; es zeigt "
                              "nur einen Teil davon.")
            .arg(number(shown));
    return {};
}

} // namespace

int checkScript(const QString& programFolder, QTextStream& out) {
    QElapsedTimer clock;
    clock.start();
    const QString apppath = programFolder.endsWith(u'/') ? programFolder : programFolder + u'/';
    const QString picpath = apppath + QStringLiteral("movapics/");
    const QString scriptPath = apppath + QStringLiteral("molvek.dmo");

    out << "Demo-Skript: " << QDir::toNativeSeparators(scriptPath) << '\n';
    const script::Reading reading = script::readFile(scriptPath);
    if (reading.failure) {
        out << "Das Demo-Skript kann nicht gelesen werden: " << *reading.failure << '\n';
        return 1;
    }
    out << "Bilderordner: " << QDir::toNativeSeparators(picpath) << "\n\n";

    QList<script::Note> problems = reading.notes;
    int missing = 0;
    for (qsizetype i = 0; i < reading.records.size(); ++i) {
        const script::ScriptRecord& record = reading.records[i];
        const slideline::Slide slide = slideline::parse(reading.lines[i]);
        const PictureCheck picture = checkPicture(picpath, slide.pictureName);
        if (!picture.shown) {
            ++missing;
            problems.append({record.line, QStringLiteral("Bild: ") + picture.text, i});
        }
        const double shownSize = caption::fontSize(slide.fontSize);
        const QString sizeColumn = forms::trimSpaces(
            QStringView(reading.lines[i]).mid(slideline::kFontSizeColumn - 1, slideline::kFontSizeWidth));
        const QString sizeNote = fontSizeNote(sizeColumn, slide.fontSize, shownSize);
        if (!sizeNote.isEmpty())
            problems.append({record.line, sizeNote, i});

        out << "Zeile " << record.line << ", Eintrag " << slideline::recordNumber(int(i) + 1) << '\n';
        out << "  Bild:    " << picture.text << '\n';
        out << "  Schrift: " << number(shownSize) << " Punkt, " << (slide.bold ? "fett" : "normal") << '\n';
        out << "  Text:    " << captionStart(slide.caption) << '\n';
        for (const script::Note& note : reading.notes) {
            if (note.record == i)
                out << "  Hinweis: " << note.text << '\n';
        }
        if (!sizeNote.isEmpty())
            out << "  Hinweis: " << sizeNote << '\n';
    }

    std::stable_sort(problems.begin(), problems.end(),
                     [](const script::Note& a, const script::Note& b) { return a.line < b.line; });
    out << '\n';
    if (problems.isEmpty()) {
        out << "Keine Fehler gefunden.\n";
    } else {
        out << "Fehler und Hinweise:\n";
        for (const script::Note& note : problems)
            out << "  Zeile " << note.line << ": " << note.text << '\n';
    }
    const qsizetype count = reading.records.size();
    out << "\nZusammenfassung: " << count << (count == 1 ? " Eintrag" : " Einträge") << ", "
        << count - missing << " Bilder darstellbar, " << missing << " nicht darstellbar.\n";
    out << "Laufzeit der Vorführung: ca. "
        << runningtime::minutes(int(std::min<qsizetype>(count, 32767)), kSlideIntervalMs) << " Minuten bei "
        << kSlideIntervalMs / 1000 << " Sekunden je Bild.\n";
    out << "Geprüft in " << clock.elapsed() << " ms.\n";
    out.flush();
    return missing > 0 ? 1 : 0;
}

} // namespace checker
