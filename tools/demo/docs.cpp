/*
 * Renders two fixed A4 PDF documents with QPainter on QPdfWriter: a two-page product sheet and a
 * one-page profile. Each file is then rewritten so its bytes do not change between runs. All
 * drawing is in points: newWriter configures the page and beginPage scales the painter from 300
 * dpi device pixels. The helpers heading and richText return a new y or a block height, which the
 * page code threads through as a running cursor from top to bottom. Spectra for the figures come
 * from the data module and are drawn through plot::Plot. Each writer finishes its painter inside
 * an inner scope before makeStable reopens the file.
 */
#include "docs.h"
#include "data.h"
#include "gui.h"
#include "plot.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <cmath>

namespace docs {

namespace {

const QColor kBlue(0x1A, 0x3C, 0x7A);
const QColor kLightBlue(0xE6, 0xEC, 0xF6);
const QColor kGrey(0x55, 0x55, 0x55);

// The page texts contain umlauts and other non-ASCII characters, so literals are decoded as UTF-8
// instead of Latin-1.
QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A4 page in points; the painter is scaled so that 1 unit = 1 pt.
const double kW = 595.0, kH = 842.0, kMargin = 56.0;

// Sets a pixel size rather than a point size. After beginPage one painter unit is one point, so
// pixel size pt yields text pt points high regardless of the writer's 300 dpi.
QFont pdfFont(int pt, bool bold = false, bool italic = false, const char* family = "Liberation Sans") {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pt); // painter units are points
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Rich text block at (x, y) with the given width; returns its height.
double richText(QPainter& p, double x, double y, double width, const QString& html, int basePt = 10) {
    // Uses a new document per call: it is laid out at the given width and drawn at once, so
    // nothing carries over between blocks.
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setIndentWidth(12);
    doc.setDefaultFont(pdfFont(basePt));
    // The default style sheet only affects HTML set after it, which is why setHtml comes next.
    doc.setDefaultStyleSheet(
        QStringLiteral("p { margin-top: 0px; margin-bottom: 6px; line-height: 125%; }"
                       "ul { margin-top: 0px; margin-bottom: 4px; margin-left: 0px; -qt-list-indent: 1; }"
                       "li { margin-bottom: 3px; }"
                       "h3 { font-size: 12px; color: #1a3c7a; margin-top: 4px; margin-bottom: 4px; }"
                       "td { padding: 2px 4px 2px 4px; }"));
    doc.setHtml(html);
    // Without a text width the document would not wrap, and size() would report the height of
    // unwrapped lines.
    doc.setTextWidth(width);
    p.save();
    // The layout draws at its own origin, so the block is placed by translation; save/restore
    // keeps that translation from reaching the caller.
    p.translate(x, y);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // Sets text colour explicitly instead of relying on the default palette.
    ctx.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&p, ctx);
    p.restore();
    // Callers add this height to their y cursor to place the next block.
    return doc.size().height();
}

// Draws a 20 pt text line with a rule 21 pt below its top, then returns y + 28, leaving 7 pt under
// the rule.
double heading(QPainter& p, double y, const QString& text) {
    p.save();
    p.setFont(pdfFont(14, true));
    p.setPen(kBlue);
    p.drawText(QRectF(kMargin, y, kW - 2 * kMargin, 20), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.setPen(QPen(kBlue, 0.8));
    p.drawLine(QPointF(kMargin, y + 21), QPointF(kW - kMargin, y + 21));
    p.restore();
    return y + 28;
}

// The rule sits 44 pt above the page bottom. Below it are two 300 pt boxes, left-aligned at the
// left margin and right-aligned at the right margin; with 483 pt between the margins, the boxes
// overlap by 117 pt in the middle.
void footer(QPainter& p, const QString& left, const QString& right) {
    p.save();
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), 0.5));
    p.drawLine(QPointF(kMargin, kH - 44), QPointF(kW - kMargin, kH - 44));
    p.setFont(pdfFont(8));
    p.setPen(kGrey);
    p.drawText(QRectF(kMargin, kH - 40, 300, 12), Qt::AlignLeft | Qt::AlignVCenter, left);
    p.drawText(QRectF(kW - kMargin - 300, kH - 40, 300, 12), Qt::AlignRight | Qt::AlignVCenter, right);
    p.restore();
}

