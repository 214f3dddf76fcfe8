#include "forms/list_box.h"

#include <QListView>

namespace forms {

ListBox::ListBox() : Control(new QListView) {
    static_cast<QListView*>(widget())->setModel(&m_model);
}

void ListBox::setList(const QStringList& lines) {
    m_model.setStringList(lines);
}

int ListBox::listCount() const {
    return m_model.rowCount();
}

QString ListBox::list(int index) const {
    if (index < 0 || index >= m_model.rowCount())
        return {};
    return m_model.data(m_model.index(index), Qt::DisplayRole).toString();
}

void ListBox::setColors(const QColor& background, const QColor& text) {
    setPaletteColor(QPalette::Base, background);
    setPaletteColor(QPalette::Text, text);
}

} // namespace forms
