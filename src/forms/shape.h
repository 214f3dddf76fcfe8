#pragma once

#include "forms/control.h"

namespace forms {

// A rectangle outline, solid, 1 pixel wide (scaled with the window's zoom), transparent inside.
class Shape : public Control {
public:
    Shape();
    void setBorderColor(const QColor& color);

    bool windowed() const override { return false; }

protected:
    void zoomChanged() override;
};

} // namespace forms
