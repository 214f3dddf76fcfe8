#pragma once

#include <QString>
#include <QTextStream>

// A new demonstration from a folder of pictures (molvek_demo --neu ORDNER): ORDNER/molvek.dmo with one record
// per picture in ORDNER/movapics/, in name order, written as the bundled script is (Windows-1252, CR LF, ten
// fields, the caption in quotes), so that the show plays it and --pruefen passes it as it stands.
namespace checker {

// Tells on `out` what was done and on `err` why nothing was written, in German. Never overwrites a script or
// a picture. A picture whose name the show would not find in a script (over 15 characters, a character that
// Windows-1252 lacks) is renamed with `rename`; without it each is named with a name to give it, and no
// script is written. Returns the exit status: 0 written, 1 nothing written, 2 the folder does not exist.
int writeNewDemo(const QString& folder, bool rename, QTextStream& out, QTextStream& err);

} // namespace checker
