/*
 * Tests checkScript, which reads a program folder's script and pictures, writes a report to a
 * stream and returns 0 when the show can run and 1 when it cannot. The helpers capture the report
 * as text and pull out its block of problem lines, which the tests search by line number and
 * phrase. Several tests also load the same folder into the window, or into the show's picture
 * pipeline, and compare. The report must agree with the show on fitted sizes and on which pictures
 * decode.
 */
#include "checker/checker.h"
#include "shell/molvek_demo.h"
#include "support.h"

#include "player/picture_pipeline.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct Report {
    int status;
    QString text;
};

// The stream writes into text, so the returned report holds whatever checkScript wrote.
Report check(const QString& folder) {
    QString text;
    QTextStream out(&text);
    const int status = checker::checkScript(folder, out);
    return {status, text};
}

// The lines of the report's list of mistakes.
QStringList problems(const QString& report) {
    // The list runs from its header to the next blank line, and mid(1) drops the header itself. If
    // no blank line follows, end is -1, the length is negative and mid takes the rest of the
    // report.
    const qsizetype start = report.indexOf(QStringLiteral("Fehler und Hinweise:\n"));
    if (start < 0)
        return {};
    const qsizetype end = report.indexOf(QStringLiteral("\n\n"), start);
    return report.mid(start, end - start).split(u'\n').mid(1);
}

} // namespace

TEST(ScriptCheck, TheBundledDemonstrationHasEighteenShowableRecords) {
    const Report report = check(QStringLiteral(MOLVEK_DEMO_DIR));
    EXPECT_EQ(report.status, 0) << report.text.toStdString();
    // Each record appears once with this marker, so an added or lost record changes the count.
    EXPECT_EQ(report.text.count(QStringLiteral(", Eintrag ")), 18);
    EXPECT_TRUE(report.text.contains(QStringLiteral("Keine Fehler gefunden.")));
    EXPECT_TRUE(report.text.contains(QStringLiteral("Laufzeit der Vorführung: ca. 3 Minuten")));
}

TEST(ScriptCheck, NamesTheLinesOfASemicolonLineAMissingPictureAndALongName) {
    ProgramFolder folder;
    folder.writePicture(QStringLiteral("gut.png"), 100, 80);
    // The third name is longer than the 15-character limit the report names. The last line
    // separates its fields with semicolons instead of commas.
    folder.writeScript(record("gut.png", "12", "wahr", "gut") + record("fehlt.png", "12", "", "fehlt") +
                       record("neunzehn_zeichen.png", "12", "", "lang") +
                       "gut.png;0;0;12;;0;0;0;0;\"Semikolon\"\r\n");
    const Report report = check(folder.path());
    EXPECT_EQ(report.status, 1);
    const QStringList lines = problems(report.text);
    const auto named = [&](int line, const QString& what) {
        const QString start = QStringLiteral("  Zeile %1: ").arg(line);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString& l) { return l.startsWith(start) && l.contains(what); });
    };
    EXPECT_TRUE(named(2, QStringLiteral("„fehlt.png“ nicht gefunden"))) << report.text.toStdString();
    EXPECT_TRUE(named(3, QStringLiteral("länger als 15 Zeichen"))) << report.text.toStdString();
    EXPECT_TRUE(named(4, QStringLiteral("Semikolons"))) << report.text.toStdString();
    // An empty phrase matches any problem on that line, so this asserts the good first record drew
    // none.
    EXPECT_FALSE(named(1, QString())) << report.text.toStdString();
}

TEST(ScriptCheck, TellsWhichFileACaseInsensitiveMatchFoundHowItIsFittedAndTheFont) {
    ProgramFolder folder;
    // The file is stored as Gross.PNG while the script names gross.png. The font size abc is no
    // number, and WAHR in capitals still counts as bold.
    folder.writePicture(QStringLiteral("Gross.PNG"), 2040, 1200);
    folder.writeScript(record("gross.png", "abc", "WAHR",
                              "Ein langer Bildtext, der in der Übersicht nach "
                              "einigen Wörtern endet, damit sie lesbar bleibt"));
    const Report report = check(folder.path());
    EXPECT_EQ(report.status, 0) << report.text.toStdString();
    EXPECT_TRUE(
        report.text.contains(QStringLiteral("„gross.png“ gefunden als „Gross.PNG“, 2040 × 1200 Pixel, "
                                            "verkleinert auf ")))
        << report.text.toStdString();
    EXPECT_TRUE(report.text.contains(QStringLiteral("Schrift: 9,75 Punkt, fett")));
    EXPECT_TRUE(report.text.contains(QStringLiteral("Die Schriftgröße „abc“ ist keine Zahl")));
    // In the report, the long caption ends after a few words with an ellipsis.
    EXPECT_TRUE(report.text.contains(
        QStringLiteral("Text:    „Ein langer Bildtext, der in der Übersicht nach einigen …“")))
        << report.text.toStdString();
}

