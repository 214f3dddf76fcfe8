#include "checker/new_demo.h"

#include "forms/basic.h"
#include "forms/field_reader.h"
#include "script/script_reader.h"
#include "script/slide_line.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QList>
#include <QSet>

#include <algorithm>

namespace checker {

namespace {

const QString kScriptName = QStringLiteral("molvek.dmo");
const QString kPictureFolder = QStringLiteral("movapics");
// Caption size, weight and the fields nothing reads, as the bundled script gives its titles.
const QString kFontSize = QStringLiteral("12");
const QString kBold = QStringLiteral("wahr");
const QString kUnused = QStringLiteral("0");
// A longer "extension" (dot included) is part of the name: picture extensions have at most four letters.
constexpr qsizetype kLongestExtension = 5;

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Windows-1252 as the script reader decodes it, turned round: each character to the byte that reads back as
// it. A single byte from 0x80 up is never UTF-8, so the reader takes each of them as Windows-1252.
const QHash<char32_t, char>& windows1252() {
    static const QHash<char32_t, char> bytes = [] {
        QHash<char32_t, char> map;
        for (int b = 0; b < 256; ++b)
            map.insert(forms::decodeText(QByteArray(1, char(b))).at(0).unicode(), char(b));
        return map;
    }();
    return bytes;
}

bool inScript(char32_t c) {
    return !isControl(c) && windows1252().contains(c);
}

QString character(char32_t c) {
    return QString::fromUcs4(&c, 1);
}

// The nearest a Windows-1252 script comes to a character it lacks: the letter without its accent (ź → z),
// empty when there is none.
QString nearest(char32_t c) {
    // Letters whose stroke is no accent, so that decomposing leaves them as they are.
    static const QHash<char32_t, QChar> letters = {
        {U'Ł', u'L'}, {U'ł', u'l'}, {U'Đ', u'D'}, {U'đ', u'd'}, {U'ı', u'i'}};
    if (const auto letter = letters.constFind(c); letter != letters.constEnd())
        return *letter;
    QString result;
    for (const char32_t part : character(c).normalized(QString::NormalizationForm_KD).toUcs4()) {
        if (inScript(part))
            result += character(part);
    }
    return result;
}

// A text in the characters a script can hold: each other character as near as it comes, else
// `replacement`; control characters as `control`. `changes` gets one "„ź“ → „z“" for each character
// replaced.
QString scriptText(const QString& text, QChar replacement, QChar control, QStringList* changes = nullptr) {
    QString result;
    for (const char32_t c : text.toUcs4()) {
        if (isControl(c)) {
            result += control;
        } else if (inScript(c)) {
            result += character(c);
        } else {
            QString near = nearest(c);
            if (near.isEmpty())
                near = replacement;
            result += near;
            if (changes)
                changes->append(forms::quoted(character(c)) + QStringLiteral(" → ") + forms::quoted(near));
        }
    }
    return result;
}

QByteArray toWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        bytes += windows1252().value(c, '?');
    return bytes;
}

// A field as the bundled script writes it: bare, or in double quotes (a quote inside doubled) where it has
// to be.
QString field(const QString& text, bool inQuotes) {
    if (!inQuotes && !text.contains(u',') && !text.contains(u'"'))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

struct NameParts {
    QString stem;
    QString extension; // with its dot; empty when there is none
};

NameParts split(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0 || name.size() - dot > kLongestExtension)
        return {name, {}};
    return {name.first(dot), name.sliced(dot)};
}

// Why the show would not find a picture of this name when a script names it, or empty when it would.
QString whyNotFound(const QString& name) {
    for (const char32_t c : name.toUcs4()) {
        if (c == U'\\')
            return QStringLiteral("„\\“ liest das Programm als Ordnertrenner");
        if (isControl(c))
            return QStringLiteral("enthält ein Steuerzeichen");
        if (!inScript(c))
            return QStringLiteral("%1 lässt sich im Demo-Skript (Windows-1252) nicht schreiben")
                .arg(forms::quoted(character(c)));
    }
    if (slideline::pictureName(name) == name)
        return {};
    if (name.size() > slideline::kPictureWidth)
        return QStringLiteral("%1 Zeichen, das Programm liest nur die ersten %2")
            .arg(name.size())
            .arg(slideline::kPictureWidth);
    return QStringLiteral("Leerzeichen am Anfang oder Ende übergeht das Programm");
}

// A name the show finds: at most 15 characters, extension kept, with "_N" (N `width` digits) when numbered.
QString shortName(const NameParts& parts, int number, int width) {
    const QString suffix =
        number > 0 ? u'_' + QStringLiteral("%1").arg(number, width, 10, QChar(u'0')) : QString();
    const qsizetype room =
        std::max<qsizetype>(0, slideline::kPictureWidth - parts.extension.size() - suffix.size());
    QString stem = forms::trimSpaces(QStringView(parts.stem).first(std::min(room, parts.stem.size())));
    if (stem.isEmpty())
        stem = QStringLiteral("Bild").first(std::min<qsizetype>(room, 4));
    return stem + suffix + parts.extension;
}

// The file's name in characters the show finds it by: Windows-1252, no control character, no folder
// separator (a full-width "＼" comes out of decomposing as one).
NameParts usableName(const QString& file) {
    return split(scriptText(file, u'_', u'_').replace(u'\\', u'_'));
}

struct Picture {
    QString file;    // its name in the picture folder
    QString name;    // as the script names it: the file's name, or the one it is renamed to
    QString problem; // why the show would not find it by its file name
    QString caption;
    QStringList captionChanges;
};

// Gives each picture the show would not find a new name: the unusable characters replaced, cut to fit,
// and numbered in name order where cut names meet. Never a name the folder holds, whatever its case, so
// that the pictures keep their names on a disk that ignores case too.
void nameAnew(QList<Picture>& pictures, QSet<QString> taken) {
    QHash<QString, QList<qsizetype>> byShortName;
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        if (!pictures[i].problem.isEmpty())
            byShortName[shortName(usableName(pictures[i].file), 0, 0).toCaseFolded()].append(i);
    }
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        Picture& picture = pictures[i];
        if (picture.problem.isEmpty())
            continue;
        const NameParts parts = usableName(picture.file);
        const QList<qsizetype>& group = byShortName[shortName(parts, 0, 0).toCaseFolded()];
        const int width = int(QString::number(group.size()).size());
        int number = group.size() > 1 ? int(group.indexOf(i)) + 1 : 0;
        picture.name = shortName(parts, number, width);
        // Past the group's own numbers: a name some other file has already.
        for (number = int(group.size()) + 1; taken.contains(picture.name.toCaseFolded()); ++number)
            picture.name = shortName(parts, number, width);
        taken.insert(picture.name.toCaseFolded());
    }
}

