/*
 * Keeps each control's geometry in twips and recomputes its widget's pixel geometry on every
 * change, at the control's zoom factor. A Container reparents its controls' widgets to its surface
 * and keeps plain pointers to them. It passes zoom changes down through nested containers and sets
 * the stacking order. The opacity helpers switch Qt's opaque-paint attribute on and off as a
 * widget's coverage changes.
 */
#include "forms/control.h"

#include "forms/accessibility.h"
#include "forms/twips.h"

#include <algorithm>

namespace forms {

Control::Control(QWidget* widget) : m_widget(widget) {}

Control::~Control() {
    // The control owns its widget. If the widget was already destroyed elsewhere, the QPointer is
    // null and the delete does nothing.
    delete m_widget.data();
}

void Control::setLeft(int twips) {
    m_left = twips;
    applyGeometry();
}

void Control::setTop(int twips) {
    m_top = twips;
    applyGeometry();
}

void Control::setWidth(int twips) {
    m_width = twips;
    applyGeometry();
}

void Control::setHeight(int twips) {
    m_height = twips;
    applyGeometry();
}

void Control::move(int left, int top, int width, int height) {
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    applyGeometry();
}

void Control::applyGeometry() {
    // Both edges are rounded to pixels, so controls that meet in twips meet on screen.
    const int x = twipsToPixels(m_left, m_zoom);
    const int y = twipsToPixels(m_top, m_zoom);
    // The width is clamped to 0, so a negative twips width gives an empty widget rather than an
    // invalid geometry.
    const int w = std::max(0, twipsToPixels(m_left + m_width, m_zoom) - x);
    const int h = std::max(0, twipsToPixels(m_top + m_height, m_zoom) - y);
    m_widget->setGeometry(x, y, w, h);
    geometryChanged();
}

void Control::applyZoom(double zoom) {
    m_zoom = zoom;
    applyGeometry();
    zoomChanged();
}

void Control::setVisible(bool on) {
    m_visible = on;
    m_widget->setVisible(on);
}

void Control::setPaletteColor(QPalette::ColorRole role, const QColor& color) {
    QPalette palette = m_widget->palette();
    palette.setColor(role, color);
    m_widget->setPalette(palette);
}

void Control::setAccessibleName(const QString& name) {
    forms::setAccessibleName(m_widget, name);
}

void Control::setMousePointer(const QCursor& cursor) {
    m_widget->setCursor(cursor);
}

void Container::add(Control& control, int left, int top, int width, int height) {
    control.widget()->setParent(surface());
    control.move(left, top, width, height);
    // A nested container's children get the new zoom before the container itself, in the same
    // order as `zoomChildren`.
    if (control.zoom() != m_childZoom) {
        if (auto* inner = dynamic_cast<Container*>(&control))
            inner->zoomChildren(m_childZoom);
        control.applyZoom(m_childZoom);
    }
    // Qt hides a widget when its parent changes, so the control's own Visible flag is applied
    // again.
    control.widget()->setVisible(control.visible());
    // The container does not own its controls, and nothing here removes them from the list.
    m_children.push_back(&control);
}

void Container::arrange() {
    // Raising back to front, lightweight kinds first, leaves the windowed kinds on top and keeps the
    // listed order within each group.
    for (const bool windowed : {false, true}) {
        // Iterating backwards raises the last-listed control first. With children A then B, A ends
        // up on top of B.
        for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
            if ((*it)->windowed() == windowed)
                (*it)->widget()->raise();
        }
    }
    for (Control* child : m_children) {
        if (auto* inner = dynamic_cast<Container*>(child))
            inner->arrange();
    }
}

void Container::zoomChildren(double zoom) {
    m_childZoom = zoom;
    for (Control* child : m_children) {
        if (auto* inner = dynamic_cast<Container*>(child))
            inner->zoomChildren(zoom);
        child->applyZoom(zoom);
    }
}

void Container::collect(std::vector<Control*>& controls) const {
    for (Control* child : m_children) {
        controls.push_back(child);
        if (auto* inner = dynamic_cast<Container*>(child))
            inner->collect(controls);
    }
}

void markOpaque(QWidget* widget, bool covers) {
    widget->setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

bool opaqueNoLonger(QWidget* widget, bool covers) {
    // Nothing changes unless the widget is still marked opaque and no longer covers itself.
    if (!widget->testAttribute(Qt::WA_OpaquePaintEvent) || covers)
        return false;
    markOpaque(widget, false);
    if (QWidget* parent = widget->parentWidget())
        parent->update(widget->geometry());
    return true;
}

} // namespace forms
