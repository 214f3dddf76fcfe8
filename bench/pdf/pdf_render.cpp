// One PDF library, measured as the kiosk's document view would use it: open a document, render every
// page to fit a stand screen, and report the times and the peak memory of the whole process. Built once per
// library (PDF_WITH_QTPDF or PDF_WITH_POPPLER); bench/pdf/compare.sh runs both side by side.
//
//   pdf_render_<library> DOCUMENT WIDTH HEIGHT [OUT_PREFIX]
// prints: open_ms=… first_page_ms=… all_pages_ms=… pages=… peak_kib=…; with OUT_PREFIX each page is
// written as OUT_PREFIX-<n>.png.

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSizeF>

#include <cstdio>
#include <memory>

#if defined(PDF_WITH_QTPDF)
#include <QPdfDocument>
#elif defined(PDF_WITH_POPPLER)
#include <poppler-qt6.h>
#else
#error "choose a library: PDF_WITH_QTPDF or PDF_WITH_POPPLER"
#endif

namespace {

// The process's peak resident memory, in KiB.
long peakKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// A page of this size in points (1/72 inch), scaled to fit the screen, in pixels.
QSize fitted(QSizeF points, QSize screen) {
    return points.scaled(QSizeF(screen), Qt::KeepAspectRatio).toSize();
}

class Document {
public:
    bool open(const QString& path) {
#if defined(PDF_WITH_QTPDF)
        return m_doc.load(path) == QPdfDocument::Error::None;
#else
        m_doc = Poppler::Document::load(path);
        if (!m_doc || m_doc->isLocked())
            return false;
        m_doc->setRenderHint(Poppler::Document::Antialiasing);
        m_doc->setRenderHint(Poppler::Document::TextAntialiasing);
        return true;
#endif
    }

    int pages() const {
#if defined(PDF_WITH_QTPDF)
        return m_doc.pageCount();
#else
        return m_doc->numPages();
#endif
    }

    QImage render(int page, QSize screen) {
#if defined(PDF_WITH_QTPDF)
        return m_doc.render(page, fitted(m_doc.pagePointSize(page), screen));
#else
        const std::unique_ptr<Poppler::Page> p = m_doc->page(page);
        const QSize size = fitted(p->pageSizeF(), screen);
        const double dpi = 72.0 * size.width() / p->pageSizeF().width();
        return p->renderToImage(dpi, dpi);
#endif
    }

private:
#if defined(PDF_WITH_QTPDF)
    QPdfDocument m_doc;
#else
    std::unique_ptr<Poppler::Document> m_doc;
#endif
};

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer clock;
    clock.start();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fputs("usage: pdf_render DOCUMENT WIDTH HEIGHT [OUT_PREFIX]\n", stderr);
        return 2;
    }
    const QSize screen(args.at(2).toInt(), args.at(3).toInt());
    const qint64 appMs = clock.elapsed();
    Document document;
    if (!document.open(args.at(1))) {
        std::fputs("cannot open the document\n", stderr);
        return 1;
    }
    const double openMs = double(clock.nsecsElapsed()) / 1e6;
    QImage first;
    double firstMs = 0;
    for (int page = 0; page < document.pages(); ++page) {
        const QImage image = document.render(page, screen);
        if (image.isNull())
            return 1;
        if (page == 0)
            firstMs = double(clock.nsecsElapsed()) / 1e6;
        if (args.size() > 4)
            image.save(QStringLiteral("%1-%2.png").arg(args.at(4)).arg(page + 1));
    }
    const double allMs = double(clock.nsecsElapsed()) / 1e6;
    std::printf("app_ms=%lld open_ms=%.2f first_page_ms=%.2f all_pages_ms=%.2f pages=%d peak_kib=%ld\n",
                appMs, openMs, firstMs, allMs, document.pages(), peakKib());
    return 0;
}
