// make_demo: writes the bundled demonstration content of Molvekquell.
//
//   make_demo <outdir> [slide-file ...]
//
// <outdir>/movapics/*.jpg|*.bmp  slide pictures
// <outdir>/molvek.dmo            demo script (Windows-1252, CR LF)
// <outdir>/molvek.pdf            product information
// <outdir>/tumo.pdf              vendor profile
//
// With slide file names given, only those pictures are written (for quick checks).

#include "docs.h"
#include "gui.h"
#include "slides.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QHashSeed>
#include <QImageWriter>
#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// Renders the product-tour slides listed in a table to picture files, then writes a demo script
// with one caption line per slide and two PDF documents. Each table entry gives the output file,
// the pixel size the slide must have, the function that paints it, and the caption with its font.
// main walks the table in order, renders each slide, checks its size and writes it as a JPEG, or
// as an 8-bit palette BMP for .bmp names. writeScript checks every caption against the player's
// caption band and encodes the lines as Windows-1252 with CR LF endings. Once the arguments are
// accepted, a failure sets exit code 1 but the remaining files are still written.
struct SlideEntry {
    // Bare file name inside movapics. It is also the first field of the script line, and main
    // reports names longer than 15 characters.
    const char* file;
    // Pixel size the rendered image must have; main compares it with the result of make and
    // reports a mismatch.
    int width, height;
    // Paints the slide; for .bmp files main calls it with ui::setReducedColors(true) in effect.
    QImage (*make)();
    // Caption font size in points, written to the script and used by captionFits to compute the
    // pixel size.
    int fontPt;
    // Written to the script as "wahr" or "falsch", and also used for the bold font in the fit
    // check.
    bool bold;
    // Must not contain a double quote and may only use characters that toCp1252 can encode, or
    // writeScript reports failure.
    const char* caption; // UTF-8
};