// Puts the pictures renamed so far back under their own names.
void undoRenames(const QDir& folder, const QList<Picture>& pictures) {
    for (const Picture& picture : pictures) {
        if (picture.name != picture.file)
            QFile::rename(folder.filePath(picture.name), folder.filePath(picture.file));
    }
}

} // namespace

int writeNewDemo(const QString& folder, bool rename, QTextStream& out, QTextStream& err) {
    if (!QFileInfo(folder).isDir()) {
        err << "Der Ordner " << forms::quoted(folder) << " ist nicht vorhanden.\n";
        return 2;
    }
    const QDir dir(folder);
    const QString scriptPath = dir.filePath(kScriptName);
    // A link to a script that is not there counts too: writing would put a file where it points.
    if (const QFileInfo script(scriptPath); script.exists() || script.isSymLink()) {
        err << "Im Ordner " << forms::quoted(folder) << " liegt schon ein Demo-Skript "
            << forms::quoted(kScriptName)
            << "; es bleibt, wie es ist. Für ein neues benennen Sie es um oder löschen es.\n";
        return 1;
    }
    const QDir pictureFolder(dir.filePath(kPictureFolder));
    if (!QFileInfo(pictureFolder.path()).isDir()) {
        err << "Im Ordner " << forms::quoted(folder) << " gibt es keinen Bilderordner "
            << forms::quoted(kPictureFolder) << ". Legen Sie ihn an und die Bilder der Vorführung hinein.\n";
        return 1;
    }

    // Plain files only: a folder, a device or a FIFO is no picture (and reading a FIFO would wait).
    QStringList files = pictureFolder.entryList(QDir::Files);
    QCollator order{QLocale(QLocale::German, QLocale::Germany)};
    order.setNumericMode(true); // as file managers list them: "2_…" before "10_…"
    order.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(files.begin(), files.end(), [&](const QString& a, const QString& b) {
        const int c = order.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    QList<Picture> pictures;
    QStringList skipped;
    for (const QString& file : files) {
        if (!QImageReader(pictureFolder.filePath(file)).canRead()) {
            skipped << file;
            continue;
        }
        Picture picture{file, file, whyNotFound(file), {}, {}};
        // "Grüße_aus_Köln.jpg" says "Grüße aus Köln".
        const QString words = QString(split(file).stem).replace(u'_', u' ');
        picture.caption = scriptText(words, u'?', u' ', &picture.captionChanges).simplified();
        pictures.append(picture);
    }
    for (const QString& file : skipped)
        out << "Übergangen, kein Bild: " << forms::quoted(file) << '\n';
    if (pictures.isEmpty()) {
        err << "Im Bilderordner " << forms::quoted(pictureFolder.path())
            << " liegen keine Bilder, die das Programm zeigen kann (JPEG, PNG, BMP, GIF).\n";
        return 1;
    }

    QSet<QString> taken;
    for (const QString& entry :
         pictureFolder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        taken.insert(entry.toCaseFolded());
    nameAnew(pictures, taken);
    const auto unusable = std::count_if(pictures.begin(), pictures.end(),
                                        [](const Picture& p) { return !p.problem.isEmpty(); });
    if (unusable > 0 && !rename) {
        for (const Picture& p : pictures) {
            if (!p.problem.isEmpty())
                err << forms::quoted(p.file) << ": " << p.problem << ". Bitte umbenennen, etwa in "
                    << forms::quoted(p.name) << ".\n";
        }
        err << "Kein Demo-Skript geschrieben: Die Vorführung fände " << unusable
            << (unusable == 1 ? " Bild unter seinem Namen nicht. Mit --umbenennen benennt das Programm es"
                              : " Bilder unter ihren Namen nicht. Mit --umbenennen benennt das Programm sie")
            << " so um.\n";
        return 1;
    }

    QByteArray bytes;
    QStringList lines;
    for (const Picture& p : pictures) {
        const slideline::Record record = {p.name,  kUnused, kUnused, kFontSize, kBold,
                                          kUnused, kUnused, kUnused, kUnused,   p.caption};
        QStringList fields;
        for (std::size_t i = 0; i < record.size(); ++i)
            fields << field(record[i], i + 1 == record.size());
        bytes += toWindows1252(fields.join(u',')) + "\r\n";
        lines << slideline::build(int(lines.size()) + 1, record);
    }
    // Read back as the show reads it. Names and captions whose Windows-1252 bytes happen to form UTF-8
    // throughout ("Ã¼" from a name copied wrongly once) would be read as UTF-8 and name other files.
    if (script::readBytes(bytes).lines != lines) {
        err << "Kein Demo-Skript geschrieben: Das Programm läse es anders, als es geschrieben wäre (Namen "
               "wie „Ã¼“ liest es als UTF-8). Bitte benennen Sie solche Bilder um.\n";
        return 1;
    }

    QList<Picture> renamed;
    for (const Picture& p : pictures) {
        if (p.name == p.file)
            continue;
        // Never over another file: rename refuses when the new name exists.
        if (!QFile::rename(pictureFolder.filePath(p.file), pictureFolder.filePath(p.name))) {
            err << "Kein Demo-Skript geschrieben: " << forms::quoted(p.file) << " lässt sich nicht in "
                << forms::quoted(p.name) << " umbenennen. Die Bilder behalten ihre Namen.\n";
            undoRenames(pictureFolder, renamed);
            return 1;
        }
        renamed << p;
    }
    // NewOnly: a script that appeared meanwhile is not overwritten either.
    QFile script(scriptPath);
    if (!script.open(QIODevice::WriteOnly | QIODevice::NewOnly) || script.write(bytes) != bytes.size() ||
        !script.flush()) {
        err << "Das Demo-Skript " << forms::quoted(scriptPath)
            << " lässt sich nicht schreiben: " << script.errorString() << '\n';
        if (script.isOpen())
            script.remove();
        undoRenames(pictureFolder, renamed);
        return 1;
    }
    script.close();

    for (const Picture& p : renamed)
        out << "Umbenannt: " << forms::quoted(p.file) << " → " << forms::quoted(p.name) << '\n';
    for (const Picture& p : pictures) {
        if (!p.captionChanges.isEmpty())
            out << "Im Bildtext zu " << forms::quoted(p.name)
                << " ersetzt (Windows-1252 kennt sie nicht): " << p.captionChanges.join(QStringLiteral(", "))
                << '\n';
    }
    out << "Demo-Skript geschrieben: " << forms::quoted(QDir::toNativeSeparators(scriptPath)) << ", "
        << pictures.size() << (pictures.size() == 1 ? " Eintrag" : " Einträge")
        << " in der Reihenfolge der Bildnamen.\n"
        << "Die Bildtexte sind die Dateinamen (12 Punkt, fett); ändern Sie sie im Skript nach Wunsch.\n"
        << "Prüfen: molvek_demo --pruefen " << folder << "\nZeigen: molvek_demo " << folder << '\n';
    return 0;
}

} // namespace checker
