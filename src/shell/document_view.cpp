#include "shell/document_view.h"

#include "shell/documents.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QWheelEvent>

namespace {

// The ground around the page.
const QColor kGround(48, 48, 48);
// The bar below the page: its height is this share of the view's, at least kBarMinimum pixels; its text is
// this share of its height.
constexpr double kBarShare = 1.0 / 16;
constexpr int kBarMinimum = 36;
constexpr double kTextShare = 0.42;
// Space around the page, in logical pixels.
constexpr int kMargin = 8;
// One page per notch of a mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;
// How long the end waits for a page still being rendered, in milliseconds.
constexpr unsigned long kWorkerEndMs = 2000;

QString& moduleFolder() {
    static QString folder;
    return folder;
}

} // namespace

void PageWorker::open(int generation, const QString& path) {
    m_source.reset();
    if (!m_module.isLoaded()) {
        const QString folder = moduleFolder().isEmpty() ? QCoreApplication::applicationDirPath() + u'/' +
                                                              QString::fromLatin1(kPageModuleFolder)
                                                        : moduleFolder();
        // Only the module beside the program is loaded, never one found on a search path.
        m_module.setFileName(QDir(folder).filePath(QString::fromLatin1(kPageModule)));
        if (!m_module.load()) {
            emit failed(generation, path, true);
            return;
        }
    }
    const auto create = reinterpret_cast<CreatePageSource>(m_module.resolve(kCreatePageSource));
    if (!create) {
        emit failed(generation, path, true);
        return;
    }
    m_source.reset(create());
    const std::vector<QSizeF> sizes = m_source->open(path);
    if (sizes.empty()) {
        m_source.reset();
        emit failed(generation, path, false);
        return;
    }
    emit opened(generation, QList<QSizeF>(sizes.begin(), sizes.end()));
}

void PageWorker::render(int generation, int page, QSize pixels) {
    emit rendered(generation, page, m_source ? m_source->render(page, pixels) : QImage());
}

void DocumentView::setModuleFolder(const QString& folder) {
    moduleFolder() = folder;
}

DocumentView::DocumentView(QWidget* window) : QWidget(window), m_worker(new PageWorker) {
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    hide();

    m_bar = new QWidget(this);
    auto* row = new QHBoxLayout(m_bar);
    m_previous = new QPushButton(QStringLiteral("<  vorige Seite"), m_bar);
    m_pageNumber = new QLabel(m_bar);
    m_next = new QPushButton(QStringLiteral("nächste Seite  >"), m_bar);
    m_back = new QPushButton(QStringLiteral("zurück"), m_bar);
    m_pageNumber->setAlignment(Qt::AlignCenter);
    QPalette text = m_pageNumber->palette();
    text.setColor(QPalette::WindowText, Qt::white);
    m_pageNumber->setPalette(text);
    row->addStretch(1);
    row->addWidget(m_previous);
    row->addWidget(m_pageNumber);
    row->addWidget(m_next);
    row->addStretch(1);
    row->addWidget(m_back);
    for (QPushButton* button : {m_previous, m_next, m_back}) {
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoDefault(false);
    }
    connect(m_previous, &QPushButton::clicked, this, [this] { turnBy(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { turnBy(1); });
    connect(m_back, &QPushButton::clicked, this, [this] { leave(); });

    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &PageWorker::opened, this, &DocumentView::opened);
    connect(m_worker, &PageWorker::rendered, this, &DocumentView::rendered);
    connect(m_worker, &PageWorker::failed, this, [this](int generation, const QString& path, bool missing) {
        if (generation != m_generation)
            return;
        emit failed(missing ? documentViewerMissingMessage(path) : documentUnreadableMessage(path));
    });
    m_thread.setObjectName(QStringLiteral("molvek documents"));
    m_thread.start();

    window->installEventFilter(this);
    setGeometry(window->rect());
}

DocumentView::~DocumentView() {
    m_thread.quit();
    // A page that is being rendered cannot be stopped; the end does not wait longer for it.
    if (!m_thread.wait(kWorkerEndMs))
        qWarning("molvek_demo: a document page was still being rendered at the end");
}

void DocumentView::open(const QString& path) {
    ++m_generation;
    m_path = path;
    m_pageSizes.clear();
    m_pages.clear();
    m_renderPending = false;
    m_page = 0;
    m_wheel = 0;
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, generation = m_generation, path] { worker->open(generation, path); },
        Qt::QueuedConnection);
}

void DocumentView::leave() {
    // Results still on their way belong to no document now.
    ++m_generation;
    m_pages.clear();
    m_renderPending = false;
    if (!isVisible())
        return;
    hide();
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::OtherFocusReason);
}

