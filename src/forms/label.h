#pragma once

#include "forms/control.h"
#include "forms/font.h"

#include <QColor>
#include <QString>

#include <functional>

class QLabel;

namespace forms {

// A label: a caption that wraps at the label's width, transparent or on an opaque background. A line feed
// and carriage return, in either order, start a new line.
class Label : public Control {
public:
    Label();

    QString caption() const { return m_caption; }
    void setCaption(const QString& text);

    void setFont(const Font& font);
    float fontSize() const { return static_cast<float>(m_font.size); }
    void setFontSize(float points);
    bool fontBold() const { return m_font.bold; }
    void setFontBold(bool bold);

    void setForeColor(const QColor& color);
    // An opaque label fills its rectangle with this colour; a transparent one shows what lies behind it.
    void setBackColor(const QColor& color);
    void setAlignment(Qt::Alignment alignment);

    // Repaints at once, without waiting for the event loop.
    void refresh();

    void onClick(std::function<void()> handler);

    bool windowed() const override { return false; }

protected:
    void zoomChanged() override;

private:
    QLabel* label() const;
    void applyFont();

    QString m_caption;
    Font m_font;
};

} // namespace forms
