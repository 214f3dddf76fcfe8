/*
 * Tests checker::writeNewDemo, which writes the demo script molvek.dmo for the pictures in a
 * program folder's movapics subfolder. A helper runs it with its two output streams captured. A
 * table of cases then checks the exit status, the exact script bytes and parts of the messages,
 * and that every picture still exists under its new or old name. Each picture is recognised by the
 * width it was written with. A second test reads the written script back, passes it through
 * checker::checkScript and plays it slide by slide in a loaded window.
 */
#include "checker/checker.h"
#include "checker/new_demo.h"
#include "script/script_reader.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

// The outcome of one run: its exit status and all of its text, so that a case can look for a
// message without knowing which stream it went to.
struct Written {
    int status;
    QString said; // what it wrote to the standard output and the standard error, in this order
};

// Runs the writer with both streams backed by local strings. The flushes are needed because
// QTextStream buffers, so without them out and err could still be missing the text written last.
Written writeNewDemo(const ProgramFolder& folder, bool rename) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int status = checker::writeNewDemo(folder.path(), rename, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out + err};
}

// An unreadable or absent file yields an empty array. A missing script therefore compares equal to
// an expected empty one, which is why existence is checked on its own as well.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each picture is written with a width of its own, so that it is known again under a new name.
TEST(NewDemo, WritesTheScriptAsTheBundledOneIsWrittenAndNeverOverAFile) {
    // One rename, given as the file name found after the run and the name it was written under.
    struct Renamed {
        const char* now;
        const char* was;
    };
    const struct {
        const char* what;
        std::vector<const char*> files; // in movapics/, UTF-8; a .txt file holds text, any other a picture
        bool rename;
        int status;
        QByteArray script;               // the script afterwards; empty: there is none
        std::vector<const char*> said;   // parts of what it tells
        std::vector<Renamed> after = {}; // pictures renamed: each name now and the one it was
        QByteArray before = {};          // a script there before
        // False makes the case delete movapics before the run, to test a folder without a picture
        // folder.
        bool pictureFolder = true;
    } cases[] = {
        {"sorted as a file manager lists them, captions from the names, Windows-1252 and CR LF",
         {"10_Ende.png", "zebra.jpg", "2_Grüße.png", "Birne.bmp", "1_Start.PNG", "Komma,ja.png", "Äpfel.png",
          "liesmich.txt"},
         false,
         0,
         "1_Start.PNG,0,0,12,wahr,0,0,0,0,\"1 Start\"\r\n"
         "2_Gr\xFC\xDF"
         "e.png,0,0,12,wahr,0,0,0,0,\"2 Gr\xFC\xDF"
         "e\"\r\n"
         "10_Ende.png,0,0,12,wahr,0,0,0,0,\"10 Ende\"\r\n"
         "\xC4pfel.png,0,0,12,wahr,0,0,0,0,\"\xC4pfel\"\r\n"
         "Birne.bmp,0,0,12,wahr,0,0,0,0,\"Birne\"\r\n"
         "\"Komma,ja.png\",0,0,12,wahr,0,0,0,0,\"Komma,ja\"\r\n"
         "zebra.jpg,0,0,12,wahr,0,0,0,0,\"zebra\"\r\n",
         {"Übergangen, kein Bild: „liesmich.txt“", "7 Einträge"}},
        {"names over 15 characters are named with a name to give them, and nothing is written",
         {"IMG_20240315_142233.jpg", "IMG_20240315_142301.jpg", "kurz.png"},
         false,
         1,
         {},
         {"„IMG_20240315_142233.jpg“: 23 Zeichen, das Programm liest nur die ersten 15. Bitte umbenennen",
          "„IMG_20240315_142301.jpg“: 23 Zeichen", "umbenennen, etwa in „IMG_20240_1.jpg“.\n",
          "umbenennen, etwa in „IMG_20240_2.jpg“.\n", "Kein Demo-Skript geschrieben", "--umbenennen"}},
        {"renamed on request in name order, past a name the folder holds, with a caption Windows-1252 lacks",
         {"IMG_20240315_142233.jpg", "IMG_20240315_142301.jpg", "IMG_20240_2.jpg", "Łódź_🎉.png", "a\\b.png"},
         true,
         0,
         "a_b.png,0,0,12,wahr,0,0,0,0,\"a\\b\"\r\n"
         "IMG_20240_2.jpg,0,0,12,wahr,0,0,0,0,\"IMG 20240 2\"\r\n"
         "IMG_20240_1.jpg,0,0,12,wahr,0,0,0,0,\"IMG 20240315 142233\"\r\n"
         "IMG_20240_3.jpg,0,0,12,wahr,0,0,0,0,\"IMG 20240315 142301\"\r\n"
         "L\xF3"
         "dz__.png,0,0,12,wahr,0,0,0,0,\"L\xF3"
         "dz ?\"\r\n",
         {"Umbenannt: „IMG_20240315_142233.jpg“ → „IMG_20240_1.jpg“",
          "Umbenannt: „IMG_20240315_142301.jpg“ → „IMG_20240_3.jpg“", "„Ł“ → „L“, „ź“ → „z“, „🎉“ → „?“"},
         {{"IMG_20240_1.jpg", "IMG_20240315_142233.jpg"},
          {"IMG_20240_2.jpg", "IMG_20240_2.jpg"},
          {"IMG_20240_3.jpg", "IMG_20240315_142301.jpg"},
          {"Lódz__.png", "Łódź_🎉.png"},
          {"a_b.png", "a\\b.png"}}},
        {"a script there already stays as it is",
         {"a.png"},
         true,
         1,
         "alt\r\n",
         {"liegt schon ein Demo-Skript „molvek.dmo“; es bleibt, wie es ist"},
         {},
         "alt\r\n"},
        {"a picture folder without pictures", {"liesmich.txt"}, false, 1, {}, {"liegen keine Bilder"}},
        {"no picture folder", {}, false, 1, {}, {"gibt es keinen Bilderordner „movapics“"}, {}, {}, false},
    };
    // Each case gets a fresh ProgramFolder, so no files or script carry over between cases.
    for (const auto& c : cases) {
        ProgramFolder folder;
        const QDir pictures(folder.path() + QStringLiteral("movapics"));
        // Maps each picture name as written to its width, so a picture can be recognised after a
        // rename.
        QHash<QString, int> widths;
        for (const char* file : c.files) {
            const QString name = QString::fromUtf8(file);
            // Text files are written as plain bytes and left out of widths, so the check after the
            // run ignores them.
            if (name.endsWith(QStringLiteral(".txt"))) {
                folder.writeFile(QStringLiteral("movapics/") + name, "kein Bild");
                continue;
            }
            // Since C++17 the right side of an assignment is evaluated before widths[name] inserts
            // the key. The first picture is therefore 10 pixels wide, the second 11, and so on.
            widths[name] = 10 + int(widths.size());
            // The format by the name's extension.
            folder.writePicture(name, widths[name], 8, Qt::red, nullptr);
        }
        // ASSERT rather than EXPECT, because the case tests nothing if the folder is still there.
        if (!c.pictureFolder) {
            ASSERT_TRUE(QDir(pictures).removeRecursively());
        }
        // Places a script in the folder before the run, for the case where an existing script must
        // stay as it is.
        if (!c.before.isEmpty())
            folder.writeScript(c.before);

        const Written run = writeNewDemo(folder, c.rename);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.said.toStdString();
        const QString script = folder.path() + QStringLiteral("molvek.dmo");
        // A script must exist exactly when one is expected; the next line then compares its bytes.
        EXPECT_EQ(QFile::exists(script), !c.script.isEmpty()) << c.what;
        EXPECT_EQ(contents(script), c.script) << c.what;
        // Each expected fragment only has to occur somewhere in stdout followed by stderr.
        for (const char* part : c.said)
            EXPECT_TRUE(run.said.contains(QString::fromUtf8(part))) << c.what << ": " << part << "\n"
                                                                    << run.said.toStdString();
        // Every picture under its new name, or else under its own.
        QHash<QString, QString> was;
        // Maps the current name back to the name the picture was written under.
        for (const Renamed& r : c.after)
            was[QString::fromUtf8(r.now)] = QString::fromUtf8(r.was);
        // For every file now in movapics, its original name is its recorded old name, or else the
        // file's own name.
        for (const QString& now : pictures.entryList(QDir::Files)) {
            const QString original = was.value(now, now);
            // A width that differs means that a rename gave this name to a different picture.
            if (widths.contains(original)) {
                EXPECT_EQ(QImageReader(pictures.filePath(now)).size().width(), widths[original])
                    << c.what << ": " << now.toStdString() << " is not what was " << original.toStdString();
            }
            // Each original is removed as it is found, so anything left in widths afterwards is a
            // picture whose name matched no file.
            widths.remove(original);
        }
        EXPECT_TRUE(widths.isEmpty()) << c.what << ": a picture went missing";
    }
}