// Order of the product tour.
const SlideEntry kSlides[] = {
    {"start.jpg", 1020, 600, slides::start, 12, true,
     "Nach dem Start zeigt Molvekquell das Hauptfenster mit der Projektübersicht: "
     "Messreihen, Modelle und Berichte auf einen Blick."},
    {"laden.bmp", 500, 380, slides::laden, 10, false,
     "Vorhandene Messdateien öffnen Sie über Datei, Öffnen. Neben dem eigenen Format "
     "liest Molvekquell auch CSV- und Textdateien."},
    {"import.jpg", 640, 480, slides::import, 10, false,
     "Der Textimport-Assistent erkennt Trennzeichen und Dezimalkomma selbst. Sie legen "
     "nur noch fest, welche Spalten als X- und Y-Werte übernommen werden."},
    {"messung.jpg", 640, 480, slides::messung, 11, false,
     "Messreihen werden direkt vom Messgerät eingelesen. Die Live-Anzeige zeigt jeden "
     "Scan, Fortschritt und Restzeit sind jederzeit sichtbar."},
    {"tabelle.jpg", 800, 600, slides::tabelle, 9, false,
     "Die Tabellenansicht enthält alle Messwerte und abgeleitete Größen wie Transmission, "
     "Basislinie und erste Ableitung. Werte lassen sich prüfen, kommentieren und "
     "direkt bearbeiten."},
    {"kurven.jpg", 1024, 768, slides::kurven, 12, false,
     "Beliebig viele Messreihen lassen sich überlagern, hier die Temperaturreihe von 25 "
     "bis 150 °C. Alle Auswertungen erreichen Sie über das Menü Analyse."},
    {"dialog_par.bmp", 640, 480, slides::dialogPar, 10, false,
     "Basislinienkorrektur und Glättung werden in einem Dialog eingestellt. Die Vorschau "
     "zeigt sofort, wie sich die Parameter auf das Spektrum auswirken."},
    {"spektrum1.jpg", 1280, 1024, slides::spektrum1, 14, true,
     "Automatische Peaksuche mit Zuordnungstabelle"},
    {"fit.jpg", 1024, 768, slides::fit, 11, false,
     "Die Bandenanpassung zerlegt überlappende Banden in Gauß- und Lorentz-Anteile. "
     "Residuen und Parametertabelle zeigen die Güte der Anpassung."},
    {"kalib.jpg", 640, 480, slides::kalib, 12, false,
     "Kalibriergeraden mit Vertrauensband, Bestimmtheitsmaß und Nachweisgrenze "
     "erstellt Molvekquell in wenigen Schritten."},
    {"kinetik.jpg", 800, 600, slides::kinetik, 10, false,
     "Zeitreihen werden automatisch ausgewertet: Molvekquell verfolgt die "
     "Bandenintensität über die Zeit und passt ein kinetisches Modell erster Ordnung an."},
    {"flaeche.jpg", 1600, 900, slides::flaeche, 13, true,
     "3-D-Darstellung der gesamten Temperaturreihe als Fläche und Höhenlinienbild"},
    {"molekuel.jpg", 1134, 600, slides::molekuel, 11, false,
     "Im Molekülfenster werden berechnete Normalschwingungen dargestellt, hier die "
     "C=O-Streckschwingung der Benzoesäure."},
    {"vergleich.jpg", 800, 600, slides::vergleich, 10, false,
     "Der Spektrenvergleich stellt berechnete und gemessene Banden gegenüber und ordnet "
     "sie einander zu. So lassen sich Messungen sicher interpretieren."},
    {"bericht.jpg", 1280, 1024, slides::bericht, 12, false,
     "Berichte entstehen aus Vorlagen mit Grafiken, Tabellen und Kopfdaten. Die "
     "Seitenansicht zeigt das Ergebnis vor dem Druck."},
    {"export.jpg", 500, 380, slides::exportDlg, 10, false,
     "Ergebnisse lassen sich als Text, CSV, Grafik oder PDF exportieren, einzeln oder "
     "für das ganze Projekt in einem Schritt."},
    {"optionen.jpg", 640, 480, slides::optionen, 9, false,
     "Unter Extras, Optionen passen Sie Molvekquell an Ihre Arbeitsweise an: Einheiten, "
     "Zahlenformat, Gerätekopplung und Speicherorte."},
    {"info.jpg", 500, 380, slides::info, 14, true,
     "Molvekquell - Messdaten verstehen. Von halvorn-office, Ingenieurbüro für "
     "technische Software."},
};

// Windows-1252 encoding; returns false if a character has no single-byte form.
bool toCp1252(const QString& s, QByteArray& out) {
    // Entry i is the Unicode code point stored as byte 0x80 + i. Zero entries mark bytes with no
    // character, and the search below skips them.
    static const ushort high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // Iterates over UTF-16 units, so a character outside the basic plane arrives as two surrogate
    // units. Neither unit is in the direct ranges or the table, so the function returns false.
    for (QChar ch : s) {
        ushort u = ch.unicode();
        // These code points have the same value as their Windows-1252 byte; 0x80 to 0x9F and
        // everything above 0xFF go through the table.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32; ++i)
            if (high[i] && high[i] == u)
                found = i;
        // Bytes appended for earlier characters stay in out, and the caller still appends the line
        // end.
        if (found < 0)
            return false;
        // For example, a code point equal to high[2] becomes byte 0x82.
        out.append(char(0x80 + found));
    }
    return true;
}

// The player shows the caption in a band of 467 x 84 pixels; keep a margin
// because the font used for it may differ from the ones measured here.
bool captionFits(const QString& text, int pt, bool bold, QString* why, int* height) {
    // Converts points to pixels at 96 dpi, rounded to nearest: 12 pt gives (1152 + 36) / 72 = 16
    // px, and 10 pt gives 996 / 72 = 13 px.
    const int px = (pt * 96 + 36) / 72;
    int worst = 0;
    // Measures the wrapped text in both families and keeps the taller height.
    for (const char* fam : {"Liberation Sans", "DejaVu Sans"}) {
        QFont f(QString::fromLatin1(fam));
        f.setPixelSize(px);
        f.setBold(bold);
        QFontMetrics fm(f);
        // Wraps at the band width less 8 px. The 10000 px height leaves the rectangle effectively
        // unbounded, so the bounding box reports the full wrapped height.
        QRect br = fm.boundingRect(QRect(0, 0, 467 - 8, 10000), Qt::TextWordWrap, text);
        worst = std::max(worst, br.height());
    }
    *height = worst;
    // The limit is 70 of the band's 84 px, leaving 14 px spare. *height is set whether or not the
    // caption fits.
    if (worst > 70) {
        *why = QStringLiteral("needs %1 px height").arg(worst);
        return false;
    }
    return true;
}

