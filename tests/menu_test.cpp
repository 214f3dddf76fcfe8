/*
 * Tests the menu view of the main window: loading the demo script with its notice and start
 * prompt, starting or cancelling from that prompt, a script that cannot be read, the modal info
 * window, ending the program, and the two document buttons. The Menu fixture writes one 640×480
 * red picture and a 16-record script that shows it with captions "Bild 1" to "Bild 16". Each test
 * opens its own LoadedWindow, clicks through LoadedWindow::click, and then reads the widgets and
 * the counters window.messages, window.ends and window.documents.
 */
#include "script/running_time.h"
#include "support.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class Menu : public ::testing::Test {
protected:
    Menu() {
        folder.writePicture(QStringLiteral("rot.png"), 640, 480, Qt::red);
        QByteArray script;
        // Sixteen records, which are the counts of 16 expected in List2 below.
        for (int i = 0; i < 16; ++i)
            script += record(QStringLiteral("rot.png"), "12", "", QStringLiteral("Bild %1").arg(i + 1));
        folder.writeScript(script);
    }

    ProgramFolder folder;
};

// Runs `whileOpen` once the info window is up (modal), then closes it through its back link.
void whileInfoWindowOpen(MolvekDemo& w, const std::function<void(Subs&)>& whileOpen) {
    // The click that opens the info window blocks in the window's modal loop, so this zero-delay
    // timer runs whileOpen inside it and then clicks the back link to let the click return.
    // whileOpen is captured by copy because the caller's argument is gone by the time the timer
    // fires.
    QTimer::singleShot(0, [&w, whileOpen] {
        ASSERT_TRUE(w.subs.isLoaded());
        Subs& subs = *w.subs;
        whileOpen(subs);
        QTest::mouseClick(subs.Label6.widget(), Qt::LeftButton);
    });
}

} // namespace

TEST_F(Menu, DemoLoadsTheScriptAndShowsTheNoticeWithTheStartPrompt) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    LoadedWindow::click(w.Command1[0]);
    EXPECT_EQ(w.List2.listCount(), 16);
    EXPECT_EQ(w.Label11.caption(), runningtime::notice(3));
    EXPECT_TRUE(w.Label11.visible());
    EXPECT_FALSE(w.Label3.visible());
    EXPECT_TRUE(w.Command2[1].visible());
    EXPECT_TRUE(w.Command2[2].visible());
    EXPECT_FALSE(w.Timer1.enabled());
    // A successful load reports no message.
    EXPECT_TRUE(window.messages.isEmpty());

    // Once more: the list is emptied first.
    LoadedWindow::click(w.Command1[0]);
    // Loading again gives 16 entries, not 32, and the sixteenth starts with record number "016".
    EXPECT_EQ(w.List2.listCount(), 16);
    EXPECT_EQ(w.List2.list(15).left(3), QStringLiteral("016"));
}

TEST_F(Menu, StartAndCancelFromThePrompt) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    LoadedWindow::click(w.Command1[0]);
    LoadedWindow::click(w.Command2[1]);
    EXPECT_FALSE(w.Command2[1].visible());
    EXPECT_TRUE(w.Frame2.visible());
    EXPECT_EQ(w.showModel().slidenr(), 1);
    EXPECT_EQ(w.Label1.caption(), QStringLiteral("Bild 1"));
    EXPECT_TRUE(w.Timer1.enabled());
    // A show starts with an interval of 10000 ms.
    EXPECT_EQ(w.Timer1.interval(), 10000);

    // Button 6 cancels the show; the script is then loaded again and cancelled at the prompt with
    // Command2[2].
    LoadedWindow::click(w.Command5[6]);
    LoadedWindow::click(w.Command1[0]);
    LoadedWindow::click(w.Command2[2]);
    EXPECT_FALSE(w.Command2[1].visible());
    EXPECT_FALSE(w.Command2[2].visible());
    EXPECT_FALSE(w.Label11.visible());
    EXPECT_FALSE(w.Label3.visible());
    EXPECT_TRUE(w.Command1[0].visible());
    EXPECT_FALSE(w.Timer1.enabled());
    // Cancelling at the prompt keeps the list that was loaded.
    EXPECT_EQ(w.List2.listCount(), 16);
}

TEST_F(Menu, AScriptThatCannotBeReadLeavesTheMenuAsItWas) {
    // Without molvek.dmo the load fails and reports exactly one message.
    QFile::remove(folder.path() + QStringLiteral("molvek.dmo"));
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    LoadedWindow::click(w.Command1[0]);
    EXPECT_EQ(window.messages.size(), 1);
    EXPECT_TRUE(w.Label3.visible());
    EXPECT_FALSE(w.Label11.visible());
    EXPECT_FALSE(w.Command2[1].visible());
}

