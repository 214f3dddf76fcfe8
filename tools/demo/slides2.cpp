/*
 * Renders the second half of the product-tour slides, from the base line dialog to the about box,
 * each as a fixed-size QImage. Every public function follows the same pattern. It creates a
 * canvas, opens a QPainter on it, and draws either a dialog frame (window) or a full application
 * frame (appWindow) whose returned client or work rect anchors all later pixel arithmetic.
 * Controls are then laid out by offsets from that rect, and plots are filled with curves computed
 * from data:: model functions. No state is shared between the slide functions; only the two static
 * helpers S and dlgButtons and the report page painters are reused. Pen, font and clip changes are
 * wrapped in save/restore so later widget helpers see the painter unchanged.
 */
#include "common.h"
#include "slides.h"
#include "view3d.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <cmath>

namespace slides {

// Every visible string in this file passes through here because the literals contain umlauts,
// superscripts and Greek letters that only survive a UTF-8 decode.
static QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Draws a dialog's bottom-right button row inside client rect c: buttons of width w and height 23,
// 6 px apart, with an 8 px margin to the right and bottom edges; def is the index of the default
// button.
static void dlgButtons(QPainter& p, const QRect& c, const QStringList& names, int def, int w = 80) {
    int n = names.size();
    // The whole row is n*w + (n-1)*6 wide and ends 8 px inside the right edge. For example, four
    // 80 px buttons take 4*80 + 3*6 = 338 px, so the first starts at c.right() - 346.
    int x = c.right() - 8 - n * w - (n - 1) * 6;
    // The top edge sits 8 px plus one button height above the bottom, the same y that dialogPar
    // and kalib use for their left-hand extra buttons (c.bottom() - 31), so those line up with
    // this row.
    int y = c.bottom() - 8 - 23;
    // The default index raises two of button's flags together; every other button gets all flags
    // false.
    for (int i = 0; i < n; ++i)
        button(p, QRect(x + i * (w + 6), y, w, 23), names[i], i == def, false, false, i == def);
}

// ------------------------------------------------------------ dialog_par

QImage dialogPar() {
    // 640 x 480 matches the size listed for this slide in the header.
    QImage img = canvas(640, 480);
    QPainter p(&img);
    WinOpts wo;
    wo.dialog = true;
    wo.helpButton = true;
    // All following coordinates are relative to the client rect c returned by window, not to the
    // image.
    QRect c = window(p, img.rect(), S("Basislinie und Glättung - BZS-T150"), wo);
    // The tab box stops 50 px above the client bottom to leave room for the dialog button row.
    // Index 0 selects the first tab, and the returned page rect is the area inside it.
    QRect page = tabs(p, QRect(c.left() + 8, c.top() + 8, c.width() - 16, c.height() - 50),
                      {S("&Basislinie"), S("&Glättung"), S("&Bereich"), S("&Ausgabe")}, 0);
    int x = page.left() + 8, y = page.top() + 8;
    // The group is 124 px tall to hold three radio rows 22 to 24 px apart, plus the indented
    // degree field under the selected second option.
    group(p, QRect(x, y, 250, 124), S("Verfahren"));
    radio(p, x + 12, y + 22, false, S("&Gerade durch Stützpunkte"));
    radio(p, x + 12, y + 44, true, S("&Polynom durch Stützpunkte"));
    // The label is drawn 4 px lower than the 21 px spin box beside it so its text lines up with
    // the box's text; the same +4 pattern recurs for every label/field pair in this file.
    label(p, x + 30, y + 66, S("Grad:"));
    spin(p, QRect(x + 70, y + 62, 46, 21), S("3"));
    radio(p, x + 12, y + 90, false, S("G&ummiband (konvexe Hülle)"));
    // Advance by the group height (124) plus an 8 px gap.
    y += 132;
    group(p, QRect(x, y, 250, 176), S("Stützpunkte"));
    QRect lr(x + 10, y + 20, 150, 146);
    // panel draws the sunken list frame and returns its inner rect; the table is laid out in that
    // inner rect, not in lr.
    QRect lin = panel(p, lr);
    TableOpts o;
    o.listStyle = true;
    // Row index 2 is the third support point, 1622 cm⁻¹, the same point the preview marks in
    // orange below, so list and plot agree on the selection.
    o.selRow = 2;
    o.rightAlign = {0, 1};
    o.rowHeight = 16;
    // The second column takes whatever the 36 px number column leaves of the panel's inner width.
    table(p, lin, {S("Nr."), S("Lage [cm⁻¹]")}, {36, lin.width() - 36},
          {{S("1"), S("1795")},
           {S("2"), S("1765")},
           {S("3"), S("1622")},
           {S("4"), S("1535")},
           {S("5"), S("1392")},
           {S("6"), S("1245")},
           {S("7"), S("1208")}},
          o);
    // The three side buttons are stacked 28 px apart (23 px button plus 5 px gap) to the right of
    // the 150 px list.
    button(p, QRect(x + 168, y + 20, 72, 23), S("&Neu"));
    button(p, QRect(x + 168, y + 48, 72, 23), S("&Löschen"));
    button(p, QRect(x + 168, y + 76, 72, 23), S("A&uto"));
    label(p, x + 168, y + 110, S("Mittelung:"));
    spin(p, QRect(x + 168, y + 126, 72, 21), S("5 Pkt."));
    // preview
    int rx = page.left() + 270;
    // The preview group spans from 270 px into the page to 8 px before its right edge and is 308
    // px tall: 20 px title, 250 px plot panel, and room for the check box below.
    QRect pg(rx, page.top() + 8, page.right() - 8 - rx, 308);
    group(p, pg, S("Vorschau"));
    QRect pv(pg.left() + 10, pg.top() + 20, pg.width() - 20, 250);
    QRect pin = panel(p, pv, Qt::white);
    // The x axis covers 1200 to 1800 cm⁻¹ and y runs slightly below zero (-0.05) so the corrected
    // curve, which is shifted down by 0.04, stays inside the axes.
    plot::Plot pl(pin, {1200, 1800, S("Wellenzahl [cm⁻¹]"), true}, {-0.05, 1.5, QString()}, 40, 34, 8, 8);
    pl.ax.step = 100;
    pl.ay.step = 0.25;
    pl.ay.decimals = 2;
    pl.gridColor = QColor(0xC0, 0xC0, 0xC0);
    // raw with a curved base line
    plot::Series raw, base, corr;
    // A fixed seed gives the noise a repeatable sequence for this slide.
    data::Rng rng(4711);
    // Steps of 2 cm⁻¹ from 1800 down to 1200 give 301 samples per curve.
    for (double wn = 1800; wn >= 1200; wn -= 2) {
        // u maps the range onto [-1, 1]: 1800 gives 1, 1500 gives 0 and 1200 gives -1, which keeps
        // the cubic's terms of similar size.
        double u = (wn - 1500) / 300.0;
        // Synthetic curved base line: at u = 1 it is 0.22 + 0.06 - 0.05 + 0.02 = 0.25, at u = 0 it
        // is 0.22, and at u = -1 it is 0.22 - 0.06 - 0.05 - 0.02 = 0.09.
        double bl = 0.22 + 0.06 * u - 0.05 * u * u + 0.02 * u * u * u;
        // The band signal gets Gaussian noise of amplitude 0.004; the same noisy value feeds both
        // the raw and the corrected curve.
        double a = data::absorbance(wn, 150, 0.9) + 0.004 * rng.gauss();
        raw.pts << QPointF(wn, a + bl);
        // The dashed base line is drawn 0.04 above the true offset and the corrected curve 0.04
        // below the band, so the three curves separate visually.
        base.pts << QPointF(wn, bl + 0.04);
        corr.pts << QPointF(wn, a - 0.04);
    }
    raw.color = QColor(0x80, 0x80, 0x80);
    raw.name = S("Original");
    base.color = QColor(0xC0, 0x00, 0x00);
    base.style = Qt::DashLine;
    base.name = S("Basislinie");
    corr.color = QColor(0x00, 0x00, 0xC0);
    corr.name = S("Korrigiert");
    // Drawn in this order, the blue corrected curve ends up on top of the dashed base line and the
    // grey raw curve.
    pl.draw(p, {raw, base, corr});
    // These are the same seven wavenumbers listed in the support point table.
    for (double wn : {1795.0, 1765.0, 1622.0, 1535.0, 1392.0, 1245.0, 1208.0}) {
        double u = (wn - 1500) / 300.0;
        // 0.26 is the base line constant 0.22 plus the 0.04 display offset, so each marker lands
        // exactly on the dashed base line curve.
        double bl = 0.26 + 0.06 * u - 0.05 * u * u + 0.02 * u * u * u;
        QPointF c0 = pl.map(wn, bl);
        // A 5 x 5 square centred on the mapped point. The 1622 point gets orange to match the
        // selected table row; the others are dark red.
        p.fillRect(QRectF(c0.x() - 2, c0.y() - 2, 5, 5),
                   wn == 1622.0 ? QColor(0xFF, 0x80, 0x00) : QColor(0xC0, 0, 0));
    }
    pl.legend(p, {raw, base, corr}, 0);
    // Placed 10 px below the preview panel, inside the preview group.
    check(p, pg.left() + 10, pv.bottom() + 10, true, S("Vorschau &laufend aktualisieren"));
    check(p, page.left() + 8, page.bottom() - 44, true,
          S("Negative Werte nach der Korrektur auf &null setzen"));
    check(p, page.left() + 8, page.bottom() - 22, false, S("Basislinie als eigene Kurve &speichern"));
    // Aligned with the dialog button row (c.bottom() - 31) but flush with the left margin instead.
    button(p, QRect(c.left() + 8, c.bottom() - 31, 130, 23), S("Als S&tandard"));
    // Four buttons at the default width of 80, with index 0 ("OK") as the default button.
    dlgButtons(p, c, {S("OK"), S("Abbrechen"), S("Ü&bernehmen"), S("&Hilfe")}, 0);
    return img;
}

// ------------------------------------------------------------- spektrum1

QImage spektrum1() {
    QImage img = canvas(1280, 1024);
    QPainter p(&img);
    // The last status field width is 0 in every appWindow call here, while the others have fixed
    // widths. The frame's work rect f.work is the only part of the result used below.
    AppFrame f = appWindow(p, img.rect(), S("Molvekquell - Benzoesäure-Reihe.mvp"),
                           {kTbStandard, kTbMeasure, kTbAnalysis, kTbGraph},
                           {S("19 Peaks gefunden (Schwelle 0,10, Mindestabstand 8 cm⁻¹)"),
                            S("x = 1685,2 cm⁻¹"), S("y = 1,2366"), S("NUM")},
                           {520, 130, 120, 0});
    QRect w = f.work;
    // right dock: peak search parameters
    int dw = 230;
    // The dock is 230 px wide, hugs the right edge of the work area 1 px in, and is inset 2 px at
    // top and bottom.
    QRect dock(w.right() - dw - 1, w.top() + 2, dw, w.height() - 4);
    // paneTitle returns the area under the dock's title bar, which is then filled with the face
    // colour before controls go in.
    QRect da = paneTitle(p, dock, S("Peaksuche"), false);
    p.fillRect(da, Face);
    int x = da.left() + 6, y = da.top() + 8;
    group(p, QRect(x, y, dw - 12, 180), S("Parameter"));
    // lab and val are parallel arrays indexed together by the loop below, five entries each.
    const char* lab[] = {"&Schwelle [A]:", "&Mindestabstand:", "Mindest&breite:", "&Glättung:", "&Bereich:"};
    const char* val[] = {"0,10", "8 cm⁻¹", "4 cm⁻¹", "Savitzky-Golay, 9", "4000 - 400 cm⁻¹"};
    // Rows are 28 px apart. Entries 3 and 4 hold text choices and become combo boxes; the numeric
    // ones become 70 px right-aligned edits.
    for (int i = 0; i < 5; ++i) {
        label(p, x + 10, y + 24 + i * 28, S(lab[i]));
        // The combo width dw - 12 - 110 ends the box 10 px inside the group, which is dw - 12 wide
        // with the box starting 100 px in.
        if (i == 3 || i == 4)
            combo(p, QRect(x + 100, y + 20 + i * 28, dw - 12 - 110, 21), S(val[i]));
        else
            edit(p, QRect(x + 100, y + 20 + i * 28, 70, 21), S(val[i]), false, Qt::AlignRight);
    }
    // Each y advance is the previous group height plus a 10 px gap (180 + 10 here, 108 + 10
    // below).
    y += 190;
    group(p, QRect(x, y, dw - 12, 108), S("Kennzeichnung"));
    check(p, x + 10, y + 22, true, S("Peaks im Spektrum beschriften"));
    check(p, x + 10, y + 44, true, S("Schwelle anzeigen"));
    check(p, x + 10, y + 66, false, S("Schultern einbeziehen"));
    check(p, x + 10, y + 88, true, S("Zuordnung aus Bibliothek"));
    y += 118;
    button(p, QRect(x, y, 104, 23), S("&Suchen"), true);
    button(p, QRect(x + 112, y, 106, 23), S("&Zurücksetzen"));
    y += 36;
    group(p, QRect(x, y, dw - 12, 120), S("Bibliothek"));
    combo(p, QRect(x + 10, y + 20, dw - 32, 21), S("Carbonsäuren (Festkörper)"));
    label(p, x + 10, y + 50, S("Einträge: 1.284"));
    label(p, x + 10, y + 68, S("Toleranz: ± 6 cm⁻¹"));
    label(p, x + 10, y + 86, S("Treffer: 17 von 19 Peaks"));

    // MDI area
    QRect mdi(w.left(), w.top(), dock.left() - w.left() - 3, w.height());
    // The MDI area fills the work rect from the left edge to 3 px short of the dock.
    p.fillRect(mdi, Workspace);
    sunken(p, mdi);
    // Shrinks by 2 px on each side so child windows do not cover the sunken border just drawn.
    QRect mi = mdi.adjusted(2, 2, -2, -2);
    // The spectrum window gets 60 % of the height and the peak list the rest minus a 2 px gap; for
    // a 900 px area that is 540 px on top and 358 px below.
    int topH = int(mi.height() * 0.60);
    QRect c1 = mdiChild(p, QRect(mi.left(), mi.top(), mi.width(), topH), S("Spektrum - BZS-T025 (25 °C)"),
                        true, IcoSpectrum);
    // The plot is laid out directly in the child's returned client rect, with margins for tick
    // labels on the left and bottom.
    plot::Plot pl(c1, {400, 4000, S("Wellenzahl [cm⁻¹]"), true}, {0, 1.5, S("Absorbanz")}, 62, 44, 16, 18);
    pl.ax.step = 250;
    pl.ay.step = 0.25;
    pl.ay.decimals = 2;
    plot::Series s = spectrumSeries(400, 4000, 2, 25, 1.0, seriesColor(0), S("BZS-T025"), 11);
    pl.draw(p, {s});
    // threshold
    p.save();
    p.setPen(QPen(QColor(0xC0, 0x00, 0x00), 1, Qt::DashLine));
    // A dashed horizontal line at absorbance 0.10 across the full 400 to 4000 cm⁻¹ range, the
    // threshold value shown in the status bar and the parameter field.
    p.drawLine(pl.map(4000, 0.10), pl.map(400, 0.10));
    p.setFont(font());
    p.setPen(QColor(0xC0, 0x00, 0x00));
    // The caption is anchored 10 cm⁻¹ inside the 4000 end of the line and drawn 16 px above it.
    QPointF tp = pl.map(3990, 0.10);
    p.drawText(QRectF(tp.x() + 4, tp.y() - 16, 200, 14), Qt::AlignLeft | Qt::AlignVCenter,
               S("Schwelle 0,10"));
    p.restore();
    // The list is fetched once and reused for both the markers and the table rows.
    const auto peaks = data::peakList();
    // Starting far to the left means the first label is never pushed aside.
    int lastLabel = -1000;
    for (const auto& pk : peaks) {
        double a = data::absorbance(pk.pos, 25, 1.0);
        // Markers sit on data::absorbance at the peak position for 25 °C, matching the temperature
        // in this window's title.
        QPointF m = pl.map(pk.pos, a);
        // keep neighbouring labels apart
        int lx = std::max(int(m.x()), lastLabel + 13);
        // Each label is kept at least 13 px to the right of the previous one in list order. For
        // example, peaks mapping to x = 300 and x = 305 put the second label at 313, an 8 px
        // shift.
        lastLabel = lx;
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QColor(0xC0, 0, 0));
        p.setBrush(QColor(0xFF, 0x60, 0x40));
        // A small downward-pointing triangle whose tip sits 3 px above the peak and whose base is
        // 8 px above it.
        p.drawPolygon(QPolygonF({m + QPointF(0, -3), m + QPointF(-3, -8), m + QPointF(3, -8)}));
        p.restore();
        // A shifted label is lifted to -22 px instead of -12 and offset horizontally by the shift,
        // so it clears its neighbour while staying attached to its own peak.
        pl.peakLabel(p, pk.pos, a, plot::num(pk.pos, 0), lx != int(m.x()) ? -22 : -12, lx - int(m.x()));
    }
    // highlighted peak
    {
        // 1685.2 cm⁻¹ is the position shown in the status bar and in the tooltip text; a 12 x 12
        // green box is centred on its mapped point.
        QPointF m = pl.map(1685.2, data::absorbance(1685.2, 25, 1.0));
        p.save();
        p.setPen(QPen(QColor(0x00, 0x80, 0x00), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(m.x() - 6, m.y() - 6, 12, 12));
        p.restore();
        // The tooltip starts 350 px left of the peak and 14 px below it.
        tooltip(p, QPoint(int(m.x()) - 350, int(m.y()) + 14),
                S("Peak 5: 1685,2 cm⁻¹, A = 1,236, \u03BD(C=O) Carbonsäure"));
    }
    // peak list window
    QRect c2 = mdiChild(p, QRect(mi.left(), mi.top() + topH + 2, mi.width(), mi.height() - topH - 2),
                        S("Peakliste - BZS-T025"), false, IcoTable);
    QRect tin = panel(p, c2.adjusted(0, 0, 0, 0));
    QVector<QStringList> rows;
    int n = 1;
    for (const auto& pk : peaks) {
        // Intensity class by height, with strict thresholds. For example, 0.6 is "stark", exactly
        // 0.5 is "mittel", and anything at or below 0.25 is "schwach".
        QString cls = pk.height > 0.9    ? S("sehr stark")
                      : pk.height > 0.5  ? S("stark")
                      : pk.height > 0.25 ? S("mittel")
                                         : S("schwach");
        // Row numbers count from 1 in list order. The remark column reads "breit" only for
        // positions strictly between 2900 and 3000 cm⁻¹.
        rows << QStringList{QString::number(n++),    plot::num(pk.pos, 1),
                            plot::num(pk.height, 3), plot::num(pk.area, 2),
                            plot::num(pk.fwhm, 1),   cls,
                            pk.assignment,           pk.pos > 2900 && pk.pos < 3000 ? S("breit") : S("")};
    }
    TableOpts o;
    o.listStyle = true;
    // Row 4 is the fifth entry, the same number the tooltip above calls peak 5.
    o.selRow = 4;
    o.sortCol = 1;
    o.rightAlign = {0, 1, 2, 3, 4};
    // The table is 16 px narrower than the panel, leaving the strip on the right for the scroll
    // bar drawn next.
    table(p, QRect(tin.left(), tin.top(), tin.width() - 16, tin.height()),
          {S("Nr."), S("Lage [cm⁻¹]"), S("Höhe [A]"), S("Fläche [A·cm⁻¹]"), S("FWHM [cm⁻¹]"), S("Intensität"),
           S("Zuordnung"), S("Bemerkung")},
          {44, 96, 84, 110, 96, 90, 230, 120}, rows, o);
    vscroll(p, QRect(tin.right() - 15, tin.top(), 16, tin.height()), 0.0, 0.7);
    return img;
}

// ---------------------------------------------------------------- fit

QImage fit() {
    QImage img = canvas(1024, 768);
    QPainter p(&img);
    // The title names the same 1800 to 1560 cm⁻¹ window that the component filter and all sampling
    // loops below use.
    AppFrame f = appWindow(p, img.rect(), S("Molvekquell - [Bandenanpassung - BZS-T100, 1800 - 1560 cm⁻¹]"),
                           {kTbStandard, kTbMeasure, kTbAnalysis, kTbGraph},
                           {S("Anpassung konvergiert nach 14 Iterationen"), S("\u03C7² = 7,5·10⁻⁶"),
                            S("R² = 0,99983"), S("NUM")},
                           {400, 140, 120, 0}, -1, true, IcoFit);
    QRect w = f.work;
    int rw = 330;
    // Graphs take everything except the 330 px parameter panel on the right, with 2 px outer
    // margins and a 4 px gap.
    QRect left(w.left() + 2, w.top() + 2, w.width() - rw - 6, w.height() - 4);
    QRect gin = panel(p, left, Qt::white);
    // The main plot gets 70 % of the white panel's height and the residual plot the remaining 30
    // %.
    int topH = int(gin.height() * 0.70);
    // fit model: the bands of the region, base line as quadratic polynomial
    const double T = 100;
    // Pairs a model band with its display colour and legend name. T above is the temperature used
    // for both the model bands and the synthetic measurement.
    struct Comp {
        data::Band b;
        QColor c;
        QString name;
    };
    QVector<Comp> comps;
    for (const data::Band& b : data::bandsAt(T)) {
        // Only bands inside the fit window with height at least 0.2 become components; weaker ones
        // are left for the base line fit to absorb.
        if (b.pos < 1560 || b.pos > 1800 || b.height < 0.2)
            continue;
        // Every kept band is classed by position, with the else-if chain testing from high to low
        // wavenumber. For example, 1685 fails > 1720 and passes > 1650, so it becomes "Dimer C=O";
        // 1600 becomes "Ring 1".
        Comp cp{b, QColor(), QString()};
        if (b.pos > 1720)
            cp = {b, QColor(0xD0, 0x60, 0x00), S("Monomer C=O")};
        else if (b.pos > 1650)
            cp = {b, QColor(0x00, 0x80, 0x00), S("Dimer C=O")};
        else if (b.pos > 1595)
            cp = {b, QColor(0xA0, 0x00, 0xA0), S("Ring 1")};
        else
            cp = {b, QColor(0x00, 0x80, 0x80), S("Ring 2")};
        comps << cp;
    }
    // Sorting by descending position puts the highest-wavenumber band first, so comps[1] is the
    // second band from the left of the reversed axis; the detail group below relies on that index.
    std::sort(comps.begin(), comps.end(), [](const Comp& x, const Comp& y) { return x.b.pos > y.b.pos; });
    // Sum of all component profiles at one wavenumber, with no base line included.
    auto compSum = [&](double wn) {
        double v = 0;
        for (const auto& cp : comps)
            v += data::profile(wn, cp.b);
        return v;
    };
    // least squares quadratic through the remainder
    double m[3][4] = {};
    // Accumulates the normal equations of a least-squares quadratic over 241 samples at 1 cm⁻¹
    // steps. Columns 0 to 2 hold the Gram matrix of the basis (1, u, u²), and column 3 holds the
    // right-hand side.
    for (double wn = 1800; wn >= 1560; wn -= 1) {
        // u scales 1800 to 1560 onto 1 to -1. The residual r uses the noise-free absorbance, so
        // the base line is whatever the components do not explain in the model itself.
        double u = (wn - 1680) / 120.0, r = data::absorbance(wn, T, 1.0) - compSum(wn);
        double v[3] = {1, u, u * u};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                m[i][j] += v[i] * v[j];
            m[i][3] += v[i] * r;
        }
    }
    // Forward elimination without row swaps. Each pivot stays positive because the Gram matrix of
    // 1, u, u² over 241 distinct points is positive definite.
    for (int i = 0; i < 3; ++i)
        for (int k = i + 1; k < 3; ++k) {
            double fct = m[k][i] / m[i][i];
            for (int j = i; j < 4; ++j)
                m[k][j] -= fct * m[i][j];
        }
    double cf[3];
    // Back substitution, solving the last coefficient first; cf holds the constant, linear and
    // quadratic terms in u.
    for (int i = 2; i >= 0; --i) {
        double v = m[i][3];
        for (int j = i + 1; j < 3; ++j)
            v -= m[i][j] * cf[j];
        cf[i] = v / m[i][i];
    }
    // Evaluates the fitted quadratic with the same u scaling used to build the equations; applying
    // any other scaling to the coefficients would shift the base line.
    auto base = [&](double wn) {
        double u = (wn - 1680) / 120.0;
        return cf[0] + cf[1] * u + cf[2] * u * u;
    };
    plot::Series meas, sum, bl, res;
    // A separate fixed seed for the measurement noise, which is added only now, after the fit.
    data::Rng rng(99);
    for (double wn = 1800; wn >= 1560; wn -= 1) {
        double a = data::absorbance(wn, T, 1.0) + 0.0025 * rng.gauss();
        double mval = base(wn) + compSum(wn);
        // Only every third wavenumber (1800, 1797, ...) becomes a measurement marker to keep the
        // symbols legible. sum, bl and res still get all 241 points.
        if (int(wn) % 3 == 0)
            meas.pts << QPointF(wn, a);
        sum.pts << QPointF(wn, mval);
        bl.pts << QPointF(wn, base(wn));
        // The residual is the noisy measurement minus base line plus components, so it shows
        // mostly the 0.0025 noise.
        res.pts << QPointF(wn, a - mval);
    }
    meas.color = Qt::black;
    // NoPen draws the measurement as markers only.
    meas.style = Qt::NoPen;
    meas.marker = 2;
    meas.markerSize = 4;
    meas.name = S("Messung BZS-T100");
    sum.color = QColor(0xE0, 0x00, 0x00);
    sum.width = 1.6;
    sum.name = S("Anpassung (Summe)");
    bl.color = QColor(0x70, 0x70, 0x70);
    bl.style = Qt::DashLine;
    bl.name = S("Basislinie");
    plot::Plot pl(QRect(gin.left(), gin.top(), gin.width(), topH), {1560, 1800, S("Wellenzahl [cm⁻¹]"), true},
                  {0, 1.0, S("Absorbanz")}, 58, 40, 30, 16);
    pl.title = S("Bandenanpassung: 4 Banden, Gauß/Lorentz-Mischprofil");
    pl.ax.step = 20;
    pl.ay.step = 0.1;
    QVector<plot::Series> all;
    for (const auto& cp : comps) {
        plot::Series s;
        // Each component is drawn riding on the base line, with fillBase carrying the base line
        // value per point so the translucent fill covers only the band itself.
        for (double wn = 1800; wn >= 1560; wn -= 1) {
            s.pts << QPointF(wn, base(wn) + data::profile(wn, cp.b));
            s.fillBase << base(wn);
        }
        s.color = cp.c;
        // Alpha 50 of 255 keeps overlapping band fills see-through.
        s.fill = QColor(cp.c.red(), cp.c.green(), cp.c.blue(), 50);
        s.fillToZero = true;
        s.name = cp.name;
        all << s;
    }
    // The parts are drawn one by one instead of through draw: background and axes first, then the
    // filled components, base line and sum, and the measurement markers last so they stay on top.
    pl.drawBackground(p);
    pl.drawAxes(p);
    for (const auto& s : all)
        pl.drawSeries(p, s);
    pl.drawSeries(p, bl);
    pl.drawSeries(p, sum);
    pl.drawSeries(p, meas);
    // The legend lists measurement, sum and base line first, followed by the components in sorted
    // order.
    QVector<plot::Series> leg = {meas, sum, bl};
    leg += all;
    pl.legend(p, leg, 0);
    // residual plot
    plot::Plot pr(QRect(gin.left(), gin.top() + topH, gin.width(), gin.height() - topH),
                  {1560, 1800, S("Wellenzahl [cm⁻¹]"), true}, {-0.012, 0.012, S("Residuum")}, 58, 40, 8, 16);
    // The residual y range of ±0.012 with steps of 0.004 gives six intervals, about five times the
    // 0.0025 noise amplitude either side.
    pr.ax.step = 20;
    pr.ay.step = 0.004;
    pr.ay.decimals = 3;
    res.color = QColor(0x00, 0x00, 0xA0);
    pr.draw(p, {res});
    p.save();
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    // A grey zero reference line across the full x range of the residual plot.
    p.drawLine(pr.map(1800, 0), pr.map(1560, 0));
    p.restore();