// Classic screens have few colours: an 8-bit palette keeps a BMP small. The
// palette holds the most frequent colours; any others map to the nearest one.
QImage toPalette(const QImage& src) {
    // RGB32 guarantees that each scan line can be read as 32-bit QRgb values.
    QImage img = src.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> count;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            ++count[line[x] | 0xFF000000u];
    }
    QVector<QPair<int, QRgb>> byFreq;
    for (auto it = count.constBegin(); it != count.constEnd(); ++it)
        byFreq << qMakePair(it.value(), it.key());
    // Sorts the most frequent colours first. Equal counts are ordered by colour value, so the
    // palette does not depend on QHash iteration order.
    std::sort(byFreq.begin(), byFreq.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // With, for example, 300 distinct colours, the 44 rarest stay out of the palette and are
    // mapped to the nearest entry below.
    if (byFreq.size() > 256)
        std::fprintf(stderr, "note: %lld colours reduced to 256\n", qlonglong(byFreq.size()));
    QVector<QRgb> pal;
    for (int i = 0; i < byFreq.size() && i < 256; ++i)
        pal << byFreq[i].second;
    QHash<QRgb, int> index;
    for (int i = 0; i < pal.size(); ++i)
        index.insert(pal[i], i);
    QImage out(img.size(), QImage::Format_Indexed8);
    out.setColorTable(pal);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        uchar* o = out.scanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            QRgb c = line[x] | 0xFF000000u;
            auto it = index.constFind(c);
            // A colour not in the palette takes the entry with the smallest squared RGB distance,
            // the lowest index on ties. The result is inserted into index, so each such colour is
            // searched only once.
            if (it == index.constEnd()) {
                int best = 0, bd = INT_MAX;
                for (int i = 0; i < pal.size(); ++i) {
                    int dr = qRed(c) - qRed(pal[i]), dg = qGreen(c) - qGreen(pal[i]),
                        db = qBlue(c) - qBlue(pal[i]);
                    int d = dr * dr + dg * dg + db * db;
                    if (d < bd) {
                        bd = d;
                        best = i;
                    }
                }
                it = index.insert(c, best);
            }
            o[x] = uchar(it.value());
        }
    }
    return out;
}

// Chooses the format from the suffix: names ending in ".bmp" (case-sensitive) become palette BMPs,
// and all others become JPEGs at quality 88.
bool writeImage(const QImage& img, const QString& path) {
    if (path.endsWith(QLatin1String(".bmp"))) {
        QImageWriter w(path, "bmp");
        return w.write(toPalette(img));
    }
    QImageWriter w(path, "jpeg");
    w.setQuality(88);
    w.setOptimizedWrite(true);
    return w.write(img);
}

