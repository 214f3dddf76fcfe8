// libFuzzer target: the fitting arithmetic over every picture size a picture file can declare and every show
// area the window's 16-bit geometry allows, with a margin that leaves some of the area inside it.

#include "forms/errors.h"
#include "player/fitting.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr std::int64_t kBorderPixels = 4;           // the measuring box's border, 2 pixels a side
constexpr std::uint32_t kLargestPicture = 1u << 24; // pixels a side; larger ones are refused before fitting

void require(bool condition) {
    if (!condition)
        std::abort();
}

template <class T> T take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    const std::size_t n = std::min(size, sizeof(T));
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pixelsWide = take<std::uint32_t>(data, size) % (kLargestPicture + 1);
    const auto pixelsHigh = take<std::uint32_t>(data, size) % (kLargestPicture + 1);
    // An area with at least one twip left inside its margins each way (the window's is 15360 × 9060, no
    // margin); with none left the classic arithmetic lets the width decide alone.
    const auto areaWidth = static_cast<forms::Integer>(take<std::uint16_t>(data, size) % 32767 + 1);
    const auto areaHeight = static_cast<forms::Integer>(take<std::uint16_t>(data, size) % 32767 + 1);
    const int smaller = std::min(areaWidth, areaHeight);
    const auto margin = static_cast<forms::Integer>(take<std::uint16_t>(data, size) % ((smaller + 1) / 2));

    const auto pw = static_cast<float>((pixelsWide + kBorderPixels) * kTwipsPerPixel);
    const auto ph = static_cast<float>((pixelsHigh + kBorderPixels) * kTwipsPerPixel);
    const fitting::Size fitted = fitting::fit(pw, ph, margin, areaWidth, areaHeight);
    const int availableWidth = areaWidth - 2 * margin;
    const int availableHeight = areaHeight - 2 * margin;
    require(fitted.width >= 0 && fitted.height >= 0);
    require(fitted.width <= pw && fitted.height <= ph);
    if (fitted.scaled) {
        require(fitted.width <= availableWidth && fitted.height <= availableHeight);
    } else {
        require(fitted.width == static_cast<int>(pw) && fitted.height == static_cast<int>(ph));
    }
    const int left = fitting::centred(static_cast<float>(fitted.width), margin, areaWidth);
    const int top = fitting::centred(static_cast<float>(fitted.height), margin, areaHeight);
    require(!fitted.scaled || (left >= margin && top >= margin));
    return 0;
}