void DocumentView::turnTo(int page) {
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 0, pageCount() - 1);
    if (page == m_page)
        return;
    m_page = page;
    pageChanged();
    requestPages();
}

void DocumentView::turnBy(int pages) {
    turnTo(m_page + pages);
}

void DocumentView::opened(int generation, const QList<QSizeF>& pageSizes) {
    if (generation != m_generation)
        return;
    m_pageSizes = pageSizes;
    requestPages();
}

void DocumentView::rendered(int generation, int page, const QImage& image) {
    if (generation != m_generation)
        return;
    m_renderPending = false;
    if (image.isNull()) {
        emit failed(documentUnreadableMessage(m_path));
        return;
    }
    QImage shown = image;
    shown.setDevicePixelRatio(devicePixelRatioF());
    m_pages.insert(page, shown);
    if (page == m_page) {
        if (!isVisible()) {
            // The view comes with the document's first page, in one paint.
            m_focusBefore = window()->focusWidget();
            pageChanged();
            show();
            raise();
            (pageCount() > 1 ? m_next : m_back)->setFocus(Qt::OtherFocusReason);
        }
        update();
    }
    requestPages();
}

void DocumentView::requestPages() {
    if (m_renderPending || m_pageSizes.isEmpty())
        return;
    // Only the page shown and its neighbours are kept.
    for (auto it = m_pages.begin(); it != m_pages.end();)
        it = std::abs(it.key() - m_page) > 1 ? m_pages.erase(it) : std::next(it);
    for (int page : {m_page, m_page + 1, m_page - 1}) {
        if (page < 0 || page >= pageCount())
            continue;
        const QSize pixels = pixelsFor(page);
        const auto ready = m_pages.constFind(page);
        if (ready != m_pages.constEnd() && ready->size() == pixels)
            continue;
        m_renderPending = true;
        QMetaObject::invokeMethod(
            m_worker,
            [worker = m_worker, generation = m_generation, page, pixels] {
                worker->render(generation, page, pixels);
            },
            Qt::QueuedConnection);
        return;
    }
}

void DocumentView::pageChanged() {
    m_pageNumber->setText(QStringLiteral("Seite %1 von %2").arg(m_page + 1).arg(pageCount()));
    // The focus leaves a button before it is disabled, so that it stays in the view.
    const bool first = m_page == 0;
    const bool last = m_page + 1 >= pageCount();
    if ((first && m_previous->hasFocus()) || (last && m_next->hasFocus()))
        (first && !last ? m_next : last && !first ? m_previous : m_back)->setFocus(Qt::OtherFocusReason);
    m_previous->setEnabled(!first);
    m_next->setEnabled(!last);
    update();
}

QRect DocumentView::pageRect(int page) const {
    const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin - m_bar->height());
    if (page < 0 || page >= pageCount() || area.isEmpty())
        return {};
    const QSize size = m_pageSizes.at(page).scaled(QSizeF(area.size()), Qt::KeepAspectRatio).toSize();
    return QRect(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
}

QSize DocumentView::pixelsFor(int page) const {
    return (QSizeF(pageRect(page).size()) * devicePixelRatioF()).toSize();
}

bool DocumentView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void DocumentView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kGround);
    const auto shown = m_pages.constFind(m_page);
    if (shown == m_pages.constEnd())
        return;
    // A page rendered for another size is drawn scaled until it is rendered again.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pageRect(m_page), *shown);
}

void DocumentView::resizeEvent(QResizeEvent*) {
    const int barHeight = std::max(kBarMinimum, int(height() * kBarShare));
    m_bar->setGeometry(0, height() - barHeight, width(), barHeight);
    QFont font = this->font();
    font.setPixelSize(std::max(12, int(barHeight * kTextShare)));
    m_bar->setFont(font);
    requestPages();
}

void DocumentView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A click on the right half turns forward, on the left half back.
    turnBy(event->position().x() >= width() / 2.0 ? 1 : -1);
}

void DocumentView::wheelEvent(QWheelEvent* event) {
    m_wheel += event->angleDelta().y();
    // Turning the wheel towards the viewer (negative) reads on, as it scrolls down in a document.
    while (m_wheel <= -kWheelNotch) {
        m_wheel += kWheelNotch;
        turnBy(1);
    }
    while (m_wheel >= kWheelNotch) {
        m_wheel -= kWheelNotch;
        turnBy(-1);
    }
    event->accept();
}

bool DocumentView::focusNextPrevChild(bool next) {
    // The focus goes round the view's own buttons; what the view covers takes none.
    QList<QPushButton*> buttons;
    for (QPushButton* button : {m_previous, m_next, m_back})
        if (button->isEnabled())
            buttons << button;
    const auto at = buttons.indexOf(qobject_cast<QPushButton*>(focusWidget()));
    const auto count = buttons.size();
    const auto to = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    buttons.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
