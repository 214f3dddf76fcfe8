#pragma once

#include <QString>

#include <optional>

// Where a picture named by a demo script lies. The name may use '\' as separator and may differ in letter
// case from the file (scripts are often written on systems that ignore case). A blank name, or one that
// leads out of the picture folder, names no picture.
std::optional<QString> picturePath(const QString& picpath, const QString& name);
