// The desktop's opener behind the document buttons: what it is asked, how its answer is read, and the
// message the viewer gets when no application takes the document. A stand-in xdg-open alone on the PATH
// plays the desktop.

#include "forms/runtime.h"
#include "shell/documents.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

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

} // namespace
