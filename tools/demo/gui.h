// Painting helpers for classic (grey 3-D) window chrome used by the demo
// slide generator. Everything is drawn with QPainter into a QImage.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

namespace ui {

// classic system colours
extern const QColor Face;      // button face / dialog background
extern const QColor Light;     // 3-D highlight
extern const QColor Shadow;    // 3-D shadow
extern const QColor DkShadow;  // 3-D dark shadow
extern const QColor Window;    // edit / list background
extern const QColor Select;    // selection background
extern const QColor Workspace; // MDI background
extern const QColor Desktop;
extern const QColor InfoBk; // tool tip background
extern const QColor GrayText;

// Reduced colours: gradients in steps and no antialiased curves, for pictures
// that are stored with an 8-bit palette.
void setReducedColors(bool on);
bool reducedColors();

QFont font(int px = 11, bool bold = false, bool italic = false);
QFont fixedFont(int px = 12);
QFont aaFont(int px = 11, bool bold = false); // antialiased, for drawings

enum Icon {
    IcoNone,
    IcoNew,
    IcoOpen,
    IcoSave,
    IcoPrint,
    IcoPreview,
    IcoCut,
    IcoCopy,
    IcoPaste,
    IcoUndo,
    IcoRedo,
    IcoTable,
    IcoChart,
    IcoSpectrum,
    IcoPeak,
    IcoFit,
    IcoZoomIn,
    IcoZoomOut,
    IcoHand,
    IcoCursor,
    IcoCube,
    IcoMolecule,
    IcoReport,
    IcoExport,
    IcoImport,
    IcoDevice,
    IcoPlay,
    IcoStop,
    IcoHelp,
    IcoFolder,
    IcoFolderOpen,
    IcoFileData,
    IcoFileSpec,
    IcoFileModel,
    IcoFileReport,
    IcoSettings,
    IcoComputer,
    IcoDesktop,
    IcoMyDocs,
    IcoHistory,
    IcoNetwork,
    IcoApp,
    IcoInfo,
    IcoWarn,
    IcoQuestion,
    IcoCalc,
    IcoBaseline,
    IcoSmooth,
    IcoLegend,
    IcoGrid,
    IcoRotate,
    IcoFileText,
    IcoDrive,
    IcoFloppy,
    IcoUpFolder,
    IcoNewFolder,
    IcoViewMenu,
    IcoSep
};

// 1-pixel and 2-pixel 3-D borders
void thinRaised(QPainter& p, const QRect& r);
void thinSunken(QPainter& p, const QRect& r);
void raised(QPainter& p, const QRect& r); // button edge
void sunken(QPainter& p, const QRect& r); // field edge
void etched(QPainter& p, const QRect& r);
void etchedHLine(QPainter& p, int x1, int x2, int y);
void etchedVLine(QPainter& p, int x, int y1, int y2);

void icon(QPainter& p, int x, int y, Icon id, int scale = 1);

// Draws a top-level (or MDI child) window and returns its client rectangle.
struct WinOpts {
    bool active = true;
    bool dialog = false; // dialog: no min/max, "?" button optional
    bool helpButton = false;
    bool mdi = false; // smaller caption for MDI children
    bool maximized = false;
    Icon icon = IcoApp;
};
QRect window(QPainter& p, const QRect& r, const QString& title, const WinOpts& o = WinOpts());

// menu bar; returns height used
int menuBar(QPainter& p, const QRect& r, const QStringList& items, int open = -1);

struct MenuItem {
    QString text;
    QString shortcut;
    Icon icon = IcoNone;
    bool separator = false;
    bool disabled = false;
    bool checked = false;
    bool submenu = false;
};
QRect popupMenu(QPainter& p, QPoint at, const QVector<MenuItem>& items, int hilite = -1);

// toolbar with grip; IcoSep gives a separator. pressed = index shown pushed in.
// Returns height used (26).
int toolBar(QPainter& p, const QRect& r, const QVector<Icon>& items, int pressed = -1, int hot = -1);
int toolBarWidth(const QVector<Icon>& items);
void toolBarBand(QPainter& p, const QRect& r); // background band holding toolbars

void statusBar(QPainter& p, const QRect& r, const QStringList& panes, const QVector<int>& widths);

void button(QPainter& p, const QRect& r, const QString& text, bool def = false, bool pressed = false,
            bool disabled = false, bool focus = false);
void edit(QPainter& p, const QRect& r, const QString& text, bool disabled = false,
          Qt::Alignment align = Qt::AlignLeft, bool selected = false);
void combo(QPainter& p, const QRect& r, const QString& text, bool disabled = false, Icon ic = IcoNone);
void spin(QPainter& p, const QRect& r, const QString& text);
void check(QPainter& p, int x, int y, bool on, const QString& text, bool disabled = false);
void radio(QPainter& p, int x, int y, bool on, const QString& text, bool disabled = false);
void group(QPainter& p, const QRect& r, const QString& title);
QRect tabs(QPainter& p, const QRect& r, const QStringList& labels, int active);
void vscroll(QPainter& p, const QRect& r, double pos, double page);
void hscroll(QPainter& p, const QRect& r, double pos, double page);
void label(QPainter& p, int x, int y, const QString& text, bool disabled = false);
void labelR(QPainter& p, const QRect& r, const QString& text, int flags);
void progress(QPainter& p, const QRect& r, double frac);
void slider(QPainter& p, const QRect& r, double frac, int ticks);
void tooltip(QPainter& p, QPoint at, const QString& text);
void arrowGlyph(QPainter& p, const QRect& r, int dir, bool disabled = false); // 0 up 1 down 2 left 3 right

// Tree view content (without border)
struct TreeItem {
    int level;
    QString text;
    Icon icon;
    bool hasChildren = false;
    bool expanded = false;
    bool selected = false;
};
void tree(QPainter& p, const QRect& r, const QVector<TreeItem>& items, bool focus = true);

// Grid / list view (without outer border). header heights 18, rows 17.
struct TableOpts {
    bool rowHeader = false; // numbered row header column (spreadsheet style)
    int rowHeaderWidth = 34;
    int selRow = -1;
    int selCol = -1;              // single cell selection (spreadsheet)
    int selFrom = -1, selTo = -1; // row range selection
    int sortCol = -1;
    bool gridLines = true;
    int rowHeight = 17;
    int firstRowNumber = 1;
    QVector<Icon> rowIcons;   // optional icon in first column
    QVector<int> rightAlign;  // columns to right-align
    bool listStyle = false;   // list view header (no row header, white grid)
    QVector<int> checkColumn; // columns that hold a check box ("1"/"0")
};
void table(QPainter& p, const QRect& r, const QStringList& headers, const QVector<int>& widths,
           const QVector<QStringList>& rows, const TableOpts& o = TableOpts());

// field with a sunken border and a white background, returns the inner rect
QRect panel(QPainter& p, const QRect& r, const QColor& bg = Window);

// Splitter-free docked pane title (small caption like in docking windows)
QRect paneTitle(QPainter& p, const QRect& r, const QString& title, bool active);

} // namespace ui
