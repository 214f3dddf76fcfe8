// The desktop's opener behind the document buttons: what it is asked, how its answer is read, and the
// message the viewer gets when no application takes the document. A stand-in xdg-open alone on the PATH
// plays the desktop.

#include "forms/runtime.h"
#include "shell/document_view.h"
#include "shell/documents.h"
#include "shell/stand_mode.h"
#include "support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <optional>

namespace {

class DesktopOpener : public ::testing::Test {
protected:
    DesktopOpener() { qputenv("PATH", QFile::encodeName(m_bin.path())); }
    ~DesktopOpener() override {
        // The opener's finished processes delete themselves later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qputenv("PATH", m_path);
        forms::setMessageHandler({});
    }

    // An xdg-open that notes its arguments, one a line, then runs `then` (a line of sh).
    void fakeOpener(const QByteArray& then) {
        const QString path = m_bin.filePath(QStringLiteral("xdg-open"));
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(log()) + "'\n" + then + '\n');
        script.close();
        ASSERT_TRUE(script.setPermissions(script.permissions() | QFile::ExeOwner));
    }

    QString log() const { return m_bin.filePath(QStringLiteral("calls")); }

    QStringList calls() const {
        QFile file(log());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The outcome the opener reports, waited for (bounded).
    std::optional<bool> launch(const QUrl& document) {
        std::optional<bool> opened;
        int reports = 0;
        launchDocument(document, [&](bool result) {
            opened = result;
            ++reports;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, 10000))
            << "the opener never reported";
        EXPECT_LE(reports, 1);
        return opened;
    }

    QUrl document() const {
        return QUrl::fromLocalFile(m_bin.filePath(QStringLiteral("Prospekt für Sie.pdf")));
    }

private:
    QByteArray m_path = qgetenv("PATH");
    QTemporaryDir m_bin;
};

TEST_F(DesktopOpener, HandsTheFileUrlToXdgOpenAsOneArgument) {
    fakeOpener("exit 0");
    EXPECT_EQ(launch(document()), true);
    EXPECT_EQ(calls(), QStringList{QString::fromUtf8(document().toEncoded())});
}

TEST_F(DesktopOpener, ReadsXdgOpensExitStatus) {
    // 3: no application for the document (the desktop has no PDF viewer); 4: the application failed;
    // 2: the file went away meanwhile; a signal: the opener never finished its work.
    const struct {
        const char* then;
        bool opened;
    } cases[] = {
        {"exit 0", true}, {"exit 3", false}, {"exit 4", false}, {"exit 2", false}, {"kill -9 $$", false}};
    for (const auto& c : cases) {
        fakeOpener(c.then);
        EXPECT_EQ(launch(document()), c.opened) << c.then;
    }
}

TEST_F(DesktopOpener, WithoutXdgOpenAndNoOtherLauncherNothingOpens) {
    EXPECT_EQ(launch(document()), false);
}

TEST_F(DesktopOpener, TellsTheViewerWhenNoApplicationTakesTheDocument) {
    QStringList messages;
    forms::setMessageHandler([&](const QString& text) { messages << text; });
    fakeOpener("exit 3");
    openWithDesktop(document());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 10000));
    EXPECT_EQ(messages, QStringList{documentNotOpenedMessage(document().toLocalFile())});
    EXPECT_TRUE(messages.value(0).contains(QStringLiteral("Prospekt für Sie.pdf")));
    EXPECT_TRUE(messages.value(0).contains(QStringLiteral("kein Programm")));
}

TEST(DocumentMessages, NameTheDocumentAndSayWhatIsWrong) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("molvek.pdf"));
    EXPECT_EQ(documentMissingMessage(missing),
              QStringLiteral("Das Dokument kann nicht geöffnet werden:\n%1\n\nDie Datei ist nicht vorhanden.")
                  .arg(QDir::toNativeSeparators(missing)));
    EXPECT_TRUE(documentMissingMessage(dir.path()).endsWith(QStringLiteral("Es ist keine normale Datei.")));
}

// Documents shown inside the window, as the kiosk shows them: one page at a time, turned by keys, wheel and
// clicks, with the focus kept in the view and given back when it closes. The pages are filled with
// colours of their own.
class DocumentInside : public ::testing::Test {
protected:
    DocumentInside() {
        DocumentView::setModuleFolder(QStringLiteral(MOLVEK_PDF_MODULE_DIR));
        writeDocument(folder.path() + QStringLiteral("molvek.pdf"), kPages);
        folder.writeScript(record("a.png", "12", "", "Eins"));
    }
    ~DocumentInside() override { DocumentView::setModuleFolder({}); }

