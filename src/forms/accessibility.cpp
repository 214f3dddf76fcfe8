/*
 * Gives the widgets that the marking functions tag with dynamic properties their own accessible
 * objects, and lets the program have notices spoken. A factory, installed once, hands
 * button-marked labels a ButtonLabelAccessible and marked containers or pictures a
 * ContainerAccessible, whose children are filtered and ordered by readingOrder on every query.
 * announce collects texts in a shared list and posts one queued call per batch. That call sends
 * them on the AT-SPI bus as a description change of the focused object, then restores its real
 * description. Tests observe events and announcements through listeners kept in function-local
 * statics.
 */
#include "forms/accessibility.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace forms {

namespace {

// Dynamic properties of the widgets the runtime layer gives accessible objects.
constexpr char kContainerProperty[] = "formsContainer";
constexpr char kPictureProperty[] = "formsPicture";
constexpr char kNameProperty[] = "formsAccessibleName";
constexpr char kButtonProperty[] = "formsAccessibleButton";
constexpr char kDuplicateProperty[] = "formsAccessibleDuplicate";

// Empty until setAccessibilityListener sets it; raiseAccessibilityEvent then skips the call.
std::function<void(QObject*, QAccessible::Event)>& listener() {
    static std::function<void(QObject*, QAccessible::Event)> f;
    return f;
}

// Counts as hiding what lies under it in readingOrder: a filled background, any button or any
// scroll area.
bool paintsOpaque(const QWidget* w) {
    return w->autoFillBackground() || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w);
}

// A name of only spaces counts as none, so an unnamed, empty widget is left out of the reading
// order.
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
        // Windows are tested first, so a named window keeps its Window or Dialog role instead of
        // becoming a Graphic.
        if (widget()->isWindow())
            return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
        if (widget()->property(kPictureProperty).toBool() || !name().isEmpty())
            return QAccessible::Graphic;
        return QAccessible::Grouping;
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? name() : QAccessibleWidget::text(t);
    }

    // The children are worked out afresh on each call, so count, child and index always follow the
    // current geometry and visibility, at the cost of one readingOrder per query.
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

    // Windows and duplicate-marked widgets are skipped outright. Hidden ones stay in the list with
    // shown false: readingOrder drops them, and they cannot cover others. The list keeps Qt's
    // sibling order, back to front, as readingOrder expects.
    std::vector<QWidget*> children() const {
        std::vector<QWidget*> widgets;
        std::vector<AccessibleChild> described;
        for (QObject* object : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(object);
            if (!w || w->isWindow() || w->property(kDuplicateProperty).toBool())
                continue;
            const bool shown = !w->isHidden();
            widgets.push_back(w);
            // meaningful is only asked of shown widgets, which spares an accessible-object query
            // for hidden ones.
            described.push_back({w->geometry(), shown, paintsOpaque(w), shown && hasSomethingToSay(w)});
        }
        std::vector<QWidget*> ordered;
        for (const int i : readingOrder(described, widget()->size()))
            ordered.push_back(widgets[static_cast<std::size_t>(i)]);
        return ordered;
    }
};

// A label clicked like a button: named by its text, focusable, pressed by a click on its middle.
class ButtonLabelAccessible : public QAccessibleWidget {
public:
    explicit ButtonLabelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const auto* label = qobject_cast<const QLabel*>(widget());
        return label ? label->text() : QString();
    }

    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    // The press action sends a left-button release at the centre of the widget, in local and
    // global coordinates. Any other action goes to the base class.
    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        const QPointF middle = QRectF(widget()->rect()).center();
        QMouseEvent release(QEvent::MouseButtonRelease, middle, widget()->mapToGlobal(middle), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget(), &release);
    }
};

// The button mark wins over the container and picture marks. nullptr lets Qt fall back to its own
// accessible object.
QAccessibleInterface* formsFactory(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w)
        return nullptr;
    if (w->property(kButtonProperty).toBool())
        return new ButtonLabelAccessible(w);
    if (w->property(kContainerProperty).toBool() || w->property(kPictureProperty).toBool())
        return new ContainerAccessible(w);
    return nullptr;
}

std::function<void(const QString&)>& announcementListener() {
    static std::function<void(const QString&)> f;
    return f;
}

// Non-empty means a call to sayPendingAnnouncements is already queued, so announce adds to the
// batch instead of posting again.
QStringList& pendingAnnouncements() {
    static QStringList texts;
    return texts;
}

// The path under which Qt's AT-SPI bridge serves an accessible object.
QString atSpiPath(QAccessibleInterface* iface) {
    return QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface));
}

void sendDescriptionChange(QDBusConnection& bus, const QString& path, const QString& description) {
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("PropertyChange"));
    // The arguments follow the AT-SPI event layout: the event detail, two integers, the new value
    // as a variant, and a properties map.
    signal << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(description)) << QVariantMap();
    // Queued for Qt's bus thread: no answer is awaited.
    bus.send(signal);
}

