// The module that renders PDF pages for the kiosk's document view with Qt's PDF module.

#include "shell/page_source.h"

#include <QPainter>
#include <QPdfDocument>

namespace {

class PdfPages final : public PageSource {
public:
    std::vector<QSizeF> open(const QString& path) override {
        std::vector<QSizeF> sizes;
        if (m_document.load(path) != QPdfDocument::Error::None)
            return sizes;
        for (int page = 0; page < m_document.pageCount(); ++page)
            sizes.push_back(m_document.pagePointSize(page));
        return sizes;
    }

    QImage render(int page, QSize pixels) override {
        // The page comes with a transparent ground where it draws nothing; paper is white.
        const QImage drawn = m_document.render(page, pixels);
        if (drawn.isNull())
            return {};
        QImage paper(drawn.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        painter.drawImage(0, 0, drawn);
        return paper;
    }

private:
    QPdfDocument m_document;
};

} // namespace

extern "C" Q_DECL_EXPORT PageSource* molvek_create_page_source() {
    return new PdfPages;
}