    static void writeDocument(const QString& path, const std::vector<QColor>& pages) {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            painter.fillRect(painter.viewport(), pages[i]);
        }
    }

    // The page on the screen: the colour at the middle of the page area.
    static QColor pageColour(LoadedWindow& window) {
        const QImage image = window.grab();
        return image.pixelColor(image.width() / 2, image.height() * 2 / 5);
    }

    bool showsPage(LoadedWindow& window, int page) {
        DocumentView* view = (*window).documentShown();
        return view && view->page() == page && pageColour(window) == kPages.at(page);
    }

    const std::vector<QColor> kPages = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255)};
    ProgramFolder folder;
};

TEST_F(DocumentInside, TurnsPagesByKeysWheelAndClicksAndGoesBackToTheMenu) {
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    w.showDocumentsInside();
    w.Command3[1].widget()->setFocus();
    LoadedWindow::click(w.Command3[1]);
    ASSERT_TRUE(waitFor([&] { return showsPage(window, 0); })) << "the first page did not show";
    EXPECT_TRUE(window.documents.empty()) << "no other program is asked";
    DocumentView& view = *w.documentShown();
    ASSERT_EQ(view.pageCount(), 3);

    const auto key = [&](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    key(Qt::Key_PageDown);
    EXPECT_TRUE(waitFor([&] { return showsPage(window, 1); })) << "PageDown";
    key(Qt::Key_End);
    EXPECT_TRUE(waitFor([&] { return showsPage(window, 2); })) << "End";
    key(Qt::Key_Right);
    EXPECT_EQ(view.page(), 2) << "past the last page";
    const QPointF middle(view.width() / 2.0, view.height() / 3.0);
    QWheelEvent wheel(middle, view.mapToGlobal(middle), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(&view, &wheel);
    EXPECT_TRUE(waitFor([&] { return showsPage(window, 1); })) << "the wheel turned away from the viewer";
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, view.height() / 3));
    EXPECT_TRUE(waitFor([&] { return showsPage(window, 0); })) << "a click on the left half";
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(view.width() - 10, view.height() / 3));
    EXPECT_TRUE(waitFor([&] { return showsPage(window, 1); })) << "a click on the right half";

    // The focus goes round the view's buttons only: the menu below takes none.
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Tab);
        EXPECT_TRUE(view.isAncestorOf(QApplication::focusWidget())) << i;
    }
    key(Qt::Key_Escape);
    EXPECT_EQ(w.documentShown(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w.Command3[1].widget()) << "the focus is back where it was";
    EXPECT_TRUE(window.messages.isEmpty()) << window.messages.join(u'\n').toStdString();
}

// The kiosk shows its documents inside; a stand left alone closes the document and plays the show again.
TEST_F(DocumentInside, TheKioskShowsThemAndAStandLeftAlonePlaysAgain) {
    folder.writePicture(QStringLiteral("a.png"), 40, 30);
    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    Options options;
    options.kiosk = true;
    options.ruheSeconds = 1;
    StandMode stand(w, options);
    LoadedWindow::click(w.Command3[1]);
    ASSERT_TRUE(waitFor([&] { return showsPage(window, 0); })) << "the document did not show inside";
    EXPECT_TRUE(window.documents.empty());
    EXPECT_TRUE(waitFor([&] { return w.showModel().running() && w.Timer1.enabled(); }, 5000))
        << "the stand did not play again";
    EXPECT_EQ(w.documentShown(), nullptr);
}

TEST_F(DocumentInside, WhatCannotBeShownGivesAMessageAndNoView) {
    const QString document = folder.path() + QStringLiteral("molvek.pdf");
    QTemporaryDir noModule;
    const struct {
        QByteArray contents; // empty: the coloured document
        QString moduleFolder;
        QString message;
    } cases[] = {
        {"%PDF-1.4\nkein PDF", QStringLiteral(MOLVEK_PDF_MODULE_DIR), documentUnreadableMessage(document)},
        {{}, noModule.path(), documentViewerMissingMessage(document)},
    };
    for (const auto& c : cases) {
        if (!c.contents.isEmpty())
            folder.writeFile(QStringLiteral("molvek.pdf"), c.contents);
        DocumentView::setModuleFolder(c.moduleFolder);
        LoadedWindow window(folder);
        MolvekDemo& w = *window;
        w.showDocumentsInside();
        LoadedWindow::click(w.Command3[1]);
        EXPECT_TRUE(waitFor([&] { return !window.messages.isEmpty(); })) << c.message.toStdString();
        EXPECT_EQ(window.messages, QStringList{c.message});
        EXPECT_EQ(w.documentShown(), nullptr);
    }
}

} // namespace
