#pragma once

#include <QString>
#include <QTextStream>

// The script checker for authors (molvek_demo --pruefen): reads the demo script beside the program as the
// show would and reports each record, its picture and caption, and the likely mistakes by line.
namespace checker {

// Writes the report to `out`. Returns the exit status: 1 when the script cannot be read or a picture
// cannot be shown, else 0.
int checkScript(const QString& programFolder, QTextStream& out);

} // namespace checker
