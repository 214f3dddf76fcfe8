#pragma once

#include "forms/control.h"
#include "forms/font.h"
#include "forms/picture.h"

#include <QColor>
#include <QString>

#include <functional>

namespace forms {

// A graphical command button: its face shows its picture (centred, clipped) or its face colour behind the
// caption, inside a raised 3-D border that sinks while the button is pressed.
class CommandButton : public Control {
public:
    CommandButton();

    QString caption() const { return m_caption; }
    void setCaption(const QString& text);
    void setPicture(const Picture& picture);
    void setBackColor(const QColor& color);
    void setFont(const Font& font);

    void onClick(std::function<void()> handler);

    // The focus mark shows once the keyboard is in use; a viewer working with the mouse never sees it.
    static void setFocusMarksShown(bool on);
    static bool focusMarksShown();

    bool windowed() const override { return true; }

protected:
    void zoomChanged() override;

private:
    QString m_caption;
    Picture m_picture;
    Font m_font;
};

} // namespace forms
