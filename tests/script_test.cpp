/*
 * Checks how the text of a slide script becomes fixed-width list lines, which notes reading it
 * raises and on which line, how the player reads a line back, how bytes become text, and the
 * running-time notice. It also checks how the window's loader and its read-ahead behave. The pure
 * functions are called directly. The window tests write a script into a ProgramFolder, open a
 * LoadedWindow on it and look at List2 and the messages the window showed. The read-ahead tests
 * wait on the global thread pool before they change the file, so the read-ahead has finished
 * first.
 */
#include "forms/errors.h"
#include "forms/field_reader.h"
#include "script/running_time.h"
#include "script/script_reader.h"
#include "script/slide_line.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Keeps only the fixed-width lines of a reading; the notes, the records and the incomplete flag
// are dropped.
QStringList slideLines(const QString& text) {
    return script::readText(text).lines;
}

// The notes on a script, one a line, each as "line: the start of its text", as long as `starts` has it.
std::string notesOn(const QString& text, const QStringList& starts) {
    QStringList notes;
    const QList<script::Note> all = script::readText(text).notes;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString note = QStringLiteral("%1: %2").arg(all[i].line).arg(all[i].text);
        // Each note is cut to the length of the expected start at the same index, so an
        // expectation can be a prefix. Notes beyond the expected ones stay whole and make the
        // comparison fail, so an extra note is caught as well as a missing one.
        notes << (i < starts.size() ? note.left(starts[i].size()) : note);
    }
    return notes.join(u'\n').toStdString();
}

// The full line for the example record: a three-digit record number and two spaces, then fields at
// fixed columns. The picture name is 15 wide from index 5, fields two and three are 7 each, the
// size 4, then 8, 12, 12, 3 and 6. The caption runs unpadded from index 79.
const QString kSlide1 =
    QStringLiteral("001  bild1.jpg      a      b      12  wahr    c           d           e  "
                   "f     Ein Bild, schön");

} // namespace

