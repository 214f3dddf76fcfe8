#pragma once

#include "checker/checker.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class MolvekDemo;

// A contact sheet of a demonstration for its author or a reviewer: every slide as the show draws it, its
// line in the script and the checker's notes beside it, so the whole demonstration is seen at a glance.
namespace contactsheet {

// Where a slide lies in the window: the show area above the caption band, as much of them as the client
// area shows; in the window's own pixels.
QRect slideArea(const MolvekDemo& window);

// Each slide of the demonstration in the program folder as the main window draws it at its own size: the
// show area with the fitted picture above the caption band. The window is made, played through and closed
// again off screen; message boxes of the script loader are not shown (the check names their causes).
QList<QImage> drawSlides();

// Writes the sheet of `check` and its slides to a PDF file. Returns why it could not, in German, or
// nothing.
std::optional<QString> write(const checker::Check& check, const QList<QImage>& slides,
                             const QString& pdfPath);

// The check's report on standard output and the sheet in `pdfPath`. Returns the report's exit status, or 2
// when the sheet cannot be written (the message goes to standard error).
int checkWithSheet(const QString& programFolder, QSize screen, const QString& pdfPath);

} // namespace contactsheet