TEST(ScriptCheck, ThePictureSizeIsTheOrientedOne) {
    ProgramFolder folder;
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QImageWriter writer(folder.path() + QStringLiteral("movapics/hoch.jpg"), "jpeg");
    // The pixels are stored 300 wide and 100 high with a 90-degree rotation, so the report must
    // give the size after rotation.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    folder.writeScript(record("hoch.jpg", "12", "", "hochkant"));
    const Report report = check(folder.path());
    EXPECT_TRUE(report.text.contains(QStringLiteral("100 × 300 Pixel"))) << report.text.toStdString();
}

TEST(ScriptCheck, AScriptThatCannotBeReadFails) {
    ProgramFolder folder;
    // A fresh folder holds no script file.
    const Report report = check(folder.path());
    EXPECT_EQ(report.status, 1);
    EXPECT_TRUE(report.text.contains(QStringLiteral("Die Datei ist nicht vorhanden.")));
}

// The checker reports the size the window shows a picture at: each edge of the display control rounded to
// pixels as the window rounds it, not the fitted twips cut down.
TEST(ScriptCheck, ItsFittedSizesAreTheWindows) {
    // The sizes fall just under, at and over the display control's bounds, and include extreme
    // wide and tall shapes and a small picture. This way both the natural-size and the reduced
    // wording occur.
    const QSize pictures[] = {{2048, 768}, {1134, 600}, {1024, 600}, {3000, 2000}, {1024, 768},
                              {1021, 601}, {4000, 100}, {100, 4000}, {640, 480},   {1020, 600}};
    ProgramFolder folder;
    QByteArray script;
    for (const QSize& size : pictures) {
        const QString name = QStringLiteral("%1x%2.png").arg(size.width()).arg(size.height());
        folder.writePicture(name, size.width(), size.height());
        script += record(name, "12", "", name);
    }
    folder.writeScript(script);
    const Report report = check(folder.path());
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    LoadedWindow::click(w.Command1[0]);
    LoadedWindow::click(w.Command2[1]);
    for (const QSize& size : pictures) {
        const QString what = QStringLiteral("%1 × %2 Pixel").arg(size.width()).arg(size.height());
        // When the control stretches, its widget's pixel size is what the viewer sees; otherwise
        // the picture shows at its own size.
        const QSize shown = w.Image6.stretch() ? w.Image6.widget()->size() : size;
        const QString expected = shown == size ? what + QStringLiteral(", in natürlicher Größe")
                                               : what + QStringLiteral(", verkleinert auf %1 × %2 Pixel")
                                                            .arg(shown.width())
                                                            .arg(shown.height());
        EXPECT_TRUE(report.text.contains(expected)) << expected.toStdString() << "\n"
                                                    << report.text.toStdString();
        // Steps the window to the next record, so the next loop pass reads that record's control
        // size.
        w.Timer1_Timer();
    }
}

