#pragma once

#include "forms/picture.h"

#include <QCursor>
#include <QIcon>

// The pictures the two windows carry with them, embedded in the program. Each is decoded once per run.
namespace artwork {

// Starts decoding, on worker threads, the artwork that the first painted view shows, so that it is ready
// when the window is built. Needs the application object; optional: what is not prefetched is decoded
// when first asked for.
void prefetch();

forms::Picture ground();                     // A: navy ground with "Demo" embossed, 1024 × 768
QIcon cloudIcon();                           // B: window icon, 32 × 32 and 16 × 16
QCursor handCursor();                        // C: pointing hand, hot spot at 12, 1
forms::Picture buttonTexture();              // D: light-blue diagonal gradient, 140 × 72
forms::Picture productLogo();                // E: "Molvekquell" logo, 531 × 115
forms::Picture glossyPanel();                // F: pale blue panel, 207 × 76
forms::Picture webStrip();                   // G: the vendor's web address along a strip, 883 × 24
forms::Picture contactCard();                // H: the vendor's contact card, 250 × 356
forms::Picture wordMark();                   // I: the vendor's word-mark, 392 × 55
forms::Picture menuFrame(QSize device = {}); // J: white fading to blue in a bevelled frame, 1024 × 768;
                                             //    decoded anew at each call, not kept; for drawing over
                                             //    `device` pixels, only the version to scale from
forms::Picture infoFrame();                  // K: the info window's background, 1024 × 768

// What the pictures show, for screen readers.
QString productLogoName();
QString wordMarkName();
QString contactCardName();
QString webStripName();

} // namespace artwork