// What --neu writes is what the reader reads, the checker passes and the show plays, slide by slide.
TEST(NewDemo, TheScriptReadsBackPassesTheCheckerAndPlays) {
    // Ten pictures of different sizes and colours. Each expected caption is the file name without
    // its extension and with underscores turned into spaces.
    const struct {
        const char* file;
        const char* caption;
        QSize size;
        QColor colour;
    } slides[] = {
        {"01_Start.png", "01 Start", {640, 480}, Qt::red},
        {"02_Über_uns.jpg", "02 Über uns", {1024, 768}, Qt::green},
        {"03_Öffnen.bmp", "03 Öffnen", {300, 200}, Qt::blue},
        {"04 Maße.png", "04 Maße", {2040, 1200}, Qt::yellow},
        {"05_Größen.png", "05 Größen", {1020, 600}, Qt::cyan},
        {"06_a,b.png", "06 a,b", {100, 700}, Qt::magenta},
        {"07_Fit.jpg", "07 Fit", {800, 600}, Qt::darkRed},
        {"08_Kalib.png", "08 Kalib", {1600, 900}, Qt::darkGreen},
        {"09_Ende.png", "09 Ende", {50, 50}, Qt::darkBlue},
        {"10_Info.png", "10 Info", {500, 380}, Qt::darkYellow},
    };
    ProgramFolder folder;
    for (const auto& s : slides) {
        const QString name = QString::fromUtf8(s.file);
        folder.writePicture(name, s.size.width(), s.size.height(), s.colour, nullptr);
    }
    // No renaming is requested, so the run has to succeed with the names as they are.
    const Written run = writeNewDemo(folder, false);
    ASSERT_EQ(run.status, 0) << run.said.toStdString();

    // The script must read back with no failure and no notes, and with one line for each picture,
    // in the order of the table.
    const script::Reading reading = script::readFile(folder.path() + QStringLiteral("molvek.dmo"));
    ASSERT_FALSE(reading.failure);
    EXPECT_TRUE(reading.notes.isEmpty());
    ASSERT_EQ(reading.lines.size(), std::size(slides));
    for (std::size_t i = 0; i < std::size(slides); ++i) {
        // Each line is parsed into a slide that must carry the file name, font size 12, bold and
        // the expected caption.
        const slideline::Slide slide = slideline::parse(reading.lines[qsizetype(i)]);
        EXPECT_EQ(slide.pictureName, QString::fromUtf8(slides[i].file));
        EXPECT_EQ(slide.fontSize, 12);
        EXPECT_TRUE(slide.bold);
        EXPECT_EQ(slide.caption, QString::fromUtf8(slides[i].caption));
    }

    QString report;
    QTextStream out(&report);
    // The checker must return 0 and report that it found no errors.
    EXPECT_EQ(checker::checkScript(folder.path(), out), 0) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Keine Fehler gefunden."))) << report.toStdString();

    // The two clicks are expected to bring the show to its first slide, which the loop then
    // checks.
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    LoadedWindow::click(w.Command1[0]);
    LoadedWindow::click(w.Command2[1]);
    for (const auto& s : slides) {
        EXPECT_EQ(w.Label1.caption(), QString::fromUtf8(s.caption));
        EXPECT_TRUE(w.Label1.fontBold());
        const forms::Image& image = w.Image6;
        // JPEG keeps a plain colour within a step or two.
        const QColor shown =
            pixelAt(window.grab(), image.left() + image.width() / 2, 400 + image.top() + image.height() / 2);
        // The sum of the three channel differences may be at most 12, which leaves room for the
        // JPEG slide.
        EXPECT_LE(std::abs(shown.red() - s.colour.red()) + std::abs(shown.green() - s.colour.green()) +
                      std::abs(shown.blue() - s.colour.blue()),
                  12)
            << s.file;
        // Calling the timer handler directly moves the show to the next slide without waiting for
        // the interval.
        w.Timer1_Timer();
    }
}