    // right panel: parameters
    QRect rp(left.right() + 4, w.top() + 2, rw, w.height() - 4);
    // The parameter panel starts 4 px right of the graph panel and uses the same top and bottom
    // insets.
    QRect ra = paneTitle(p, rp, S("Parameter der Anpassung"), true);
    p.fillRect(ra, Face);
    int x = ra.left() + 6, y = ra.top() + 8;
    label(p, x, y, S("&Banden:"));
    QRect tr(x, y + 16, rw - 12, 128);
    QRect tin = panel(p, tr);
    QVector<QStringList> rows;
    for (int i = 0; i < comps.size(); ++i) {
        const auto& cp = comps[i].b;
        // Band area is height times the profile's width field times a factor that mixes two
        // constants by gaussFrac. For example, height 1, width 10 and gaussFrac 0.5 give 10 *
        // (1.06445 + 1.5708) ≈ 26.35.
        double area = cp.height * cp.width * (cp.gaussFrac * 2.1289 + (1 - cp.gaussFrac) * 3.1416);
        // The FWHM column shows twice the width field, and the G column shows gaussFrac as a
        // percentage with no decimals.
        rows << QStringList{QString::number(i + 1),  plot::num(cp.pos, 1),
                            plot::num(cp.height, 3), plot::num(2 * cp.width, 1),
                            plot::num(area, 2),      plot::num(cp.gaussFrac * 100, 0)};
    }
    TableOpts o;
    o.listStyle = true;
    // Row 1 is the same band that the detail group below edits (comps[1]).
    o.selRow = 1;
    o.rightAlign = {0, 1, 2, 3, 4, 5};
    o.rowHeight = 17;
    table(p, tin, {S("Nr."), S("Lage"), S("Höhe"), S("FWHM"), S("Fläche"), S("G [%]")},
          {34, 60, 52, 52, 56, 62}, rows, o);
    y += 154;
    group(p, QRect(x, y, rw - 12, 150), S("Bande 2: Dimer C=O"));
    const char* names[] = {"Lage [cm⁻¹]:", "Höhe [A]:", "FWHM [cm⁻¹]:", "Gauß-Anteil [%]:"};
    // Reading comps[1] requires at least two components to survive the filter above.
    QString vals[] = {plot::num(comps[1].b.pos, 2), plot::num(comps[1].b.height, 4),
                      plot::num(2 * comps[1].b.width, 2), plot::num(comps[1].b.gaussFrac * 100, 0)};
    for (int i = 0; i < 4; ++i) {
        label(p, x + 10, y + 24 + i * 28, S(names[i]));
        edit(p, QRect(x + 116, y + 20 + i * 28, 84, 21), vals[i], false, Qt::AlignRight, i == 0);
        // Only the last parameter, the Gaussian share, is shown as fixed.
        check(p, x + 212, y + 24 + i * 28, i == 3, S("fest"));
    }
    y += 160;
    group(p, QRect(x, y, rw - 12, 122), S("Ergebnis"));
    const char* rl[] = {"Profil:", "Iterationen:", "\u03C7² (reduziert):", "R²:", "Summe Fläche:"};
    // Total area uses the same per-band formula as the table rows, so the sum matches the listed
    // areas.
    double totalArea = 0, ss = 0, st = 0, mean = 0;
    for (const auto& cp : comps)
        totalArea += cp.b.height * cp.b.width * (cp.b.gaussFrac * 2.1289 + (1 - cp.b.gaussFrac) * 3.1416);
    // Mean of the decimated measurement markers, used as the reference level for the total sum of
    // squares.
    for (const auto& pt : meas.pts)
        mean += pt.y() / meas.pts.size();
    // res and sum were filled in the same loop, so index i refers to the same wavenumber in both.
    for (int i = 0; i < res.pts.size(); ++i) {
        ss += res.pts[i].y() * res.pts[i].y();
        st += (sum.pts[i].y() - mean) * (sum.pts[i].y() - mean);
    }
    // R² = 1 - ss/st is computed from the curves. For example, ss = 0.001 and st = 5 give 0.99980.
    // The profile, iteration count and χ² entries are fixed text.
    QString rv[] = {S("Gauß/Lorentz (Pseudo-Voigt)"), S("14"), S("7,5·10⁻⁶"), plot::num(1 - ss / st, 5),
                    plot::num(totalArea, 2) + S(" A·cm⁻¹")};
    for (int i = 0; i < 5; ++i) {
        label(p, x + 10, y + 20 + i * 19, S(rl[i]));
        label(p, x + 120, y + 20 + i * 19, rv[i]);
    }
    y += 132;
    button(p, QRect(x, y, 100, 23), S("&Anpassen"), true);
    button(p, QRect(x + 108, y, 100, 23), S("Bande &hinzu"));
    // The third button stretches to the panel's remaining width: rw - 12 minus the 216 px already
    // used.
    button(p, QRect(x + 216, y, rw - 12 - 216, 23), S("&Entfernen"));
    y += 30;
    button(p, QRect(x, y, 100, 23), S("&Übernehmen"));
    button(p, QRect(x + 108, y, 100, 23), S("&Protokoll..."));
    return img;
}