// Every comma and every line end closes a field, and every ten fields make a record, however they
// are spread over lines. So one record can span ten lines, a blank line is one empty field, and a
// surplus field starts the next record.
TEST(SlideLines, FromScriptText) {
    const struct {
        const char* what;
        const char* script;
        QStringList lines;
    } cases[] = {
        {"one line", "bild1.jpg,a,b,12,wahr,c,d,e,f,\"Ein Bild, schön\"\r\n", {kSlide1}},
        {"five lines", "bild1.jpg\r\na,b\r\n12,wahr,c,d\r\ne,f\r\n\"Ein Bild, schön\"\r\n", {kSlide1}},
        {"ten lines, LF only", "bild1.jpg\na\nb\n12\nwahr\nc\nd\ne\nf\n\"Ein Bild, schön\"", {kSlide1}},
        {"CR only, spaces around fields",
         "  bild1.jpg ,a,b, 12 ,wahr,c,d,e,f, \"Ein Bild, schön\" \r",
         {kSlide1}},
        {"trailing blank lines and spaces",
         "bild1.jpg,a,b,12,wahr,c,d,e,f,\"Ein Bild, schön\"\r\n\r\n  \r\n\t\n",
         {kSlide1}},
        {"empty fields and empty caption", ",,,,,,,,,\r\n", {QStringLiteral("001") + QString(76, u' ')}},
        {"picture name cut to 15, size to 4",
         "abcdefghijklmnopq.jpg,,,123456,,,,,,x",
         {QStringLiteral("001  abcdefghijklmno              1234") + QString(41, u' ') + u'x'}},
        {"unquoted comma in the caption shifts the next record",
         "p1,,,,,,,,,Hallo, Welt\r\n,,,,,,,,,\r\n",
         {QStringLiteral("001  p1") + QString(72, u' ') + QStringLiteral("Hallo"),
          QStringLiteral("002  Welt") + QString(70, u' ')}},
        {"an eleventh field becomes field 1 of the next record",
         "p1,,,,,,,,,c1,extra\r\np2,,,,,,,,c2\r\n",
         {QStringLiteral("001  p1") + QString(72, u' ') + QStringLiteral("c1"),
          QStringLiteral("002  extra") + QString(10, u' ') + QStringLiteral("p2") + QString(57, u' ') +
              QStringLiteral("c2")}},
        {"a blank line inside a record is an empty field",
         "p1,,,,\r\n\r\n,,,c1\r\n",
         {QStringLiteral("001  p1") + QString(72, u' ') + QStringLiteral("c1")}},
        {"caption keeps its quoted spaces",
         "p,,,,,,,,,\"  Mitte  \"",
         {QStringLiteral("001  p") + QString(73, u' ') + QStringLiteral("  Mitte  ")}},
        {"LF CR is one line end",
         "bild1.jpg\n\ra,b\n\r12,wahr,c,d\n\re,f\n\r\"Ein Bild, schön\"\n\r",
         {kSlide1}},
        {"a doubled quote inside quotes is one quote",
         "p,,,,,,,,,\"Er sagte \"\"Hallo\"\" laut\"\r\n",
         {QStringLiteral("001  p") + QString(73, u' ') + QStringLiteral("Er sagte \"Hallo\" laut")}},
        {"a complete last record with an empty tenth field and no line end",
         "p1,,,,,,,,,c1\r\np2,,,,,,,,,",
         {QStringLiteral("001  p1") + QString(72, u' ') + QStringLiteral("c1"),
          QStringLiteral("002  p2") + QString(72, u' ')}},
        {"widths cut at whole characters",
         "abcdefghijklmn\U0001F600,,,,,,,,,x",
         {QStringLiteral("001  abcdefghijklmn") + QString(60, u' ') + u'x'}},
        {"blank lines between records are empty fields",
         "p1,,,,,,,,,c1\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\np2,,,,,,,,,c2",
         {QStringLiteral("001  p1") + QString(72, u' ') + QStringLiteral("c1"),
          QStringLiteral("002") + QString(76, u' '),
          QStringLiteral("003  p2") + QString(72, u' ') + QStringLiteral("c2")}},
    };
    // In the eleventh-field case, "p1,,,,,,,,,c1,extra" holds eleven fields. So "extra" becomes
    // the picture name of record 2, and the nine fields of the next line fill fields two to ten,
    // which puts "p2" into the 7-wide second field at index 20.
    for (const auto& c : cases) {
        // In the emoji case the picture name is 14 letters and one character of two UTF-16 units.
        // Keeping that character would need 16 units of the 15, so it is dropped whole and the
        // field is padded from 14; it is never split.
        const QStringList lines = slideLines(QString::fromUtf8(c.script));
        EXPECT_EQ(lines, c.lines) << c.what;
        // A line with an empty caption is 79 characters ("001" and 76 spaces), and every line must
        // still reach kFixedLength.
        for (const QString& line : lines)
            EXPECT_GE(line.size(), slideline::kFixedLength) << c.what;
    }
}

TEST(SlideLines, AMillionBlankLinesBetweenRecordsAreReadInOnePass) {
    // Ten blank lines are a record of empty fields, as every blank line is an empty field.
    const int blankLines = 1'000'000;
    QString text = QStringLiteral("p1,,,,,,,,,c1\r\n");
    for (int i = 0; i < blankLines; ++i)
        text += QStringLiteral("\r\n");
    text += QStringLiteral("p2,,,,,,,,,c2\r\n");
    const script::Reading reading = script::readText(text);
    // A million blank lines are 100,000 records with all fields empty, between the two real
    // records: 100,002 lines in all.
    ASSERT_EQ(reading.lines.size(), 2 + blankLines / 10);
    EXPECT_EQ(reading.lines[1], QStringLiteral("002") + QString(76, u' '));
    // Record 100,002 is numbered "002", because the numbers wrap at a thousand.
    EXPECT_TRUE(reading.lines.last().startsWith(QStringLiteral("002  p2")));
    EXPECT_EQ(reading.records.last().line, blankLines + 2);
    // The final line end closes the last record, so nothing is cut short.
    EXPECT_FALSE(reading.incomplete);
}

