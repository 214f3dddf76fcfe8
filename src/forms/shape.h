#pragma once

#include "forms/control.h"

namespace forms {

// A rectangle outline, solid, 1 pixel wide, transparent inside.
class Shape : public Control {
public:
    Shape();
    void setBorderColor(const QColor& color);

    bool windowed() const override { return false; }
};

} // namespace forms
