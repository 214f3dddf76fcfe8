/*
 * Builds the main window and brings it to its first view. The constructor makes every control once
 * with its caption, picture, tab index and place in twips, hooks up the click and timer handlers,
 * and subscribes to the show model so that showChanged writes the controls after each action.
 * Form_Load then sets the program and picture folders, opens the menu view, sizes the show area,
 * its picture and the caption band from the layout constants, fits the window to the screen, and
 * starts the script read-ahead after the first paint. vis_1 changes views only by showing and
 * hiding controls.
 */
#include "shell/molvek_demo.h"

#include "artwork/artwork.h"
#include "forms/accessibility.h"
#include "forms/runtime.h"
#include "player/layout.h"

namespace {

// The client area inside a sizable frame, 1024 pixels wide outside.
constexpr int kOuterWidth = 15360;
// At the 15 twips per pixel that make 15360 the 1024 pixels above, 11340 is 756 pixels of outer
// height.
constexpr int kOuterHeight = 11340;

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kLightGreen(0xC0, 0xFF, 0xC0);

QString windowCaption() {
    return QStringLiteral("Molvekquell- Demo") + QString(160, u' ') + QStringLiteral("halvorn-office");
}

// A folder path that ends in exactly one separator.
QString withSeparator(const QString& folder) {
    // Only '/' counts as a separator: "/opt/demo" becomes "/opt/demo/", while "/opt/demo/" is
    // returned unchanged, so appending a file name gives one separator.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

// The order matters: showChanged writes controls that buildControls must make first. The explicit
// showChanged({}) with an empty change puts the controls into the model's starting state, since no
// changed signal has come yet. The keyboard and stand support are attached last, over the finished
// controls.
MolvekDemo::MolvekDemo()
    : Form(layout::kClientWidth, layout::kClientHeight, kOuterWidth, kOuterHeight, FrameStyle::Sizable) {
    buildControls();
    QObject::connect(&m_show, &show::ShowModel::changed, [this](const show::Change& c) { showChanged(c); });
    showChanged({});
    attachStandSupport();
}

void MolvekDemo::buildControls() {
    setCaption(windowCaption());
    setBackColor(kNavy);
    setPicture(artwork::ground());
    setIcon(artwork::cloudIcon());

    const forms::Picture texture = artwork::buttonTexture();
    const QCursor hand = artwork::handCursor();
    // Gives a button the shared texture, its caption and its tab index, and returns it so that one
    // more setting can be chained, as setVisible(false) does for the two start prompt buttons.
    const auto button = [&](forms::CommandButton& b, const QString& caption,
                            int tab) -> forms::CommandButton& {
        b.setCaption(caption);
        b.setPicture(texture);
        b.setTabIndex(tab);
        return b;
    };

    // Window, front to back.
    for (const Integer i : {1, 2}) {
        forms::CommandButton& b = Command3.add(i);
        b.setBackColor(kLightGreen);
        b.setMousePointer(hand);
    }
    Command3[1].setCaption(QStringLiteral("pdf-info Molvekquell"));
    Command3[1].setTabIndex(31);
    Command3[2].setCaption(QStringLiteral("pdf-info     Ing - Büro"));
    Command3[2].setTabIndex(32);
    add(Command3[2], 7890, 7170, 1800, 290);
    add(Command3[1], 5910, 7170, 1800, 290);

    Picture1.setBackColor(kNavy);
    Picture1.setPicture(artwork::ground());
    Picture1.setTabIndex(29);
    add(Picture1, 60, 8460, 705, 405);

    Frame4.setVisible(false);
    Frame4.setTabIndex(22);
    add(Frame4, 6330, 10170, 915, 705);
    Frame3.setVisible(false);
    Frame3.setTabIndex(19);
    add(Frame3, 8340, 10400, 7000, 300);

    Picture6.setBackColor(kNavy);
    Picture6.setSunkenBorder(true);
    Picture6.setAutoSize(true);
    Picture6.setVisible(false);
    Picture6.setTabIndex(18);
    add(Picture6, 30, 8100, 645, 330);

    // Both prompt buttons start hidden; Command1_Click hides them again when a script cannot be
    // read.
    button(Command2.add(1), QStringLiteral("starten"), 15).setVisible(false);
    button(Command2.add(2), QStringLiteral("abbrechen"), 20).setVisible(false);
    add(Command2[1], 8670, 6260, 2130, 315);
    add(Command2[2], 11130, 6260, 2130, 315);

    Picture4.setPicture(artwork::webStrip());
    Picture4.setAccessibleName(artwork::webStripName());
    Picture4.setTabIndex(14);
    add(Picture4, 1080, 9270, 13230, 285);
    Picture2.setPicture(artwork::contactCard());
    Picture2.setAccessibleName(artwork::contactCardName());
    Picture2.setSunkenBorder(true);
    Picture2.setTabIndex(13);
    add(Picture2, 1490, 2990, 3810, 5400);

    button(Command1.add(0), QStringLiteral("Demo - Molvekquell"), 10);
    // Entries 1 to 6 share one caption and take tab indexes 23 to 28 (22 + i). They are placed
    // below in the hidden Frame4, while entries 0, 7 and 8 sit on the window itself.
    for (Integer i = 1; i <= 6; ++i)
        button(Command1.add(i), QStringLiteral("Demo - TARPUX"), 22 + i);
    button(Command1.add(7), QStringLiteral("Bezug"), 11);
    button(Command1.add(8), QStringLiteral("Ende"), 12);
    for (Integer i = 0; i <= 8; ++i)
        Command1[i].setMousePointer(hand);
    add(Command1[8], 5910, 6090, 1695, 285);
    add(Command1[7], 5895, 5655, 1695, 285);
    add(Command1[0], 5895, 5220, 1695, 285);

    Frame2.setBackColor(QColor(0xC0, 0xC0, 0xC0));
    Frame2.setVisible(false);
    Frame2.setTabIndex(1);
    add(Frame2, 0, 0, 15360, 390);

    Label2.setCaption(QStringLiteral("Tresko - Passwort-Safe"));
    Label2.setFont({QStringLiteral("MS Sans Serif"), 8.25, true});
    Label2.setForeColor(Qt::black);
    Label2.setTabIndex(30);
    add(Label2, 5740, 4230, 8600, 345);

    Image7.setPicture(artwork::productLogo());
    Image7.setAccessibleName(artwork::productLogoName());
    Image7.setStretch(true);
    add(Image7, 6360, 2100, 7995, 1695);

    Label3.setCaption(QStringLiteral("Selbstlaufende DEMO"));
    Label3.setFont({QStringLiteral("Arial"), 14.25, true});
    Label3.setForeColor(QColor(0x00, 0x00, 0xC0));
    Label3.setAlignment(Qt::AlignHCenter);
    Label3.setTabIndex(17);
    add(Label3, 8655, 5500, 4605, 465);

    Label11.setFont({QStringLiteral("Arial"), 9.75, false});
    Label11.setForeColor(QColor(0x00, 0x00, 0xFF));
    Label11.setVisible(false);
    Label11.setTabIndex(16);
    // The running-time notice is read with "starten", where the focus lands when the prompt comes up.
    forms::setAccessibleLabelFor(Label11.widget(), Command2[1].widget());
    add(Label11, 8190, 4900, 5640, 1845);

    Shape1.setBorderColor(Qt::black);
    add(Shape1, 5730, 4605, 8600, 2415);

    Label6.setCaption(QStringLiteral("technisch wissenschaftliche Software"));
    Label6.setFont({QStringLiteral("MS Sans Serif"), 9.75, true});
    Label6.setForeColor(kNavy);
    Label6.setAlignment(Qt::AlignHCenter);
    Label6.setTabIndex(0);
    add(Label6, 1320, 1995, 4245, 285);

    Image2.setPicture(artwork::wordMark());
    Image2.setAccessibleName(artwork::wordMarkName());
    add(Image2, 1440, 1320, 5880, 825);
    Image1.setPictureSource(artwork::menuFrame);
    Image1.setStretch(true);
    add(Image1, 600, 660, 14220, 9405);

    // Show area.
    Picture1.add(Image6, 30, 60, 645, 270);

    // Hidden frame with the six further menu entries.
    Frame4.add(Command1[6], 4, 2000, 900, 195);
    Frame4.add(Command1[5], 420, 540, 285, 135);
    Frame4.add(Command1[4], 90, 750, 285, 135);
    Frame4.add(Command1[3], 60, 570, 285, 135);
    Frame4.add(Command1[2], 90, 420, 285, 135);
    Frame4.add(Command1[1], 90, 270, 285, 135);

    // Caption band.
    Image4.setPicture(artwork::productLogo());
    Image4.setAccessibleName(artwork::productLogoName());
    Image4.setStretch(true);
    Image4.setVisible(false);
    Frame3.add(Image4, 200, 160, 1005, 405);
    Label1.setCaption(QStringLiteral("Label1"));
    Label1.setFont({QStringLiteral("Arial"), 9.75, false});
    Label1.setForeColor(Qt::black);
    Label1.setBackColor(QColor(0xFF, 0xC0, 0x80));
    Label1.setVisible(false);
    Label1.setTabIndex(21);
    // The slide picture is named by its caption, and each new caption is announced: read once.
    forms::markAccessibleDuplicate(Label1.widget());
    const layout::Rect& caption = layout::kCaptionLabel;
    Frame3.add(Label1, caption.left, caption.top, caption.width, caption.height);
    Image5.setPicture(artwork::glossyPanel());
    Image5.setStretch(true);
    // Added last in the band, so it lies behind Image4 and Label1. The offset of -40 and the size
    // of 15400 by 1300 let it overrun the band's left and top edges by 40 twips.
    Frame3.add(Image5, -40, -40, 15400, 1300);

    // Playback bar.
    button(Command5.add(6), QStringLiteral("abbrechen"), 7);
    button(Command5.add(5), QStringLiteral("langsamer"), 6);
    button(Command5.add(4), QStringLiteral("schneller"), 5);
    button(Command5.add(3), QStringLiteral(">>  vor"), 4);
    button(Command5.add(2), QStringLiteral("<<  zurück"), 3);
    button(Command5.add(1), QStringLiteral("STOP"), 2);
    Frame2.add(Command5[6], 10170, 40, 1200, 300);
    Frame2.add(Command5[5], 8790, 40, 1200, 300);
    Frame2.add(Command5[4], 7530, 40, 1200, 300);
    Frame2.add(Command5[3], 6240, 40, 1200, 300);
    Frame2.add(Command5[2], 4950, 40, 1200, 300);
    Frame2.add(Command5[1], 3570, 40, 1200, 300);
    List2.setColors(kNavy, Qt::white);
    List2.setVisible(false);
    List2.setTabIndex(9);
    Frame2.add(List2, 12870, 60, 525, 255);
    Label4.setVisible(false);
    Label4.setTabIndex(8);
    Frame2.add(Label4, 13110, 45, 1365, 300);
    Image3.setPicture(texture);
    Image3.setStretch(true);
    Frame2.add(Image3, 0, 0, 15360, 1080);

    arrangeAll();

    // The handlers are hooked up only after every control exists and is arranged. Each array
    // passes the index of the clicked button, so one handler serves a whole array.
    Command1.onClick([this](Integer i) { Command1_Click(i); });
    Command2.onClick([this](Integer i) { Command2_Click(i); });
    Command3.onClick([this](Integer i) { Command3_Click(i); });
    Command5.onClick([this](Integer i) { Command5_Click(i); });
    Timer1.onTimer([this] { Timer1_Timer(); });
}

void MolvekDemo::Form_Load() {
    // apppath must be set before readScriptAhead runs at the end, since the read-ahead builds its
    // path from it; vis_1(1) opens on the menu view.
    apppath = withSeparator(forms::programFolder());
    picpath = apppath + QStringLiteral("movapics/");
    vis_1(1);

    areaheight = layout::kAreaHeight;
    areawidth = layout::kAreaWidth;
    margin = layout::kMargin;

    Picture1.setHeight(areaheight);
    Picture1.setTop(layout::kAreaTop);
    Picture1.setWidth(areawidth);
    Picture1.setLeft(0);

    // Image6 fills the show area less one margin on each side: with an area 9000 twips wide and a
    // margin of 100, it is 8800 wide at left 100. checked16 guards each result, as Integer is
    // 16-bit signed.
    const Integer twoMargins = forms::checked16(2 * margin);
    Image6.setHeight(forms::checked16(areaheight - twoMargins));
    Image6.setTop(margin);
    Image6.setWidth(forms::checked16(areawidth - twoMargins));
    Image6.setLeft(margin);

    Image4.setHeight(940);
    Image4.setWidth(4800);

    Frame3.setWidth(layout::kCaptionBand.width);
    Frame3.setHeight(layout::kCaptionBand.height);
    Frame3.setLeft(layout::kCaptionBand.left);
    Frame3.setTop(layout::kCaptionBand.top);

    // On a screen smaller than the window the whole content is scaled down until the window fits.
    fitToScreen();
    // w and h go into checkpix as the window's width and height; whatever they hold afterwards
    // becomes the window's left and top, cut to whole twips through float and then int.
    double w = width();
    double h = height();
    subs->checkpix(w, h);
    setLeft(static_cast<int>(static_cast<float>(w)));
    setTop(static_cast<int>(static_cast<float>(h)));

    newPictures();
    // The script is read on a worker only once the window has first been painted, with apppath
    // already known.
    whenFirstPainted([this] { readScriptAhead(); });
}

void MolvekDemo::vis_1(Integer mode) {
    // Any mode but 1 is the show view. Label11 is hidden only on the way to the menu; Command1[8]
    // (Ende), Command2, Label3 and Picture6 keep whatever visibility they had.
    const bool menu = mode == 1;
    if (menu)
        Label11.setVisible(false);
    for (Integer i = 0; i <= 7; ++i)
        Command1[i].setVisible(menu);
    Picture1.setVisible(!menu);
    Frame2.setVisible(!menu);
    Picture2.setVisible(menu);
    Picture4.setVisible(menu);
    Image1.setVisible(menu);
    Label1.setVisible(!menu);
    Image4.setVisible(!menu);
    Frame3.setVisible(!menu);
    Command3[1].setVisible(menu);
    Command3[2].setVisible(menu);
}
