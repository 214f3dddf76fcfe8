/*
 * Paints a set of fixed demo screenshots of a desktop spectroscopy application, one `QImage` per
 * slide function (`start`, `laden`, `import`, `messung`, `tabelle`, `kurven`). Each slide creates
 * an opaque canvas and opens a `QPainter` on it. It then draws an outer window frame, and every
 * further rectangle is derived from the client or work rectangle that frame returns, so layout
 * cascades from the outside in. Shared helpers at the top supply the main application frame with
 * menu bar, flowing toolbar band and status bar, MDI child windows, a project tree and spectrum
 * series built from `data::spectrum`. Drawing order sets what overlaps what, and painter state
 * that must not leak, such as clipping or fonts, is bracketed by `save`/`restore`.
 */
#include "slides.h"
#include "common.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <cmath>

namespace slides {

// ------------------------------------------------------------ shared parts

QImage canvas(int w, int h, const QColor& bg) {
    // `Format_RGB32` has no alpha channel, so the fill gives a solid background and everything
    // drawn later composites onto it.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(bg);
    return img;
}

// Menu titles shared by every main window; the '&' marks the mnemonic letter for `menuBar`.
// `kurven` strips these ampersands to measure title widths and place its popup, so editing a title
// here moves that popup.
const QStringList kMenus = {QStringLiteral("&Datei"),   QStringLiteral("&Bearbeiten"),
                            QStringLiteral("&Ansicht"), QStringLiteral("&Messung"),
                            QStringLiteral("A&nalyse"), QStringLiteral("&Grafik"),
                            QStringLiteral("M&odell"),  QStringLiteral("E&xtras"),
                            QStringLiteral("&Fenster"), QStringLiteral("&?")};

// Toolbar contents in drawing order; `IcoSep` entries act as separators. `appWindow` measures each
// vector with `toolBarWidth` to decide where the band wraps.
const QVector<Icon> kTbStandard = {IcoNew,  IcoOpen,  IcoSave, IcoSep,  IcoPrint, IcoPreview, IcoSep, IcoCut,
                                   IcoCopy, IcoPaste, IcoSep,  IcoUndo, IcoRedo,  IcoSep,     IcoHelp};
const QVector<Icon> kTbMeasure = {IcoImport, IcoDevice, IcoPlay,     IcoStop, IcoSep,
                                  IcoTable,  IcoChart,  IcoSpectrum, IcoCube, IcoMolecule};
const QVector<Icon> kTbAnalysis = {IcoBaseline, IcoSmooth, IcoPeak,   IcoFit,
                                   IcoCalc,     IcoSep,    IcoReport, IcoExport};
const QVector<Icon> kTbGraph = {IcoZoomIn, IcoZoomOut, IcoHand,   IcoCursor,
                                IcoSep,    IcoGrid,    IcoLegend, IcoRotate};

// Fixed palette of eight series colours; the index wraps modulo 8, so series 8 gets the same
// colour as series 0.
QColor seriesColor(int i) {
    static const QColor c[] = {QColor(0x00, 0x00, 0xC0), QColor(0x00, 0x80, 0x00), QColor(0xC0, 0x00, 0x00),
                               QColor(0xA0, 0x00, 0xA0), QColor(0x00, 0x80, 0x80), QColor(0xD0, 0x70, 0x00),
                               QColor(0x40, 0x40, 0x40), QColor(0x80, 0x80, 0x00)};
    return c[i % 8];
}

// Draws a maximized main window and returns both its client rectangle and the work rectangle left
// between the toolbar band and the status bar. The menu bar takes the first 19 px and the status
// bar the last 20 px. The toolbar band's height depends on how many rows the toolbars wrap into.
// `openMenu` is forwarded to `menuBar`, and `maximizedChild` adds a child icon and caption buttons
// in the menu-bar row.
AppFrame appWindow(QPainter& p, const QRect& r, const QString& title, const QVector<QVector<Icon>>& toolbars,
                   const QStringList& status, const QVector<int>& statusWidths, int openMenu,
                   bool maximizedChild, Icon childIcon) {
    WinOpts wo;
    wo.maximized = true;
    QRect client = window(p, r, title, wo);
    int y = client.top();
    // menu bar
    QRect mb(client.left(), y, client.width(), 19);
    // A maximized MDI child shares the menu bar: its icon sits at the far left and its three
    // caption buttons at the far right. The menu titles are therefore inset 20 px from the left
    // and 60 px from the right to leave room for both.
    if (maximizedChild) {
        p.fillRect(mb, Face);
        icon(p, mb.left() + 2, mb.top() + 1, childIcon);
        menuBar(p, mb.adjusted(20, 0, -60, 0), kMenus, openMenu);
        // child caption buttons
        int bx = mb.right() - 1 - 16;
        // Draws one 16x14 caption button at `x` with its glyph origin 4,3 px inside it. Kind 3 is
        // a cross made of two diagonals, kind 2 is two overlapping window outlines, and any other
        // kind is a short bottom bar.
        auto btn = [&](int x, int kind) {
            QRect b(x, mb.top() + 2, 16, 14);
            p.fillRect(b, Face);
            raised(p, b);
            int cx = b.left() + 4, cy = b.top() + 3;
            if (kind == 3) {
                // Each step puts a 2-px dot on both diagonals one row lower, so seven steps give a
                // cross 7 rows tall and 8 px wide.
                for (int i = 0; i < 7; ++i) {
                    p.fillRect(cx + i, cy + i, 2, 1, Qt::black);
                    p.fillRect(cx + 6 - i, cy + i, 2, 1, Qt::black);
                }
            } else if (kind == 2) {
                p.setPen(Qt::black);
                p.setBrush(Qt::NoBrush);
                p.drawRect(cx + 1, cy - 1, 5, 4);
                p.fillRect(cx + 1, cy, 6, 1, Qt::black);
                // The front outline's area is filled with `Face` first, so it hides the part of
                // the back outline it overlaps.
                p.fillRect(cx - 1, cy + 2, 6, 5, Face);
                p.drawRect(cx - 1, cy + 2, 5, 4);
                p.fillRect(cx - 1, cy + 3, 6, 1, Qt::black);
            } else {
                p.fillRect(cx, cy + 6, 6, 2, Qt::black);
            }
        };
        // Buttons run right to left. Restore sits 18 px left of close, leaving a 2-px gap, while
        // minimize sits 16 px further and touches restore.
        btn(bx, 3);
        btn(bx - 18, 2);
        btn(bx - 34, 0);
    } else {
        menuBar(p, mb, kMenus, openMenu);
    }
    y += 19;
    // tool bar band, flowing rows
    int rows = 1, x = client.left() + 2;
    QVector<QPoint> pos;
    for (const auto& tb : toolbars) {
        int w = toolBarWidth(tb);
        // Wraps only when the toolbar would cross 2 px inside the right edge and something already
        // sits on the current row. A toolbar wider than the window therefore starts on its own row
        // instead of leaving an empty row before it.
        if (x + w > client.right() - 2 && x > client.left() + 2) {
            ++rows;
            x = client.left() + 2;
        }
        pos << QPoint(x, rows);
        x += w + 2;
    }
    // Each row is 28 px, plus 2 px of band padding; two rows give 58 px. An empty list gives no
    // band, and the work area starts right under the menu bar.
    int bandH = toolbars.isEmpty() ? 0 : rows * 28 + 2;
    if (bandH) {
        toolBarBand(p, QRect(client.left(), y, client.width(), bandH));
        // Each toolbar is 26 px tall and placed 2 px below the band top plus 28 px per earlier
        // row; row 2 starts at y + 30.
        for (int i = 0; i < toolbars.size(); ++i)
            toolBar(p, QRect(pos[i].x(), y + 2 + (pos[i].y() - 1) * 28, 0, 26), toolbars[i]);
    }
    y += bandH;
    // The top is `client.bottom() - 19` with height 20, so the status bar's last row coincides
    // with the client's last row.
    QRect sb(client.left(), client.bottom() - 19, client.width(), 20);
    statusBar(p, sb, status, statusWidths);
    AppFrame f;
    f.client = client;
    // The work area runs from just below the band down to the status bar's top edge, so its height
    // is `sb.top() - y`.
    f.work = QRect(client.left(), y, client.width(), sb.top() - y);
    return f;
}

// Draws an MDI child frame with the given active state and icon, and returns the client rectangle
// that `window` reports for the caller to fill.
QRect mdiChild(QPainter& p, const QRect& r, const QString& title, bool active, Icon ic) {
    WinOpts wo;
    wo.mdi = true;
    wo.active = active;
    wo.icon = ic;
    return window(p, r, title, wo);
}

// Builds a fixed project tree whose items carry indent levels 0 to 2. When `collapsedModels` is
// set, the models folder gets the closed icon and its two children are left out, which shifts
// every later row's index down by two.
void projectTree(QPainter& p, const QRect& r, int selected, bool focus, bool collapsedModels) {
    QVector<TreeItem> it = {
        {0, QStringLiteral("Benzoesäure-Reihe"), IcoApp, true, true},
        {1, QStringLiteral("Messreihen"), IcoFolderOpen, true, true},
        {2, QStringLiteral("BZS-T025 (25 °C)"), IcoFileSpec},
        {2, QStringLiteral("BZS-T050 (50 °C)"), IcoFileSpec},
        {2, QStringLiteral("BZS-T075 (75 °C)"), IcoFileSpec},
        {2, QStringLiteral("BZS-T100 (100 °C)"), IcoFileSpec},
        {2, QStringLiteral("BZS-T125 (125 °C)"), IcoFileSpec},
        {2, QStringLiteral("BZS-T150 (150 °C)"), IcoFileSpec},
        {1, QStringLiteral("Referenzen"), IcoFolderOpen, true, true},
        {2, QStringLiteral("KBr-Hintergrund"), IcoFileSpec},
        {2, QStringLiteral("Blindwert 12.03."), IcoFileData},
        {1, QStringLiteral("Kalibrierung"), IcoFolder, true, false},
        {1, QStringLiteral("Modelle"), collapsedModels ? IcoFolder : IcoFolderOpen, true, !collapsedModels},
    };
    if (!collapsedModels) {
        it << TreeItem{2, QStringLiteral("Monomer (berechnet)"), IcoFileModel}
           << TreeItem{2, QStringLiteral("Dimer (berechnet)"), IcoFileModel};
    }
    it << TreeItem{1, QStringLiteral("Grafiken"), IcoFolder, true, false}
       << TreeItem{1, QStringLiteral("Berichte"), IcoFolderOpen, true, true}
       << TreeItem{2, QStringLiteral("Prüfbericht PB-0312"), IcoFileReport};
    // The selection is applied after all rows are appended, so `selected` counts the optional
    // model rows too. A negative or too-large index marks nothing.
    if (selected >= 0 && selected < it.size())
        it[selected].selected = true;
    tree(p, r, it, focus);
}

// Wraps `data::spectrum` into a named, coloured plot series. The sixth argument is 0.0025 for
// transmission spectra and 0.0018 otherwise, and the seed is passed straight through. A nonzero
// `offset` then shifts every y value, which lets curves be stacked.
plot::Series spectrumSeries(double wnMin, double wnMax, double step, double tempC, double conc,
                            const QColor& c, const QString& name, uint64_t seed, bool transmission,
                            double offset) {
    plot::Series s;
    s.pts =
        data::spectrum(wnMin, wnMax, step, tempC, conc, transmission ? 0.0025 : 0.0018, seed, transmission);
    if (offset != 0.0)
        for (auto& pt : s.pts)
            pt.ry() += offset;
    s.color = c;
    s.name = name;
    return s;
}

// 3-line key/value block
static void keyValues(QPainter& p, int x, int y, int keyW, const QVector<QPair<QString, QString>>& kv,
                      int lineH = 17, bool boldValues = false) {
    // The save/restore pair keeps the fonts and pen set per row from leaking into the caller's
    // painter.
    p.save();
    for (int i = 0; i < kv.size(); ++i) {
        // The font is reset on every row because the previous iteration left the value font
        // active.
        p.setFont(font());
        p.setPen(Qt::black);
        // Keys go in a column `keyW` wide; values start at `x + keyW` in a 400-px box, with rows
        // `lineH` apart. Six rows at the default 17 px span 102 px.
        p.drawText(QRect(x, y + i * lineH, keyW, lineH), Qt::AlignVCenter | Qt::AlignLeft, kv[i].first);
        p.setFont(font(11, boldValues));
        p.drawText(QRect(x + keyW, y + i * lineH, 400, lineH), Qt::AlignVCenter | Qt::AlignLeft,
                   kv[i].second);
    }
    p.restore();
}

// ------------------------------------------------------------- 1 start

QImage start() {
    // Start slide: the main window with all four toolbars, a left dock holding the project
    // explorer and a property list, and an MDI area with an inactive spectrum window behind the
    // active project overview.
    QImage img = canvas(1020, 600);
    QPainter p(&img);
    AppFrame f = appWindow(p, img.rect(), QStringLiteral("Molvekquell - Benzoesäure-Reihe.mvp"),
                           {kTbStandard, kTbMeasure, kTbAnalysis, kTbGraph},
                           {QStringLiteral("Bereit"), QStringLiteral("Projekt: 6 Messreihen, 2 Modelle"),
                            QStringLiteral("Gerät: SP-400 an COM1 (bereit)"), QStringLiteral("NUM")},
                           {360, 230, 230, 0});
    QRect w = f.work;
    // left dock: project explorer + properties
    int dw = 236;
    // The dock is 236 px wide and inset 2 px from the work area's top and bottom.
    QRect dock(w.left(), w.top() + 2, dw, w.height() - 4);
    // `paneTitle` draws the title strip and returns the area below it; the explorer pane is 322 px
    // tall from the dock top.
    QRect treeArea = paneTitle(p, QRect(dock.left() + 2, dock.top(), dw - 4, 322),
                               QStringLiteral("Projekt-Explorer"), true);
    // The panel starts 2 px below the title strip and returns its inner rectangle, which the tree
    // fills.
    QRect tin = panel(p, treeArea.adjusted(0, 2, 0, 0));
    projectTree(p, tin, 0, false);
    // The properties pane begins 6 px under the explorer pane and stretches to the dock bottom, so
    // it absorbs any change in window height.
    QRect propArea = paneTitle(
        p, QRect(dock.left() + 2, treeArea.bottom() + 6, dw - 4, dock.bottom() - treeArea.bottom() - 6),
        QStringLiteral("Eigenschaften"), false);
    QRect pin = panel(p, propArea.adjusted(0, 2, 0, 0));
    TableOpts to;
    to.listStyle = true;
    to.rowHeight = 16;
    // The value column takes whatever panel width remains after the 92-px property column.
    table(p, pin, {QStringLiteral("Eigenschaft"), QStringLiteral("Wert")}, {92, pin.width() - 92},
          {{QStringLiteral("Name"), QStringLiteral("Benzoesäure-Reihe")},
           {QStringLiteral("Nummer"), QStringLiteral("P-2003-017")},
           {QStringLiteral("Probe"), QStringLiteral("Benzoesäure, 1 % in KBr")},
           {QStringLiteral("Methode"), QStringLiteral("IR-Transmission")},
           {QStringLiteral("Bereich"), QStringLiteral("4000 - 400 cm⁻¹")},
           {QStringLiteral("Auflösung"), QStringLiteral("4 cm⁻¹")},
           {QStringLiteral("Bearbeiter"), QStringLiteral("K. Fellmann")}},
          to);

    // MDI area
    QRect mdi(dock.right() + 4, w.top(), w.right() - dock.right() - 4, w.height());
    // The MDI area spans from 4 px right of the dock to the work area's right edge.
    p.fillRect(mdi, Workspace);
    sunken(p, mdi);
    QRect mi = mdi.adjusted(2, 2, -2, -2);
    p.save();
    // Clipping to the inner MDI rectangle keeps child windows near the edges from painting over
    // the sunken border. The matching restore is at the end of the function.
    p.setClipRect(mi);
    // inactive spectrum window behind
    QRect c2 = mdiChild(p, QRect(mi.left() + 330, mi.top() + 150, 440, 300),
                        QStringLiteral("Spektrum - BZS-T025"), false, IcoSpectrum);
    {
        // The plot maps 400 to 4000 on x and 0 to 1.4 on y into the child's client rectangle. The
        // inner scope ends the plot object before the next window is drawn.
        plot::Plot pl(c2, {400, 4000, QStringLiteral("Wellenzahl [cm⁻¹]"), true},
                      {0, 1.4, QStringLiteral("Absorbanz")}, 50, 38, 10, 12);
        pl.ax.step = 500;
        pl.ay.step = 0.2;
        // This window is drawn first, so the active overview painted afterwards covers the part of
        // it that overlaps.
        pl.draw(p, {spectrumSeries(400, 4000, 4, 25, 1.0, seriesColor(0), QString(), 11)});
    }
    // project overview (active)
    QRect c1 = mdiChild(p, QRect(mi.left() + 8, mi.top() + 8, 560, 404), QStringLiteral("Projektübersicht"),
                        true, IcoApp);
    // The active child's client area is cleared to white before any content is drawn into it.
    p.fillRect(c1, Qt::white);
    // header band
    QRect hb(c1.left(), c1.top(), c1.width(), 54);
    // A horizontal gradient fades the header from pale blue at the left to white at the right.
    QLinearGradient g(hb.topLeft(), hb.topRight());
    g.setColorAt(0, QColor(0xE8, 0xEE, 0xF8));
    g.setColorAt(1, Qt::white);
    p.fillRect(hb, g);
    icon(p, hb.left() + 10, hb.top() + 10, IcoApp, 2);
    p.setPen(QColor(0x0A, 0x24, 0x6A));
    p.setFont(font(17, true));
    p.drawText(QRect(hb.left() + 52, hb.top() + 7, 480, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Benzoesäure-Reihe"));
    p.setFont(font(11));
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(QRect(hb.left() + 52, hb.top() + 30, 480, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Temperaturabhängige IR-Messungen an KBr-Presslingen, 25 bis 150 °C"));
    // A 1-px divider runs along the header's bottom row.
    p.fillRect(hb.left(), hb.bottom(), hb.width(), 1, QColor(0xA0, 0xB0, 0xD0));
    // The key/value block starts 10 px under the header with a 92-px key column. Its six rows end
    // at about header + 112, level with the thumbnail's bottom.
    keyValues(p, c1.left() + 14, hb.bottom() + 10, 92,
              {{QStringLiteral("Projektnummer:"), QStringLiteral("P-2003-017")},
               {QStringLiteral("Auftraggeber:"), QStringLiteral("Labor für Materialprüfung")},
               {QStringLiteral("Bearbeiter:"), QStringLiteral("Dr. K. Fellmann")},
               {QStringLiteral("Erstellt:"), QStringLiteral("10.03.2003")},
               {QStringLiteral("Geändert:"), QStringLiteral("14.03.2003  16:42")},
               {QStringLiteral("Datenbestand:"), QStringLiteral("6 Messreihen, 2 Referenzen, 2 Modelle")}});
    // thumbnail
    QRect th(c1.right() - 196, hb.bottom() + 10, 182, 100);
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    // A pen-drawn rectangle covers one pixel beyond its width and height, so shrinking it by 1
    // keeps the outline inside `th`.
    p.drawRect(th.adjusted(0, 0, -1, -1));
    {
        // The thumbnail plot turns off the grid, minor ticks and frame box. It then draws the
        // background and each series separately instead of calling `draw`.
        plot::Plot pl(th.adjusted(1, 1, -1, -1), {1200, 1800, QString(), true}, {0, 1.3, QString()}, 4, 4, 4,
                      4);
        pl.grid = false;
        pl.minorTicks = false;
        pl.frameBox = false;
        QVector<plot::Series> ss;
        // Six series at 25, 50 … 150 °C, with seeds 20 to 25 and palette colours 0 to 5, sampled
        // every 2 units over 1200 to 1800.
        for (int i = 0; i < 6; ++i)
            ss << spectrumSeries(1200, 1800, 2, 25 + 25 * i, 1.0, seriesColor(i), QString(), 20 + i);
        pl.drawBackground(p);
        for (const auto& s : ss)
            pl.drawSeries(p, s);
    }
    p.setFont(font(11, true));
    p.setPen(Qt::black);
    // The heading sits 124 px under the header: the thumbnail starts at +10 and is 100 px tall, so
    // this leaves a 14-px gap.
    int ly = hb.bottom() + 124;
    p.drawText(QRect(c1.left() + 14, ly, 300, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Messreihen"));
    QRect lt(c1.left() + 12, ly + 18, c1.width() - 24, 128);
    QRect lin = panel(p, lt);
    TableOpts lo;
    lo.listStyle = true;
    lo.gridLines = false;
    // The first row is shown selected, and column 0 is marked as the sort column.
    lo.selRow = 0;
    lo.sortCol = 0;
    lo.rowIcons = {IcoFileSpec, IcoFileSpec, IcoFileSpec, IcoFileSpec, IcoFileSpec, IcoFileSpec, IcoFileSpec};
    // Columns 1 and 3, temperature and scan count, are right-aligned as numbers.
    lo.rightAlign = {1, 3};
    table(p, lin,
          {QStringLiteral("Messreihe"), QStringLiteral("Temperatur"), QStringLiteral("Datum"),
           QStringLiteral("Scans"), QStringLiteral("Auflösung"), QStringLiteral("Status")},
          {138, 74, 90, 50, 70, 110},
          {{QStringLiteral("BZS-T025"), QStringLiteral("25 °C"), QStringLiteral("12.03.2003"),
            QStringLiteral("32"), QStringLiteral("4 cm⁻¹"), QStringLiteral("geprüft")},
           {QStringLiteral("BZS-T050"), QStringLiteral("50 °C"), QStringLiteral("12.03.2003"),
            QStringLiteral("32"), QStringLiteral("4 cm⁻¹"), QStringLiteral("geprüft")},
           {QStringLiteral("BZS-T075"), QStringLiteral("75 °C"), QStringLiteral("13.03.2003"),
            QStringLiteral("32"), QStringLiteral("4 cm⁻¹"), QStringLiteral("geprüft")},
           {QStringLiteral("BZS-T100"), QStringLiteral("100 °C"), QStringLiteral("13.03.2003"),
            QStringLiteral("32"), QStringLiteral("4 cm⁻¹"), QStringLiteral("geprüft")},
           {QStringLiteral("BZS-T125"), QStringLiteral("125 °C"), QStringLiteral("14.03.2003"),
            QStringLiteral("64"), QStringLiteral("4 cm⁻¹"), QStringLiteral("in Bearbeitung")},
           {QStringLiteral("BZS-T150"), QStringLiteral("150 °C"), QStringLiteral("14.03.2003"),
            QStringLiteral("64"), QStringLiteral("4 cm⁻¹"), QStringLiteral("neu")}},
          lo);
    // The button row starts 10 px below the list panel.
    int by = lt.bottom() + 10;
    // Three 96-px buttons are right-aligned 12 px inside the child, with 6-px gaps. Their left
    // edges are `right-12-96`, `right-12-198` and `right-12-300`.
    button(p, QRect(c1.right() - 12 - 3 * 96 - 12, by, 96, 23), QStringLiteral("Ö&ffnen"), true);
    button(p, QRect(c1.right() - 12 - 2 * 96 - 6, by, 96, 23), QStringLiteral("&Neue Messung..."));
    button(p, QRect(c1.right() - 12 - 96, by, 96, 23), QStringLiteral("&Bericht..."));
    // This restore removes the MDI clip set above.
    p.restore();
    return img;
}

// --------------------------------------------------------------- 2 laden

QImage laden() {
    // File-open dialog slide: a places bar on the left, a multi-column file list, and name and
    // type rows with their buttons.
    QImage img = canvas(500, 380);
    QPainter p(&img);
    WinOpts wo;
    wo.dialog = true;
    wo.helpButton = true;
    // `window` returns the dialog's client rectangle; every control below is positioned relative
    // to `c`.
    QRect c = window(p, img.rect(), QStringLiteral("Messdatei öffnen"), wo);
    int x0 = c.left() + 6;
    label(p, x0 + 2, c.top() + 12, QStringLiteral("Su&chen in:"));
    combo(p, QRect(x0 + 80, c.top() + 8, 232, 22), QStringLiteral("Messdaten"), false, IcoFolderOpen);
    // Four navigation icons sit 25 px apart, starting just right of the 232-px combo, which ends
    // at `x0 + 312`.
    QVector<Icon> tb = {IcoUndo, IcoUpFolder, IcoNewFolder, IcoViewMenu};
    int tx = x0 + 320;
    for (auto ic : tb) {
        icon(p, tx + 3, c.top() + 11, ic);
        tx += 25;
    }
    // places bar
    QRect places(x0, c.top() + 38, 84, c.bottom() - 8 - (c.top() + 38));
    // The places bar is filled with `Shadow` and stretches from 38 px under the top to 8 px above
    // the client bottom.
    p.fillRect(places, Shadow);
    thinSunken(p, places);
    struct Pl {
        Icon ic;
        const char* t;
    };
    // The last label contains a newline, so it wraps onto two lines inside the 28-px text box
    // below its icon.
    const Pl pls[] = {{IcoHistory, "Verlauf"},
                      {IcoDesktop, "Desktop"},
                      {IcoMyDocs, "Eigene Dateien"},
                      {IcoComputer, "Arbeitsplatz"},
                      {IcoNetwork, "Netzwerk-\numgebung"}};
    int py = places.top() + 6;
    // Cells are 57 px tall at a 58-px pitch, so the five entries need 290 px of the bar.
    for (int i = 0; i < 5; ++i) {
        QRect cell(places.left() + 3, py, places.width() - 6, 57);
        // Entry 3 is drawn as the current place, with a darker fill and a thin sunken border
        // behind its icon and text.
        if (i == 3) {
            p.fillRect(cell, QColor(0x70, 0x70, 0x70));
            thinSunken(p, cell);
        }
        // The icon's left edge is 16 px left of the cell centre, which centres a 32-px-wide image.
        icon(p, cell.center().x() - 16, cell.top() + 3, pls[i].ic, 2);
        p.setFont(font());
        p.setPen(Qt::white);
        // The labels are stored as UTF-8 byte strings, so `fromUtf8` keeps any non-ASCII text
        // intact.
        p.drawText(QRect(cell.left(), cell.top() + 35, cell.width(), 28), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromUtf8(pls[i].t));
        py += 58;
    }
    // file list
    QRect lr(places.right() + 6, places.top(), c.right() - 6 - places.right() - 6, 196);
    // `panel` draws the sunken list frame and returns the inner rectangle the names are laid out
    // in.
    QRect li = panel(p, lr);
    struct F {
        Icon ic;
        const char* n;
    };
    // Fifteen entries; the loop below uses the literal 15, so adding or removing an entry means
    // changing that count too.
    const F files[] = {{IcoFolder, "Archiv 2002"},
                       {IcoFolder, "Kalibrierung"},
                       {IcoFolder, "Rohdaten"},
                       {IcoFileSpec, "BZS-T025.mvd"},
                       {IcoFileSpec, "BZS-T050.mvd"},
                       {IcoFileSpec, "BZS-T075.mvd"},
                       {IcoFileSpec, "BZS-T100.mvd"},
                       {IcoFileSpec, "BZS-T125.mvd"},
                       {IcoFileSpec, "BZS-T150.mvd"},
                       {IcoFileSpec, "KBr_Hintergrund.mvd"},
                       {IcoFileData, "Blindwert_0312.csv"},
                       {IcoFileData, "Kalib_BZS_5P.csv"},
                       {IcoFileText, "Import_Roh_T175.txt"},
                       {IcoFileText, "Protokoll_SP400.txt"},
                       {IcoFileSpec, "Raman_785nm_01.mvd"}};
    p.setFont(font());
    QFontMetrics fm(p.font());
    const int rowH = 17, colW = 142;
    // Entries fill columns top to bottom: `perCol` is how many 17-px rows fit after 4 px of
    // padding. For example, an inner height of 192 gives (192-4)/17 = 11 rows, so entries 11 to 14
    // start a second column 142 px to the right.
    int perCol = (li.height() - 4) / rowH;
    for (int i = 0; i < 15; ++i) {
        int col = i / perCol, row = i % perCol;
        int fx = li.left() + 3 + col * colW, fy = li.top() + 2 + row * rowH;
        icon(p, fx, fy, files[i].ic);
        QString n = QString::fromUtf8(files[i].n);
        // The text box is the measured name width plus 4 px, so the selection highlight hugs the
        // name rather than filling the column.
        QRect tr(fx + 19, fy + 1, fm.horizontalAdvance(n) + 4, 15);
        // Entry 8 is shown selected and focused: select fill, white text, and a 1-on/1-off dashed
        // pale yellow outline inside the highlight.
        if (i == 8) {
            p.fillRect(tr, Select);
            p.setPen(Qt::white);
            p.drawText(tr, Qt::AlignCenter, n);
            QPen pen(QColor(0xFF, 0xFF, 0x80), 1, Qt::CustomDashLine);
            pen.setDashPattern({1, 1});
            p.setPen(pen);
            p.drawRect(tr.adjusted(0, 0, -1, -1));
        } else {
            p.setPen(Qt::black);
            p.drawText(tr, Qt::AlignCenter, n);
        }
    }
    // The name and type rows start 12 px under the list and sit 30 px apart. Each button is
    // right-aligned 6 px inside the client, 1 px higher than its field.
    int fy = lr.bottom() + 12;
    int lx = lr.left();
    label(p, lx, fy + 4, QStringLiteral("Datei&name:"));
    edit(p, QRect(lx + 84, fy, 214, 21), QStringLiteral("BZS-T150.mvd"));
    button(p, QRect(c.right() - 6 - 82, fy - 1, 82, 23), QStringLiteral("Ö&ffnen"), true);
    fy += 30;
    label(p, lx, fy + 4, QStringLiteral("Datei&typ:"));
    combo(p, QRect(lx + 84, fy, 214, 21), QStringLiteral("Messdateien (*.mvd;*.csv;*.txt)"));
    button(p, QRect(c.right() - 6 - 82, fy - 1, 82, 23), QStringLiteral("Abbrechen"));
    fy += 30;
    check(p, lx + 84, fy + 2, false, QStringLiteral("&Schreibgeschützt öffnen"));
    return img;
}

// --------------------------------------------------------------- 3 import

QImage import() {
    // Second step of a text-import wizard: a white header, delimiter and number-format groups, a
    // text preview with one column chosen, and back/next/cancel/help buttons.
    QImage img = canvas(640, 480);
    QPainter p(&img);
    WinOpts wo;
    wo.dialog = true;
    QRect c = window(p, img.rect(), QStringLiteral("Textimport-Assistent - Schritt 2 von 3"), wo);
    // header
    QRect hb(c.left(), c.top(), c.width(), 58);
    // The white header band is separated from the grey body by an etched line one pixel below it.
    p.fillRect(hb, Qt::white);
    etchedHLine(p, c.left(), c.right(), hb.bottom() + 1);
    p.setFont(font(11, true));
    p.setPen(Qt::black);
    p.drawText(QRect(hb.left() + 20, hb.top() + 10, 500, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Trennzeichen und Spalten festlegen"));
    p.setFont(font());
    p.drawText(QRect(hb.left() + 36, hb.top() + 28, 500, 28), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Legen Sie fest, wie die Spalten der Textdatei getrennt sind und "
                              "welche\nSpalten als X- und Y-Werte übernommen werden."));
    icon(p, hb.right() - 50, hb.top() + 13, IcoImport, 2);
    int y = hb.bottom() + 12;
    int x = c.left() + 12;
    label(p, x, y, QStringLiteral("Datei:  C:\\Messdaten\\Rohdaten\\Import_Roh_T175.txt  (3.612 Zeilen)"));
    y += 22;
    // The left group is 300 px wide. The right group starts 312 px in and takes the remaining
    // client width minus 24 px of outer margin.
    group(p, QRect(x, y, 300, 112), QStringLiteral("Trennzeichen"));
    check(p, x + 12, y + 22, true, QStringLiteral("&Tabulator"));
    check(p, x + 12, y + 44, true, QStringLiteral("&Semikolon"));
    check(p, x + 12, y + 66, false, QStringLiteral("&Komma"));
    check(p, x + 150, y + 22, false, QStringLiteral("&Leerzeichen"));
    check(p, x + 150, y + 44, false, QStringLiteral("&Andere:"));
    // The edit box next to the "other delimiter" check box is drawn empty.
    edit(p, QRect(x + 222, y + 41, 30, 20), QString());
    check(p, x + 12, y + 88, true, QStringLiteral("Aufeinanderfolgende Trennzeichen &zusammenfassen"));
    group(p, QRect(x + 312, y, c.width() - 24 - 312, 112), QStringLiteral("Zahlen und Bereich"));
    int gx = x + 324;
    label(p, gx, y + 24, QStringLiteral("&Dezimalzeichen:"));
    combo(p, QRect(gx + 106, y + 20, 160, 21), QStringLiteral("Komma ( , )"));
    label(p, gx, y + 52, QStringLiteral("&Erste Datenzeile:"));
    spin(p, QRect(gx + 106, y + 48, 56, 21), QStringLiteral("5"));
    label(p, gx, y + 80, QStringLiteral("&Kopfzeilen als:"));
    combo(p, QRect(gx + 106, y + 76, 160, 21), QStringLiteral("Kommentar übernehmen"));
    y += 122;
    label(p, x, y, QStringLiteral("Daten&vorschau (Spalte anklicken, um die Verwendung festzulegen):"));
    y += 18;
    QRect pr(x, y, c.width() - 24, 158);
    QRect pin = panel(p, pr);
    // preview as text grid
    p.save();
    // Clipping to the panel interior keeps the column fills and text from spilling over the panel
    // border.
    p.setClipRect(pin);
    p.fillRect(pin, Qt::white);
    // The cell for column k spans from `colX[k] - 4` to the next column's start. The last column
    // instead ends exactly at `pin.right()`: its left is `colX[3]-4` and its width is
    // `pin.right()+5-colX[3]`.
    const int colX[4] = {pin.left() + 4, pin.left() + 150, pin.left() + 290, pin.left() + 430};
    QStringList headers = {QStringLiteral("X: Wellenzahl"), QStringLiteral("Y: Intensität"),
                           QStringLiteral("nicht übernehmen"), QStringLiteral("Y: Referenz")};
    for (int k = 0; k < 4; ++k) {
        QRect hr(colX[k] - 4, pin.top(), (k < 3 ? colX[k + 1] : pin.right() + 5) - colX[k], 18);
        // The header of column 1, the chosen Y column, is black with white text and no raised
        // border. Column 2, the skipped one, gets grey, non-bold text.
        p.fillRect(hr, k == 1 ? QColor(Qt::black) : Face);
        if (k != 1) {
            raised(p, hr);
        }
        p.setFont(font(11, k != 2));
        p.setPen(k == 1 ? Qt::white : (k == 2 ? GrayText : QColor(Qt::black)));
        p.drawText(hr.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, headers[k]);
    }
    // Raw cells of the text file as UTF-8 strings; the first four rows are header and comment
    // lines rather than numbers.
    const char* lines[][4] = {
        {"# SP-400 Export", "", "", ""},
        {"# Probe: BZS-T175", "Datum: 17.03.2003", "", ""},
        {"# Einheit: cm-1", "Counts", "Status", "Referenz"},
        {"# ----------", "----------", "------", "----------"},
        {"4000,43", "18842,6", "0", "19410,2"},
        {"3999,47", "18851,1", "0", "19415,8"},
        {"3998,50", "18847,9", "0", "19412,7"},
        {"3997,54", "18839,4", "0", "19409,9"},
        {"3996,57", "18855,0", "0", "19418,3"},
        {"3995,61", "18860,2", "0", "19421,4"},
    };
    p.setFont(fixedFont(12));
    // Rows are 15 px tall and start 19 px down, just under the 18-px header row.
    for (int r = 0; r < 9; ++r) {
        int ly = pin.top() + 19 + r * 15;
        for (int k = 0; k < 4; ++k) {
            // Data cells in column 1 (r >= 4) get the select colour. The header rows in that
            // column get light grey, so the whole column reads as selected.
            bool sel = (k == 1 && r >= 4);
            QRect cr(colX[k] - 4, ly, (k < 3 ? colX[k + 1] : pin.right() + 5) - colX[k], 15);
            if (k == 1)
                p.fillRect(cr, sel ? Select : QColor(0xE0, 0xE0, 0xE0));
            // Selected cells use white text. Header rows and the skipped column 2 use grey text,
            // and everything else uses black.
            p.setPen(sel ? QColor(Qt::white) : (r < 4 || k == 2) ? GrayText : QColor(Qt::black));
            p.drawText(cr.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromUtf8(lines[r][k]));
        }
    }
    p.restore();
    // The vertical scroll bar is drawn after the restore, over the rightmost 16 px of the panel.
    vscroll(p, QRect(pin.right() - 15, pin.top(), 16, pin.height()), 0.0, 0.05);
    // bottom buttons
    etchedHLine(p, c.left(), c.right(), c.bottom() - 44);
    // The four 80-px buttons have 6-px gaps plus 12 px of extra space before the cancel button.
    // `bx = right - 360` therefore puts the last button's right edge 10 px inside the client.
    int bx = c.right() - 10 - 4 * 80 - 3 * 6 - 12;
    int by = c.bottom() - 32;
    button(p, QRect(bx, by, 80, 23), QStringLiteral("< &Zurück"));
    button(p, QRect(bx + 86, by, 80, 23), QStringLiteral("&Weiter >"), true, false, false, true);
    button(p, QRect(bx + 172 + 12, by, 80, 23), QStringLiteral("Abbrechen"));
    button(p, QRect(bx + 258 + 12, by, 80, 23), QStringLiteral("&Hilfe"));
    return img;
}

// -------------------------------------------------------------- 4 messung

QImage messung() {
    // Measurement dialog slide: device and parameter groups on the left, and a black live view of
    // a partially recorded transmission spectrum on the right with progress below it.
    QImage img = canvas(640, 480);
    QPainter p(&img);
    WinOpts wo;
    wo.dialog = true;
    wo.helpButton = true;
    QRect c = window(p, img.rect(), QStringLiteral("Messung - Spektrometer SP-400"), wo);
    int x = c.left() + 10, y = c.top() + 8;
    group(p, QRect(x, y, 230, 112), QStringLiteral("Gerät"));
    label(p, x + 12, y + 22, QStringLiteral("&Schnittstelle:"));
    combo(p, QRect(x + 96, y + 18, 122, 21), QStringLiteral("COM1, 57600 Bd"));
    label(p, x + 12, y + 48, QStringLiteral("Status:"));
    // The status light is a green filled circle with a dark green outline, level with the status
    // text.
    p.setPen(QColor(0x00, 0x50, 0x00));
    p.setBrush(QColor(0x20, 0xD0, 0x30));
    p.drawEllipse(x + 96, y + 49, 10, 10);
    label(p, x + 112, y + 48, QStringLiteral("verbunden, Messung läuft"));
    label(p, x + 12, y + 68, QStringLiteral("Detektor:"));
    label(p, x + 96, y + 68, QStringLiteral("DTGS, 24,8 °C"));
    label(p, x + 12, y + 88, QStringLiteral("Probenraum:"));
    label(p, x + 96, y + 88, QStringLiteral("gespült, 25,1 °C"));
    y += 120;
    group(p, QRect(x, y, 230, 190), QStringLiteral("Messparameter"));
    // Six labels at a 26-px pitch line up with the controls placed at `y + 20 + 26k` below.
    const char* lab[] = {"&Probe:", "&Auflösung:", "S&cans:", "&Bereich von:", "bis:", "Apo&disation:"};
    for (int i = 0; i < 6; ++i)
        label(p, x + 12, y + 24 + i * 26, QString::fromUtf8(lab[i]));
    edit(p, QRect(x + 96, y + 20, 122, 21), QStringLiteral("BZS-T175"));
    combo(p, QRect(x + 96, y + 46, 122, 21), QStringLiteral("4 cm⁻¹"));
    spin(p, QRect(x + 96, y + 72, 70, 21), QStringLiteral("32"));
    edit(p, QRect(x + 96, y + 98, 70, 21), QStringLiteral("4000"), true, Qt::AlignRight);
    label(p, x + 172, y + 102, QStringLiteral("cm⁻¹"));
    edit(p, QRect(x + 96, y + 124, 70, 21), QStringLiteral("400"), true, Qt::AlignRight);
    label(p, x + 172, y + 128, QStringLiteral("cm⁻¹"));
    combo(p, QRect(x + 96, y + 150, 122, 21), QStringLiteral("Happ-Genzel"));
    y += 198;
    check(p, x + 4, y, true, QStringLiteral("Hintergrund automatisch abziehen"));
    check(p, x + 4, y + 20, true, QStringLiteral("Nach der Messung ins Projekt übernehmen"));
    // live view
    int rx = x + 242;
    // The live-view group runs from `rx` to 10 px inside the client's right edge and is 318 px
    // tall.
    group(p, QRect(rx, c.top() + 8, c.right() - 10 - rx, 318), QStringLiteral("Live-Anzeige"));
    QRect lv(rx + 10, c.top() + 28, c.right() - 20 - rx - 10, 252);
    // The panel is given a black background so the plot's black area blends with it.
    QRect lin = panel(p, lv, QColor(0, 0, 0));
    {
        plot::Plot pl(lin, {400, 4000, QString(), true}, {0, 100, QString()}, 34, 22, 8, 8);
        // With the backgrounds black and the grid colour dark green, `drawBackground` fills the
        // area. The dotted grid, frame and labels are then drawn by hand in greens.
        pl.bg = QColor(0x00, 0x00, 0x00);
        pl.areaBg = QColor(0x00, 0x00, 0x00);
        pl.gridColor = QColor(0x00, 0x60, 0x00);
        pl.ax.step = 1000;
        pl.ay.step = 20;
        pl.drawBackground(p);
        // axes in green on black: draw grid manually
        p.save();
        p.setPen(QPen(QColor(0x00, 0x58, 0x00), 1, Qt::DotLine));
        // Horizontal dotted lines at 20, 40, 60 and 80, and vertical ones at 1000, 2000 and 3000.
        // The edges are covered by the frame rectangle drawn next.
        for (int k = 1; k < 5; ++k) {
            // `pl.map` converts data coordinates to pixel positions inside the plot area, so the
            // hand-drawn grid stays aligned with the series.
            QPointF a = pl.map(400, 20 * k), b = pl.map(4000, 20 * k);
            p.drawLine(a, b);
        }
        for (int wn = 1000; wn < 4000; wn += 1000) {
            QPointF a = pl.map(wn, 0), b = pl.map(wn, 100);
            p.drawLine(a, b);
        }
        p.setPen(QColor(0x00, 0xA0, 0x00));
        p.setBrush(Qt::NoBrush);
        p.drawRect(pl.area.toRect());
        p.setFont(font(10));
        // X labels at 1000 to 4000 are centred in 40-px boxes 3 px under the area. Y labels 0 to
        // 100 are right-aligned in a 30-px column at the panel's left edge.
        for (int wn = 1000; wn <= 4000; wn += 1000)
            p.drawText(QRectF(pl.map(wn, 0).x() - 20, pl.area.bottom() + 3, 40, 14), Qt::AlignCenter,
                       QString::number(wn));
        for (int k = 0; k <= 100; k += 20)
            p.drawText(QRectF(lin.left(), pl.map(400, k).y() - 7, 30, 14), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(k));
        p.restore();
        // Bright green transmission spectrum at 28 °C and concentration 0.85, with seed 77.
        plot::Series s =
            spectrumSeries(400, 4000, 4, 28, 0.85, QColor(0x40, 0xFF, 0x40), QString(), 77, true);
        // partially recorded: points only down to 1150 are current scan
        plot::Series a = s, b = s;
        a.pts.clear();
        b.pts.clear();
        for (const auto& pt : s.pts)
            (pt.x() >= 1150 ? a.pts : b.pts) << pt;
        b.color = QColor(0x20, 0x70, 0x20);
        pl.drawSeries(p, b);
        pl.drawSeries(p, a);
        pl.vcursor(p, 1150, QColor(0xFF, 0xFF, 0x00));
    }
    label(p, rx + 10, lv.bottom() + 8, QStringLiteral("Scan 21 von 32"));
    label(p, rx + 250, lv.bottom() + 8, QStringLiteral("Restzeit: 0:18 min"));
    // The progress fraction 21/32, about 0.66, matches the scan-count label above it.
    progress(p, QRect(rx + 10, lv.bottom() + 25, lv.width(), 16), 21.0 / 32.0);
    // buttons
    etchedHLine(p, c.left() + 8, c.right() - 8, c.bottom() - 44);
    int by = c.bottom() - 32;
    button(p, QRect(c.left() + 10, by, 130, 23), QStringLiteral("&Hintergrund messen"), false, false, true);
    // Three 88-px buttons with 6-px gaps are right-aligned 10 px inside the client. Their left
    // edges are `right-98`, `right-192` and `right-286`.
    button(p, QRect(c.right() - 10 - 3 * 88 - 12, by, 88, 23), QStringLiteral("&Start"), false, false, true);
    button(p, QRect(c.right() - 10 - 2 * 88 - 6, by, 88, 23), QStringLiteral("Abb&rechen"), true, false,
           false, true);
    button(p, QRect(c.right() - 10 - 88, by, 88, 23), QStringLiteral("Schließen"), false, false, true);
    return img;
}

// --------------------------------------------------------------- 5 tabelle

QImage tabelle() {
    // Spreadsheet slide: the main window with a maximized table child, an edit bar, a grid of
    // computed spectrum values, sheet tabs and a selection statistics line.
    QImage img = canvas(800, 600);
    QPainter p(&img);
    AppFrame f = appWindow(p, img.rect(), QStringLiteral("Molvekquell - [Tabelle - BZS-T025]"),
                           {kTbStandard, kTbMeasure, kTbAnalysis},
                           {QStringLiteral("Bereit"), QStringLiteral("Zeile 132, Spalte B"),
                            QStringLiteral("901 Zeilen, 6 Spalten"), QStringLiteral("NUM")},
                           {250, 150, 180, 0}, -1, true, IcoTable);
    QRect w = f.work;
    // formula / edit bar
    QRect eb(w.left(), w.top(), w.width(), 28);
    // A 28-px edit bar holds the cell reference combo, a calculator icon and the value field,
    // which is drawn after the rows are built.
    p.fillRect(eb, Face);
    combo(p, QRect(eb.left() + 4, eb.top() + 3, 90, 21), QStringLiteral("B132"));
    icon(p, eb.left() + 100, eb.top() + 5, IcoCalc);
    // The grid panel starts under the edit bar and leaves 20 px at the bottom of the work area for
    // the statistics line.
    QRect tr(w.left(), eb.bottom() + 1, w.width(), w.height() - 29 - 20);
    QRect tin = panel(p, tr);
    QVector<QStringList> rows;
    // Rows 120 to 149 are shown; `firstRowNumber` below makes the row header show those numbers
    // instead of starting at zero.
    const int first = 120;
    QString selValue;
    for (int i = 0; i < 30; ++i) {
        int idx = first + i;
        // Half-unit spacing counting down from 1751: row 120 gives 1691.0 and row 132 gives
        // 1685.0.
        double wn = 1751.0 - idx * 0.5;
        double a = data::absorbance(wn, 25.0, 1.0);
        // Each row's noise comes from a fresh generator seeded with 1000 plus its row number
        // rather than one shared stream.
        data::Rng rng(1000 + idx);
        a += 0.0015 * rng.gauss();
        // Percent transmission is `100·10^-A`; an absorbance of 1 gives 10 %.
        double t = 100.0 * std::pow(10.0, -a);
        // The baseline rises linearly from 0.04 at 400 to 0.065 at 4000; at 1685 it is about
        // 0.0489.
        double base = 0.04 + 0.025 * (wn - 400.0) / 3600.0;
        // The derivative column is a central difference over ±0.5, a spacing of 1.0, scaled by
        // 1000 to match the 10⁻³ unit in its header. It uses the noise-free absorbance.
        double ah = data::absorbance(wn + 0.5, 25.0, 1.0), al = data::absorbance(wn - 0.5, 25.0, 1.0);
        // Row i = 12 is row 132, the same cell as `selRow` 12 and `selCol` 1. Its absorbance text
        // feeds both the edit bar and the statistics line.
        if (i == 12)
            selValue = plot::num(a, 5);
        rows << QStringList{plot::num(wn, 1),
                            plot::num(a, 5),
                            plot::num(t, 3),
                            plot::num(base, 5),
                            plot::num(a - base, 5),
                            plot::num((ah - al) / 1.0 * 1000.0, 3),
                            idx == first + 12 ? QStringLiteral("Maximum C=O") : QString()};
    }
    // The value field is drawn only here, because `selValue` is known only after the loop.
    edit(p, QRect(eb.left() + 122, eb.top() + 3, eb.width() - 126, 21), selValue);
    TableOpts o;
    o.rowHeader = true;
    o.rowHeaderWidth = 40;
    o.firstRowNumber = first;
    o.selRow = 12;
    o.selCol = 1;
    o.rightAlign = {0, 1, 2, 3, 4, 5};
    // The grid leaves 16 px at the right and bottom for the scroll bars; the corner square where
    // they meet is filled with `Face` separately.
    QRect gridR(tin.left(), tin.top(), tin.width() - 16, tin.height() - 16);
    table(p, gridR,
          {QStringLiteral("A: Wellenzahl [cm⁻¹]"), QStringLiteral("B: Absorbanz"),
           QStringLiteral("C: Transm. [%]"), QStringLiteral("D: Basislinie"), QStringLiteral("E: B - D"),
           QStringLiteral("F: dB/dx [10⁻³]"), QStringLiteral("G: Bemerkung")},
          {118, 92, 92, 92, 92, 100, 150}, rows, o);
    vscroll(p, QRect(tin.right() - 15, tin.top(), 16, tin.height() - 16), 0.135, 0.04);
    // The horizontal scroll bar starts 200 px in, leaving room for the sheet tabs drawn in the
    // same strip.
    hscroll(p, QRect(tin.left() + 200, tin.bottom() - 15, tin.width() - 216, 16), 0.0, 0.85);
    p.fillRect(QRect(tin.right() - 15, tin.bottom() - 15, 16, 16), Face);
    // sheet tabs in the horizontal scroll bar area
    QRect st(tin.left(), tin.bottom() - 15, 200, 16);
    p.fillRect(st, Face);
    p.setFont(font());
    int sx = st.left() + 4;
    const char* tabsT[] = {"Daten", "Statistik", "Kopfdaten"};
    // Each tab is its text width plus 16 px and overlaps the next by 2 px. The first tab is the
    // active one, with a white fill and bold text, and its outline is a trapezoid made of three
    // lines.
    for (int i = 0; i < 3; ++i) {
        QFontMetrics fm(p.font());
        int tw = fm.horizontalAdvance(QString::fromUtf8(tabsT[i])) + 16;
        QRect tt(sx, st.top(), tw, 15);
        p.fillRect(tt, i == 0 ? Qt::white : Face);
        p.setPen(Qt::black);
        p.drawLine(tt.left(), tt.top(), tt.left() + 3, tt.bottom());
        p.drawLine(tt.left() + 3, tt.bottom(), tt.right() - 3, tt.bottom());
        p.drawLine(tt.right() - 3, tt.bottom(), tt.right(), tt.top());
        p.setFont(font(11, i == 0));
        p.drawText(tt, Qt::AlignCenter, QString::fromUtf8(tabsT[i]));
        sx += tw - 2;
    }
    // lower part: statistics row
    QRect sr(w.left(), tr.bottom() + 1, w.width(), w.bottom() - tr.bottom());
    p.fillRect(sr, Face);
    p.setFont(font());
    p.setPen(Qt::black);
    // With one cell marked, min, max and sum all equal its value; `arg` fills every %1 with the
    // same string.
    p.drawText(sr.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Markierung: 1 Zelle     Min: %1     Max: %1     Summe: %1").arg(selValue));
    return img;
}

// ---------------------------------------------------------------- 6 kurven

QImage kurven() {
    // Curve slide: the main window with a maximized chart child, the project tree, six overlaid
    // temperature spectra with a legend and cursor, and the fifth menu opened as a popup.
    QImage img = canvas(1024, 768);
    QPainter p(&img);
    // `openMenu` 4 highlights the fifth title, which is the title the popup position below is
    // computed for.
    AppFrame f = appWindow(
        p, img.rect(), QStringLiteral("Molvekquell - Benzoesäure-Reihe.mvp - [Grafik 1: Temperaturreihe]"),
        {kTbStandard, kTbMeasure, kTbAnalysis, kTbGraph},
        {QStringLiteral("Führt eine Basislinienkorrektur mit anschließender Glättung durch"),
         QStringLiteral("x = 1685,4 cm⁻¹"), QStringLiteral("y = 1,1832"), QStringLiteral("NUM")},
        {440, 130, 120, 0}, 4, true, IcoChart);
    QRect w = f.work;
    int dw = 220;
    // The explorer pane takes the full work height in a 220-px column; `projectTree` marks index 1
    // as selected.
    QRect treeArea = paneTitle(p, QRect(w.left() + 2, w.top() + 2, dw, w.height() - 4),
                               QStringLiteral("Projekt-Explorer"), false);
    QRect tin = panel(p, treeArea.adjusted(0, 2, 0, 0));
    projectTree(p, tin, 1, false);
    QRect gr(w.left() + dw + 6, w.top() + 2, w.width() - dw - 8, w.height() - 4);
    QRect gin = panel(p, gr, Qt::white);
    // chart
    plot::Plot pl(gin, {1200, 1800, QStringLiteral("Wellenzahl [cm⁻¹]"), true},
                  {0, 1.4, QStringLiteral("Absorbanz")}, 66, 50, 34, 20);
    pl.title = QStringLiteral("Benzoesäure in KBr - Temperaturreihe 25 ... 150 °C");
    pl.ax.step = 50;
    pl.ay.step = 0.2;
    QVector<plot::Series> ss;
    for (int i = 0; i < 6; ++i) {
        int t = 25 + 25 * i;
        // Seeds 30 to 35 at a step of 1. The name pads the temperature to three digits with zeros,
        // so 25 gives "BZS-T025  (25 °C)".
        ss << spectrumSeries(1200, 1800, 1, t, 1.0, seriesColor(i),
                             QStringLiteral("BZS-T%1  (%2 °C)").arg(t, 3, 10, QLatin1Char('0')).arg(t),
                             30 + i);
    }
    pl.draw(p, ss);
    pl.legend(p, ss, 0, QStringLiteral("Messreihen"));
    // The grey cursor at 1685.4 matches the x position shown in the status bar.
    pl.vcursor(p, 1685.4, QColor(0x80, 0x80, 0x80));
    // open menu
    QFontMetrics fm(font());
    // Recomputes the x of the fifth menu title. It starts 20 + 2 px in, matching the title inset
    // for a maximized child, and adds each earlier title's width without '&' plus 14 px. This only
    // lines up while `menuBar` spaces its titles the same way.
    int mx = w.left() + 20 + 2;
    for (int i = 0; i < 4; ++i) {
        QString s = kMenus[i];
        s.remove(QLatin1Char('&'));
        mx += fm.horizontalAdvance(s) + 14;
    }
    // The popup opens 18 px under the client top, just under the 19-px menu bar. The entries with
    // empty text and the fourth field set stand between the item groups.
    popupMenu(p, QPoint(mx, f.client.top() + 18),
              {{QStringLiteral("&Basislinie und Glättung..."), QStringLiteral("Strg+B")},
               {QStringLiteral("&Normieren..."), QString()},
               {QStringLiteral("&Ableitung"), QString(), IcoNone, false, false, false, true},
               {QString(), QString(), IcoNone, true},
               {QStringLiteral("&Peaks suchen..."), QStringLiteral("Strg+P")},
               {QStringLiteral("Banden&anpassung..."), QStringLiteral("Strg+F")},
               {QStringLiteral("&Integration..."), QString()},
               {QString(), QString(), IcoNone, true},
               {QStringLiteral("&Kalibrierung..."), QString()},
               {QStringLiteral("&Zeitreihe auswerten..."), QString()},
               {QStringLiteral("Spektren&vergleich..."), QString()},
               {QString(), QString(), IcoNone, true},
               {QStringLiteral("&Statistik"), QString(), IcoNone, false, false, false, true},
               {QStringLiteral("Aus&wertung wiederholen"), QStringLiteral("F9"), IcoNone, false, true}},
              0);
    return img;
}

} // namespace slides
