#include "checker/checker.h"
#include "shell/molvek_demo.h"
#include "support.h"

#include <QImageWriter>

#include <gtest/gtest.h>

namespace {

struct Report {
    int status;
    QString text;
};

Report check(const QString& folder) {
    QString text;
    QTextStream out(&text);
    const int status = checker::checkScript(folder, out);
    return {status, text};
}

// The lines of the report's list of mistakes.
QStringList problems(const QString& report) {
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
    EXPECT_EQ(report.text.count(QStringLiteral(", Eintrag ")), 18);
    EXPECT_TRUE(report.text.contains(QStringLiteral("Keine Fehler gefunden.")));
    EXPECT_TRUE(report.text.contains(QStringLiteral("Laufzeit der Vorführung: ca. 3 Minuten")));
}

TEST(ScriptCheck, NamesTheLinesOfASemicolonLineAMissingPictureAndALongName) {
    ProgramFolder folder;
    folder.writePicture(QStringLiteral("gut.png"), 100, 80);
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
    EXPECT_FALSE(named(1, QString())) << report.text.toStdString();
}

TEST(ScriptCheck, TellsWhichFileACaseInsensitiveMatchFoundHowItIsFittedAndTheFont) {
    ProgramFolder folder;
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
    EXPECT_TRUE(report.text.contains(
        QStringLiteral("Text:    „Ein langer Bildtext, der in der Übersicht nach einigen …“")))
        << report.text.toStdString();
}

TEST(ScriptCheck, ThePictureSizeIsTheOrientedOne) {
    ProgramFolder folder;
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QImageWriter writer(folder.path() + QStringLiteral("movapics/hoch.jpg"), "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    folder.writeScript(record("hoch.jpg", "12", "", "hochkant"));
    const Report report = check(folder.path());
    EXPECT_TRUE(report.text.contains(QStringLiteral("100 × 300 Pixel"))) << report.text.toStdString();
}

TEST(ScriptCheck, AScriptThatCannotBeReadFails) {
    ProgramFolder folder;
    const Report report = check(folder.path());
    EXPECT_EQ(report.status, 1);
    EXPECT_TRUE(report.text.contains(QStringLiteral("Die Datei ist nicht vorhanden.")));
}

// The checker reports the size the window shows a picture at: each edge of the display control rounded to
// pixels as the window rounds it, not the fitted twips cut down.
TEST(ScriptCheck, ItsFittedSizesAreTheWindows) {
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
        const QSize shown = w.Image6.stretch() ? w.Image6.widget()->size() : size;
        const QString expected = shown == size ? what + QStringLiteral(", in natürlicher Größe")
                                               : what + QStringLiteral(", verkleinert auf %1 × %2 Pixel")
                                                            .arg(shown.width())
                                                            .arg(shown.height());
        EXPECT_TRUE(report.text.contains(expected)) << expected.toStdString() << "\n"
                                                    << report.text.toStdString();
        w.Timer1_Timer();
    }
}
