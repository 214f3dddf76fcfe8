/*
 * Tests the contact sheet. drawSlides renders one image per record; slideArea gives the window
 * region those images must match pixel for pixel; write puts the images into a PDF with the
 * checker's result. The PDF is checked by counting its page objects and by inflating each embedded
 * RGB image back into a QImage to compare with the drawn slide. A second test checks that a path
 * that cannot be written yields a message.
 */
#include "checker/checker.h"
#include "shell/contact_sheet.h"
#include "support.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Stripes and a diagonal in two colours: a shift, a scale or a wrong picture moves them.
QByteArray pattern(QSize size, QColor a, QColor b) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(a);
    QPainter painter(&image);
    painter.setPen(QPen(b, 3));
    // Vertical strokes every 17 pixels cover the upper half, then a diagonal runs from the left
    // middle to the bottom right.
    for (int x = 0; x < size.width(); x += 17)
        painter.drawLine(x, 0, x, size.height() / 2);
    painter.drawLine(0, size.height() / 2, size.width(), size.height());
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The pictures a PDF file embeds, in the order written: 8-bit RGB, deflated.
QList<QImage> embeddedPictures(const QByteArray& pdf) {
    QList<QImage> images;
    // Matches each image dictionary that contains no '>' together with the start of its stream.
    // Only flate-compressed RGB ones are decoded; the rest are skipped.
    static const QRegularExpression object(
        QStringLiteral("<<([^>]*/Subtype /Image[^>]*)>>\\s*stream\\r?\\n"));
    static const QRegularExpression width(QStringLiteral("/Width (\\d+)")),
        height(QStringLiteral("/Height (\\d+)"));
    const QString text = QString::fromLatin1(pdf);
    for (QRegularExpressionMatchIterator it = object.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString dictionary = match.captured(1);
        if (!dictionary.contains(QStringLiteral("/FlateDecode")) ||
            !dictionary.contains(QStringLiteral("/DeviceRGB")))
            continue;
        const int w = width.match(dictionary).captured(1).toInt(),
                  h = height.match(dictionary).captured(1).toInt();
        const qsizetype start = match.capturedEnd();
        // The compressed data runs from just after the stream keyword up to endstream.
        QByteArray deflated = pdf.sliced(start, pdf.indexOf("endstream", start) - start);
        // qUncompress wants the size in front, big-endian.
        const quint32 size = quint32(w) * quint32(h) * 3;
        // The size in hex, padded to eight digits, becomes four big-endian bytes.
        deflated.prepend(QByteArray::fromHex(QByteArray::number(size, 16).rightJustified(8, '0')));
        const QByteArray rgb = qUncompress(deflated);
        // An image whose inflated length differs is dropped, so a wrong dimension shows as a
        // missing image and fails the count.
        if (rgb.size() != qsizetype(size))
            continue;
        images.append(
            QImage(reinterpret_cast<const uchar*>(rgb.constData()), w, h, w * 3, QImage::Format_RGB888)
                .copy());
    }
    return images;
}

} // namespace

// The sheet holds every slide as the show draws it: the same pixels as the window in a show, picture
// fitted and caption in its band, one slide per record, in a PDF of three slides a page.
TEST(ContactSheet, EverySlideAsTheShowDrawsItInAPdf) {
    ProgramFolder folder;
    folder.writeFile(QStringLiteral("movapics/natur.png"), pattern({640, 480}, Qt::white, Qt::darkBlue));
    folder.writeFile(QStringLiteral("movapics/gross.png"), pattern({2000, 1200}, Qt::yellow, Qt::darkRed));
    folder.writeFile(QStringLiteral("movapics/hoch.png"), pattern({300, 500}, Qt::cyan, Qt::black));
    folder.writeScript(record("natur.png", "12", "wahr", "Natürliche Größe") +
                       record("gross.png", "9", "",
                              "Verkleinert, mit einem Bildtext über zwei Zeilen im Band "
                              "unter dem Bild, damit der Umbruch zählt") +
                       record("hoch.png", "14", "", "Hochformat") + record("fehlt.png", "12", "", "Fehlt"));
    const QList<QImage> slides = contactsheet::drawSlides();
    // Four records give four slides, including the one whose picture is missing.
    ASSERT_EQ(slides.size(), 4);

    LoadedWindow window(folder);
    MolvekDemo& w = *window;
    LoadedWindow::click(w.Command1[0]);
    LoadedWindow::click(w.Command2[1]);
    QWidget* top = w.Picture1.widget()->window();
    const QRect area = contactsheet::slideArea(w);
    EXPECT_EQ(area.size(), QSize(1016, 690));
    for (qsizetype i = 0; i < slides.size(); ++i) {
        // Each pass grabs the same region of the top-level window, then compares it with the slide
        // for the record now showing.
        const QImage shown = top->grab(area).toImage();
        EXPECT_EQ(slides[i].convertToFormat(QImage::Format_RGB32),
                  shown.convertToFormat(QImage::Format_RGB32))
            << "slide " << i + 1;
        w.Timer1_Timer();
    }

    QTemporaryDir out;
    const QString pdfPath = out.filePath(QStringLiteral("bogen.pdf"));
    // No value returned means the sheet was written without a problem.
    EXPECT_EQ(contactsheet::write(checker::check(folder.path()), slides, pdfPath), std::nullopt);
    QFile file(pdfPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // At three slides a page, four slides need two pages. Each delimiter after Page is counted
    // separately so that /Type /Pages is not counted.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2);
    const QList<QImage> embedded = embeddedPictures(pdf);
    ASSERT_EQ(embedded.size(), slides.size());
    for (qsizetype i = 0; i < slides.size(); ++i) {
        EXPECT_EQ(embedded[i].convertToFormat(QImage::Format_RGB32),
                  slides[i].convertToFormat(QImage::Format_RGB32))
            << "slide " << i + 1;
    }
}

TEST(ContactSheet, AFileThatCannotBeWrittenIsNamed) {
    ProgramFolder folder;
    folder.writeScript(record("a.png", "12", "", "a"));
    // An empty slide list and a path inside folders that do not exist.
    const auto problem = contactsheet::write(checker::check(folder.path()), {},
                                             folder.path() + QStringLiteral("kein/ordner/bogen.pdf"));
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains(QStringLiteral("kann nicht geschrieben werden")));
}