// ---------------------------------------------------------------- kalib

QImage kalib() {
    QImage img = canvas(640, 480);
    QPainter p(&img);
    WinOpts wo;
    wo.dialog = true;
    wo.helpButton = true;
    QRect c = window(p, img.rect(), S("Kalibrierung - Benzoesäure, Bande 1685 cm⁻¹"), wo);
    // Six standards. Their mean concentration is 15.5 / 6 ≈ 2.58, the centre of the confidence
    // band drawn below.
    const double conc[] = {0.5, 1.0, 2.0, 3.0, 4.0, 5.0};
    // Slope and intercept of the synthetic calibration; they match the fixed result text "3,482"
    // and "0,021".
    const double k = 3.482, d = 0.021;
    data::Rng rng(321);
    double area[6];
    // Each synthetic area is the true line value plus noise of amplitude 0.045.
    for (int i = 0; i < 6; ++i)
        area[i] = k * conc[i] + d + 0.045 * rng.gauss();
    int x = c.left() + 8, y = c.top() + 8;
    label(p, x, y, S("&Standards:"));
    QRect tr(x, y + 16, 282, 142);
    QRect tin = panel(p, tr);
    QVector<QStringList> rows;
    for (int i = 0; i < 6; ++i) {
        // Back-calculated concentration by inverting the line. For example, an area of 7.0 gives
        // (7.0 - 0.021) / 3.482 ≈ 2.004, which against 2.0 is a deviation of +0.2 %.
        double calc = (area[i] - d) / k;
        rows << QStringList{S("1"),
                            S("S%1").arg(i + 1),
                            plot::num(conc[i], 2),
                            plot::num(area[i], 3),
                            plot::num(calc, 3),
                            plot::num(100.0 * (calc - conc[i]) / conc[i], 1)};
    }
    TableOpts o;
    o.listStyle = true;
    // Column 0 is a check column; every row puts "1" there.
    o.checkColumn = {0};
    o.selRow = 3;
    o.rightAlign = {2, 3, 4, 5};
    o.rowHeight = 18;
    table(p, tin, {S(""), S("Probe"), S("c [mg/g]"), S("Fläche"), S("c ber."), S("Abw. %")},
          {20, 46, 54, 54, 50, 54}, rows, o);
    y += 166;
    group(p, QRect(x, y, 282, 96), S("Modell"));
    radio(p, x + 12, y + 22, true, S("&Linear  y = a·x + b"));
    radio(p, x + 12, y + 44, false, S("&Quadratisch"));
    radio(p, x + 12, y + 66, false, S("Linear durch den &Nullpunkt"));
    y += 104;
    group(p, QRect(x, y, 282, 120), S("Ergebnis"));
    const char* rl[] = {
        "Steigung a:", "Achsenabschnitt b:", "Bestimmtheitsmaß R²:", "Nachweisgrenze:", "Bestimmungsgrenze:"};
    // The result values are fixed text, not computed from area[].
    const char* rv[] = {"3,482 ± 0,041 g/mg", "0,021 ± 0,036", "0,99947", "0,08 mg/g", "0,26 mg/g"};
    for (int i = 0; i < 5; ++i) {
        label(p, x + 10, y + 20 + i * 19, S(rl[i]));
        p.save();
        // Only entry 2, the coefficient of determination, is drawn bold.
        p.setFont(font(11, i == 2));
        p.setPen(Qt::black);
        p.drawText(QRect(x + 140, y + 19 + i * 19, 140, 16), Qt::AlignLeft | Qt::AlignVCenter, S(rv[i]));
        p.restore();
    }
    // plot
    int rx = x + 292;
    // The plot panel fills the client width right of the 282 px controls and stops 56 px above the
    // bottom, leaving room for the button row.
    QRect pr(rx, c.top() + 8, c.right() - 8 - rx, c.height() - 56);
    QRect pin = panel(p, pr, Qt::white);
    plot::Plot pl(pin, {0, 5.5, S("Konzentration [mg/g]")}, {0, 20, S("Peakfläche [A·cm⁻¹]")}, 46, 40, 24,
                  12);
    pl.title = S("Kalibriergerade mit 95-%-Vertrauensband");
    pl.ax.step = 1;
    pl.ay.step = 4;
    plot::Series pts, line, up, lo;
    for (int i = 0; i < 6; ++i)
        pts.pts << QPointF(conc[i], area[i]);
    pts.style = Qt::NoPen;
    pts.marker = 1;
    pts.markerSize = 6;
    pts.color = QColor(0x00, 0x00, 0xC0);
    pts.name = S("Standards");
    // The bound 5.5001 makes sure the last step at 5.5 is included, even though repeated addition
    // of 0.1 can overshoot slightly.
    for (double xx = 0; xx <= 5.5001; xx += 0.1) {
        double yy = k * xx + d;
        // The band half-width is smallest at the mean concentration 2.58 and widens quadratically
        // away from it. At x = 2.58 it is 0.9 * sqrt(1/6) ≈ 0.367; at x = 0 it is 0.9 *
        // sqrt(0.1667 + 6.656/14.2) ≈ 0.718.
        double band = 0.9 * std::sqrt(1.0 / 6 + (xx - 2.58) * (xx - 2.58) / 14.2);
        line.pts << QPointF(xx, yy);
        up.pts << QPointF(xx, yy + band);
        lo.pts << QPointF(xx, yy - band);
    }
    line.color = QColor(0xC0, 0x00, 0x00);
    line.name = S("Regression");
    // Upper and lower bands share a colour and dash style; only up carries a legend name.
    up.color = lo.color = QColor(0xC0, 0x60, 0x60);
    up.style = lo.style = Qt::DashLine;
    up.name = S("Vertrauensband");
    pl.draw(p, {up, lo, line, pts});
    // lo is left out of the legend so the band appears as a single entry.
    pl.legend(p, {pts, line, up}, 1);
    button(p, QRect(c.left() + 8, c.bottom() - 31, 90, 23), S("&Drucken..."));
    // Three 86 px buttons, with index 0 ("Übernehmen") as the default.
    dlgButtons(p, c, {S("Ü&bernehmen"), S("Schließen"), S("&Hilfe")}, 0, 86);
    return img;
}

