#pragma once
// Test material for the screen benchmark: JPEG slides of one size whose middle is a solid colour that tells
// them apart on screen, around it a texture that costs a decoder what real pictures cost (a screenshot: text
// rows on a light ground; a photograph: light and shade with fine detail and sensor noise); and program
// folders with a demo script naming them.

#include "xscreen.h"

#include <string>
#include <vector>

namespace screen {

// The colour of slide `number` (1-based); neighbours always differ.
Rgb slideColor(int number);
constexpr int kSlideColors = 6;

enum class Style { Screenshot, Photograph };

// Writes the pictures `<dir>/c0.jpg` … `c5.jpg` (one per slide colour) of `width` × `height` pixels.
void writeColorPictures(const std::string& dir, int width, int height, Style style);

// A program folder: the program copied in (the program finds its files beside its executable, symbolic
// links resolved, so a link would not do), `movapics/` and a demo script of `records` records. With
// `ownFiles` each slide gets a file of its own (a hard link to the picture of its colour), so that no
// viewer can recognise a revisited file by its name; otherwise the records name the colour pictures.
struct Folder {
    std::string dir;
    std::string program;             // the program's path in the folder
    std::vector<std::string> slides; // the slide files in show order, absolute
};
Folder makeFolder(const std::string& dir, const std::string& programExe, const std::string& picturesDir,
                  int records, bool ownFiles);

} // namespace screen
