/*
 * A container control with its own widget, which fills itself with a background colour and serves
 * as the surface its controls are placed on.
 */
#pragma once

#include "forms/accessibility.h"
#include "forms/control.h"

#include <QColor>
#include <QFrame>

namespace forms {

// A frame: a windowed container with a background colour.
class Frame : public Control, public Container {
public:
    Frame() : Control(new QFrame) {
        widget()->setAutoFillBackground(true);
        // Without focus, Form::arrangeAll leaves the frame out of the tab order.
        widget()->setFocusPolicy(Qt::NoFocus);
        markAccessibleContainer(widget());
    }

    void setBackColor(const QColor& color) { setPaletteColor(QPalette::Window, color); }

    bool windowed() const override { return true; }
    QWidget* surface() const override { return widget(); }
};

} // namespace forms
