// Offscreen, in-process micro-benchmarks of the moments a viewer waits on: start-up to the first painted
// menu, loading a long demo script, and going from one slide to the next. They call the window's handlers
// directly on Qt's offscreen platform, so they show where the program's own time goes, not what reaches a
// screen: that is the screen benchmark (screen/, `make bench`).

#include "forms/runtime.h"
#include "player/picture_pipeline.h"
#include "script/script_reader.h"
#include "shell/molvek_demo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// A program folder with a script of `records` slides and one 1024 × 768 JPEG screen picture.
class BenchFolder {
public:
    explicit BenchFolder(int records) {
        QDir(m_dir.path()).mkpath(QStringLiteral("movapics"));
        QImage picture(1024, 768, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 1024, 768);
        gradient.setColorAt(0, QColor(0xD4, 0xD0, 0xC8));
        gradient.setColorAt(1, QColor(0x20, 0x40, 0x90));
        painter.fillRect(picture.rect(), gradient);
        for (int i = 0; i < 60; ++i)
            painter.drawText(20, 12 * i + 12,
                             QStringLiteral("Messreihe %1: 0,%2 mV bei %3 Hz").arg(i).arg(i * 7).arg(i * 50));
        painter.end();
        picture.save(m_dir.filePath(QStringLiteral("movapics/screen.jpg")), "JPG", 90);

        QFile script(m_dir.filePath(QStringLiteral("molvek.dmo")));
        script.open(QIODevice::WriteOnly);
        for (int i = 0; i < records; ++i)
            script.write("screen.jpg,0,0,12,wahr,0,0,0,0,\"Die Auswertung der Messreihe zeigt, wie sich "
                         "die Schwingung \xFC"
                         "ber die Zeit ver\xE4ndert.\"\r\n");
        forms::setProgramFolder(m_dir.path());
    }
    ~BenchFolder() { forms::setProgramFolder({}); }

private:
    QTemporaryDir m_dir;
};

void StartUpToFirstPaintedMenu(benchmark::State& state) {
    BenchFolder folder(0);
    for (auto _ : state) {
        MolvekDemo window;
        window.Form_Load();
        window.show();
        benchmark::DoNotOptimize(window.window()->grab());
    }
}
BENCHMARK(StartUpToFirstPaintedMenu)->Unit(benchmark::kMillisecond);

void LoadScriptOf10000Records(benchmark::State& state) {
    BenchFolder folder(10000);
    MolvekDemo window;
    window.Form_Load();
    for (auto _ : state) {
        window.showModel().choose();
        window.dmo_laden(QStringLiteral("molvek.dmo"));
    }
    state.counters["slides"] = window.List2.listCount();
}
BENCHMARK(LoadScriptOf10000Records)->Unit(benchmark::kMillisecond);

// The whole "Demo - Molvekquell" click with a long script, until the window with its running-time notice
// is painted.
void DemoClickOf10000Records(benchmark::State& state) {
    BenchFolder folder(10000);
    MolvekDemo window;
    window.Form_Load();
    window.show();
    for (auto _ : state) {
        window.Command1_Click(0);
        benchmark::DoNotOptimize(window.window()->grab());
    }
}
BENCHMARK(DemoClickOf10000Records)->Unit(benchmark::kMillisecond);

// Preparing one 1024 × 768 JPEG slide picture for the show area (decoded, scaled to 804 × 604, in the
// screen's format), as a worker does it for every slide.
void DecodeSlidePicture(benchmark::State& state) {
    BenchFolder folder(1);
    const QString path = forms::programFolder() + QStringLiteral("/movapics/screen.jpg");
    const player::ShowArea area{};
    for (auto _ : state)
        benchmark::DoNotOptimize(player::decodePicture(path, area));
}
BENCHMARK(DecodeSlidePicture)->Unit(benchmark::kMillisecond);

// Blank lines between two records (each an empty field): the reading must stay linear in their number.
void ReadScriptWithBlankLines(benchmark::State& state) {
    QByteArray bytes = "p1,0,0,12,wahr,0,0,0,0,eins\r\n";
    for (int64_t i = 0; i < state.range(0); ++i)
        bytes += "\r\n";
    bytes += "p2,0,0,12,wahr,0,0,0,0,zwei\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(script::readBytes(bytes));
    state.counters["blank lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(ReadScriptWithBlankLines)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// One step of the show: decode the JPEG, fit it (scaled: 1024 × 768 is too tall), set the caption and paint
// the window.
void ShowOneJpegSlide(benchmark::State& state) {
    BenchFolder folder(2);
    MolvekDemo window;
    window.Form_Load();
    window.show();
    window.Command1_Click(0);
    window.Command2_Click(1);
    for (auto _ : state) {
        window.demoshow(1);
        window.window()->repaint();
    }
}
BENCHMARK(ShowOneJpegSlide)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    forms::setMessageHandler([](const QString&) {});
    std::printf("Offscreen in-process micro-benchmarks (QT_QPA_PLATFORM=%s); on-screen figures: make bench\n",
                qgetenv("QT_QPA_PLATFORM").constData());
    std::fflush(stdout);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