// A sentence each, so that a speech synthesizer pauses between them.
QString sentences(const QStringList& texts) {
    QStringList said;
    for (const QString& text : texts) {
        const QString t = text.simplified();
        // A text already ending in . ! ? or : is kept; "Pause" becomes "Pause.", "Weiter?" stays
        // as it is.
        const bool ends = t.endsWith(u'.') || t.endsWith(u'!') || t.endsWith(u'?') || t.endsWith(u':');
        said << (ends ? t : t + u'.');
    }
    return said.join(u' ');
}

void sayPendingAnnouncements() {
    // Taking the list out empties it first, so an announce made after this point starts a new
    // batch with its own queued call.
    const QString text = sentences(std::exchange(pendingAnnouncements(), {}));
    QWidget* focus = QApplication::focusWidget();
    QAccessibleInterface* iface = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
    // Qt's own connection to the accessibility bus, by the name its AT-SPI bridge gives it: a screen reader
    // takes events sent on it as events of the objects that bridge serves.
    QDBusConnection bus(QStringLiteral("a11y"));
    // With no focus or no bus, the batch taken above is dropped, not kept for later.
    if (!iface || !bus.isConnected())
        return;
    const QString path = atSpiPath(iface);
    sendDescriptionChange(bus, path, text);
    // The real description is sent right after the notice, so the focused object describes itself
    // as before.
    sendDescriptionChange(bus, path, iface->text(QAccessible::Description));
}

} // namespace

std::vector<int> readingOrder(const std::vector<AccessibleChild>& children, QSize container) {
    const QRect area(QPoint(0, 0), container);
    std::vector<int> order;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const AccessibleChild& c = children[i];
        // Only the part inside the container must be covered. A child wholly outside it gets an
        // empty rectangle and is dropped.
        const QRect seen = c.rect.intersected(area);
        if (!c.shown || !c.meaningful || seen.isEmpty())
            continue;
        // Only children later in the list, that is in front, can cover one. They must be shown and
        // opaque but need not be meaningful.
        const bool covered = std::any_of(children.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                         children.end(), [&](const AccessibleChild& front) {
                                             return front.shown && front.opaque && front.rect.contains(seen);
                                         });
        if (!covered)
            order.push_back(static_cast<int>(i));
    }
    // Sorting uses the full rectangles. A child at top 5, left 50 comes before one at top 40, left
    // 10. Equal corners keep list order because the sort is stable.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const QRect& ra = children[static_cast<std::size_t>(a)].rect;
        const QRect& rb = children[static_cast<std::size_t>(b)].rect;
        return std::pair(ra.top(), ra.left()) < std::pair(rb.top(), rb.left());
    });
    return order;
}

void installAccessibility() {
    // The static's initializer runs once, so repeated calls install the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(formsFactory);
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

void markAccessibleButton(QWidget* label) {
    label->setProperty(kButtonProperty, true);
    // StrongFocus lets both Tab and a click move the focus to the label.
    label->setFocusPolicy(Qt::StrongFocus);
}

void markAccessibleDuplicate(QWidget* widget) {
    widget->setProperty(kDuplicateProperty, true);
}

void setAccessibleLabelFor(QWidget* label, QWidget* control) {
    // A label's buddy is what Qt's accessible objects relate it to ("labelled by"). A plain-text label
    // without '&' gets no mnemonic from it, so it looks and acts as before.
    if (auto* l = qobject_cast<QLabel*>(label))
        l->setBuddy(control);
}

QString spokenText(const QString& caption) {
    QStringList paragraphs{QString()};
    // "\n\r" is tried first, so that pair ends one line instead of two with an empty line between,
    // which would split a paragraph. "Guten\r\nTag\n\nWillkommen" splits into "Guten", "Tag", "",
    // "Willkommen", which gives "Guten Tag. Willkommen.".
    static const QRegularExpression lineEnd(QStringLiteral("\\n\\r|\\r\\n|\\n|\\r"));
    for (const QString& line : caption.split(lineEnd)) {
        if (line.trimmed().isEmpty())
            paragraphs << QString();
        else
            paragraphs.back() += u' ' + line;
    }
    // Removes the empty paragraph the list starts with and the empty ones left by consecutive
    // blank lines.
    paragraphs.removeAll(QString());
    return sentences(paragraphs);
}

void announce(const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    // The test listener hears each text, even when no screen reader is active.
    if (announcementListener())
        announcementListener()(text);
    if (!QAccessible::isActive())
        return;
    pendingAnnouncements() << text;
    // Only the first text of a batch posts the queued call. Texts announced before it runs join
    // that batch.
    if (pendingAnnouncements().size() == 1)
        QMetaObject::invokeMethod(qApp, &sayPendingAnnouncements, Qt::QueuedConnection);
}

void setAnnouncementListener(std::function<void(const QString&)> f) {
    announcementListener() = std::move(f);
}

void setAccessibleName(QWidget* widget, const QString& name) {
    widget->setProperty(kNameProperty, name);
    // The event is raised even when the name is unchanged.
    raiseAccessibilityEvent(widget, QAccessible::NameChanged);
}

void raiseAccessibilityEvent(QObject* object, QAccessible::Event type) {
    if (listener())
        listener()(object, type);
    // Qt receives the event after the test listener has seen it.
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

void setAccessibilityListener(std::function<void(QObject*, QAccessible::Event)> f) {
    listener() = std::move(f);
}

} // namespace forms