// --------------------------------------------------------------- kinetik

QImage kinetik() {
    QImage img = canvas(800, 600);
    QPainter p(&img);
    // The status text spells out the first-order model evaluated below.
    AppFrame f =
        appWindow(p, img.rect(), S("Molvekquell - [Zeitreihe - Sublimation bei 110 °C]"),
                  {kTbStandard, kTbAnalysis, kTbMeasure},
                  {S("Modell: A(t) = A\u221E + (A\u2080 - A\u221E)·e^(-kt)"), S("48 Spektren"), S("NUM")},
                  {360, 150, 0}, -1, true, IcoChart);
    QRect w = f.work;
    // The graph panel takes the top 62 % of the work area; the table and result group share the
    // rest.
    QRect gin = panel(p, QRect(w.left() + 2, w.top() + 2, w.width() - 4, int(w.height() * 0.62)), Qt::white);
    plot::Plot pl(gin, {0, 120, S("Zeit [min]")}, {0.2, 1.3, S("Absorbanz bei 1685 cm⁻¹")}, 58, 40, 26, 16);
    pl.title = S("Abnahme der C=O-Bande während der Sublimation");
    pl.ax.step = 10;
    pl.ay.step = 0.1;
    // Model parameters of the first-order decay; the fixed result strings repeat them.
    const double A0 = 1.236, Ainf = 0.304, kk = 0.0412;
    plot::Series pts, fitS, res;
    data::Rng rng(2024);
    QVector<QStringList> rows;
    // 48 samples at 2.5 min steps cover 0 to 117.5 min, matching the "48 Spektren" status field.
    for (int i = 0; i < 48; ++i) {
        double t = i * 2.5;
        double mod = Ainf + (A0 - Ainf) * std::exp(-kk * t);
        double a = mod + 0.009 * rng.gauss();
        pts.pts << QPointF(t, a);
        // Only the first 40 samples are listed in the table; the scroll bar below suggests more
        // rows.
        if (i < 40)
            rows << QStringList{QString::number(i + 1), plot::num(t, 1), plot::num(a, 4), plot::num(mod, 4),
                                plot::num(a - mod, 4)};
    }
    // The smooth model curve is drawn at 0.5 min steps over 0 to 120 min, 241 points.
    for (double t = 0; t <= 120; t += 0.5)
        fitS.pts << QPointF(t, Ainf + (A0 - Ainf) * std::exp(-kk * t));
    pts.style = Qt::NoPen;
    pts.marker = 5;
    pts.markerSize = 6;
    pts.color = QColor(0x00, 0x00, 0xB0);
    pts.name = S("Messwerte");
    fitS.color = QColor(0xD0, 0x00, 0x00);
    fitS.width = 1.5;
    fitS.name = S("Anpassung 1. Ordnung");
    pl.draw(p, {fitS, pts});
    pl.legend(p, {pts, fitS}, 0);
    // half life marker
    double th = std::log(2.0) / kk;
    p.save();
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1, Qt::DotLine));
    // The half-life marker uses t = ln 2 / k = 0.6931 / 0.0412 ≈ 16.82 min, the "16,8" in the
    // caption. At that time the model is A∞ + (A₀ - A∞)/2 = 0.304 + 0.466 = 0.770.
    double ah = Ainf + (A0 - Ainf) * 0.5;
    // Two dotted guides meet at the half-life point: one rises from the bottom of the y range
    // (0.2) and one runs in from t = 0.
    p.drawLine(pl.map(th, 0.2), pl.map(th, ah));
    p.drawLine(pl.map(0, ah), pl.map(th, ah));
    p.setFont(font());
    p.setPen(Qt::black);
    QPointF hp = pl.map(th, ah);
    // The caption is right-aligned so it ends 6 px left of the guide crossing, just below it.
    p.drawText(QRectF(hp.x() - 96, hp.y() + 4, 90, 16), Qt::AlignRight | Qt::AlignVCenter,
               S("t½ = 16,8 min"));
    p.restore();
    // bottom: table + results
    int by = gin.bottom() + 5;
    // The table panel is 420 px wide and runs from 5 px below the graph to 1 px above the work
    // area bottom.
    QRect tr(w.left() + 2, by, 420, w.bottom() - by - 1);
    QRect tin = panel(p, tr);
    TableOpts o;
    o.listStyle = true;
    o.rightAlign = {0, 1, 2, 3, 4};
    o.rowHeight = 16;
    o.selRow = 6;
    // The table is 16 px narrower than its panel so the scroll bar fits in the freed strip.
    table(p, QRect(tin.left(), tin.top(), tin.width() - 16, tin.height()),
          {S("Nr."), S("t [min]"), S("A gemessen"), S("A Modell"), S("Residuum")}, {40, 70, 90, 90, 104},
          rows, o);
    vscroll(p, QRect(tin.right() - 15, tin.top(), 16, tin.height()), 0.12, 0.2);
    // The result group takes the width right of the table, with 8 px gaps.
    QRect rg(tr.right() + 8, by, w.right() - tr.right() - 12, tr.height());
    group(p, rg, S("Kinetik 1. Ordnung"));
    const char* rl[] = {"Geschwindigkeitskonstante k:", "Halbwertszeit t½:", "A\u2080:", "A\u221E:", "R²:"};
    const char* rv[] = {"0,0412 ± 0,0009 min⁻¹", "16,8 ± 0,4 min", "1,236", "0,304", "0,99810"};
    for (int i = 0; i < 5; ++i) {
        label(p, rg.left() + 10, rg.top() + 20 + i * 18, S(rl[i]));
        label(p, rg.left() + 176, rg.top() + 20 + i * 18, S(rv[i]));
    }
    // Both buttons sit 32 px above the group's bottom edge, side by side.
    button(p, QRect(rg.left() + 10, rg.bottom() - 32, 110, 23), S("&Neu berechnen"), true);
    button(p, QRect(rg.left() + 128, rg.bottom() - 32, 110, 23), S("In &Bericht..."));
    return img;
}

// --------------------------------------------------------------- flaeche