// Builds the whole script in memory, one line per slide in table order, and writes it even when a
// caption check fails. Returns false if the file cannot be opened or any check failed.
bool writeScript(const QString& path) {
    QByteArray out;
    bool ok = true;
    for (const SlideEntry& e : kSlides) {
        QString cap = QString::fromUtf8(e.caption);
        QString why;
        int h = 0;
        const bool fits = captionFits(cap, e.fontPt, e.bold, &why, &h);
        // Prints each caption's measured height, so captions close to the limit are visible.
        std::printf("%-15s caption %2d pt%s, %3lld chars, %2d px high\n", e.file, e.fontPt,
                    e.bold ? " bold" : "     ", qlonglong(cap.size()), h);
        // A failed check only clears ok; the line is still written, so the script keeps one line
        // per slide.
        if (!fits) {
            std::fprintf(stderr, "caption of %s too long: %s\n", e.file, qPrintable(why));
            ok = false;
        }
        // The caption is written inside double quotes, so a quote in it would end the field early.
        if (cap.contains(QLatin1Char('"'))) {
            std::fprintf(stderr, "caption of %s contains a double quote\n", e.file);
            ok = false;
        }
        // Fields are the file name, the font size, the bold flag as "wahr" or "falsch", and the
        // quoted caption; the other fields are always 0.
        QString line = QStringLiteral("%1,0,0,%2,%3,0,0,0,0,\"%4\"")
                           .arg(QString::fromLatin1(e.file))
                           .arg(e.fontPt)
                           .arg(e.bold ? QStringLiteral("wahr") : QStringLiteral("falsch"))
                           .arg(cap);
        if (!toCp1252(line, out)) {
            std::fprintf(stderr, "caption of %s has characters outside Windows-1252\n", e.file);
            ok = false;
        }
        // Every line ends with CR LF, including the last.
        out.append("\r\n");
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(out);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    // stable output: the PDF writer orders embedded fonts through a hash
    QHashSeed::setDeterministicGlobalSeed();
    // The offscreen platform lets the tool render without a display; a platform that is already
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exit code 2 is used only for missing arguments.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: make_demo <outdir> [slide-file ...]\n");
        return 2;
    }
    // Missing fonts only produce a warning. Rendering continues with substitute fonts, so pictures
    // and caption measurements change.
    for (const char* fam : {"Liberation Sans", "Liberation Serif", "Liberation Mono"})
        if (!QFontDatabase::families().contains(QString::fromLatin1(fam)))
            std::fprintf(stderr, "warning: font \"%s\" not found, output will differ\n", fam);

    const QString outDir = args[1];
    // Any further arguments are slide file names; when present, only those slides are written.
    const QStringList only = args.mid(2);
    // mkpath also creates outDir itself if it does not exist.
    QDir().mkpath(outDir + QStringLiteral("/movapics"));
    int rc = 0;
    for (const SlideEntry& e : kSlides) {
        const QString name = QString::fromLatin1(e.file);
        if (!only.isEmpty() && !only.contains(name))
            continue;
        // A long name is reported, but the picture is still written.
        if (name.size() > 15) {
            std::fprintf(stderr, "file name too long: %s\n", e.file);
            rc = 1;
        }
        // Reduced colours are on only while a .bmp slide is painted and are switched off right
        // after, so the next slide renders normally.
        ui::setReducedColors(name.endsWith(QLatin1String(".bmp")));
        QImage img = e.make();
        ui::setReducedColors(false);
        // A size mismatch is reported, but the picture is still written.
        if (img.width() != e.width || img.height() != e.height) {
            std::fprintf(stderr, "%s: unexpected size %dx%d\n", e.file, img.width(), img.height());
            rc = 1;
        }
        const QString file = outDir + QStringLiteral("/movapics/") + name;
        if (!writeImage(img, file)) {
            std::fprintf(stderr, "cannot write %s\n", e.file);
            rc = 1;
        }
        // QFileInfo reports 0 bytes if the file could not be written.
        std::printf("%-15s %4d x %4d  %7lld bytes\n", e.file, img.width(), img.height(),
                    qlonglong(QFileInfo(file).size()));
    }
    // Quick-check runs stop here and skip the script and both PDFs.
    if (!only.isEmpty())
        return rc;
    // Each step still runs after an earlier one has failed; rc ends as 1 if any of them failed.
    if (!writeScript(outDir + QStringLiteral("/molvek.dmo")))
        rc = 1;
    if (!docs::writeProductSheet(outDir + QStringLiteral("/molvek.pdf")))
        rc = 1;
    if (!docs::writeVendorProfile(outDir + QStringLiteral("/tumo.pdf")))
        rc = 1;
    return rc;
}