TEST_F(Menu, BezugOpensTheInfoWindowOverTheMainWindowAndChangesNothingAfterwards) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    LoadedWindow::click(w.Command1[0]);
    LoadedWindow::click(w.Command5[4]); // as if a show had hidden a pace button
    w.Command5[4].setVisible(false);
    // Along with the hidden pace button, these are the states that opening the info window must
    // reset or carry over: interval 4000 and the window moved to 1230,450.
    w.Timer1.setInterval(4000);
    w.setLeft(1230);
    w.setTop(450);

    bool seen = false;
    whileInfoWindowOpen(w, [&](Subs& subs) {
        seen = true;
        EXPECT_EQ(subs.left(), 1230);
        // The info window opens at the main window's position, and by this time the list, the
        // interval and the pace buttons have already been reset.
        EXPECT_EQ(subs.top(), 450);
        EXPECT_TRUE(subs.visible());
        EXPECT_TRUE(subs.window()->isModal());
        EXPECT_EQ(w.List2.listCount(), 0);
        EXPECT_EQ(w.Timer1.interval(), 10000);
        EXPECT_TRUE(w.Command5[4].visible());
        EXPECT_TRUE(w.Command5[5].visible());

        const QImage info = subs.window()->grab().toImage();
        EXPECT_EQ(info.size(), QSize(1016, 729));
        const QColor top = pixelAt(info, 3000, 600); // white upper part of the background
        EXPECT_GT(top.lightness(), 220);
        const QColor bottom = pixelAt(info, 7000, 10500); // fading to blue at the bottom
        EXPECT_GT(bottom.blue(), bottom.red() + 60);
        const QColor logo = pixelAt(info, 6720 + 150, 840 + 150);
        EXPECT_GT(logo.blue(), logo.red() + 40) << "logo";
        // The back link's rectangle, given in twips, is divided by 15 into pixels: 66, 658, 115
        // and 25.
        const QImage backLink = info.copy(990 / 15, 9870 / 15, 1725 / 15, 375 / 15);
        int dark = 0;
        for (int y = 0; y < backLink.height(); ++y)
            for (int x = 0; x < backLink.width(); ++x)
                dark += backLink.pixelColor(x, y).lightness() < 60;
        // More than 40 pixels with a lightness below 60 in that rectangle mean the link's text was
        // drawn.
        EXPECT_GT(dark, 40) << "back link text";
    });
    // Returns only once the back link has closed the modal window.
    LoadedWindow::click(w.Command1[7]);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(w.subs.isLoaded());
    // The notice and the prompt stay, over an empty list.
    EXPECT_TRUE(w.Label11.visible());
    EXPECT_TRUE(w.Command2[1].visible());
    EXPECT_EQ(w.List2.listCount(), 0);

    // Opened again, afresh.
    whileInfoWindowOpen(w,
                        [&](Subs& subs) { EXPECT_EQ(subs.Label6.caption(), QStringLiteral("<< zurück")); });
    LoadedWindow::click(w.Command1[7]);
    EXPECT_FALSE(w.subs.isLoaded());
}

TEST_F(Menu, ClosingTheInfoWindowThroughTheWindowManagerUnloadsIt) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    // close() stands for the window manager's close button; subs must be unloaded as it is by the
    // back link.
    QTimer::singleShot(0, [&w] { w.subs->window()->close(); });
    LoadedWindow::click(w.Command1[7]);
    EXPECT_FALSE(w.subs.isLoaded());
}

TEST_F(Menu, EndeEndsTheProgramAndNothingElse) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    // The end is only counted; the list, the menu label and the prompt stay as they were.
    LoadedWindow::click(w.Command1[8]);
    EXPECT_EQ(window.ends, 1);
    EXPECT_EQ(w.List2.listCount(), 0);
    EXPECT_TRUE(w.Label3.visible());
    EXPECT_FALSE(w.Command2[1].visible());
}

TEST_F(Menu, DocumentButtonsAskTheDesktopToOpenTheirDocument) {
    // Both documents exist as small files that start with a PDF header.
    folder.writeFile(QStringLiteral("molvek.pdf"), "%PDF-1.4");
    folder.writeFile(QStringLiteral("tumo.pdf"), "%PDF-1.4");
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    LoadedWindow::click(w.Command3[1]);
    LoadedWindow::click(w.Command3[2]);
    LoadedWindow::click(w.Command3[2]);
    // Index 3 is called directly, and it adds nothing to the list of opened documents.
    w.Command3_Click(3);
    const QUrl molvek = QUrl::fromLocalFile(folder.path() + QStringLiteral("molvek.pdf"));
    const QUrl tumo = QUrl::fromLocalFile(folder.path() + QStringLiteral("tumo.pdf"));
    // Opened documents are recorded in window.documents as local-file URLs in click order: molvek,
    // then tumo twice.
    EXPECT_EQ(window.documents, (std::vector<QUrl>{molvek, tumo, tumo}));
    EXPECT_TRUE(w.Command1[0].visible());
    EXPECT_TRUE(window.messages.isEmpty());
}

TEST_F(Menu, AMissingDocumentOpensNothing) {
    QDir(folder.path()).mkdir(QStringLiteral("tumo.pdf")); // a folder is no document
    LoadedWindow window(folder);
    // molvek.pdf is never written and tumo.pdf is a folder; each counts as missing and gets its
    // own message.
    LoadedWindow::click(window->Command3[1]);
    LoadedWindow::click(window->Command3[2]);
    EXPECT_TRUE(window.documents.empty());
    // The viewer is told which document is not there.
    EXPECT_EQ(window.messages,
              (QStringList{documentMissingMessage(folder.path() + QStringLiteral("molvek.pdf")),
                           documentMissingMessage(folder.path() + QStringLiteral("tumo.pdf"))}));
}

TEST_F(Menu, AFailedReloadLeavesTheMenuViewAsAFailedFirstLoadDoes) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    LoadedWindow::click(w.Command1[0]);
    ASSERT_TRUE(w.Command2[1].visible());
    // The script disappears after a successful load, so the reload must also empty the list that
    // the first load filled.
    QFile::remove(folder.path() + QStringLiteral("molvek.dmo"));
    LoadedWindow::click(w.Command1[0]);
    EXPECT_EQ(window.messages.size(), 1);
    EXPECT_EQ(w.List2.listCount(), 0);
    EXPECT_TRUE(w.Label3.visible());
    EXPECT_FALSE(w.Label11.visible());
    EXPECT_FALSE(w.Command2[1].visible());
    EXPECT_FALSE(w.Command2[2].visible());
    EXPECT_TRUE(w.Command1[0].visible());
}
