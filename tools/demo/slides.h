// Screen pictures for the product tour, one function per slide.
#pragma once

#include <QImage>

namespace slides {

QImage start();     // 1020 x 600  main window with project overview
QImage laden();     //  500 x 380  file open dialog
QImage import();    //  640 x 480  text import wizard
QImage messung();   //  640 x 480  acquisition from the instrument
QImage tabelle();   //  800 x 600  data table
QImage kurven();    // 1024 x 768  overlay of a temperature series, menu open
QImage dialogPar(); //  640 x 480  base line / smoothing parameters
QImage spektrum1(); // 1280 x 1024 full spectrum with peak list
QImage fit();       // 1024 x 768  band fitting
QImage kalib();     //  640 x 480  calibration line
QImage kinetik();   //  800 x 600  time series with fit
QImage flaeche();   // 1600 x 900  3-D surface and contour map
QImage molekuel();  // 1134 x 600  molecule with normal mode
QImage vergleich(); //  800 x 600  calculated vs. measured spectrum
QImage bericht();   // 1280 x 1024 report preview
QImage exportDlg(); //  500 x 380  export dialog
QImage optionen();  //  640 x 480  options dialog
QImage info();      //  500 x 380  about box

} // namespace slides
