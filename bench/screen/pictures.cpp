#include "pictures.h"

#include <cstdio> // before jpeglib.h, which uses FILE
#include <jpeglib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace screen {

namespace {

// Fully saturated hues 60° apart, starting at 20° (none of them is the root's magenta).
constexpr Rgb kColors[kSlideColors] = {{255, 85, 0},  {170, 255, 0}, {0, 255, 85},
                                       {0, 170, 255}, {85, 0, 255},  {255, 0, 170}};

uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

int clamp8(int v) {
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

void writePicture(const std::string& path, int width, int height, Rgb color, Style style) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
    // Waves for the photograph: slow ones for light and shade, a fine one for leaves, grass, fabric.
    std::vector<double> slowX(width), fineX(width);
    for (int x = 0; x < width; ++x) {
        slowX[x] = std::sin(x * 0.0023);
        fineX[x] = std::sin(x * 0.37 + 2 * std::sin(x * 0.011));
    }
    // Text rows of 24 pixels at any picture size: a screen picture of a large screen has more of them.
    constexpr int kLine = 24;
    for (int y = 0; y < height; ++y) {
        const bool patchRow = y >= height / 4 && y < height * 3 / 4;
        const int inLine = y % kLine;
        const double slowY = std::cos(y * 0.0031);
        const double fineY = std::sin(y * 0.29 + 2 * std::sin(y * 0.013));
        for (int x = 0; x < width; ++x) {
            const uint32_t h = hash(static_cast<uint32_t>(y) * 7919U + static_cast<uint32_t>(x) * 104729U);
            int r, g, b;
            if (patchRow && x >= width / 4 && x < width * 3 / 4) {
                const int noise = (h & 15) == 0 ? 2 : 0;
                r = color.r + noise;
                g = color.g + noise;
                b = color.b + noise;
            } else if (style == Style::Photograph) {
                const int noise = static_cast<int>(h & 15) - 8; // sensor noise
                const int light = static_cast<int>(110 + 50 * slowX[x] * slowY);
                const int detail = static_cast<int>(22 * fineX[x] * fineY);
                r = light + detail + noise + 20;
                g = light + detail / 2 + noise;
                b = light - detail + noise - 25;
            } else {
                // A light ground with a gentle gradient; glyph-like dark strokes on the text rows.
                const int noise = (h & 15) == 0 ? 2 : 0;
                const int ground = 212 - 40 * y / height;
                const uint32_t glyph =
                    hash(static_cast<uint32_t>(x / 5) * 31U + static_cast<uint32_t>(y / kLine) * 977U);
                const bool ink = inLine >= 8 && inLine < 18 && (glyph & 3) == 0 && x % 5 != 0;
                r = ink ? 30 + noise : ground + noise;
                g = ink ? 30 + noise : ground - 4 + noise;
                b = ink ? 60 + noise : ground - 12 + noise;
            }
            row[static_cast<size_t>(x) * 3] = static_cast<JSAMPLE>(clamp8(r));
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<JSAMPLE>(clamp8(g));
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<JSAMPLE>(clamp8(b));
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

} // namespace

Rgb slideColor(int number) {
    return kColors[(number - 1) % kSlideColors];
}

void writeColorPictures(const std::string& dir, int width, int height, Style style) {
    fs::create_directories(dir);
    for (int i = 0; i < kSlideColors; ++i)
        writePicture(dir + "/c" + std::to_string(i) + ".jpg", width, height, kColors[i], style);
}

Folder makeFolder(const std::string& dir, const std::string& programExe, const std::string& picturesDir,
                  int records, bool ownFiles) {
    Folder folder;
    folder.dir = dir;
    fs::create_directories(dir + "/movapics");
    folder.program = dir + "/molvek_demo";
    fs::copy_file(programExe, folder.program, fs::copy_options::overwrite_existing);
    for (int i = 0; i < kSlideColors; ++i)
        fs::copy_file(picturesDir + "/c" + std::to_string(i) + ".jpg",
                      dir + "/movapics/c" + std::to_string(i) + ".jpg", fs::copy_options::overwrite_existing);
    std::ofstream script(dir + "/molvek.dmo", std::ios::binary);
    for (int n = 1; n <= records; ++n) {
        const std::string color = dir + "/movapics/c" + std::to_string((n - 1) % kSlideColors) + ".jpg";
        std::string name = "c" + std::to_string((n - 1) % kSlideColors) + ".jpg";
        if (ownFiles) {
            char own[32];
            std::snprintf(own, sizeof own, "p%05d.jpg", n);
            name = own;
            fs::create_hard_link(color, dir + "/movapics/" + name);
        }
        folder.slides.push_back(dir + "/movapics/" + name);
        // Windows-1252, as scripts written on Windows are.
        script << name
               << ",0,0,12,wahr,0,0,0,0,\"Die Auswertung der Messreihe zeigt, wie sich die Schwingung \xFC"
                  "ber die Zeit ver\xE4ndert.\"\r\n";
    }
    return folder;
}

} // namespace screen
