// libFuzzer target: whole demo scripts as a file holds them (any bytes, text decoding included), read into
// slide lines and taken apart as the player and the caption label take them.

#include "player/caption.h"
#include "player/layout.h"
#include "script/script_reader.h"
#include "script/slide_line.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kLabelWidth = layout::kCaptionLabel.width;
constexpr int kLabelHeight = layout::kCaptionLabel.height;

void require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const script::Reading reading = script::readBytes(bytes);
    require(!reading.failure);
    require(reading.lines.size() == reading.records.size());
    // Encoding notes name lines that exist: never beyond one line per byte.
    for (const script::Note& note : script::encodingNotes(bytes))
        require(note.line >= 1 && note.line <= bytes.size() + 1);
    int previousLine = 0;
    for (qsizetype i = 0; i < reading.lines.size(); ++i) {
        const QString& line = reading.lines[i];
        require(line.size() >= slideline::kFixedLength);
        require(line.left(3) == slideline::recordNumber(int(i) + 1));
        require(reading.records[i].line >= previousLine);
        previousLine = reading.records[i].line;

        const slideline::Slide slide = slideline::parse(line);
        require(slide.pictureName.size() <= slideline::kPictureWidth);
        const double points = caption::fontSize(slide.fontSize);
        require(points > 0 && points <= caption::kLargestSize);
        const QString shown = caption::shownText(slide.caption, kLabelWidth, kLabelHeight);
        require(shown.size() <= caption::maxShownLength(kLabelWidth, kLabelHeight));
        require(shown.isEmpty() || !shown.back().isHighSurrogate() || shown.size() == slide.caption.size());
    }
    for (const script::Note& note : reading.notes)
        require(note.line >= 1 && !note.text.isEmpty());
    // A lost slide is always told, and only then.
    const bool lost = std::any_of(reading.notes.begin(), reading.notes.end(),
                                  [](const script::Note& note) { return note.losesSlide; });
    require(lost == reading.incomplete);
    return 0;
}
