/*
 * Checks the caption rules against what Qt itself lays out. It covers how a script's font size is
 * settled, when one line outgrows the label, how overlong text is cut, and whether the checker's
 * measure wraps text as a wrapping QLabel does. Pure functions are checked with tables of cases.
 * One fixture drives a loaded window through a script of odd records, so the same rules can be
 * seen in the caption label. Every test shares the label's width and height in twips, so the
 * expected pixel values stay in step.
 */
#include "forms/basic.h"
#include "forms/font.h"
#include "forms/twips.h"
#include "player/caption.h"
#include "support.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The caption label as the window lays it out (twips).
constexpr int kLabelWidth = 7005;
constexpr int kLabelHeight = 1260;

} // namespace

// Finite positive sizes pass unchanged, even tiny or very large ones. Zero, negatives and NaN fall
// back to the design size. Values past what a font takes, including infinity, are held at the
// largest size.
TEST(Caption, FontSizeIsAsWrittenUnlessNotPositiveOrBeyondWhatAFontTakes) {
    const struct {
        double script;
        double shown;
    } cases[] = {
        {12, 12},
        {10.5, 10.5},
        {0.5, 0.5},
        {60, 60},
        {100, 100},
        {9999, 9999},
        {0, caption::kDesignSize},
        {-12, caption::kDesignSize},
        {std::numeric_limits<double>::quiet_NaN(), caption::kDesignSize},
        {9e99, caption::kLargestSize},
        {std::numeric_limits<double>::infinity(), caption::kLargestSize},
    };
    // NaN appears only as an input, because an expected NaN would never compare equal. The
    // streamed script value names the failing row.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(caption::fontSize(c.script), c.shown) << c.script;
}

TEST(Caption, OneLineIsTallerThanTheLabelFromAbout53Points) {
    // Integer division drops any fractional pixel, so a line counts as taller only when it exceeds
    // the label's whole-pixel height.
    const int labelPixels = kLabelHeight / forms::kTwipsPerPixel;
    for (const char* family : {"Arial", "DejaVu Sans"}) {
        for (const double points : {12.0, 40.0, 52.0, 60.0, 100.0}) {
            const QFontMetrics metrics(forms::toQFont({QString::fromLatin1(family), points, true}));
            // The predicate must agree with real font metrics for both families at every size, on
            // both sides of the threshold named in the test.
            EXPECT_EQ(caption::tallerThanLabel(points, kLabelHeight), metrics.height() > labelPixels)
                << family << " " << points;
        }
    }
}

TEST(Caption, TextBeyondWhatTheLabelCanEverShowIsCutAtAWholeCharacter) {
    // The limit depends only on the label's width and height, so a change to either, or to how the
    // limit is derived, shows up here.
    const qsizetype limit = caption::maxShownLength(kLabelWidth, kLabelHeight);
    EXPECT_EQ(limit, qsizetype(467) * 84);
    const QString shortText = QStringLiteral("Ein Bildtext");
    EXPECT_EQ(caption::shownText(shortText, kLabelWidth, kLabelHeight), shortText);

    // Text of exactly the limit comes back whole, because the cut applies only past it.
    const QString exact(limit, u'x');
    EXPECT_EQ(caption::shownText(exact, kLabelWidth, kLabelHeight), exact);

    // A character outside the basic plane across the limit is left out whole.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // With limit - 1 x's first, the character's two UTF-16 units sit at limit - 1 and limit, so a
    // cut at limit would split it. The result is just the limit - 1 x's.
    const QString across = QString(limit - 1, u'x') + emoji + QStringLiteral("mehr");
    EXPECT_EQ(caption::shownText(across, kLabelWidth, kLabelHeight), QString(limit - 1, u'x'));
}

// In the window: what the caption label gets for odd script values.
class CaptionInTheShow : public ::testing::Test {
protected:
    // Gives each test its own folder, into which pictures and a script are written for the window
    // to load.
    ProgramFolder folder;
};

