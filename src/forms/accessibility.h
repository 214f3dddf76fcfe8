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
// A label that the viewer clicks like a button (a back link): a focusable push button for screen readers,
// pressed by their action as by a click. It keeps its look; a label draws no focus mark.
void markAccessibleButton(QWidget* label);
// A control whose text another object of the tree already tells (a caption that names the picture above
// it): left out, so that a screen reader reads it once.
void markAccessibleDuplicate(QWidget* widget);
// `label` names `control` for screen readers, which read it before the control's own name when the control
// takes the focus (a notice read before the button that answers it).
void setAccessibleLabelFor(QWidget* label, QWidget* control);

// Names a window, container or picture for screen readers and raises a name-change event, even when the
// name is the same as before.
void setAccessibleName(QWidget* widget, const QString& name);

// A caption as a screen reader should read it: without the runs of spaces and the line ends that place its
// words on the screen, each paragraph (lines up to an empty one) a sentence of its own.
QString spokenText(const QString& caption);

// Has a screen reader say `text` without moving the focus: a notice of what changed on the screen (a new
// slide, a paused show). Texts announced while one event is handled are said together, after it, when the
// focus has settled in the view it leads to; the focused object tells them as a change of its
// description, the one change a screen reader of this desktop (Orca 43) speaks for the focused object
// (announcement events it does not know, and Qt 6.4 sends name changes without the new name), and its
// real description is told again right after. Nothing is said when no screen reader listens or nothing
// has the focus. It never waits for the accessibility bus.
void announce(const QString& text);
// Tests hear the announcements here, each as it is made.
void setAnnouncementListener(std::function<void(const QString&)> listener);

// Sends an event to the screen readers (Qt passes it on only while one listens) and to the listener.
void raiseAccessibilityEvent(QObject* object, QAccessible::Event type);
// Tests listen here: Qt drops accessibility events when no screen reader is connected.
void setAccessibilityListener(std::function<void(QObject*, QAccessible::Event)> listener);

} // namespace forms
