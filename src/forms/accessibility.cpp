#include "forms/accessibility.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QWidget>

#include <algorithm>

namespace forms {

namespace {

// Dynamic properties of the widgets the runtime layer gives accessible objects.
constexpr char kContainerProperty[] = "formsContainer";
constexpr char kPictureProperty[] = "formsPicture";
constexpr char kNameProperty[] = "formsAccessibleName";

std::function<void(QObject*, QAccessible::Event)>& listener() {
    static std::function<void(QObject*, QAccessible::Event)> f;
    return f;
}

bool paintsOpaque(const QWidget* w) {
    return w->autoFillBackground() || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w);
}

bool hasSomethingToSay(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface && (!iface->text(QAccessible::Name).trimmed().isEmpty() || iface->childCount() > 0);
}

// A window or container whose children are the controls a viewer can see, in reading order.
class ContainerAccessible : public QAccessibleWidget {
public:
    explicit ContainerAccessible(QWidget* w) : QAccessibleWidget(w) {}

    // A picture box with a name is a picture that may hold controls.
    QAccessible::Role role() const override {
        if (widget()->isWindow())
            return QAccessible::Window;
        if (widget()->property(kPictureProperty).toBool() || !name().isEmpty())
            return QAccessible::Graphic;
        return QAccessible::Grouping;
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? name() : QAccessibleWidget::text(t);
    }

    int childCount() const override { return static_cast<int>(children().size()); }

    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> list = children();
        if (index < 0 || index >= static_cast<int>(list.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(list[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        const std::vector<QWidget*> list = children();
        const auto it = std::find(list.begin(), list.end(), child->object());
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }

private:
    QString name() const { return widget()->property(kNameProperty).toString(); }

    std::vector<QWidget*> children() const {
        std::vector<QWidget*> widgets;
        std::vector<AccessibleChild> described;
        for (QObject* object : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(object);
            if (!w || w->isWindow())
                continue;
            const bool shown = !w->isHidden();
            widgets.push_back(w);
            described.push_back({w->geometry(), shown, paintsOpaque(w), shown && hasSomethingToSay(w)});
        }
        std::vector<QWidget*> ordered;
        for (const int i : readingOrder(described, widget()->size()))
            ordered.push_back(widgets[static_cast<std::size_t>(i)]);
        return ordered;
    }
};

QAccessibleInterface* containerFactory(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w || !(w->property(kContainerProperty).toBool() || w->property(kPictureProperty).toBool()))
        return nullptr;
    return new ContainerAccessible(w);
}

} // namespace

std::vector<int> readingOrder(const std::vector<AccessibleChild>& children, QSize container) {
    const QRect area(QPoint(0, 0), container);
    std::vector<int> order;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const AccessibleChild& c = children[i];
        const QRect seen = c.rect.intersected(area);
        if (!c.shown || !c.meaningful || seen.isEmpty())
            continue;
        const bool covered = std::any_of(children.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                         children.end(), [&](const AccessibleChild& front) {
                                             return front.shown && front.opaque && front.rect.contains(seen);
                                         });
        if (!covered)
            order.push_back(static_cast<int>(i));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const QRect& ra = children[static_cast<std::size_t>(a)].rect;
        const QRect& rb = children[static_cast<std::size_t>(b)].rect;
        return std::pair(ra.top(), ra.left()) < std::pair(rb.top(), rb.left());
    });
    return order;
}

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(containerFactory);
        return true;
    }();
    (void)installed;
}

void markAccessibleContainer(QWidget* surface) {
    surface->setProperty(kContainerProperty, true);
}

void markAccessiblePicture(QWidget* picture) {
    picture->setProperty(kPictureProperty, true);
}

void setAccessibleName(QWidget* widget, const QString& name) {
    widget->setProperty(kNameProperty, name);
    raiseAccessibilityEvent(widget, QAccessible::NameChanged);
}

void raiseAccessibilityEvent(QObject* object, QAccessible::Event type) {
    if (listener())
        listener()(object, type);
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

void setAccessibilityListener(std::function<void(QObject*, QAccessible::Event)> f) {
    listener() = std::move(f);
}

} // namespace forms
