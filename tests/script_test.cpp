#include "forms/errors.h"
#include "forms/field_reader.h"
#include "script/running_time.h"
#include "script/slide_line.h"
#include "support.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Reads a whole script as the script reader does: records of ten fields while the text is not at its end.
QStringList slideLines(const QString& text) {
    forms::FieldReader reader = forms::FieldReader::fromText(text);
    QStringList lines;
    while (!reader.atEnd()) {
        slideline::Record record;
        for (QString& field : record)
            field = reader.readField();
        lines << slideline::build(int(lines.size()) + 1, record);
    }
    return lines;
}

const QString kSlide1 =
    QStringLiteral("001  bild1.jpg      a      b      12  wahr    c           d           e  "
                   "f     Ein Bild, schön");

} // namespace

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
    };
    for (const auto& c : cases) {
        const QStringList lines = slideLines(QString::fromUtf8(c.script));
        EXPECT_EQ(lines, c.lines) << c.what;
        for (const QString& line : lines)
            EXPECT_GE(line.size(), slideline::kFixedLength) << c.what;
    }
}

TEST(SlideLines, RecordNumbersWrapAtAThousand) {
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
    EXPECT_EQ(forms::decodeText(cp1252), expected);
    EXPECT_EQ(forms::decodeText(expected.toUtf8()), expected);
    EXPECT_EQ(forms::decodeText("\xEF\xBB\xBF" + expected.toUtf8()), expected);
    EXPECT_EQ(forms::decodeText("plain"), QStringLiteral("plain"));
}

TEST(RunningTime, MinutesAtTenSecondsASlide) {
    const std::pair<int, int> cases[] = {{0, 0}, {10, 2}, {16, 3}, {19, 3}, {20, 4}, {25, 4}, {26, 5}};
    for (const auto& [slides, minutes] : cases)
        EXPECT_EQ(runningtime::minutes(slides, 10000), minutes) << slides << " slides";
    EXPECT_EQ(runningtime::minutes(10, 10999), 2); // whole seconds per slide
}

TEST(RunningTime, NoticeTextByteForByte) {
    const QString s(15, u' ');
    const QString expected = s + QStringLiteral("  Die Vorführung des gewählten Moduls\n\r") + s +
                             QStringLiteral("             beträgt ca.    3   Minuten\n\r\n\r") + s +
                             QStringLiteral(" Sie können die DEMO  jederzeit  anhalten -\n\r") + s +
                             QStringLiteral("   langsamer oder schneller laufen lassen");
    EXPECT_EQ(runningtime::notice(3), expected);
    EXPECT_TRUE(runningtime::notice(0).contains(QStringLiteral("ca.    0   Minuten")));
}

// The script reader in the window: what it appends, and what a bad script does.
class ScriptReader : public ::testing::Test {
protected:
    ProgramFolder folder;
};

TEST_F(ScriptReader, AppendsOneLinePerRecordNumberedFromOneOnEveryLoad) {
    folder.writeScript(record("a.png", "12", "wahr", "eins") + record("b.png", "10", "", "zwei") +
                       record("c.png", "9", "", "drei"));
    LoadedWindow window(folder);
    ASSERT_TRUE(window->dmo_laden(QStringLiteral("molvek.dmo")));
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
    EXPECT_TRUE(window.messages[0].contains(folder.path() + QStringLiteral("molvek.dmo")));
    EXPECT_TRUE(window.messages[0].contains(QStringLiteral("nicht vorhanden")));
}

TEST_F(ScriptReader, AFolderInPlaceOfTheScriptIsUnreadable) {
    QDir(folder.path()).mkdir(QStringLiteral("molvek.dmo"));
    LoadedWindow window(folder);
    EXPECT_FALSE(window->dmo_laden(QStringLiteral("molvek.dmo")));
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_TRUE(window.messages[0].contains(QStringLiteral("kann nicht gelesen werden")));
}

TEST_F(ScriptReader, ACutLastRecordKeepsTheCompleteOnes) {
    folder.writeScript(record("a.png", "12", "", "eins") + record("b.png", "12", "", "zwei") +
                       "c.png,0,0,12");
    LoadedWindow window(folder);
    EXPECT_TRUE(window->dmo_laden(QStringLiteral("molvek.dmo")));
    EXPECT_EQ(window->List2.listCount(), 2);
    ASSERT_EQ(window.messages.size(), 1);
    EXPECT_TRUE(window.messages[0].contains(QStringLiteral("unvollständig")));
}