// What the viewer would miss, each named by its line: a caption the band cuts, a line of UTF-8 in a
// Windows-1252 script, two phone photos whose names the slide line cuts to the same picture, text after a
// closing quote and a quote never closed. None of it stops the show.
TEST(ScriptCheck, NamesTheLinesOfWhatTheViewerWouldMiss) {
    ProgramFolder folder;
    folder.writePicture(QStringLiteral("a.png"), 200, 100);
    folder.writePicture(QStringLiteral("IMG_20240315_14"), 200, 100);
    QByteArray script;
    script +=
        record("a.png", "40", "wahr", QString(400, u'x').replace(QRegularExpression("x{9}"), "Wortteil "));
    // The multi-byte sequences become single bytes, so this line is consistent with a Windows-1252
    // script and must draw no note. The next record stays in UTF-8 and is named with its misread
    // form.
    script += record("a.png", "12", "", QStringLiteral("Schöne Grüße"))
                  .replace("\xC3\xB6", "\xF6")
                  .replace("\xC3\xBC\xC3\x9F", "\xFC\xDF"); // Windows-1252
    script += record("a.png", "12", "", QStringLiteral("Grüße aus dem UTF-8-Editor"));
    // These two names differ only past the point where the slide line cuts them. Both reduce to
    // the same existing file, so the second record is named and the first is not.
    script += record("IMG_20240315_142233.jpg", "12", "", "erstes Foto");
    script += record("IMG_20240315_143010.jpg", "12", "", "zweites Foto");
    // Text follows the quote that closes after Hallo.
    script += "a.png,0,0,12,,0,0,0,0,\"Er sagte \"Hallo\" zu mir\"\r\n";
    // The quote opened before offen is never closed, so the line end and the following record fall
    // inside the caption.
    script += "a.png,0,0,12,,0,0,0,0,\"offen\r\na.png,0,0,12,,0,0,0,0,verschluckt\r\n";
    folder.writeScript(script);
    const Report report = check(folder.path());
    const QStringList lines = problems(report.text);
    const auto named = [&](int line, const QString& what) {
        const QString start = QStringLiteral("  Zeile %1: ").arg(line);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString& l) { return l.startsWith(start) && l.contains(what); });
    };
    const std::string text = report.text.toStdString();
    EXPECT_TRUE(
        named(1, QStringLiteral("Der Bildtext ist zu lang für das Textband: bei 40 Punkt zeigt es 1 von")))
        << text;
    EXPECT_FALSE(named(2, QString())) << text;
    EXPECT_TRUE(named(3, QStringLiteral("in UTF-8 geschrieben"))) << text;
    EXPECT_TRUE(named(3, QStringLiteral("„GrÃ¼ÃŸe“ statt „Grüße“"))) << text;
    EXPECT_TRUE(named(5, QStringLiteral("werden beide zu „IMG_20240315_14“ gekürzt"))) << text;
    EXPECT_FALSE(named(4, QStringLiteral("werden beide"))) << text;
    EXPECT_TRUE(
        named(6, QStringLiteral("Nach dem schließenden Anführungszeichen des Bildtexts steht noch Text")))
        << text;
    EXPECT_TRUE(named(7, QStringLiteral("Anführungszeichen am Anfang des Bildtexts wird nie geschlossen")))
        << text;
    EXPECT_EQ(report.status, 0) << "notes only: every picture can be shown\n" << text;
    EXPECT_TRUE(report.text.contains(QStringLiteral("ca. 1 Minuten"))) << text;
}

// A script the show would make nothing of fails: no record at all, or text saved as UTF-16.
TEST(ScriptCheck, AScriptWithoutRecordsFailsAndSaysWhy) {
    // The UTF-16 case begins with a little-endian byte-order mark, followed by ASCII with a zero
    // byte after each character.
    const struct {
        const char* kind;
        QByteArray script;
        const char* said;
    } cases[] = {
        {"empty", "", "keinen Eintrag"},
        {"blank lines", "\r\n  \r\n\r\n", "keinen Eintrag"},
        {"tab-separated", "a.png\t0\t0\t12\t\t0\t0\t0\t0\tText\r\n", "Tabulatoren"},
        {"UTF-16", QByteArray("\xFF\xFE", 2) + QByteArray("a\0.\0p\0n\0g\0,\0", 12), "UTF-16"},
    };
    for (const auto& c : cases) {
        // Each case gets its own folder, so no script leaks into the next case.
        ProgramFolder folder;
        folder.writeScript(c.script);
        const Report report = check(folder.path());
        EXPECT_EQ(report.status, 1) << c.kind;
        EXPECT_TRUE(report.text.contains(QString::fromUtf8(c.said))) << c.kind << "\n"
                                                                     << report.text.toStdString();
    }
}

