#pragma once

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace forms {

class Container;

// A control of a window: its geometry in twips exactly as set (reading back gives what was set), its own
// Visible flag, and the Qt widget that shows it, sized by the window's zoom factor.
class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void move(int left, int top, int width, int height);

    // The control's own flag, as set; a control inside a hidden container is not on screen even when on.
    bool visible() const { return m_visible; }
    void setVisible(bool on);

    void setMousePointer(const QCursor& cursor);
    // What a screen reader calls the control (pictures have no caption of their own). Each call raises a
    // name-change event, so a listener hears a new slide even when its name repeats.
    void setAccessibleName(const QString& name);
    void setTabIndex(int index) { m_tabIndex = index; }
    int tabIndex() const { return m_tabIndex; }

    // Windowed kinds (picture box, frame, command button, list box) lie above the lightweight kinds
    // (label, image, shape) of the same container.
    virtual bool windowed() const = 0;

    QWidget* widget() const { return m_widget; }

    // The zoom factor of the window the control is in: 1 shows the layout at its own pixel size.
    double zoom() const { return m_zoom; }

protected:
    explicit Control(QWidget* widget);
    void setPaletteColor(QPalette::ColorRole role, const QColor& color);
    // Called after the geometry changed, with the widget already resized.
    virtual void geometryChanged() {}
    // Called after the zoom factor changed, with the geometry already applied: fonts, pictures, borders.
    virtual void zoomChanged() {}

private:
    friend class Container;
    void applyGeometry();
    void applyZoom(double zoom);

    QPointer<QWidget> m_widget;
    double m_zoom = 1.0;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    int m_tabIndex = -1;
    bool m_visible = true;
};

// A control's widget that paints every pixel of itself (`covers`) is marked opaque: what lies beneath it
// (a container's picture, the window's ground) is then not painted first only to be covered.
void markOpaque(QWidget* widget, bool covers);
// At a paint: whether a widget marked opaque no longer covers itself (the screen's pixel ratio changed
// since). Then the mark is taken back and what lies beneath is painted again, with the widget over it,
// and this paint is to be skipped.
bool opaqueNoLonger(QWidget* widget, bool covers);

// A surface that holds controls (a window's client area, a frame, a picture box) and clips them.
class Container {
public:
    virtual ~Container() = default;

    // Places a control in this container at the given twips geometry. Controls are added front to back, as
    // a window's layout lists them; `arrange` then stacks them, here and in the containers inside.
    void add(Control& control, int left, int top, int width, int height);
    void arrange();

    virtual QWidget* surface() const = 0;

protected:
    // Every control in this container and the containers inside it.
    void collect(std::vector<Control*>& controls) const;
    // Sets the zoom factor of every control in this container and the containers inside it.
    void zoomChildren(double zoom);

private:
    std::vector<Control*> m_children;
    double m_childZoom = 1.0;
};

} // namespace forms
