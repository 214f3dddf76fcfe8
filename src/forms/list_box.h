#pragma once

#include "forms/control.h"

#include <QString>
#include <QStringListModel>

namespace forms {

// A list box: text lines in insertion order, indexed from 0.
class ListBox : public Control {
public:
    ListBox();

    // Replaces all lines at once: one change of the list for any number of lines (the lines are shared,
    // not copied).
    void setList(const QStringList& lines);
    int listCount() const;
    // The line at a 0-based position; an empty text for a position past the end.
    QString list(int index) const;

    void setColors(const QColor& background, const QColor& text);

    bool windowed() const override { return true; }

private:
    QStringListModel m_model;
};

} // namespace forms