QImage flaeche() {
    QImage img = canvas(1600, 900);
    QPainter p(&img);
    AppFrame f =
        appWindow(p, img.rect(), S("Molvekquell - Benzoesäure-Reihe.mvp"),
                  {kTbStandard, kTbMeasure, kTbAnalysis, kTbGraph},
                  {S("Ziehen mit der linken Maustaste dreht die Ansicht, mit der rechten wird verschoben"),
                   S("Azimut 26°, Elevation 28°"), S("26 Spektren × 301 Punkte"), S("NUM")},
                  {560, 170, 180, 0});
    QRect w = f.work;
    // grid data
    const int nx = 151, ny = 26;
    // The grid is 26 temperatures by 151 wavenumbers, stored row per temperature so z[j][i] is
    // temperature j and wavenumber i.
    QVector<QVector<double>> z(ny, QVector<double>(nx));
    double zmax = 0;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            // Wavenumber runs from 1800 down in 4 cm⁻¹ steps; i = 150 reaches 1800 - 600 = 1200.
            double wn = 1800 - i * 4.0;
            // Temperature runs from 25 in 5 °C steps; j = 25 reaches 150.
            double T = 25 + j * 5.0;
            z[j][i] = data::absorbance(wn, T, 1.0);
            zmax = std::max(zmax, z[j][i]);
        }
    // left tool dock
    int dw = 210;
    // A 210 px tool dock on the left of the work area.
    QRect dock(w.left() + 2, w.top() + 2, dw, w.height() - 4);
    QRect da = paneTitle(p, dock, S("Ansicht"), false);
    p.fillRect(da, Face);
    int x = da.left() + 6, y = da.top() + 8;
    group(p, QRect(x, y, dw - 12, 206), S("Blickrichtung"));
    label(p, x + 10, y + 20, S("&Azimut: 26°"));
    // The azimuth slider maps -180..180° onto 0..1, so 26° sits at 206/360 ≈ 0.572.
    slider(p, QRect(x + 8, y + 36, dw - 28, 30), (180.0 + 26.0) / 360.0, 9);
    label(p, x + 10, y + 76, S("&Elevation: 28°"));
    // Elevation maps 0..90° onto 0..1, so 28° is about 0.311.
    slider(p, QRect(x + 8, y + 92, dw - 28, 30), 28.0 / 90.0, 7);
    label(p, x + 10, y + 132, S("Ü&berhöhung: 1,0"));
    slider(p, QRect(x + 8, y + 148, dw - 28, 30), 0.33, 7);
    y += 216;
    group(p, QRect(x, y, dw - 12, 140), S("Darstellung"));
    radio(p, x + 10, y + 22, true, S("Fläche mit &Gitter"));
    radio(p, x + 10, y + 44, false, S("&Drahtgitter"));
    radio(p, x + 10, y + 66, false, S("&Wasserfall"));
    check(p, x + 10, y + 92, true, S("Beleuchtung"));
    check(p, x + 10, y + 114, true, S("Farbskala anzeigen"));
    y += 150;
    group(p, QRect(x, y, dw - 12, 84), S("Farbskala"));
    combo(p, QRect(x + 10, y + 20, dw - 32, 21), S("Spektral"));
    label(p, x + 10, y + 52, S("Stufen:"));
    spin(p, QRect(x + 70, y + 48, 60, 21), S("16"));
    y += 94;
    button(p, QRect(x, y, dw - 12, 23), S("Ansicht &zurücksetzen"));
    button(p, QRect(x, y + 30, dw - 12, 23), S("Als &Bild speichern..."));

    // The MDI area runs from 4 px right of the dock to the work area's right edge.
    QRect mdi(dock.right() + 4, w.top(), w.right() - dock.right() - 4, w.height());
    p.fillRect(mdi, Workspace);
    sunken(p, mdi);
    QRect mi = mdi.adjusted(2, 2, -2, -2);
    // The 3-D view gets 60 % of the width and the contour map the rest minus 2 px.
    int lw = int(mi.width() * 0.60);
    QRect c1 = mdiChild(p, QRect(mi.left(), mi.top(), lw, mi.height()),
                        S("3-D-Fläche - Temperaturreihe BZS-T025 ... T150"), true, IcoCube);
    p.fillRect(c1, Qt::white);
    view3d::Camera cam;
    cam.az = 26;
    cam.el = 28;
    // Scale and centre are fractions of the child window, placing the surface slightly right of
    // and below the centre.
    cam.scale = c1.width() * 0.34;
    cam.center = QPointF(c1.left() + c1.width() * 0.54, c1.top() + c1.height() * 0.60);
    view3d::SurfaceOpts so;
    // The axis ranges match the grid built above: 1200 to 1800 cm⁻¹, 25 to 150 °C and absorbance 0
    // to 1.4.
    so.xmin = 1200;
    so.xmax = 1800;
    so.xReversed = true;
    so.ymin = 25;
    so.ymax = 150;
    so.zmin = 0;
    so.zmax = 1.4;
    so.xStep = 100;
    so.yStep = 25;
    so.zStep = 0.2;
    so.zScale = 0.95;
    so.yExtent = 0.62;
    so.meshEveryX = 5;
    so.xTitle = S("Wellenzahl [cm⁻¹]");
    so.yTitle = S("Temperatur [°C]");
    so.zTitle = S("Absorbanz");
    p.save();
    // Clipping to the child window stops the projected surface and its axis labels from spilling
    // into neighbouring windows.
    p.setClipRect(c1);
    view3d::surface(p, z, so, cam);
    p.restore();
    p.setFont(font(13, true));
    p.setPen(Qt::black);
    p.drawText(QRect(c1.left(), c1.top() + 8, c1.width(), 20), Qt::AlignCenter,
               S("Absorbanz über Wellenzahl und Temperatur"));
    // The colour bar uses the same 0 to 1.4 range as the surface z axis.
    view3d::colorBar(p, QRect(c1.right() - 70, c1.top() + 60, 60, 300), 0, 1.4, S("A"), 0.2, 1);

    QRect c2 = mdiChild(p, QRect(mi.left() + lw + 2, mi.top(), mi.width() - lw - 2, mi.height()),
                        S("Höhenlinien - Temperaturreihe"), false, IcoGrid);
    p.fillRect(c2, Qt::white);
    // The plot gives up 60 px on the right so the colour bar can sit beside it.
    plot::Plot pl(c2.adjusted(0, 0, -60, 0), {1540, 1800, S("Wellenzahl [cm⁻¹]"), true},
                  {25, 150, S("Temperatur [°C]")}, 58, 44, 30, 10);
    pl.title = S("Carbonylbereich, Höhenlinien (16 Stufen)");
    pl.ax.step = 50;
    pl.ay.step = 25;
    // No grid, because the contour image covers the whole plot area.
    pl.grid = false;
    pl.drawBackground(p);
    // filled contours: per pixel, quantized
    QRect a = pl.area.toRect();
    // The contour image is built pixel by pixel at exactly the plot area's size and then blitted
    // in one piece.
    QImage map(a.width(), a.height(), QImage::Format_RGB32);
    const int levels = 16;
    // Level indices are kept separately because the edge pass below overwrites colours in map.
    QVector<QVector<int>> lev(a.height(), QVector<int>(a.width()));
    for (int py = 0; py < a.height(); ++py) {
        // The top pixel row is 150 °C and the bottom row is 25 °C. Dividing by height - 1 requires
        // the plot area to be at least two pixels tall (likewise for width).
        double T = 150 - (150 - 25) * double(py) / (a.height() - 1);
        for (int px = 0; px < a.width(); ++px) {
            // The left column is 1800 cm⁻¹ and the right column 1800 - 260 = 1540, the x range
            // given to the plot.
            double wn = 1800 - 260.0 * double(px) / (a.width() - 1);
            // Normalising by 1.4 puts the colour bar's full range onto 0..1.
            double v = data::absorbance(wn, T, 1.0) / 1.4;
            // Quantise to 16 levels and clamp absorbances outside 0..1.4. For example, A = 0.7
            // gives v = 0.5 and level 8; A = 1.5 clamps to 15.
            int l = std::clamp(int(v * levels), 0, levels - 1);
            lev[py][px] = l;
            // Each level is coloured at its band centre: level 8 uses colormap(8.5/16 ≈ 0.531).
            map.setPixel(px, py, plot::colormap((l + 0.5) / levels).rgb());
        }
    }
    // A second pass is needed because the right and lower neighbours' levels are not yet known
    // during the first pass. A pixel whose level differs from either neighbour turns dark, giving
    // one-pixel contour lines.
    for (int py = 0; py < a.height(); ++py)
        for (int px = 0; px < a.width(); ++px) {
            bool edge = (px + 1 < a.width() && lev[py][px + 1] != lev[py][px]) ||
                        (py + 1 < a.height() && lev[py + 1][px] != lev[py][px]);
            if (edge)
                map.setPixel(px, py, qRgb(0x20, 0x20, 0x20));
        }
    // The image is drawn before the axes, so ticks and frame end up on top of it.
    p.drawImage(a.topLeft(), map);
    pl.drawAxes(p);
    view3d::colorBar(p, QRect(c2.right() - 56, c2.top() + 40, 50, a.height() - 10), 0, 1.4, S("A"), 0.2, 1);
    return img;
}

// -------------------------------------------------------------- molekuel

static QVector<view3d::Vec3> carbonylMode(const QVector<data::Atom>& at) {
    // One displacement vector per atom, indexed like the atom list. Only indices 0 and 11 to 14
    // are set, so at least 15 atoms are required.
    QVector<view3d::Vec3> d(at.size());
    // C=O stretch: O12 moves along C11->O12, C11 the other way, small ring response
    double ux = at[12].x - at[11].x, uy = at[12].y - at[11].y;
    // The bond direction from atom 11 to atom 12 is normalised in the x-y plane only. Coincident
    // atoms would make l zero.
    double l = std::hypot(ux, uy);
    ux /= l;
    uy /= l;
    // The two bond atoms move in opposite directions along the bond, atom 11 with the larger
    // amplitude.
    d[12] = {ux * 0.36, uy * 0.36, 0};
    d[11] = {-ux * 0.46, -uy * 0.46, 0};
    d[13] = {ux * 0.06, uy * 0.05, 0};
    // Atom 14 moves perpendicular to the bond: (-uy, ux) is the bond direction turned by 90°.
    d[14] = {-uy * 0.10, ux * 0.10, 0};
    d[0] = {ux * 0.05, uy * 0.07, 0};
    return d;
}

QImage molekuel() {
    QImage img = canvas(1134, 600);
    QPainter p(&img);
    AppFrame f = appWindow(p, img.rect(), S("Molvekquell - Benzoesäure-Reihe.mvp"),
                           {kTbStandard, kTbMeasure, kTbAnalysis, kTbGraph},
                           {S("Schwingung 33: 1742 cm⁻¹ (skaliert 1684 cm⁻¹), IR 378,6 km/mol"),
                            S("15 Atome, 39 Schwingungen"), S("NUM")},
                           {480, 200, 0});
    QRect w = f.work;
    // A fixed 650 px MDI area on the left; the dock takes what is left of the work width.
    QRect mdi(w.left(), w.top(), 650, w.height());
    p.fillRect(mdi, Workspace);
    sunken(p, mdi);
    QRect mi = mdi.adjusted(2, 2, -2, -2);
    QRect c1 = mdiChild(p, mi, S("Modell - Benzoesäure, Monomer (berechnet)"), true, IcoMolecule);
    QVector<data::Atom> atoms;
    QVector<data::Bond> bonds;
    data::molecule(atoms, bonds);
    view3d::MolOpts mo;
    // The mode's displacements are multiplied by arrowScale for drawing, the same factor 2.4
    // quoted in the overlay text.
    mo.displacement = carbonylMode(atoms);
    mo.arrowScale = 2.4;
    mo.labels = true;
    // Atom 12 is one of the two bond atoms the mode moves.
    mo.selected = 12;
    // The view leaves 30 px at the bottom of the child for the animation bar.
    QRect view(c1.left(), c1.top(), c1.width(), c1.height() - 30);
    view3d::molecule(p, view, atoms, bonds, -38, 22, -58, 66, mo);
    // overlay text
    p.save();
    p.setFont(font(11, true));
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    p.drawText(QRect(view.left() + 10, view.top() + 8, 400, 16), Qt::AlignLeft,
               S("Schwingung 33  -  1742 cm⁻¹  (A')"));
    p.setFont(font(11));
    p.setPen(QColor(0xC0, 0xD0, 0xFF));
    p.drawText(QRect(view.left() + 10, view.top() + 26, 400, 16), Qt::AlignLeft,
               S("C=O-Streckschwingung, Auslenkung × 2,4"));
    p.restore();
    // animation bar
    QRect ab(c1.left(), view.bottom() + 1, c1.width(), c1.bottom() - view.bottom());
    p.fillRect(ab, Face);
    toolBar(p, QRect(ab.left() + 2, ab.top() + 2, 0, 26),
            {IcoPlay, IcoStop, IcoSep, IcoRotate, IcoZoomIn, IcoZoomOut}, 0);
    label(p, ab.left() + 170, ab.top() + 9, S("Amplitude:"));
    slider(p, QRect(ab.left() + 232, ab.top() + 2, 130, 26), 0.45, 0);
    label(p, ab.left() + 374, ab.top() + 9, S("Bilder/s:"));
    spin(p, QRect(ab.left() + 426, ab.top() + 5, 50, 21), S("20"));
    label(p, ab.left() + 488, ab.top() + 9, S("Darstellung:"));
    // The combo stretches to 4 px before the child's right edge.
    combo(p, QRect(ab.left() + 556, ab.top() + 5, c1.right() - ab.left() - 560, 21), S("Kugel-Stab"));

    // right dock: mode list and small stick spectrum
    QRect dock(mdi.right() + 4, w.top() + 2, w.right() - mdi.right() - 5, w.height() - 4);
    // The mode list pane is 300 px tall; the computed stick spectrum pane takes the dock height
    // below it.
    QRect da = paneTitle(p, QRect(dock.left(), dock.top(), dock.width(), 300), S("Normalschwingungen"), true);
    QRect tin = panel(p, da.adjusted(0, 2, 0, 0));
    auto ms = data::modes();
    QVector<QStringList> rows;
    int sel = -1;
    for (int i = 0; i < ms.size(); ++i) {
        const auto& m = ms[ms.size() - 1 - i]; // ascending number
        (void)m;
    }
    // show modes 25 .. 39 region around the selection, descending frequency
    for (int i = 0; i < ms.size(); ++i) {
        // Rows follow the order data::modes returns. sel records the row of mode 33, the one
        // described in the status bar.
        const auto& m = ms[i];
        if (m.no == 33)
            sel = rows.size();
        rows << QStringList{QString::number(m.no),
                            plot::num(m.freq, 0),
                            plot::num(m.irInt, 1),
                            plot::num(m.raman, 1),
                            m.sym,
                            m.text};
    }
    TableOpts o;
    o.listStyle = true;
    // If no mode numbered 33 exists, sel stays -1.
    o.selRow = sel;
    o.rightAlign = {0, 1, 2, 3};
    o.rowHeight = 16;
    o.sortCol = 1;
    table(p, QRect(tin.left(), tin.top(), tin.width() - 16, tin.height()),
          {S("Nr."), S("\u03BD [cm⁻¹]"), S("IR"), S("Raman"), S("Sym."), S("Beschreibung")},
          {34, 62, 50, 54, 40, 170}, rows, o);
    vscroll(p, QRect(tin.right() - 15, tin.top(), 16, tin.height()), 0.0, 0.5);
    // The lower pane starts 6 px under the mode list and runs to the dock's bottom.
    QRect sa =
        paneTitle(p, QRect(dock.left(), da.bottom() + 6, dock.width(), dock.bottom() - da.bottom() - 6),
                  S("Berechnetes IR-Spektrum"), false);
    QRect sin = panel(p, sa.adjusted(0, 2, 0, 0), Qt::white);
    plot::Plot pl(sin, {400, 4000, S("Wellenzahl [cm⁻¹]"), true}, {0, 400, S("km/mol")}, 44, 36, 8, 10);
    pl.ax.step = 500;
    pl.ay.step = 100;
    plot::Series st, sel1;
    // Every mode becomes a stick at its frequency with its IR intensity; mode 33 is also copied
    // into a second series.
    for (const auto& m : ms) {
        st.pts << QPointF(m.freq, m.irInt);
        if (m.no == 33)
            sel1.pts << QPointF(m.freq, m.irInt);
    }
    st.sticks = true;
    st.color = QColor(0x00, 0x00, 0xA0);
    st.width = 1.5;
    // sel1 is drawn after st, so the selected mode's thicker red stick covers its blue one.
    sel1.sticks = true;
    sel1.color = QColor(0xE0, 0x00, 0x00);
    sel1.width = 3;
    pl.draw(p, {st, sel1});
    return img;
}