TEST_F(CaptionInTheShow, OddSizesAndAHugeCaptionStayReadable) {
    folder.writePicture(QStringLiteral("p.png"), 40, 30);
    // Ten million characters is far past maxShownLength for this label, so the window must cut the
    // caption.
    const QString huge(10'000'000, u'W');
    // Font sizes of 0, -5, a non-number, 1e9 and 12; only the third record is marked bold.
    folder.writeScript(record("p.png", "0", "", "null") + record("p.png", "-5", "", "negativ") +
                       record("p.png", "x", "wahr", "keine Zahl") + record("p.png", "1e9", "", "riesig") +
                       record("p.png", "12", "", huge));
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    // After the two clicks the first record is showing, and each Timer1_Timer call steps to the
    // next record.
    LoadedWindow::click(w.Command1[0]);
    LoadedWindow::click(w.Command2[1]);
    const float design = static_cast<float>(caption::kDesignSize);
    EXPECT_EQ(w.Label1.fontSize(), design);
    w.Timer1_Timer();
    EXPECT_EQ(w.Label1.fontSize(), design);
    w.Timer1_Timer();
    EXPECT_EQ(w.Label1.fontSize(), design);
    EXPECT_TRUE(w.Label1.fontBold());
    w.Timer1_Timer();
    // 1e9 is held at the largest size, while the caption text passes unchanged.
    EXPECT_EQ(w.Label1.fontSize(), static_cast<float>(caption::kLargestSize));
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("riesig"));
    w.Timer1_Timer();
    EXPECT_EQ(w.Label1.fontSize(), 12.0f);
    // The window cuts with the label's own width and height, so the caption's length equals the
    // limit for them.
    EXPECT_EQ(w.Label1.caption().size(), caption::maxShownLength(w.Label1.width(), w.Label1.height()));
    EXPECT_TRUE(w.Label1.caption().startsWith(QStringLiteral("WWW")));
}

// The checker measures a caption as the caption label lays it out: the same lines, so the same height, for
// short and long captions, words longer than the band, line ends of every kind, sizes and zooms.
TEST(Caption, TheMeasureLaysOutAsTheLabelDoes) {
    // The last entry replaces each run of nine x's with a nine-character word: 400 = 44 × 9 + 4
    // gives 44 words and an unwrapped four-x tail.
    const QString captions[] = {
        QStringLiteral("Kurz"),
        QStringLiteral("Ein Bildtext, der über mehrere Zeilen läuft, weil er mehr sagt, als eine Zeile des "
                       "Textbands fasst, mit Umlauten: Größenänderung, Übersicht, Maßstab."),
        QStringLiteral("Zeile eins\r\nZeile zwei\rZeile drei\n\rZeile vier"),
        QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitänsmützenabzeichenhersteller und mehr"),
        QString(400, u'x').replace(QRegularExpression(QStringLiteral("x{9}")), QStringLiteral("Wortteil ")),
    };
    const struct {
        double size;
        bool bold;
        double zoom;
    } fonts[] = {{9.75, false, 1}, {12, true, 1}, {40, true, 1}, {12, true, 1.48}, {9.75, false, 2.96}};
    for (const auto& f : fonts) {
        const QSize label(forms::twipsToPixels(kLabelWidth, f.zoom),
                          forms::twipsToPixels(kLabelHeight, f.zoom));
        QLabel shown;
        shown.setTextFormat(Qt::PlainText);
        shown.setWordWrap(true);
        shown.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        shown.setFont(caption::captionFont(f.size, f.bold, f.zoom));
        for (const QString& text : captions) {
            // The label gets the display form of the text while measure gets the raw text, so both
            // must treat CR, LF and CRLF line ends alike.
            shown.setText(forms::displayLines(text));
            const caption::Measure measure = caption::measure(text, shown.font(), label);
            // measure.height is fractional and heightForWidth returns whole pixels, so the ceiling
            // must match.
            EXPECT_EQ(std::ceil(measure.height), shown.heightForWidth(label.width()))
                << f.size << " pt at " << f.zoom << ": " << text.left(20).toStdString();
            const QFontMetricsF metrics(shown.font());
            qreal widestWord = 0;
            for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
                widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
            // A cut is expected exactly when the wrapped height exceeds the label or some word is
            // wider than the label, since such a word cannot wrap.
            EXPECT_EQ(measure.cut(), measure.height > label.height() || widestWord > label.width())
                << f.size << " pt at " << f.zoom << ": " << text.left(20).toStdString();
        }
    }
}
