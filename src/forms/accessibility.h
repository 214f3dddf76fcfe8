#pragma once

#include <QAccessible>
#include <QRect>

#include <functional>
#include <vector>

class QWidget;

namespace forms {

// One control of a container as a screen reader's tree would see it.
struct AccessibleChild {
    QRect rect;      // in the container, pixels
    bool shown;      // its own Visible flag
    bool opaque;     // hides what lies under it (windowed kinds, opaque labels)
    bool meaningful; // has something to say: a name, a caption, or controls inside that do
};

// Which controls of a container a screen reader gets, in reading order (top to bottom, then left to
// right): those shown, with something to say, and not entirely hidden by an opaque control in front or
// by the container's edges. `children` are listed back to front, as the container stacks them; the
// result holds their positions in that list.
std::vector<int> readingOrder(const std::vector<AccessibleChild>& children, QSize container);

// Gives the windows, containers and pictures of the runtime layer their accessible objects: windows are
// frames, containers list their controls in `readingOrder`, pictures are graphics named by what they
// show. A widget is marked before anything asks for its accessible object, which Qt keeps once made.
void installAccessibility();
void markAccessibleContainer(QWidget* surface);
void markAccessiblePicture(QWidget* picture);

// Names a window, container or picture for screen readers and raises a name-change event, even when the
// name is the same as before.
void setAccessibleName(QWidget* widget, const QString& name);

// Sends an event to the screen readers (Qt passes it on only while one listens) and to the listener.
void raiseAccessibilityEvent(QObject* object, QAccessible::Event type);
// Tests listen here: Qt drops accessibility events when no screen reader is connected.
void setAccessibilityListener(std::function<void(QObject*, QAccessible::Event)> listener);

} // namespace forms