// ------------------------------------------------------------- vergleich

QImage vergleich() {
    QImage img = canvas(800, 600);
    QPainter p(&img);
    AppFrame f =
        appWindow(p, img.rect(), S("Molvekquell - [Spektrenvergleich]"), {kTbStandard, kTbAnalysis, kTbGraph},
                  {S("Skalierungsfaktor 0,967"), S("17 von 19 Banden zugeordnet"), S("NUM")}, {250, 240, 0},
                  -1, true, IcoSpectrum);
    QRect w = f.work;
    // selection bar
    QRect sb(w.left(), w.top(), w.width(), 30);
    // A 30 px selection bar across the top of the work area, above the graph.
    p.fillRect(sb, Face);
    label(p, sb.left() + 6, sb.top() + 8, S("Messung:"));
    combo(p, QRect(sb.left() + 62, sb.top() + 4, 150, 21), S("BZS-T025 (25 °C)"), false, IcoFileSpec);
    label(p, sb.left() + 222, sb.top() + 8, S("Modell:"));
    combo(p, QRect(sb.left() + 270, sb.top() + 4, 170, 21), S("Monomer (berechnet)"), false, IcoFileModel);
    label(p, sb.left() + 450, sb.top() + 8, S("Faktor:"));
    edit(p, QRect(sb.left() + 494, sb.top() + 4, 56, 21), S("0,967"), false, Qt::AlignRight);
    button(p, QRect(sb.left() + 558, sb.top() + 3, 90, 23), S("&Zuordnen"), true);
    check(p, sb.left() + 660, sb.top() + 8, true, S("Spiegeln"));
    // The graph panel starts under the selection bar and takes 56 % of the work height.
    QRect gin =
        panel(p, QRect(w.left() + 2, sb.bottom() + 1, w.width() - 4, int(w.height() * 0.56)), Qt::white);
    // The y range is symmetric so the measured spectrum can sit above zero and the calculated one
    // be mirrored below it.
    plot::Plot pl(gin, {400, 1900, S("Wellenzahl [cm⁻¹]"), true}, {-1.3, 1.3, S("rel. Intensität")}, 56, 40,
                  10, 14);
    pl.ax.step = 100;
    pl.ay.step = 0.5;
    pl.ay.decimals = 1;
    auto ms = data::modes();
    plot::Series meas, calc;
    for (double wn = 1900; wn >= 400; wn -= 2) {
        // The measurement is shifted down by 0.05 and divided by 1.2 so its bands fall roughly
        // within 0..1.
        meas.pts << QPointF(wn, (data::absorbance(wn, 25, 1.0) - 0.05) / 1.2);
        double c = 0;
        for (const auto& m : ms)
            c += data::profile(wn, data::Band{m.freq * data::kScale, m.irInt / 378.6, 6, 0});
        // The sign is flipped so the calculated spectrum hangs below the axis.
        calc.pts << QPointF(wn, -c);
    }
    meas.color = QColor(0x00, 0x00, 0xC0);
    meas.name = S("Messung BZS-T025");
    calc.color = QColor(0xC0, 0x00, 0x00);
    calc.name = S("Berechnet, skaliert × 0,967");
    pl.draw(p, {meas, calc});
    p.save();
    p.setPen(QPen(QColor(0x00, 0x00, 0x00), 1));
    // The zero line separates the two halves of the mirrored plot.
    p.drawLine(pl.map(1900, 0), pl.map(400, 0));
    // assignment connectors
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0x00, 0x90, 0x00), 1, Qt::DashLine));
    for (const auto& m : ms) {
        // Connectors are drawn only for modes with a measured position inside the plot's 400 to
        // 1900 range.
        if (m.measured <= 0 || m.measured > 1900)
            continue;
        double cs = m.freq * data::kScale;
        // Each dashed line runs from just above zero at the measured position to just below zero
        // at the scaled calculated position, so its slant shows the shift.
        p.drawLine(pl.map(m.measured, 0.04), pl.map(cs, -0.04));
    }
    p.restore();
    pl.legend(p, {meas, calc}, 0);
    // table
    QRect tr(w.left() + 2, gin.bottom() + 5, w.width() - 4, w.bottom() - gin.bottom() - 6);
    // The table fills the work area below the graph, 5 px under it.
    QRect tin = panel(p, tr);
    QVector<QStringList> rows;
    int selRow = -1;
    for (const auto& m : ms) {
        // Modes without a measured position are left out of the table. Unlike the connectors, no
        // 1900 cm⁻¹ upper limit applies here.
        if (m.measured <= 0)
            continue;
        double cs = m.freq * data::kScale;
        if (m.no == 33)
            selRow = rows.size();
        // Δ is measured minus scaled and Δ % is relative to the scaled value. For example, scaled
        // 1680.0 and measured 1685.0 give 5.0 and 0.30.
        rows << QStringList{QString::number(m.no),
                            plot::num(m.freq, 0),
                            plot::num(cs, 1),
                            plot::num(m.measured, 1),
                            plot::num(m.measured - cs, 1),
                            plot::num(100 * (m.measured - cs) / cs, 2),
                            m.text};
    }
    TableOpts o;
    o.listStyle = true;
    o.selRow = selRow;
    o.rightAlign = {0, 1, 2, 3, 4, 5};
    o.rowHeight = 16;
    table(p, QRect(tin.left(), tin.top(), tin.width() - 16, tin.height()),
          {S("Nr."), S("\u03BD ber."), S("\u03BD skaliert"), S("\u03BD gemessen"), S("\u0394 [cm⁻¹]"),
           S("\u0394 [%]"), S("Zuordnung")},
          {40, 70, 82, 90, 76, 62, 200}, rows, o);
    vscroll(p, QRect(tin.right() - 15, tin.top(), 16, tin.height()), 0.3, 0.55);
    return img;
}

// --------------------------------------------------------------- bericht

static void reportPage1(QPainter& p, const QRect& pg) {
    // Page layout is written in page units 595 wide; s converts them to pixels. For example, a 500
    // px page gives s ≈ 0.840.
    const double s = pg.width() / 595.0; // points -> pixels
    // Maps a rectangle in page units to pixels relative to the page's top-left corner.
    auto R = [&](double x, double y, double w, double h) {
        return QRectF(pg.left() + x * s, pg.top() + y * s, w * s, h * s);
    };
    // Converts a point size to a pixel size at the current scale, rounded and never below 6 px.
    // For example, 8 pt at s = 0.840 gives int(6.72 + 0.5) = 7 px.
    auto F = [&](double pt, bool b = false) {
        QFont f(S("Liberation Sans"));
        f.setPixelSize(std::max(6, int(pt * s + 0.5)));
        f.setBold(b);
        return f;
    };
    // Antialiasing is switched on only for the report page and undone by the matching restore at
    // the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // letterhead
    p.fillRect(R(50, 40, 36, 36), QColor(0x1E, 0x4E, 0x9A));
    p.setPen(Qt::white);
    p.setFont(F(16, true));
    p.drawText(R(50, 40, 36, 36), Qt::AlignCenter, S("LM"));
    p.setPen(Qt::black);
    p.setFont(F(13, true));
    p.drawText(R(96, 40, 400, 18), Qt::AlignLeft | Qt::AlignVCenter, S("Labor für Materialprüfung"));
    p.setFont(F(8));
    p.setPen(QColor(0x50, 0x50, 0x50));
    p.drawText(R(96, 58, 400, 14), Qt::AlignLeft | Qt::AlignVCenter, S("Abteilung Schwingungsspektroskopie"));
    p.setPen(QPen(QColor(0x1E, 0x4E, 0x9A), 1.2 * s));
    // The rule under the letterhead spans the 495-unit text width from x = 50 to 545.
    p.drawLine(R(50, 84, 495, 0).topLeft(), R(50, 84, 495, 0).topRight());
    p.setPen(Qt::black);
    p.setFont(F(15, true));
    p.drawText(R(50, 96, 495, 22), Qt::AlignLeft | Qt::AlignVCenter, S("Prüfbericht PB-0312"));
    p.setFont(F(9));
    p.drawText(R(50, 118, 495, 14), Qt::AlignLeft | Qt::AlignVCenter,
               S("IR-spektroskopische Untersuchung von Benzoesäure in KBr, Temperaturreihe 25 - 150 °C"));
    // key data table
    const char* k[][2] = {{"Auftrag:", "P-2003-017"},
                          {"Probe:", "Benzoesäure, 1 % in KBr, Pressling 13 mm"},
                          {"Gerät:", "Spektrometer SP-400, DTGS-Detektor"},
                          {"Messbedingungen:", "4 cm⁻¹, 32 Scans, Happ-Genzel"},
                          {"Bearbeiter:", "Dr. K. Fellmann"},
                          {"Datum:", "14.03.2003"}};
    // Six key-data rows, 13 units each, with every even row tinted. The label column is drawn bold
    // and the value column regular.
    p.setFont(F(8.5));
    for (int i = 0; i < 6; ++i) {
        QRectF rr = R(50, 142 + i * 13, 495, 13);
        if (i % 2 == 0)
            p.fillRect(rr, QColor(0xEE, 0xF2, 0xF8));
        p.setFont(F(8.5, true));
        p.drawText(R(54, 142 + i * 13, 110, 13), Qt::AlignLeft | Qt::AlignVCenter, S(k[i][0]));
        p.setFont(F(8.5));
        p.drawText(R(160, 142 + i * 13, 380, 13), Qt::AlignLeft | Qt::AlignVCenter, S(k[i][1]));
    }
    p.setFont(F(10, true));
    p.drawText(R(50, 232, 495, 14), Qt::AlignLeft | Qt::AlignVCenter, S("1  Übersichtsspektrum"));
    // figure
    QRect fig = R(50, 250, 495, 210).toRect();
    // The figure's margins and font sizes are scaled by s so the plot shrinks with the page like
    // the text.
    plot::Plot pl(fig, {400, 4000, S("Wellenzahl [cm⁻¹]"), true}, {0, 1.4, S("Absorbanz")}, int(40 * s),
                  int(30 * s), int(6 * s), int(6 * s));
    pl.fontPx = std::max(7, int(7 * s + 0.5));
    pl.antialiasText = true;
    pl.ax.step = 500;
    pl.ay.step = 0.2;
    pl.grid = true;
    pl.draw(p, {spectrumSeries(400, 4000, 4, 25, 1.0, QColor(0x00, 0x00, 0xB0), QString(), 11)});
    // Only peaks of height 0.5 or more are labelled, to keep the small figure readable.
    for (const auto& pk : data::peakList()) {
        if (pk.height < 0.5)
            continue;
        pl.fontPx = std::max(8, int(7.5 * s + 0.5));
        pl.peakLabel(p, pk.pos, data::absorbance(pk.pos, 25, 1.0), plot::num(pk.pos, 0), -8);
    }
    p.setFont(F(7.5));
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(R(50, 462, 495, 12), Qt::AlignLeft | Qt::AlignVCenter,
               S("Abbildung 1: IR-Spektrum der Probe BZS-T025 bei 25 °C mit den stärksten Banden"));
    p.setPen(Qt::black);
    p.setFont(F(10, true));
    p.drawText(R(50, 484, 495, 14), Qt::AlignLeft | Qt::AlignVCenter, S("2  Bandenliste und Zuordnung"));
    // table
    const double cw[] = {30, 70, 60, 70, 265};
    // The five column widths add up to 495, the full text width.
    const char* hd[] = {"Nr.", "Lage [cm⁻¹]", "Höhe [A]", "FWHM [cm⁻¹]", "Zuordnung"};
    double yy = 502;
    // The header row has a coloured fill with white bold text. Numeric columns are right-aligned
    // and the assignment column left-aligned.
    p.fillRect(R(50, yy, 495, 13), QColor(0x1E, 0x4E, 0x9A));
    p.setPen(Qt::white);
    p.setFont(F(8, true));
    double xx = 50;
    for (int c = 0; c < 5; ++c) {
        p.drawText(R(xx + 3, yy, cw[c] - 6, 13), (c < 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                   S(hd[c]));
        xx += cw[c];
    }
    p.setFont(F(8));
    p.setPen(Qt::black);
    auto peaks = data::peakList();
    // At most 14 band rows are listed, fewer if the peak list is shorter. Odd rows are tinted
    // grey.
    for (int i = 0; i < 14 && i < peaks.size(); ++i) {
        yy += 13;
        if (i % 2)
            p.fillRect(R(50, yy, 495, 13), QColor(0xF2, 0xF2, 0xF2));
        QString v[] = {QString::number(i + 1), plot::num(peaks[i].pos, 1), plot::num(peaks[i].height, 3),
                       plot::num(peaks[i].fwhm, 1), peaks[i].assignment};
        xx = 50;
        for (int c = 0; c < 5; ++c) {
            p.drawText(R(xx + 3, yy, cw[c] - 6, 13),
                       (c < 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, v[c]);
            xx += cw[c];
        }
    }
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 0.5 * s));
    // The closing rule sits just under the last row, since yy points at that row's top.
    p.drawLine(R(50, yy + 13, 495, 0).topLeft(), R(50, yy + 13, 495, 0).topRight());
    // footer
    p.setFont(F(7));
    p.setPen(QColor(0x60, 0x60, 0x60));
    // The footer sits at a fixed 800 units down the page, independent of content height.
    p.drawLine(R(50, 800, 495, 0).topLeft(), R(50, 800, 495, 0).topRight());
    p.drawText(R(50, 803, 300, 12), Qt::AlignLeft | Qt::AlignVCenter, S("Erstellt mit Molvekquell 3.2"));
    p.drawText(R(245, 803, 300, 12), Qt::AlignRight | Qt::AlignVCenter, S("Seite 1 von 3"));
    p.restore();
}

