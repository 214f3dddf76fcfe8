// Product information and vendor profile as PDF.
#pragma once

#include <QString>

namespace docs {

bool writeProductSheet(const QString& path);  // molvek.pdf
bool writeVendorProfile(const QString& path); // tumo.pdf

} // namespace docs
