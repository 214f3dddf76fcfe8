#include "shell/contact_sheet.h"

#include "forms/runtime.h"
#include "shell/molvek_demo.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextStream>

namespace contactsheet {

namespace {

// A slide's picture is waited for as the show would wait for it at most, in milliseconds; a picture that
// takes longer still appears, as the show shows it once ready.
constexpr int kPictureWaitMs = 60000;

// The page: A4 upright, three slides under each other, each with its notes to the right. Lengths are in
// the writer's units (1/300 inch); the slide takes 60 % of the width.
constexpr int kResolution = 300;
constexpr int kSlidesPerPage = 3;
constexpr double kSlideShare = 0.6;
constexpr int kGap = 60;

QString notesHtml(const checker::Check& check, qsizetype index) {
    const checker::RecordCheck& record = check.records.value(index);
    QString html = QStringLiteral("<p><b>Eintrag %1, Zeile %2</b></p><p>%3</p>")
                       .arg(index + 1)
                       .arg(record.line)
                       .arg(record.picture.toHtmlEscaped());
    if (record.notes.isEmpty())
        return html + QStringLiteral("<p>Keine Hinweise.</p>");
    html += QStringLiteral("<ul>");
    for (const QString& note : record.notes)
        html += QStringLiteral("<li>") + note.toHtmlEscaped() + QStringLiteral("</li>");
    return html + QStringLiteral("</ul>");
}

} // namespace

QRect slideArea(const MolvekDemo& window) {
    const QWidget* top = window.Picture1.widget()->window();
    const auto mapped = [top](const QWidget* widget) {
        return QRect(widget->mapTo(top, QPoint(0, 0)), widget->size());
    };
    // The show area reaches a few pixels beyond the client area, where the viewer sees none of it.
    return mapped(window.Picture1.widget())
        .united(mapped(window.Frame3.widget()))
        .intersected(mapped(window.Picture1.widget()->parentWidget()));
}

QList<QImage> drawSlides() {
    forms::setMessageHandler([](const QString&) {});
    QList<QImage> slides;
    {
        MolvekDemo window;
        window.pictures().setPatience(kPictureWaitMs);
        // At the window's own size, whatever screen the platform has: never shown on one.
        window.window()->setAttribute(Qt::WA_DontShowOnScreen);
        window.Form_Load();
        window.setZoom(1.0);
        window.show();
        window.Command1_Click(0);
        const int count = window.showModel().slideCount();
        if (count > 0) {
            window.Command2_Click(1);
            QWidget* top = window.Picture1.widget()->window();
            const QRect area = slideArea(window);
            for (int n = 1; n <= count; ++n) {
                QCoreApplication::sendPostedEvents();
                slides.append(top->grab(area).toImage());
                if (n < count)
                    window.Timer1_Timer();
            }
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::setMessageHandler({});
    return slides;
}

std::optional<QString> write(const checker::Check& check, const QList<QImage>& slides,
                             const QString& pdfPath) {
    QPdfWriter pdf(pdfPath);
    pdf.setResolution(kResolution);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    pdf.setTitle(QStringLiteral("Kontaktbogen: ") + QFileInfo(check.scriptPath).absoluteFilePath());
    pdf.setCreator(QStringLiteral("molvek_demo --pruefen --bogen"));
    QPainter painter;
    if (!painter.begin(&pdf))
        return QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(pdfPath);
    // The slides as the show's pixels, not as JPEG: a reviewer judges sharpness and text on them.
    painter.setRenderHint(QPainter::LosslessImageRendering);

    const QRect page = painter.viewport();
    const int rowHeight = (page.height() - kGap * (kSlidesPerPage - 1)) / kSlidesPerPage;
    const int slideWidth = int(page.width() * kSlideShare);
    for (qsizetype i = 0; i < slides.size(); ++i) {
        if (i > 0 && i % kSlidesPerPage == 0)
            pdf.newPage();
        const int top = int(i % kSlidesPerPage) * (rowHeight + kGap);
        const QImage& slide = slides[i];
        QSize size = slide.size().scaled(slideWidth, rowHeight, Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(0, top), size), slide);
        painter.setPen(QPen(Qt::gray, 2));
        painter.drawRect(QRect(QPoint(0, top), size));

        QTextDocument notes;
        notes.documentLayout()->setPaintDevice(&pdf); // laid out at the page's resolution, not the screen's
        notes.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 8));
        notes.setTextWidth(page.width() - slideWidth - kGap);
        notes.setHtml(notesHtml(check, i));
        painter.save();
        painter.translate(slideWidth + kGap, top);
        notes.drawContents(&painter, QRectF(0, 0, notes.textWidth(), rowHeight));
        painter.restore();
    }
    if (!painter.end())
        return QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden.").arg(pdfPath);
    return std::nullopt;
}

int checkWithSheet(const QString& programFolder, QSize screen, const QString& pdfPath) {
    const checker::Check check = checker::check(programFolder, screen);
    QTextStream out(stdout);
    const int status = checker::report(check, out);
    if (check.failure)
        return status;
    if (const auto problem = write(check, drawSlides(), pdfPath)) {
        QTextStream(stderr) << *problem << '\n';
        return 2;
    }
    out << "Kontaktbogen: " << QFileInfo(pdfPath).absoluteFilePath() << '\n';
    return status;
}

} // namespace contactsheet