static void reportPage2(QPainter& p, const QRect& pg) {
    // Uses the same scale and the same R and F helpers as the first page, so both pages share one
    // layout grid.
    const double s = pg.width() / 595.0;
    auto R = [&](double x, double y, double w, double h) {
        return QRectF(pg.left() + x * s, pg.top() + y * s, w * s, h * s);
    };
    auto F = [&](double pt, bool b = false) {
        QFont f(S("Liberation Sans"));
        f.setPixelSize(std::max(6, int(pt * s + 0.5)));
        f.setBold(b);
        return f;
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(F(7));
    p.setPen(QColor(0x60, 0x60, 0x60));
    // A running header with the report number on the left and the lab name on the right of the
    // same line.
    p.drawText(R(50, 40, 495, 12), Qt::AlignLeft | Qt::AlignVCenter, S("Prüfbericht PB-0312"));
    p.drawText(R(50, 40, 495, 12), Qt::AlignRight | Qt::AlignVCenter, S("Labor für Materialprüfung"));
    p.drawLine(R(50, 54, 495, 0).topLeft(), R(50, 54, 495, 0).topRight());
    p.setPen(Qt::black);
    p.setFont(F(10, true));
    p.drawText(R(50, 66, 495, 14), Qt::AlignLeft | Qt::AlignVCenter, S("3  Temperaturabhängigkeit"));
    p.setFont(F(8.5));
    p.drawText(R(50, 84, 495, 50), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               S("Mit steigender Temperatur nimmt die Bande der dimeren Carbonylgruppe bei 1685 cm⁻¹ ab, "
                 "während bei 1738 cm⁻¹ die Bande der freien Carbonylgruppe wächst. Die übrigen Banden "
                 "verbreitern sich geringfügig und verschieben sich zu kleineren Wellenzahlen."));
    QRect fig = R(50, 130, 495, 230).toRect();
    plot::Plot pl(fig, {1200, 1800, S("Wellenzahl [cm⁻¹]"), true}, {0, 1.8, S("Absorbanz")}, int(40 * s),
                  int(30 * s), int(6 * s), int(6 * s));
    pl.fontPx = std::max(7, int(7 * s + 0.5));
    pl.antialiasText = true;
    pl.ax.step = 100;
    pl.ay.step = 0.2;
    QVector<plot::Series> ss;
    // Six temperature curves, 25 to 150 °C in steps of 25, each with its own series colour and a
    // legend name.
    for (int i = 0; i < 6; ++i) {
        int t = 25 + 25 * i;
        ss << spectrumSeries(1200, 1800, 2, t, 1.0, seriesColor(i), S("%1 °C").arg(t), 30 + i);
    }
    pl.draw(p, ss);
    pl.legend(p, ss, 0);
    p.setFont(F(7.5));
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(R(50, 362, 495, 12), Qt::AlignLeft | Qt::AlignVCenter,
               S("Abbildung 2: Temperaturreihe im Bereich 1800 - 1200 cm⁻¹"));
    p.setPen(Qt::black);
    p.setFont(F(10, true));
    p.drawText(R(50, 386, 495, 14), Qt::AlignLeft | Qt::AlignVCenter, S("4  Ergebnisse"));
    const char* hd[] = {"Temperatur", "A (1685)", "A (1738)", "Verhältnis", "Lage C=O"};
    // Five equal columns of 99 units again fill the 495-unit width.
    const double cw[] = {99, 99, 99, 99, 99};
    double yy = 404;
    p.fillRect(R(50, yy, 495, 13), QColor(0x1E, 0x4E, 0x9A));
    p.setPen(Qt::white);
    p.setFont(F(8, true));
    double xx = 50;
    for (int c = 0; c < 5; ++c) {
        p.drawText(R(xx + 3, yy, cw[c] - 6, 13), Qt::AlignRight | Qt::AlignVCenter, S(hd[c]));
        xx += cw[c];
    }
    p.setPen(Qt::black);
    p.setFont(F(8));
    for (int i = 0; i < 6; ++i) {
        yy += 13;
        int t = 25 + 25 * i;
        // The dimer band position is moved up by 0.05 cm⁻¹ per °C above 25 before reading its
        // absorbance. At 150 °C it is read at 1685 + 6.25 = 1691.25.
        double a1 = data::absorbance(1685 + 0.05 * (t - 25), t, 1.0), a2 = data::absorbance(1738, t, 1.0);
        if (i % 2)
            p.fillRect(R(50, yy, 495, 13), QColor(0xF2, 0xF2, 0xF2));
        // The last column applies the same shift to 1685.2; at 150 °C that gives 1691.45, printed
        // with one decimal.
        QString v[] = {S("%1 °C").arg(t), plot::num(a1, 3), plot::num(a2, 3), plot::num(a2 / a1, 3),
                       plot::num(1685.2 + 0.05 * (t - 25), 1) + S(" cm⁻¹")};
        xx = 50;
        for (int c = 0; c < 5; ++c) {
            p.drawText(R(xx + 3, yy, cw[c] - 6, 13), Qt::AlignRight | Qt::AlignVCenter, v[c]);
            xx += cw[c];
        }
    }
    p.setFont(F(10, true));
    // The assessment heading follows the table's last row at yy + 28, so it moves with the table's
    // height.
    p.drawText(R(50, yy + 28, 495, 14), Qt::AlignLeft | Qt::AlignVCenter, S("5  Bewertung"));
    p.setFont(F(8.5));
    p.drawText(R(50, yy + 46, 495, 80), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               S("Die Probe entspricht in Lage und relativer Intensität der Banden der Referenz. "
                 "Fremdbanden oberhalb der Nachweisgrenze wurden nicht gefunden. Das Dissoziationsverhalten "
                 "der Dimere folgt dem erwarteten Verlauf; die Auswertung der Bandenflächen ist im Anhang "
                 "dokumentiert."));
    p.setPen(QPen(Qt::black, 0.6 * s));
    // Two signature lines sit at a fixed position low on the page, with their captions just below.
    p.drawLine(R(50, 740, 180, 0).topLeft(), R(50, 740, 180, 0).topRight());
    p.drawLine(R(340, 740, 205, 0).topLeft(), R(340, 740, 205, 0).topRight());
    p.setFont(F(7.5));
    p.drawText(R(50, 743, 180, 12), Qt::AlignLeft | Qt::AlignVCenter, S("Datum, Bearbeiter"));
    p.drawText(R(340, 743, 205, 12), Qt::AlignLeft | Qt::AlignVCenter, S("Prüfleiter"));
    p.setFont(F(7));
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.drawLine(R(50, 800, 495, 0).topLeft(), R(50, 800, 495, 0).topRight());
    p.drawText(R(50, 803, 300, 12), Qt::AlignLeft | Qt::AlignVCenter, S("Erstellt mit Molvekquell 3.2"));
    p.drawText(R(245, 803, 300, 12), Qt::AlignRight | Qt::AlignVCenter, S("Seite 2 von 3"));
    p.restore();
}

QImage bericht() {
    QImage img = canvas(1280, 1024);
    QPainter p(&img);
    // The empty toolbar list gives this frame no toolbars; the preview draws its own button band
    // instead.
    AppFrame f = appWindow(p, img.rect(), S("Molvekquell - [Seitenansicht - Prüfbericht PB-0312]"), {},
                           {S("Seite 1 - 2 von 3"), S("Vorlage: Prüfbericht Standard"),
                            S("Drucker: Laserdrucker Labor 2"), S("NUM")},
                           {220, 260, 300, 0}, -1, true, IcoPreview);
    QRect w = f.work;
    // preview tool bar
    QRect tb(w.left(), w.top(), w.width(), 32);
    // The preview tool bar is 32 px tall. Buttons are placed left to right by advancing x by each
    // width plus 6 px.
    toolBarBand(p, tb);
    int x = tb.left() + 6;
    button(p, QRect(x, tb.top() + 4, 84, 23), S("&Drucken..."));
    x += 90;
    button(p, QRect(x, tb.top() + 4, 84, 23), S("&Nächste"));
    x += 90;
    // The "previous" button gets a different flag than the others, and "Zwei Seiten" another, in
    // line with the two-page view and the first page being shown.
    button(p, QRect(x, tb.top() + 4, 84, 23), S("&Vorherige"), false, false, true);
    x += 90;
    button(p, QRect(x, tb.top() + 4, 100, 23), S("&Zwei Seiten"), false, true);
    x += 106;
    label(p, x + 6, tb.top() + 9, S("Zoom:"));
    combo(p, QRect(x + 44, tb.top() + 5, 104, 21), S("Ganze Seite"));
    x += 156;
    button(p, QRect(x, tb.top() + 4, 110, 23), S("Als &PDF..."));
    x += 116;
    button(p, QRect(x, tb.top() + 4, 84, 23), S("&Schließen"));
    // The grey page area fills the rest of the work rect under the tool bar.
    QRect area(w.left(), tb.bottom() + 1, w.width(), w.bottom() - tb.bottom());
    p.fillRect(area, QColor(0x80, 0x80, 0x80));
    sunken(p, area);
    const int gap = 36;
    // Pages have a height-to-width ratio of 1.4142 and start at the full height minus 20 px top
    // and bottom margins.
    int ph = area.height() - 40;
    int pw = int(ph / 1.4142);
    // If two pages and three gaps do not fit the width, the width decides instead. For example,
    // height 860 gives width 608, and 2*608 + 108 = 1324 > 1270, so width becomes (1270 - 108) / 2
    // = 581 and height 821.
    if (2 * pw + 3 * gap > area.width()) {
        pw = (area.width() - 3 * gap) / 2;
        ph = int(pw * 1.4142);
    }
    // Centres the pair: the first page ends half a gap left of the area's centre and the second
    // starts half a gap right of it.
    int px0 = area.center().x() - pw - gap / 2;
    for (int i = 0; i < 2; ++i) {
        QRect pg(px0 + i * (pw + gap), area.top() + 20, pw, ph);
        // The shadow is drawn first, 4 px down and right, so the white page covers all but its
        // offset edge.
        p.fillRect(pg.translated(4, 4), QColor(0x30, 0x30, 0x30));
        p.fillRect(pg, Qt::white);
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        // The outline is shrunk by 1 px so its right and bottom edges fall inside the page rect.
        p.drawRect(pg.adjusted(0, 0, -1, -1));
        if (i == 0)
            reportPage1(p, pg);
        else
            reportPage2(p, pg);
    }
    return img;
}

// ---------------------------------------------------------------- export

QImage exportDlg() {
    QImage img = canvas(500, 380);
    QPainter p(&img);
    WinOpts wo;
    wo.dialog = true;
    wo.helpButton = true;
    QRect c = window(p, img.rect(), S("Exportieren"), wo);
    int x = c.left() + 8, y = c.top() + 8;
    group(p, QRect(x, y, c.width() - 16, 86), S("Umfang"));
    radio(p, x + 12, y + 22, false, S("&Aktives Fenster (Grafik 1: Temperaturreihe)"));
    radio(p, x + 12, y + 42, true, S("&Markierte Messreihen (6)"));
    radio(p, x + 12, y + 62, false, S("&Gesamtes Projekt einschließlich Modellen und Berichten"));
    y += 94;
    label(p, x, y, S("&Format:"));
    // The format list is 150 px tall, enough for the seven 20 px rows below plus a small margin.
    QRect lr(x, y + 16, 230, 150);
    QRect lin = panel(p, lr);
    struct Fm {
        Icon ic;
        const char* t;
    };
    const Fm fms[] = {{IcoFileText, "Text, Tabulator (*.txt)"},
                      {IcoFileData, "CSV, Semikolon (*.csv)"},
                      {IcoFileSpec, "Austauschformat (*.mvx)"},
                      {IcoChart, "Grafik PNG (*.png)"},
                      {IcoChart, "Grafik EMF (*.emf)"},
                      {IcoReport, "PDF-Dokument (*.pdf)"},
                      {IcoFileData, "Tabellenkalkulation (*.xls)"}};
    p.setFont(font());
    // Each row is 20 px. Row 1, the CSV format, is drawn selected; the pen is set for every row
    // because the selected one switches to white text.
    for (int i = 0; i < 7; ++i) {
        int yy = lin.top() + 2 + i * 20;
        icon(p, lin.left() + 3, yy + 1, fms[i].ic);
        QRect tr(lin.left() + 22, yy + 2, lin.width() - 26, 16);
        if (i == 1) {
            p.fillRect(tr, Select);
            p.setPen(Qt::white);
        } else {
            p.setPen(Qt::black);
        }
        p.drawText(tr.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, S(fms[i].t));
    }
    int gx = x + 240;
    // The options group fills from 240 px into the client to 8 px before its right edge.
    group(p, QRect(gx, y, c.right() - 8 - gx, 166), S("Optionen"));
    label(p, gx + 10, y + 22, S("&Dezimalzeichen:"));
    combo(p, QRect(gx + 104, y + 18, c.right() - 18 - gx - 104, 21), S("Komma"));
    label(p, gx + 10, y + 50, S("&Zeichensatz:"));
    combo(p, QRect(gx + 104, y + 46, c.right() - 18 - gx - 104, 21), S("Windows (ANSI)"));
    check(p, gx + 10, y + 80, true, S("&Kopfdaten exportieren"));
    check(p, gx + 10, y + 102, true, S("&Einheiten in Spaltenköpfen"));
    check(p, gx + 10, y + 124, false, S("Eine Datei je &Messreihe"));
    check(p, gx + 10, y + 146, false, S("Nach dem Export ö&ffnen"), true);
    y += 176;
    label(p, x, y + 4, S("Z&iel:"));
    // The path field leaves 30 px at the right for the small browse button.
    edit(p, QRect(x + 40, y, c.width() - 16 - 40 - 30, 21), S("C:\\Messdaten\\Export\\BZS-Reihe.csv"));
    button(p, QRect(c.right() - 8 - 24, y - 1, 24, 23), S("..."));
    dlgButtons(p, c, {S("E&xportieren"), S("Abbrechen"), S("&Hilfe")}, 0, 86);
    return img;
}

// -------------------------------------------------------------- optionen

QImage optionen() {
    QImage img = canvas(640, 480);
    QPainter p(&img);
    WinOpts wo;
    wo.dialog = true;
    wo.helpButton = true;
    QRect c = window(p, img.rect(), S("Optionen"), wo);
    QRect page = tabs(
        p, QRect(c.left() + 8, c.top() + 8, c.width() - 16, c.height() - 50),
        {S("Allgemein"), S("Darstellung"), S("Einheiten"), S("Gerät"), S("Speicherorte"), S("Berichte")}, 0);
    int x = page.left() + 8, y = page.top() + 8;
    // Two groups side by side, each half the page width minus the 8 px margins and the 8 px gap.
    int gw = (page.width() - 24) / 2;
    group(p, QRect(x, y, gw, 118), S("Einheiten"));
    label(p, x + 10, y + 22, S("&X-Achse:"));
    radio(p, x + 80, y + 22, true, S("Wellenzahl [cm⁻¹]"));
    radio(p, x + 80, y + 42, false, S("Wellenlänge [µm]"));
    label(p, x + 10, y + 68, S("&Y-Achse:"));
    combo(p, QRect(x + 80, y + 64, gw - 92, 21), S("Absorbanz"));
    check(p, x + 10, y + 94, true, S("X-Achse fallend (4000 ... 400)"));
    group(p, QRect(x + gw + 8, y, gw, 118), S("Zahlenformat"));
    int gx = x + gw + 18;
    label(p, gx, y + 24, S("&Dezimalzeichen:"));
    combo(p, QRect(gx + 110, y + 20, gw - 122, 21), S("Komma ( , )"));
    label(p, gx, y + 52, S("&Nachkommastellen:"));
    spin(p, QRect(gx + 110, y + 48, 56, 21), S("4"));
    label(p, gx, y + 80, S("&Exponent ab:"));
    combo(p, QRect(gx + 110, y + 76, gw - 122, 21), S("10⁶ bzw. 10⁻⁴"));
    y += 128;
    group(p, QRect(x, y, page.width() - 16, 92), S("Gerätekopplung"));
    label(p, x + 10, y + 24, S("&Gerät:"));
    combo(p, QRect(x + 100, y + 20, 200, 21), S("Spektrometer SP-400"), false, IcoDevice);
    label(p, x + 316, y + 24, S("&Anschluss:"));
    // The connection combo stretches to 10 px inside the full-width group.
    combo(p, QRect(x + 388, y + 20, page.width() - 16 - 388 - 10, 21), S("COM1, 57600 Bd, 8N1"));
    check(p, x + 10, y + 52, true, S("Beim &Programmstart verbinden"));
    check(p, x + 10, y + 70, true, S("Messdaten &sofort prüfen (Sättigung, Rauschen)"));
    // The test button is right-aligned inside the group, 10 px from its edge.
    button(p, QRect(page.right() - 8 - 10 - 130, y + 56, 130, 23), S("Verbindung &testen"));
    y += 102;
    group(p, QRect(x, y, page.width() - 16, 112), S("Speicherorte"));
    label(p, x + 10, y + 24, S("P&rojekte:"));
    // The path fields stop 44 px before the group's right edge, leaving room for their browse
    // buttons.
    edit(p, QRect(x + 100, y + 20, page.width() - 16 - 100 - 44, 21),
         S("C:\\Eigene Dateien\\Molvekquell\\Projekte"));
    button(p, QRect(page.right() - 8 - 34, y + 19, 24, 23), S("..."));
    label(p, x + 10, y + 52, S("&Messdaten:"));
    edit(p, QRect(x + 100, y + 48, page.width() - 16 - 100 - 44, 21), S("C:\\Messdaten"));
    button(p, QRect(page.right() - 8 - 34, y + 47, 24, 23), S("..."));
    check(p, x + 10, y + 82, true, S("Sicherungskopie alle"));
    spin(p, QRect(x + 150, y + 78, 50, 21), S("10"));
    label(p, x + 208, y + 82, S("Minuten anlegen"));
    check(p, x + 330, y + 82, true, S("Letztes Projekt beim Start öffnen"));
    dlgButtons(p, c, {S("OK"), S("Abbrechen"), S("Ü&bernehmen"), S("&Hilfe")}, 0);
    return img;
}

// ------------------------------------------------------------------ info

QImage info() {
    QImage img = canvas(500, 380);
    QPainter p(&img);
    WinOpts wo;
    wo.dialog = true;
    QRect c = window(p, img.rect(), S("Info über Molvekquell"), wo);
    // banner
    QRect bn(c.left(), c.top(), c.width(), 96);
    // A diagonal gradient from the top-left to the bottom-right corner of the 96 px banner.
    QLinearGradient g(bn.topLeft(), bn.bottomRight());
    g.setColorAt(0, QColor(0x0A, 0x24, 0x6A));
    g.setColorAt(1, QColor(0x3A, 0x6E, 0xC5));
    p.fillRect(bn, g);
    // faint spectrum in the banner
    {
        // With zero margins the plot area equals the banner, so the spectrum spans it edge to
        // edge.
        plot::Plot pl(bn, {400, 4000, QString(), true}, {0, 1.35, QString()}, 0, 0, 0, 0);
        // White at alpha 70 keeps the spectrum faint against the gradient.
        plot::Series s = spectrumSeries(400, 4000, 6, 25, 1.0, QColor(0xFF, 0xFF, 0xFF, 70), QString(), 5);
        s.width = 1.2;
        pl.drawSeries(p, s);
    }
    icon(p, bn.left() + 18, bn.top() + 22, IcoApp, 3);
    p.setPen(Qt::white);
    QFont tf = aaFont(30, true);
    p.setFont(tf);
    p.drawText(QRect(bn.left() + 84, bn.top() + 14, 380, 40), Qt::AlignLeft | Qt::AlignVCenter,
               S("Molvekquell"));
    p.setFont(aaFont(13));
    p.drawText(QRect(bn.left() + 86, bn.top() + 54, 380, 22), Qt::AlignLeft | Qt::AlignVCenter,
               S("Schwingungsspektroskopie und Messdatenanalyse"));
    int x = c.left() + 16, y = bn.bottom() + 12;
    p.setPen(Qt::black);
    p.setFont(font(11, true));
    p.drawText(QRect(x, y, 440, 16), Qt::AlignLeft | Qt::AlignVCenter, S("Version 3.2.1 (Build 1047)"));
    y += 20;
    const char* lines[] = {"© 1998-2003 halvorn-office, Ingenieurbüro für technische Software",
                           "Am Lindenhang 12, D-12345 Musterstadt",
                           "Tel. 0123 / 456 78-0     www.halvorn-office.example"};
    p.setFont(font());
    // The three fixed lines are drawn 17 px apart.
    for (const char* l : lines) {
        p.drawText(QRect(x, y, 460, 16), Qt::AlignLeft | Qt::AlignVCenter, S(l));
        y += 17;
    }
    y += 6;
    // The etched separator stops 16 px before the right client edge, matching the left margin.
    etchedHLine(p, x, c.right() - 16, y);
    y += 10;
    label(p, x, y, S("Lizenziert für:"));
    p.setFont(font(11, true));
    p.drawText(QRect(x + 100, y - 1, 340, 16), Qt::AlignLeft | Qt::AlignVCenter,
               S("Labor für Materialprüfung"));
    y += 17;
    label(p, x + 100, y, S("Dr. K. Fellmann"));
    y += 17;
    label(p, x, y, S("Seriennummer:"));
    label(p, x + 100, y, S("MVQ-32-00417-0815"));
    y += 17;
    label(p, x, y, S("Module:"));
    label(p, x + 100, y, S("Basis, Gerätekopplung, Bandenanpassung, Modelle, Berichte"));
    y += 26;
    p.setFont(font());
    p.setPen(Qt::black);
    p.drawText(QRect(x, y, c.width() - 32 - 100, 44), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               S("Dieses Programm ist urheberrechtlich geschützt. Vervielfältigung und Weitergabe "
                 "sind nur im Rahmen der Lizenzbedingungen gestattet."));
    // OK sits one button height plus 7 px above the second button, and both are right-aligned 8 px
    // from the edge.
    button(p, QRect(c.right() - 8 - 86, c.bottom() - 8 - 23 - 30, 86, 23), S("OK"), true, false, false, true);
    button(p, QRect(c.right() - 8 - 86, c.bottom() - 8 - 23, 86, 23), S("&Systeminfo..."));
    return img;
}

} // namespace slides