TEST(SlideLines, NotesNameTheLineOfEachLikelyMistake) {
    const struct {
        const char* what;
        const char* script;
        QStringList notes;
    } cases[] = {
        {"a good script", "p1,,,,,,,,,c1\r\n\"p2\",,,,,,,,,\"c, 2\"\r\n\r\n", {}},
        {"a semicolon line among good ones",
         "p1,,,,,,,,,c1\r\np2;0;0;12;wahr;0;0;0;0;\"c; 2\"\r\n",
         {"2: Die Felder sind du", "2: Der letzte Eintrag"}},
        {"a semicolon script written by a spreadsheet",
         "p1;0;0;12;wahr;0;0;0;0;c1\r\np2;0;0;12;wahr;0;0;0;0;c2\r\n",
         {"1: Die Felder sind du", "1: Der letzte Eintrag"}},
        {"an unquoted comma in a caption",
         "p1,,,,,,,,,c1\r\np2,,,,,,,,,Hallo, Welt\r\np3,,,,,,,,,c3\r\np4,,,,,,,,,c4\r\n",
         {"2: Nach dem Bildtext ", "4: Der letzte Eintrag"}},
        {"a line of nine fields",
         "p1,,,,,,,,c1\r\np2,,,,,,,,,c2\r\np3,,,,,,,,,c3\r\n",
         {"1: Der Eintrag hat ni", "3: Der letzte Eintrag"}},
        {"a picture name longer than 15 characters",
         "p1,,,,,,,,,c1\r\nabcdefghijklmnopqrs.png,,,,,,,,,c2\r\n",
         {"2: Der Bildname „abcd"}},
        {"a cut last record that starts with a blank line",
         "p1,,,,,,,,,c1\r\n\r\np2,,,c2\r\n",
         {"2: Der letzte Eintrag"}},
        {"a comma after the last caption", "p1,,,,,,,,,c1,\r\n", {}},
        {"two whole records on one line", "p1,,,,,,,,,c1,p2,,,,,,,,,c2\r\np3,,,,,,,,,c3\r\n", {}},
        {"three whole records on one line",
         "p1,,,,,,,,,c1,p2,,,,,,,,,c2,p3,,,,,,,,,c3\r\np4,,,,,,,,,c4\r\n",
         {}},
        {"a record on ten lines naming a picture with a semicolon",
         "a;b.bmp\r\n0\r\n0\r\n12\r\nwahr\r\n0\r\n0\r\n0\r\n0\r\nText\r\n",
         {}},
        {"two records on a line, then eleven fields",
         "p1,,,,,,,,,c1,p2,,,,,,,,,c2\r\np3,,,,,,,,,c3,x\r\np4,,,,,,,,,c4\r\n",
         {"2: Nach dem Bildtext ", "3: Der letzte Eintrag"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(notesOn(QString::fromUtf8(c.script), c.notes), c.notes.join(u'\n').toStdString()) << c.what;
}

TEST(SlideLines, RecordNumbersWrapAtAThousand) {
    // Only the last three digits are kept, so 1000 gives "000" and 1001 gives "001", and the
    // column stays three characters wide.
    EXPECT_EQ(slideline::recordNumber(1), QStringLiteral("001"));
    EXPECT_EQ(slideline::recordNumber(42), QStringLiteral("042"));
    EXPECT_EQ(slideline::recordNumber(999), QStringLiteral("999"));
    EXPECT_EQ(slideline::recordNumber(1000), QStringLiteral("000"));
    EXPECT_EQ(slideline::recordNumber(1001), QStringLiteral("001"));
}

TEST(SlideLines, ReadingPastTheEndIsAnError) {
    forms::FieldReader reader = forms::FieldReader::fromText(QStringLiteral("a,b"));
    EXPECT_EQ(reader.readField(), QStringLiteral("a"));
    EXPECT_EQ(reader.readField(), QStringLiteral("b"));
    EXPECT_TRUE(reader.atEnd());
    // One read past the last field throws a RuntimeError numbered err::InputPastEnd; it does not
    // return an empty field.
    try {
        reader.readField();
        ADD_FAILURE() << "read past the end";
    } catch (const forms::RuntimeError& e) {
        EXPECT_EQ(e.number(), forms::err::InputPastEnd);
    }
}

TEST(SlideLines, ThePlayerReadsItsFourFields) {
    const struct {
        const char* size;
        const char* bold;
        double fontSize;
        bool isBold;
    } cases[] = {
        {"12", "wahr", 12, true}, {"10.5", " WAHR ", 10.5, true},
        {"", "WaHr", 0, true},    {"9", "true", 9, false},
        {"x", "", 0, false},      {"14pt", "wahrlich", 14, false},
    };
    for (const auto& c : cases) {
        slideline::Record record;
        record[0] = QStringLiteral("mein bild.jpg");
        record[3] = QString::fromUtf8(c.size);
        record[4] = QString::fromUtf8(c.bold);
        record[9] = QStringLiteral("  Text mit Leerzeichen ");
        // Only four fields are read back: picture name (index 0), size (3), bold (4) and caption
        // (9). The size takes its leading number, so "14pt" is 14, and "x" or empty is 0. Bold is
        // true only for "wahr" in any letter case, with outer spaces ignored, so "true" and
        // "wahrlich" are false. The picture name keeps its inner space and the caption its outer
        // spaces.
        const slideline::Slide slide = slideline::parse(slideline::build(7, record));
        EXPECT_EQ(slide.pictureName, QStringLiteral("mein bild.jpg"));
        EXPECT_DOUBLE_EQ(slide.fontSize, c.fontSize) << c.size;
        EXPECT_EQ(slide.bold, c.isBold) << c.bold;
        EXPECT_EQ(slide.caption, QStringLiteral("  Text mit Leerzeichen "));
    }
}

TEST(ScriptText, Windows1252AndUtf8GiveTheSameText) {
    const QString expected = QStringLiteral("Größe ändern – Übersicht");
    QByteArray cp1252("Gr\xF6\xDF"
                      "e \xE4ndern \x96 \xDC"
                      "bersicht");
    // Bytes that are not valid UTF-8 are read as Windows-1252.
    EXPECT_EQ(forms::decodeText(cp1252), expected);
    EXPECT_EQ(forms::decodeText(expected.toUtf8()), expected);
    // Valid UTF-8 is taken as UTF-8, with or without a leading byte order mark, which is dropped;
    // plain ASCII gives the same text either way.
    EXPECT_EQ(forms::decodeText("\xEF\xBB\xBF" + expected.toUtf8()), expected);
    EXPECT_EQ(forms::decodeText("plain"), QStringLiteral("plain"));
}

TEST(ScriptText, Windows1252TableMatchesTheSystemCodec) {
    QByteArray all;
    for (int b = 0x80; b < 0x100; ++b)
        all += char(b);
    QStringDecoder cp1252("windows-1252");
    if (!cp1252.isValid())
        GTEST_SKIP() << "no windows-1252 codec to compare with";
    // Every byte from 0x80 to 0xFF, after an ASCII letter, is compared with the platform's own
    // windows-1252 decoder; without one the test is skipped.
    const QString expected = cp1252(QByteArray("A") + all);
    EXPECT_EQ(forms::decodeText(QByteArray("A") + all), expected);
    // Valid UTF-8 after Windows-1252 bytes does not make the text UTF-8.
    EXPECT_EQ(forms::decodeText("\xE4 \xC3\xA4"), QStringLiteral("ä Ã¤"));
}

TEST(RunningTime, MinutesAtTenSecondsASlide) {
    // Ten seconds a slide does not simply mean slides × 10 s: 19 slides give 3 minutes but 20
    // slides give 4, and 25 give 4 but 26 give 5.
    const std::pair<int, int> cases[] = {{0, 0}, {10, 2}, {16, 3}, {19, 3}, {20, 4}, {25, 4}, {26, 5}};
    for (const auto& [slides, minutes] : cases)
        EXPECT_EQ(runningtime::minutes(slides, 10000), minutes) << slides << " slides";
    // The interval counts in whole seconds, so 10999 ms gives the same 2 minutes for ten slides as
    // 10000 ms.
    EXPECT_EQ(runningtime::minutes(10, 10999), 2); // whole seconds per slide
}

TEST(RunningTime, NoticeTextByteForByte) {
    const QString s(15, u' ');
    const QString expected = s + QStringLiteral("  Die Vorführung des gewählten Moduls\n\r") + s +
                             QStringLiteral("             beträgt ca.    3   Minuten\n\r\n\r") + s +
                             QStringLiteral(" Sie können die DEMO  jederzeit  anhalten -\n\r") + s +
                             QStringLiteral("   langsamer oder schneller laufen lassen");
    // The notice is compared whole. Each line is indented by 15 spaces and ended by LF then CR, a
    // blank line follows the minutes line, and the last line has no line end.
    EXPECT_EQ(runningtime::notice(3), expected);
    // The minutes sit in a padded slot, so zero still reads "ca.    0   Minuten".
    EXPECT_TRUE(runningtime::notice(0).contains(QStringLiteral("ca.    0   Minuten")));
}

// The script reader in the window: what it appends, and what a bad script does.
class ScriptReader : public ::testing::Test {
protected:
    // A new empty folder for each test; the tests write molvek.dmo and pictures into it.
    ProgramFolder folder;
};

TEST_F(ScriptReader, AppendsOneLinePerRecordNumberedFromOneOnEveryLoad) {
    folder.writeScript(record("a.png", "12", "wahr", "eins") + record("b.png", "10", "", "zwei") +
                       record("c.png", "9", "", "drei"));
    LoadedWindow window(folder);
    ASSERT_TRUE(window->dmo_laden(QStringLiteral("molvek.dmo")));
    // A second load appends rather than replaces, and numbering restarts at 001 on each load, so
    // the six lines read 001 to 003 twice.
    ASSERT_TRUE(window->dmo_laden(QStringLiteral("molvek.dmo")));
    ASSERT_EQ(window->List2.listCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(window->List2.list(i).left(3), slideline::recordNumber(i % 3 + 1));
    EXPECT_TRUE(window.messages.isEmpty());
}

TEST_F(ScriptReader, AMissingScriptIsNamedAndAddsNothing) {
    LoadedWindow window(folder);
    EXPECT_FALSE(window->dmo_laden(QStringLiteral("molvek.dmo")));
    EXPECT_EQ(window->List2.listCount(), 0);
    ASSERT_EQ(window.messages.size(), 1);
    // The message names the full path: the folder followed by the file name.
    EXPECT_TRUE(window.messages[0].contains(folder.path() + QStringLiteral("molvek.dmo")));
    EXPECT_TRUE(window.messages[0].contains(QStringLiteral("nicht vorhanden")));
}

TEST_F(ScriptReader, AFolderInPlaceOfTheScriptIsUnreadable) {
    // A directory with the script's name exists but cannot be read as a file, and it is reported
    // in different words from a missing script.
    QDir(folder.path()).mkdir(QStringLiteral("molvek.dmo"));
    LoadedWindow window(folder);
    EXPECT_FALSE(window->dmo_laden(QStringLiteral("molvek.dmo")));
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_TRUE(window.messages[0].contains(QStringLiteral("kann nicht gelesen werden")));
}

TEST_F(ScriptReader, ACutLastRecordKeepsTheCompleteOnes) {
    // The third record stops after four fields. So only two slides are listed and one message
    // calls the script incomplete, but the load still counts as a success.
    folder.writeScript(record("a.png", "12", "", "eins") + record("b.png", "12", "", "zwei") +
                       "c.png,0,0,12");
    LoadedWindow window(folder);
    EXPECT_TRUE(window->dmo_laden(QStringLiteral("molvek.dmo")));
    EXPECT_EQ(window->List2.listCount(), 2);
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_TRUE(window.messages[0].contains(QStringLiteral("unvollständig")));
}

// Only a lost slide stops the viewer with a box; the likely mistakes are the script checker's to report.
TEST_F(ScriptReader, ABoxOnlyForALostSlide) {
    // Each shape is only a likely mistake: two records on one line, a semicolon in a picture name
    // over ten lines, and a picture name longer than 15 characters. No slide is lost, so no box
    // appears.
    const QByteArray shapes[] = {
        "a.png,0,0,12,,0,0,0,0,eins,b.png,0,0,12,,0,0,0,0,zwei\r\n",
        "a;b.png\r\n0\r\n0\r\n12\r\nwahr\r\n0\r\n0\r\n0\r\n0\r\neins\r\n",
        record("a.png", "12", "", "eins") + "abcdefghijklmnopqrs.png,0,0,12,,0,0,0,0,zwei\r\n",
    };
    for (const QByteArray& script : shapes) {
        folder.writeScript(script);
        LoadedWindow window(folder);
        EXPECT_TRUE(window->dmo_laden(QStringLiteral("molvek.dmo")));
        EXPECT_GE(window->List2.listCount(), 1);
        EXPECT_TRUE(window.messages.isEmpty()) << script.toStdString();
    }

    folder.writeScript(record("a.png", "12", "", "eins") +
                       "abcdefghijklmnopqrs.png,0,0,12,,0,0,0,0,zwei\r\n" + "c.png;0;0;12;;0;0;0;0;drei\r\n");
    LoadedWindow window(folder);
    EXPECT_TRUE(window->dmo_laden(QStringLiteral("molvek.dmo")));
    EXPECT_EQ(window->List2.listCount(), 2);
    ASSERT_EQ(window.messages.size(), 1);
    const QString& message = window.messages[0];
    EXPECT_TRUE(message.contains(QStringLiteral("Zeile 3: Der letzte Eintrag endet vorzeitig")));
    EXPECT_TRUE(message.contains(QStringLiteral("--pruefen"))) << "the other notes are the checker's";
    EXPECT_FALSE(message.contains(QStringLiteral("Bildname")));
}

// The script read ahead while the menu is shown: "Demo - Molvekquell" gets the file as it is at the click.
TEST_F(ScriptReader, AScriptReadAheadIsTakenOnlyWhileTheFileIsUnchanged) {
    const QByteArray one = record("a.png", "12", "", "eins");
    const QByteArray two = one + record("b.png", "12", "", "zwei");
    LoadedWindow window(folder);

    folder.writeScript(one);
    window->readScriptAhead();
    EXPECT_TRUE(window->dmo_laden(QStringLiteral("molvek.dmo")));
    EXPECT_EQ(window->List2.listCount(), 1);

    // choose() empties the list, so each phase's count comes from that phase's load alone.
    window->showModel().choose();
    window->readScriptAhead();
    QThreadPool::globalInstance()->waitForDone(); // read before the file changes
    // After the read-ahead the file changes, and the load shows two records: the earlier result is
    // not used, and the file is read as it is now.
    folder.writeScript(two);
    EXPECT_TRUE(window->dmo_laden(QStringLiteral("molvek.dmo")));
    EXPECT_EQ(window->List2.listCount(), 2) << "the script as it was before it changed";

    window->showModel().choose();
    window->readScriptAhead();
    QThreadPool::globalInstance()->waitForDone();
    // A script removed after its read-ahead is reported missing, rather than loaded from the
    // earlier read.
    QFile::remove(folder.path() + QStringLiteral("molvek.dmo"));
    EXPECT_FALSE(window->dmo_laden(QStringLiteral("molvek.dmo")));
    EXPECT_EQ(window->List2.listCount(), 0);
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_TRUE(window.messages[0].contains(QStringLiteral("nicht vorhanden")));

    // A read-ahead that found no file does not keep a later load from reading a script written
    // since. List2 is already empty here, so no choose() is needed.
    window->readScriptAhead();
    QThreadPool::globalInstance()->waitForDone(); // read before the file changes
    folder.writeScript(two);
    EXPECT_TRUE(window->dmo_laden(QStringLiteral("molvek.dmo"))) << "a script that has come since";
    EXPECT_EQ(window->List2.listCount(), 2);
}

// A new script that keeps the old one's size and modification time, as `cp -p` or an archive leaves it, is
// read anew: the read-ahead knows the file by its identity and change time too.
TEST_F(ScriptReader, ANewScriptWithTheOldSizeAndModificationTimeIsReadAnew) {
    const QByteArray one = record("a.png", "12", "", "eins");
    const QByteArray two = record("b.png", "12", "", "zwei");
    ASSERT_EQ(one.size(), two.size());
    const QString path = folder.path() + QStringLiteral("molvek.dmo");
    const auto stamp = [&] {
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        return info.st_mtim;
    };
    // Sets both access and modification time to the saved stamp, so size and modification time
    // match the first script exactly.
    const auto setModified = [&](const timespec& modified) {
        const timespec times[2] = {modified, modified};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    };
    LoadedWindow window(folder);
    // These are the two ways a file can change under the same size and modification time. Written
    // over in place, it keeps its identity but gets a new change time. Renamed over by a new file,
    // it gets a new identity.
    for (const bool sameFile : {true, false}) {
        folder.writeScript(one);
        const timespec modified = stamp();
        QThread::msleep(50); // the file's times lie well before the read-ahead
        window->readScriptAhead();
        QThreadPool::globalInstance()->waitForDone();
        if (sameFile) {
            folder.writeScript(two); // rewritten in place, as cp -p does
        } else {
            folder.writeScript(two, QStringLiteral("neu.dmo")); // a new file put in its place
            ASSERT_EQ(::rename(QFile::encodeName(folder.path() + QStringLiteral("neu.dmo")).constData(),
                               QFile::encodeName(path).constData()),
                      0);
        }
        // The times are restored after the change, so only identity and change time tell the two
        // scripts apart.
        setModified(modified);
        ASSERT_TRUE(window->dmo_laden(QStringLiteral("molvek.dmo")));
        // One window serves both rounds and its list grows, so only the last line is checked; it
        // must carry the second script's caption.
        EXPECT_TRUE(window->List2.list(window->List2.listCount() - 1).endsWith(QStringLiteral("zwei")))
            << (sameFile ? "rewritten" : "replaced");
    }
}
