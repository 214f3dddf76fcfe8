#include "infowindow/subs.h"

#include "artwork/artwork.h"
#include "forms/accessibility.h"

#include <QString>

#include <cmath>

namespace {

// Client area as the main window's; the outer size adds a fixed single frame and a title bar.
constexpr int kClientWidth = 15240;
constexpr int kClientHeight = 10935;
constexpr int kOuterWidth = 15330;
constexpr int kOuterHeight = 11340;

const QColor kBlue(0x00, 0x00, 0xC0);

QString windowCaption() {
    return QString(5, u' ') + QStringLiteral("Molvekquell- Demo") + QString(179, u' ') +
           QStringLiteral("halvorn-office") + QString(24, u' ');
}

} // namespace

double centredOffset(double screenSize, double windowSize) {
    const double half = (screenSize - windowSize) / 2;
    return std::floor(half / 10) * 10;
}

Subs::Subs()
    : Form(kClientWidth, kClientHeight, kOuterWidth, kOuterHeight, FrameStyle::FixedSingleNoButtons) {
    setCaption(windowCaption());
    setBackColor(kBlue);

    const forms::Font sansSerif{QStringLiteral("MS Sans Serif"), 9.75, false};
    const forms::Font sansSerifBold{QStringLiteral("MS Sans Serif"), 9.75, true};
    const forms::Font arial{QStringLiteral("Arial"), 9.75, false};
    const forms::Font arialBold{QStringLiteral("Arial"), 9.75, true};

    struct LabelRow {
        forms::Label& label;
        int left, top, width, height;
        const char* text;
        const forms::Font& font;
        QColor color;
        Qt::Alignment alignment;
        int tab;
    };
    Label2.add(0);
    Label2.add(1);
    Label2.add(2);
    Label2.add(3);
    Label2.add(4);
    Label4.add(0);
    Label4.add(1);
    Label3.add(0);
    Label3.add(1);

    // The back link is the window's one control: a button for screen readers, and the focus when it opens.
    // Marked before it is placed, which may already make its accessible object.
    forms::markAccessibleButton(Label6.widget());

    Picture1.setBackColor(Qt::white);
    Picture1.setPicture(artwork::productLogo());
    Picture1.setAccessibleName(artwork::productLogoName());
    Picture1.setTabIndex(0);
    add(Picture1, 6720, 840, 8000, 1740);

    const LabelRow rows[] = {
        {Label2[0], 1575, 2760, 3195, 285, "info@halvorn-office.example", sansSerif, kBlue, Qt::AlignLeft,
         10},
        {Label4[1], 11490, 3840, 3000, 315, "Infos und Preise zur Software ", arial, Qt::black,
         Qt::AlignHCenter, 9},
        {Label4[0], 11490, 4170, 3000, 315, "auf unserer Homepage", arial, Qt::black, Qt::AlignHCenter, 8},
        {Label2[1], 1575, 1530, 3195, 285, "HALVORN-OFFICE", sansSerifBold, kBlue, Qt::AlignLeft, 7},
        {Label3[0], 10815, 9720, 3195, 345, "www.halvorn-office.example", arialBold, Qt::white,
         Qt::AlignHCenter, 6},
        {Label3[1], 10815, 10020, 3195, 345, "www.molvekquell.example", arialBold, Qt::white,
         Qt::AlignHCenter, 5},
        {Label6,
         990,
         9870,
         1725,
         375,
         "<< zurück",
         {QStringLiteral("Arial"), 14.25, true},
         Qt::black,
         Qt::AlignHCenter,
         4},
        {Label2[4], 1575, 2460, 3195, 285, "Tel. 0123 / 456 78-0", sansSerif, kBlue, Qt::AlignLeft, 3},
        {Label2[3], 1575, 2145, 3195, 285, "D-12345 Musterstadt", sansSerif, kBlue, Qt::AlignLeft, 2},
        {Label2[2], 1575, 1845, 3195, 285, "Am Lindenhang 12", sansSerif, kBlue, Qt::AlignLeft, 1},
    };
    for (const LabelRow& row : rows) {
        row.label.setCaption(QString::fromUtf8(row.text));
        row.label.setFont(row.font);
        row.label.setForeColor(row.color);
        row.label.setAlignment(row.alignment);
        row.label.setTabIndex(row.tab);
        add(row.label, row.left, row.top, row.width, row.height);
    }
    Label6.setMousePointer(artwork::handCursor());
    Label6.onClick([this] { Label6_Click(); });

    // The frame is decoded when the window is shown to the viewer, not when it only measures the screen.
    Image1.setStretch(true);
    add(Image1, 0, -60, 15360, 11100);

    arrangeAll();
}

void Subs::checkpix(double& x, double& y) {
    setVisible(false);
    // Shown only to be measured: never mapped on the screen, so nothing flashes at start-up.
    window()->setAttribute(Qt::WA_DontShowOnScreen);
    show();
    setWindowState(Maximized);
    // Maximized, the window covers the usable area, which need not start at the screen's corner (a panel
    // at the top or left): centre in that area where it lies.
    const double sw = width();
    const double sh = height();
    x = left() + centredOffset(sw, x);
    y = top() + centredOffset(sh, y);
    setWindowState(Normal);
    unload();
}

void Subs::showModal(const forms::Form* owner) {
    Image1.setPicture(artwork::infoFrame());
    // Taken when the window becomes active: a screen reader reads the window, then the back link.
    Label6.widget()->setFocus(Qt::OtherFocusReason);
    Form::showModal(owner);
}

void Subs::Label6_Click() {
    unload();
}