// A picture name that is no file is called what it is, and only a file the show can decode passes: the
// checker decodes as the show does, so the two agree on every hostile picture.
TEST(ScriptCheck, APictureThatIsNoPictureIsCalledWhatItIsAndTheVerdictIsTheShows) {
    ProgramFolder folder;
    const QString pics = folder.path() + QStringLiteral("movapics/");
    // Makes a directory, a named pipe, a link to its own path and a link to a file that never
    // exists, each under a picture name.
    ASSERT_TRUE(QDir().mkpath(pics + QStringLiteral("ordner.png")));
    // mkfifo is a POSIX call, so this test needs a POSIX system. 0600 gives only the owner read
    // and write access.
    ASSERT_EQ(mkfifo(QFile::encodeName(pics + QStringLiteral("rohr.png")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pics + QStringLiteral("kreis.png"), pics + QStringLiteral("kreis.png")));
    ASSERT_TRUE(QFile::link(pics + QStringLiteral("weg.png"), pics + QStringLiteral("leer.png")));
    folder.writePicture(QStringLiteral("gut.png"), 300, 200);
    QFile good(pics + QStringLiteral("gut.png"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray png = good.readAll();
    QByteArray badChecksum = png;
    // Flipping bits in one byte ten bytes past the IDAT tag leaves the chunk's stored checksum
    // wrong.
    badChecksum[badChecksum.indexOf("IDAT") + 10] ^= 0x55;
    folder.writeFile(QStringLiteral("movapics/pruefsumme.png"), badChecksum);
    // Half a PNG: the header is intact but the data stops early.
    folder.writeFile(QStringLiteral("movapics/kurz.png"), png.first(png.size() / 2));
    folder.writeFile(QStringLiteral("movapics/text.jpg"), "kein Bild");
    folder.writeFile(QStringLiteral("movapics/riesig.png"),
                     QByteArray::fromHex("89504E470D0A1A0A0000000D494844520000EA600000EA6008020000"
                                         "0000000000"));
    const QStringList names = {"ordner.png",     "rohr.png", "kreis.png", "leer.png",  "gut.png",
                               "pruefsumme.png", "kurz.png", "text.jpg",  "riesig.png"};
    QByteArray script;
    for (const QString& name : names)
        script += record(name, "12", "", name);
    folder.writeScript(script);
    const Report report = check(folder.path());
    EXPECT_EQ(report.status, 1);
    const std::string text = report.text.toStdString();
    EXPECT_TRUE(report.text.contains(QStringLiteral("„ordner.png“ ist ein Ordner, kein Bild"))) << text;
    EXPECT_TRUE(report.text.contains(QStringLiteral("„rohr.png“ ist eine benannte Pipe (FIFO)"))) << text;
    EXPECT_TRUE(report.text.contains(QStringLiteral("„kreis.png“ ist ein Verweis, der im Kreis führt")))
        << text;
    EXPECT_TRUE(report.text.contains(QStringLiteral("„leer.png“ ist ein Verweis auf"))) << text;

    // The show's own pipeline is asked for each name in script order. A null pixel result must
    // occur exactly where the report gives a picture verdict on that line.
    player::PicturePipeline show;
    show.newShow(pics, {});
    show.setPatience(10000);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto shown = show.request(names[i], nullptr);
        ASSERT_TRUE(shown) << names[i].toStdString();
        const QString verdict = QStringLiteral("Zeile %1: Bild: ").arg(i + 1);
        EXPECT_EQ(report.text.contains(verdict), shown->pixels.isNull()) << names[i].toStdString() << "\n"
                                                                         << text;
    }
}

// For a stand screen the report names the pictures the full-screen window enlarges.
TEST(ScriptCheck, OnAStandScreenEnlargedPicturesAreNamedAsSoft) {
    ProgramFolder folder;
    folder.writePicture(QStringLiteral("klein.png"), 640, 480);
    folder.writePicture(QStringLiteral("gross.png"), 3000, 1800);
    folder.writeScript(record("klein.png", "12", "", "klein") + record("gross.png", "12", "", "groß"));
    QString text;
    QTextStream out(&text);
    // Passing a screen size makes the check judge pictures against that full-screen window. Of the
    // two, only the 640 × 480 picture ends up as the single problem line.
    EXPECT_EQ(checker::checkScript(folder.path(), out, QSize(1920, 1080)), 0);
    const QStringList lines = problems(text);
    EXPECT_EQ(lines.size(), 1) << text.toStdString();
    EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("  Zeile 1: Das Bild wird bei einem Bildschirm von "
                                                         "1920 × 1080 Pixel auf ")))
        << text.toStdString();
    // The report names the screen, the full-screen mode and the zoom it derives.
    EXPECT_TRUE(text.contains(QStringLiteral("Bildschirm: 1920 × 1080 Pixel, Vollbild, Zoom 1,48")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ca. 24 Sekunden"))) << text.toStdString();
}