// small company mark: three bars and the name
void vendorMark(QPainter& p, double x, double y, const QColor& fg, double scale = 1.0) {
    // Draws in its own units (bars 18 high, text beside them); translate and scale then place and
    // size the mark, and save/restore undoes both.
    p.save();
    p.translate(x, y);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor bars[3] = {QColor(0xF0, 0x90, 0x20), QColor(0x40, 0x90, 0xE0), fg};
    // Bar i is 6(i+1) high and bottom-aligned at 18, so the bars step up 6, 12, 18.
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(i * 7.0, 18 - (i + 1) * 6.0, 5, (i + 1) * 6.0), bars[i]);
    p.setPen(fg);
    p.setFont(pdfFont(15, true));
    p.drawText(QRectF(26, 0, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, S("halvorn-office"));
    p.restore();
}

// The caller owns the returned writer; both callers hold it in a QScopedPointer. Zero page margins
// let the painter cover the whole sheet, so kMargin alone defines the text area.
QPdfWriter* newWriter(const QString& path, const QString& title) {
    auto* w = new QPdfWriter(path);
    w->setResolution(300);
    w->setPageSize(QPageSize(QPageSize::A4));
    w->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    w->setTitle(title);
    w->setCreator(S("halvorn-office"));
    return w;
}

// resetTransform first, so calling this again after newPage cannot compound the scale. The factor
// resolution / 72 (300 / 72, about 4.17 device pixels) makes one painter unit one point.
void beginPage(QPainter& p, QPdfWriter& w) {
    p.resetTransform();
    const double s = w.resolution() / 72.0;
    p.scale(s, s);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

// PDF writers record the time of creation and a random document id; replace
// them by fixed values of the same length so that the file does not change
// from one run to the next (byte offsets in the cross reference stay valid).
bool makeStable(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Reads the whole file into memory; if the file cannot be opened, false is returned and the
    // PDF stays as written.
    QByteArray b = f.readAll();
    f.close();
    // D:YYYYMMDDHHmmSS... in the info dictionary
    static const QRegularExpression date(QStringLiteral("D:\\d{14}[^)]*"));
    // ISO dates in the XMP packet
    static const QRegularExpression iso(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[^<\"]*"));
    static const QRegularExpression uuid(
        QStringLiteral("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}"));
    // Latin-1 maps each byte to one character and back without loss, so positions in text equal
    // byte offsets and all other bytes survive the round trip.
    QString text = QString::fromLatin1(b);
    // Collects all matches before replacing, so the iterator never scans a string that is
    // changing. Each replacement has the same length, so the recorded start positions stay valid.
    auto replaceAll = [&](const QRegularExpression& re, auto fn) {
        auto it = re.globalMatch(text);
        QVector<QPair<qsizetype, QString>> hits;
        while (it.hasNext()) {
            auto m = it.next();
            hits << qMakePair(m.capturedStart(), m.captured());
        }
        for (const auto& h : hits) {
            QString rep = fn(h.second);
            // Checked only in debug builds; equal lengths are what keep the cross-reference
            // offsets correct.
            Q_ASSERT(rep.size() == h.second.size());
            text.replace(h.first, h.second.size(), rep);
        }
    };
    // The first 16 characters (prefix plus 14 digits) come from the fixed stamp. Anything after
    // them up to ')', such as a time-zone offset, keeps its signs and apostrophes and has its
    // digits set to 0.
    replaceAll(date, [](const QString& m) {
        QString r = m;
        const QString stamp = QStringLiteral("D:20030314120000");
        for (int i = 0; i < r.size(); ++i)
            r[i] = i < stamp.size() ? stamp[i] : (r[i].isDigit() ? QLatin1Char('0') : r[i]);
        return r;
    });
    // The same scheme for the 19-character ISO stamp; trailing fractions or offsets up to '<' or a
    // quote get zeroed digits.
    replaceAll(iso, [](const QString& m) {
        QString r = m;
        const QString stamp = QStringLiteral("2003-03-14T12:00:00");
        for (int i = 0; i < r.size(); ++i)
            r[i] = i < stamp.size() ? stamp[i] : (r[i].isDigit() ? QLatin1Char('0') : r[i]);
        return r;
    });
    // Every hex digit becomes 0 and the dashes stay, so length and layout are unchanged.
    replaceAll(uuid, [](const QString& m) {
        QString r = m;
        for (auto& c : r)
            if (c != QLatin1Char('-'))
                c = QLatin1Char('0');
        return r;
    });
    QByteArray out = text.toLatin1();
    // the /ID entry of the trailer holds hex strings
    static const QRegularExpression idRe(
        QStringLiteral("/ID\\s*\\[\\s*<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    // Matches against a Latin-1 copy of out, so capture positions index directly into the byte
    // array. match finds only the first /ID entry, and only its two hex strings are zeroed.
    auto m = idRe.match(QString::fromLatin1(out));
    if (m.hasMatch()) {
        for (int g = 1; g <= 2; ++g)
            for (qsizetype i = m.capturedStart(g); i < m.capturedEnd(g); ++i)
                out[i] = '0';
    }
    // Truncating is safe because the new content has exactly the old length.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(out);
    return true;
}

// Both documents use this block, so their contact details are identical.
QString contactHtml() {
    return S("<p><b>halvorn-office</b><br>Ingenieurbüro für technische Software<br>"
             "Am Lindenhang 12<br>D-12345 Musterstadt</p>"
             "<p>Tel. 0123 / 456 78-0<br>Fax 0123 / 456 78-99<br>"
             "info@halvorn-office.example<br>www.halvorn-office.example</p>");
}

} // namespace

// ------------------------------------------------------------ molvek.pdf

bool writeProductSheet(const QString& path) {
    {
        // The inner scope ends with the painter, declared after the writer, destroyed before it;
        // the writer is therefore gone before makeStable reopens the file.
        QScopedPointer<QPdfWriter> w(newWriter(path, S("Molvekquell - Produktinformation")));
        QPainter p(w.data());
        // If the painter did not become active on the writer, nothing is drawn and false is
        // returned without calling makeStable.
        if (!p.isActive())
            return false;
        beginPage(p, *w);

        // title band
        QLinearGradient g(0, 0, kW, 0);
        g.setColorAt(0, kBlue);
        g.setColorAt(1, QColor(0x3A, 0x6E, 0xC5));
        // A full-width gradient band 118 pt high behind the title texts.
        p.fillRect(QRectF(0, 0, kW, 118), g);
        {
            plot::Plot band(QRect(0, 10, int(kW), 108), {400, 4000, QString(), true}, {0, 1.35, QString()}, 0,
                            0, 0, 0);
            plot::Series s;
            // With noise 0 the seed has no effect and the curve is smooth. The 0-1.35 y range
            // leaves the strongest band, about 1.2, just below the top.
            s.pts = data::spectrum(400, 4000, 4, 25, 1.0, 0.0, 1, false);
            // Alpha 60 out of 255 keeps the white curve faint over the gradient.
            s.color = QColor(255, 255, 255, 60);
            s.width = 1.2;
            band.drawSeries(p, s);
        }
        p.setPen(Qt::white);
        p.setFont(pdfFont(9));
        p.drawText(QRectF(kMargin, 22, 300, 12), Qt::AlignLeft | Qt::AlignVCenter, S("PRODUKTINFORMATION"));
        p.setFont(pdfFont(34, true));
        p.drawText(QRectF(kMargin, 36, 400, 42), Qt::AlignLeft | Qt::AlignVCenter, S("Molvekquell 3.2"));
        p.setFont(pdfFont(13));
        p.drawText(QRectF(kMargin, 80, 480, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   S("Software für Schwingungsspektroskopie und Messdatenanalyse"));
        vendorMark(p, kW - kMargin - 128, 24, Qt::white, 0.85);

        // y is the running vertical cursor in points; each block adds its height plus spacing.
        double y = 140;
        y += richText(p, kMargin, y, kW - 2 * kMargin,
                      S("<p><b>Molvekquell</b> erfasst, prüft und wertet spektroskopische Messreihen aus - "
                        "vom Einlesen der Rohdaten über Basislinienkorrektur, Peaksuche und Bandenanpassung "
                        "bis zum fertigen Prüfbericht. Berechnete Normalschwingungen lassen sich direkt mit "
                        "der Messung vergleichen und am Molekül darstellen. Alle Schritte werden im Projekt "
                        "protokolliert und sind jederzeit nachvollziehbar.</p>"),
                      10);
        y += 6;
        // figure: spectrum with peak labels, drawn as vector graphics
        QRectF fig(kMargin, y, kW - 2 * kMargin, 190);
        // The plot below gets a 4 pt inset inside this framed area.
        p.fillRect(fig, QColor(0xF7, 0xF8, 0xFB));
        p.setPen(QPen(QColor(0xB0, 0xB8, 0xC8), 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawRect(fig);
        {
            plot::Plot pl(fig.adjusted(4, 4, -4, -4).toRect(), {400, 4000, S("Wellenzahl [cm⁻¹]"), true},
                          {0, 1.5, S("Absorbanz")}, 40, 30, 16, 10);
            pl.antialiasText = true;
            pl.fontPx = 8;
            // Tick spacing is set explicitly after construction.
            pl.ax.step = 500;
            pl.ay.step = 0.25;
            pl.ay.decimals = 2;
            pl.bg = QColor(0xF7, 0xF8, 0xFB);
            pl.title = S("IR-Spektrum Benzoesäure (KBr) mit automatisch gefundenen Banden");
            plot::Series s;
            // Step 2 and a small noise level make this curve finer than the title band; the fixed
            // seed 11 keeps the noise identical on every run.
            s.pts = data::spectrum(400, 4000, 2, 25, 1.0, 0.0015, 11, false);
            s.color = QColor(0x00, 0x30, 0xB0);
            s.width = 0.7;
            plot::Series b;
            // Markers are placed on the noise-free curve, evaluated at each listed position,
            // rather than at the table's height values.
            for (const auto& pk : data::peakList())
                b.pts << QPointF(pk.pos, data::absorbance(pk.pos, 25, 1.0));
            b.style = Qt::NoPen;
            b.marker = 4;
            b.markerSize = 4;
            b.color = QColor(0xD0, 0x30, 0x20);
            pl.draw(p, {s, b});
            // Only peaks whose table height exceeds 0.6 get a label with the position rounded to a
            // whole number: 1685.2, 1424.3, 1326.1, 1292.4, 935.5 and 707.1.
            for (const auto& pk : data::peakList())
                if (pk.height > 0.6)
                    pl.peakLabel(p, pk.pos, data::absorbance(pk.pos, 25, 1.0), plot::num(pk.pos, 0), -8);
        }
        // Moves past the 190 pt figure plus a 6 pt gap.
        y += 196;
        p.setFont(pdfFont(8, false, true));
        p.setPen(kGrey);
        p.drawText(
            QRectF(kMargin, y, kW - 2 * kMargin, 12), Qt::AlignLeft | Qt::AlignVCenter,
            S("Abb. 1: Übersichtsspektrum mit Peakmarken, wie es Molvekquell in den Bericht übernimmt."));
        y += 22;
        y = heading(p, y, S("Leistungsmerkmale"));
        // Two columns with a 20 pt gutter: (595 - 112 - 20) / 2 = 231.5 pt each.
        const double colW = (kW - 2 * kMargin - 20) / 2;
        double h1 = richText(p, kMargin, y, colW,
                             S("<h3>Messdaten</h3><ul>"
                               "<li>Direkte Kopplung an Spektrometer über RS-232 oder USB</li>"
                               "<li>Import von Text- und CSV-Dateien mit Assistent</li>"
                               "<li>Tabellenansicht mit abgeleiteten Größen</li>"
                               "<li>Plausibilitätsprüfung: Sättigung, Rauschen, Lücken</li>"
                               "</ul><h3>Auswertung</h3><ul>"
                               "<li>Basislinienkorrektur, Glättung, Ableitungen</li>"
                               "<li>Peaksuche mit Zuordnungsbibliothek</li>"
                               "<li>Bandenanpassung (Gauß, Lorentz, Pseudo-Voigt)</li>"
                               "<li>Kalibrierung mit Vertrauensband und Nachweisgrenze</li>"
                               "<li>Zeitreihen und Kinetik</li></ul>"),
                             9);
        double h2 = richText(p, kMargin + colW + 20, y, colW,
                             S("<h3>Darstellung</h3><ul>"
                               "<li>Überlagerung beliebig vieler Messreihen</li>"
                               "<li>3-D-Fläche, Wasserfall und Höhenlinien</li>"
                               "<li>Molekülansicht mit Normalschwingungen</li>"
                               "<li>Spektrenvergleich berechnet / gemessen</li>"
                               "</ul><h3>Dokumentation</h3><ul>"
                               "<li>Berichtsvorlagen mit Grafiken und Tabellen</li>"
                               "<li>Seitenansicht, Druck und PDF-Ausgabe</li>"
                               "<li>Export nach Text, CSV, PNG, EMF</li>"
                               "<li>Projektprotokoll aller Bearbeitungsschritte</li></ul>"),
                             9);
        // Both columns start at the same y, so the taller one decides where the next block begins.
        y += std::max(h1, h2) + 14;
        // what is new
        QRectF nb(kMargin, y, kW - 2 * kMargin, std::min(kH - 64 - y, 80.0));
        // The box height is the smaller of 80 pt and the space left above y = 778 (page height
        // minus 64), so it shrinks if the content above runs long.
        p.fillRect(nb, kLightBlue);
        // A 4 pt accent strip along the left edge of the box.
        p.fillRect(QRectF(nb.left(), nb.top(), 4, nb.height()), QColor(0xF0, 0x90, 0x20));
        p.setFont(pdfFont(11, true));
        p.setPen(kBlue);
        p.drawText(QRectF(nb.left() + 14, nb.top() + 8, 300, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   S("Neu in Version 3.2"));
        // The returned height is ignored, because the box height was fixed above.
        richText(p, nb.left() + 14, nb.top() + 28, nb.width() - 28,
                 S("<p>Molekülansicht mit animierten Normalschwingungen, 3-D-Flächen für Temperatur- und "
                   "Zeitreihen, Kalibrierung mit Nachweisgrenze, PDF-Ausgabe von Berichten sowie ein "
                   "überarbeiteter Textimport, der Trennzeichen und Dezimalkomma selbst erkennt.</p>"),
                 9);
        // Page numbers are literal text, so changing the page count means editing both footer
        // strings.
        footer(p, S("Molvekquell 3.2 - Produktinformation"), S("Seite 1 von 2"));

        // ---- page 2
        w->newPage();
        // beginPage is reapplied on the new page to reset and re-establish the point scale.
        beginPage(p, *w);
        p.fillRect(QRectF(0, 0, kW, 36), kBlue);
        p.setPen(Qt::white);
        p.setFont(pdfFont(11, true));
        p.drawText(QRectF(kMargin, 0, 300, 36), Qt::AlignLeft | Qt::AlignVCenter, S("Molvekquell 3.2"));
        p.setFont(pdfFont(9));
        p.drawText(QRectF(kW - kMargin - 300, 0, 300, 36), Qt::AlignRight | Qt::AlignVCenter,
                   S("Software für Schwingungsspektroskopie und Messdatenanalyse"));
        // Page 2 content starts below the 36 pt header bar.
        y = 60;
        y = heading(p, y, S("Module"));
        y += richText(
            p, kMargin, y, kW - 2 * kMargin,
            S("<table width='100%' cellspacing='0' cellpadding='3'>"
              "<tr style='background-color:#1a3c7a; "
              "color:white'><td><b>Modul</b></td><td><b>Inhalt</b></td></tr>"
              "<tr><td><b>Basis</b></td><td>Projektverwaltung, Import, Tabellen, Grafik, Basislinie, "
              "Glättung, Peaksuche, Export</td></tr>"
              "<tr style='background-color:#eef2f8'><td><b>Gerätekopplung</b></td><td>Messung und "
              "Hintergrundmessung direkt aus Molvekquell, Live-Anzeige, automatische Benennung</td></tr>"
              "<tr><td><b>Bandenanpassung</b></td><td>Zerlegung überlappender Banden, Residuenanalyse, "
              "Parameterprotokoll</td></tr>"
              "<tr style='background-color:#eef2f8'><td><b>Quantitative Analyse</b></td><td>Kalibrierung, "
              "Nachweis- und Bestimmungsgrenze, Zeitreihen und Kinetik</td></tr>"
              "<tr><td><b>Modelle</b></td><td>Import berechneter Schwingungen, Molekülansicht, "
              "Spektrenvergleich mit Skalierung</td></tr>"
              "<tr style='background-color:#eef2f8'><td><b>Berichte</b></td><td>Berichtsvorlagen, "
              "Seitenansicht, PDF-Ausgabe, Unterschriftenfelder</td></tr>"
              "</table>"),
            9);
        y += 18;
        y = heading(p, y, S("Systemvoraussetzungen"));
        // The list column is 300 pt wide; the sketch takes the rest after a 20 pt gap: 483 - 300 -
        // 20 = 163 pt.
        const double leftW = 300;
        double hs = richText(p, kMargin, y, leftW,
                             S("<ul>"
                               "<li>Windows 98, ME, NT 4.0 (ab SP 6), 2000 oder XP</li>"
                               "<li>Prozessor ab 300 MHz, empfohlen 800 MHz</li>"
                               "<li>64 MB Arbeitsspeicher, empfohlen 256 MB</li>"
                               "<li>60 MB freier Platz auf der Festplatte</li>"
                               "<li>Grafik ab 1024 × 768 Bildpunkte, 65.536 Farben</li>"
                               "<li>CD-ROM-Laufwerk für die Installation</li>"
                               "<li>Für die Gerätekopplung: freie serielle Schnittstelle oder USB</li>"
                               "</ul>"),
                             9);
        // small figure: screen layout sketch
        QRectF sk(kMargin + leftW + 20, y + 2, kW - 2 * kMargin - leftW - 20, 110);
        // save/restore confines the sketch's pen, brush and font changes.
        p.save();
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.6));
        p.setBrush(QColor(0xD4, 0xD0, 0xC8));
        p.drawRect(sk);
        QLinearGradient tg(sk.topLeft(), sk.topRight());
        tg.setColorAt(0, QColor(0x0A, 0x24, 0x6A));
        tg.setColorAt(1, QColor(0xA6, 0xCA, 0xF0));
        // An 8 pt gradient strip inside the frame's 1 pt border.
        p.fillRect(QRectF(sk.left() + 1, sk.top() + 1, sk.width() - 2, 8), tg);
        p.fillRect(QRectF(sk.left() + 4, sk.top() + 16, 40, sk.height() - 24), Qt::white);
        QRectF pa(sk.left() + 48, sk.top() + 16, sk.width() - 52, sk.height() - 24);
        p.fillRect(pa, Qt::white);
        // The mini plot shows only 1200-1800 cm^-1, the region with the strongest
        // temperature-sensitive bands.
        plot::Plot mini(pa.toRect(), {1200, 1800, QString(), true}, {0, 1.4, QString()}, 4, 4, 4, 4);
        mini.grid = false;
        // Four noise-free curves at 25, 65, 105 and 145 degC, showing the shifts that bandsAt
        // applies. The static colour table is built once.
        for (int i = 0; i < 4; ++i) {
            plot::Series s;
            s.pts = data::spectrum(1200, 1800, 4, 25 + 40 * i, 1.0, 0.0, 1, false);
            static const QColor c[] = {QColor(0, 0, 0xC0), QColor(0, 0x80, 0), QColor(0xC0, 0, 0),
                                       QColor(0xA0, 0, 0xA0)};
            s.color = c[i];
            s.width = 0.5;
            mini.drawSeries(p, s);
        }
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.setFont(pdfFont(7, false, true));
        p.drawText(QRectF(sk.left(), sk.bottom() + 3, sk.width(), 10), Qt::AlignCenter,
                   S("Abb. 2: Hauptfenster (schematisch)"));
        p.restore();
        // The sketch, its 3 pt gap and its 10 pt caption take about 123 pt, so at least 128 pt is
        // reserved even if the list is shorter.
        y += std::max(hs, 128.0) + 10;
        y = heading(p, y, S("Lieferumfang und Service"));
        y += richText(p, kMargin, y, kW - 2 * kMargin,
                      S("<ul>"
                        "<li>Programm-CD mit Installationsprogramm, Beispielprojekten und selbstablaufender "
                        "Vorführung</li>"
                        "<li>Handbuch (deutsch) als Druck und als PDF-Datei</li>"
                        "<li>Zwölf Monate Aktualisierungen und Unterstützung per Telefon und E-Mail</li>"
                        "<li>Auf Wunsch Einweisung vor Ort und Anpassung an vorhandene Messgeräte</li>"
                        "</ul>"
                        "<p>Eine Testversion mit vollem Funktionsumfang (30 Tage) erhalten Sie kostenlos auf "
                        "Anfrage.</p>"),
                      9);
        y += 14;
        // contact box
        QRectF box(kMargin, y, kW - 2 * kMargin, 146);
        // A fixed 146 pt high box.
        p.fillRect(box, kLightBlue);
        p.setPen(QPen(kBlue, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        vendorMark(p, box.left() + 14, box.top() + 12, kBlue, 0.9);
        // The left text is 220 pt wide at +14. The right text starts at +260 with width 483 - 274
        // = 209 pt, which ends 14 pt before the box's right edge.
        richText(p, box.left() + 14, box.top() + 40, 220,
                 S("<p>Beratung und Bestellung:<br><b>Tel. 0123 / 456 "
                   "78-0</b><br>info@halvorn-office.example</p>"),
                 9);
        richText(p, box.left() + 260, box.top() + 12, box.width() - 274, contactHtml(), 9);
        footer(p, S("Alle Angaben ohne Gewähr. Änderungen vorbehalten. Stand: März 2003"),
               S("Seite 2 von 2"));
        // end() finishes drawing; leaving the scope then destroys the writer before makeStable
        // reads the file.
        p.end();
    }
    // The result is makeStable's: false if the finished file cannot be reopened for reading or
    // writing.
    return makeStable(path);
}

// -------------------------------------------------------------- tumo.pdf

bool writeVendorProfile(const QString& path) {
    {
        // The same scope and ownership pattern as the product sheet.
        QScopedPointer<QPdfWriter> w(newWriter(path, S("halvorn-office - Firmenprofil")));
        QPainter p(w.data());
        if (!p.isActive())
            return false;
        beginPage(p, *w);
        // letterhead
        vendorMark(p, kMargin, 48, kBlue, 1.6);
        p.setFont(pdfFont(11));
        p.setPen(kGrey);
        p.drawText(QRectF(kMargin, 84, 400, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   S("Ingenieurbüro für technische Software"));
        p.setPen(QPen(kBlue, 1.2));
        p.drawLine(QPointF(kMargin, 108), QPointF(kW - kMargin, 108));
        // address column at the right
        const double colX = kW - kMargin - 150;
        // The contact block's height is not tracked; the rest of the right column starts at the
        // fixed ry = 300, which leaves it 176 pt.
        richText(p, colX, 124, 150, contactHtml(), 9);
        double y = 124;
        const double mainW = colX - kMargin - 24;
        p.setFont(pdfFont(20, true));
        p.setPen(kBlue);
        p.drawText(QRectF(kMargin, y, mainW, 26), Qt::AlignLeft | Qt::AlignVCenter, S("Firmenprofil"));
        y += 34;
        y += richText(
            p, kMargin, y, mainW,
            S("<p><b>halvorn-office</b> entwickelt seit 1994 Software für Messtechnik, Prüflabore "
              "und Entwicklungsabteilungen. Unsere Programme verbinden Messgeräte, Auswertung und "
              "Dokumentation in einer Oberfläche, die sich an den Arbeitsabläufen im Labor orientiert.</p>"
              "<p>Als unabhängiges Ingenieurbüro arbeiten wir eng mit Anwendern und Geräteherstellern "
              "zusammen. Viele Funktionen unserer Produkte sind aus konkreten Aufgaben unserer Kunden "
              "entstanden.</p>"),
            10);
        y += 8;
        p.setFont(pdfFont(13, true));
        p.setPen(kBlue);
        p.drawText(QRectF(kMargin, y, mainW, 18), Qt::AlignLeft | Qt::AlignVCenter, S("Leistungen"));
        y += 22;
        y += richText(
            p, kMargin, y, mainW,
            S("<ul>"
              "<li>Auswertesoftware für Spektroskopie, Schwingungs- und Prozessmesstechnik</li>"
              "<li>Anbindung von Messgeräten über serielle Schnittstelle, USB, GPIB und Netzwerk</li>"
              "<li>Individuelle Prüfprogramme und Berichtsvorlagen</li>"
              "<li>Validierung und Dokumentation von Auswerteverfahren</li>"
              "<li>Schulung, Einweisung vor Ort und Anwenderunterstützung</li>"
              "</ul>"),
            10);
        y += 6;
        p.setFont(pdfFont(13, true));
        p.setPen(kBlue);
        p.drawText(QRectF(kMargin, y, mainW, 18), Qt::AlignLeft | Qt::AlignVCenter, S("Produkte"));
        y += 22;
        y += richText(p, kMargin, y, mainW,
                      S("<p><b>Molvekquell</b> - Software für Schwingungsspektroskopie und Messdatenanalyse: "
                        "Messung, Auswertung, Modellvergleich und Bericht in einem Programm.</p>"
                        "<p><b>Sonderlösungen</b> - Auswerte- und Steuerprogramme nach Ihren Vorgaben, "
                        "auf Wunsch mit Wartungsvertrag.</p>"),
                      10);
        y += 6;
        p.setFont(pdfFont(13, true));
        p.setPen(kBlue);
        p.drawText(QRectF(kMargin, y, mainW, 18), Qt::AlignLeft | Qt::AlignVCenter, S("Zahlen und Fakten"));
        y += 24;
        // fact boxes
        const char* facts[][2] = {{"1994", "gegründet"}, {"12", "Mitarbeiter"}, {"400+", "Installationen"}};
        // Three boxes with two 12 pt gaps share mainW: (309 - 24) / 3 = 95 pt each.
        const double fw = (mainW - 2 * 12) / 3;
        for (int i = 0; i < 3; ++i) {
            QRectF fb(kMargin + i * (fw + 12), y, fw, 58);
            p.fillRect(fb, kLightBlue);
            p.setPen(kBlue);
            p.setFont(pdfFont(20, true));
            p.drawText(QRectF(fb.left(), fb.top() + 6, fb.width(), 26), Qt::AlignCenter, S(facts[i][0]));
            p.setFont(pdfFont(9));
            p.setPen(kGrey);
            p.drawText(QRectF(fb.left(), fb.top() + 34, fb.width(), 16), Qt::AlignCenter, S(facts[i][1]));
        }
        // The boxes are 58 pt high, so 76 leaves 18 pt below them.
        y += 76;
        p.setFont(pdfFont(13, true));
        p.setPen(kBlue);
        p.drawText(QRectF(kMargin, y, mainW, 18), Qt::AlignLeft | Qt::AlignVCenter, S("Unsere Kunden"));
        y += 22;
        y +=
            richText(p, kMargin, y, mainW,
                     S("<p>Prüf- und Forschungslabore, Hochschulinstitute, die chemische und pharmazeutische "
                       "Industrie sowie Hersteller von Mess- und Analysegeräten.</p>"),
                     10);
        y += 6;
        p.setFont(pdfFont(13, true));
        p.setPen(kBlue);
        p.drawText(QRectF(kMargin, y, mainW, 18), Qt::AlignLeft | Qt::AlignVCenter, S("Ansprechpartner"));
        y += 22;
        // The last block of the main column, so its height is not added to y.
        richText(p, kMargin, y, mainW,
                 S("<table cellspacing='0' cellpadding='2'>"
                   "<tr><td>Geschäftsführung:</td><td><b>Dipl.-Ing. H. Halvorn</b></td></tr>"
                   "<tr><td>Vertrieb:</td><td><b>M. Steinkamp</b>, Durchwahl -20</td></tr>"
                   "<tr><td>Anwenderunterstützung:</td><td><b>Dr. A. Wendt</b>, Durchwahl -30</td></tr>"
                   "</table>"),
                 10);
        // right column: small figure (office building / map pin style) and opening hours
        double ry = 300;
        // save/restore confines the map's pen and brush changes.
        p.save();
        QRectF fig(colX, ry, 150, 96);
        p.fillRect(fig, kLightBlue);
        // No pen, so the map shapes are drawn without outlines.
        p.setPen(Qt::NoPen);
        // stylised map
        p.setBrush(QColor(0xFF, 0xFF, 0xFF));
        // A horizontal and a vertical white band cross to suggest roads.
        p.drawRect(QRectF(fig.left(), fig.top() + 40, fig.width(), 8));
        p.drawRect(QRectF(fig.left() + 90, fig.top(), 8, fig.height()));
        p.setBrush(QColor(0xC8, 0xDC, 0xB8));
        p.drawRect(QRectF(fig.left() + 10, fig.top() + 56, 60, 30));
        p.setBrush(QColor(0xD0, 0x40, 0x30));
        QPointF pin(fig.left() + 70, fig.top() + 34);
        p.drawEllipse(pin, 7, 7);
        // A triangle from 3 to 14 pt below the circle's centre forms the tip of the pin.
        p.drawPolygon(QPolygonF({pin + QPointF(-6, 3), pin + QPointF(6, 3), pin + QPointF(0, 14)}));
        p.setBrush(Qt::white);
        // The white dot is drawn last so it sits on top of the red pin.
        p.drawEllipse(pin, 2.5, 2.5);
        p.setPen(kGrey);
        p.setFont(pdfFont(7, false, true));
        p.drawText(QRectF(fig.left() + 100, fig.top() + 2, 48, 10), Qt::AlignLeft, S("Am Lindenhang"));
        p.restore();
        p.setFont(pdfFont(7, false, true));
        p.setPen(kGrey);
        p.drawText(QRectF(colX, ry + 98, 150, 10), Qt::AlignLeft | Qt::AlignVCenter,
                   S("Anfahrt: Am Lindenhang 12"));
        richText(p, colX, ry + 120, 150,
                 S("<p><b>Erreichbarkeit</b><br>Mo - Do 8.00 - 17.00 Uhr<br>Fr 8.00 - 14.00 Uhr</p>"
                   "<p><b>Unterstützung</b><br>support@halvorn-office.example</p>"
                   "<p><b>Bankverbindung</b><br>auf Anfrage</p>"),
                 9);
        footer(p, S("halvorn-office, Am Lindenhang 12, D-12345 Musterstadt, Tel. 0123 / 456 78-0"),
               S("www.halvorn-office.example"));
        p.end();
    }
    // As for the product sheet, the result is makeStable's.
    return makeStable(path);
}

} // namespace docs
