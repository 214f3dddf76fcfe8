#include "forms/screen_sync.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace forms {

namespace {

class EarlyScreenSync : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType())
            painted(static_cast<QWidget*>(object), static_cast<QPaintEvent*>(event)->region());
        return false;
    }

private:
    struct Painted {
        QPointer<QWidget> window;
        QRegion region; // in the window's pixels
    };

    void painted(QWidget* widget, const QRegion& region) {
        QWidget* window = widget->window();
        // A translucent window's backing store clears what a paint is about to cover.
        if (window->testAttribute(Qt::WA_TranslucentBackground))
            return;
        const QRegion inWindow = region.translated(widget->mapTo(window, QPoint()));
        auto entry = std::find_if(m_painted.begin(), m_painted.end(),
                                  [window](const Painted& p) { return p.window == window; });
        if (entry == m_painted.end())
            m_painted.push_back({window, inWindow});
        else
            entry->region += inWindow;
        // Runs once the paint in progress has been copied to the screen.
        if (!m_scheduled) {
            m_scheduled = true;
            QTimer::singleShot(0, this, [this] { syncPainted(); });
        }
    }

    void syncPainted() {
        m_scheduled = false;
        for (const Painted& p : std::exchange(m_painted, {})) {
            QBackingStore* store = p.window ? p.window->backingStore() : nullptr;
            if (!store || !p.window->isVisible())
                continue;
            // A paint that paints nothing: Qt waits for the server here, only over the pixels just painted
            // (so nothing stale can be copied later), and no copy follows.
            store->beginPaint(p.region & p.window->rect());
            store->endPaint();
        }
    }

    std::vector<Painted> m_painted;
    bool m_scheduled = false;
};

} // namespace

void installEarlyScreenSync() {
    static const bool installed = [] {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return false;
        QCoreApplication::instance()->installEventFilter(new EarlyScreenSync);
        return true;
    }();
    (void)installed;
}

} // namespace forms
