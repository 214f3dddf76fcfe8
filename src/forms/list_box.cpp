#include "forms/list_box.h"

#include <QListView>

namespace forms {

ListBox::ListBox() : Control(new QListView) {
    static_cast<QListView*>(widget())->setModel(&m_model);
}

void ListBox::clear() {
    m_model.setStringList({});
}

void ListBox::addItem(const QString& line) {
    const int row = m_model.rowCount();
    m_model.insertRows(row, 1);
    m_model.setData(m_model.index(row), line);
}

void ListBox::addItems(const QStringList& lines) {
    if (lines.isEmpty())
        return;
    if (m_model.rowCount() == 0) {
        m_model.setStringList(lines);
        return;
    }
    m_model.setStringList(m_model.stringList() + lines);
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
