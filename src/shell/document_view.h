#pragma once

#include "shell/page_source.h"

#include <QHash>
#include <QImage>
#include <QLibrary>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QThread>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

// Opens documents and renders their pages on the document view's worker thread, one call at a time. The
// PDF module is loaded there at the first document.
class PageWorker : public QObject {
    Q_OBJECT
public:
    void open(int generation, const QString& path);
    void render(int generation, int page, QSize pixels);

signals:
    void opened(int generation, const QList<QSizeF>& pageSizes);
    void failed(int generation, const QString& path, bool moduleMissing);
    void rendered(int generation, int page, const QImage& image);

private:
    QLibrary m_module;
    std::unique_ptr<PageSource> m_source;
};

// A PDF document shown inside the main window, over everything in it: one page at a time, fitted to the
// window, with buttons for the previous and the next page and "zurück" back to the menu. The kiosk shows
// its documents so: no other program's window opens over the stand, and no file dialog.
//
// Pages are rendered on a worker thread; a page stays on the screen until the next one is ready, and the
// view itself appears with its first page.
class DocumentView : public QWidget {
    Q_OBJECT
public:
    // Covers `window` whole, following its size.
    explicit DocumentView(QWidget* window);
    ~DocumentView() override;

    // Where the PDF module is looked for: in its folder beside the program, unless set (tests).
    static void setModuleFolder(const QString& folder);

    void open(const QString& path);
    // Hides the view and gives the keyboard focus back to where it was before.
    void leave();
    bool shown() const { return isVisible(); }

    // The page on the screen, from 0, and how many the document has.
    int page() const { return m_page; }
    int pageCount() const { return int(m_pageSizes.size()); }
    void turnTo(int page);
    void turnBy(int pages);

signals:
    // The document could not be shown; the message says why, in the viewer's words.
    void failed(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void opened(int generation, const QList<QSizeF>& pageSizes);
    void rendered(int generation, int page, const QImage& image);
    // Asks the worker for the page shown, else for its neighbours; one request at a time.
    void requestPages();
    void pageChanged();
    // Where a page is drawn, in logical pixels, and at how many device pixels it is rendered.
    QRect pageRect(int page) const;
    QSize pixelsFor(int page) const;

    QThread m_thread;
    PageWorker* m_worker;
    int m_generation = 0;
    QString m_path;
    QList<QSizeF> m_pageSizes;
    QHash<int, QImage> m_pages;
    bool m_renderPending = false;
    int m_page = 0;
    // Wheel turns not yet a whole page, in eighths of a degree.
    int m_wheel = 0;
    QPointer<QWidget> m_focusBefore;

    QWidget* m_bar;
    QPushButton* m_previous;
    QLabel* m_pageNumber;
    QPushButton* m_next;
    QPushButton* m_back;
};
