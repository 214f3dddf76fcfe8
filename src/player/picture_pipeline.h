#pragma once

#include "forms/basic.h"
#include "player/picture_path.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

// Slide pictures are read, decoded, oriented and scaled on worker threads, straight to the device pixels
// they are shown at, so that showing one on the user-interface thread is a plain copy to the screen.
namespace player {

// How the show area shows pictures: its size and margin in twips, and device pixels per pixel.
struct ShowArea {
    forms::Integer margin = 0;
    forms::Integer width = 0;
    forms::Integer height = 0;
    double devicePixelRatio = 1;

    bool operator==(const ShowArea&) const = default;
};

// One picture as a slide shows it: its name in the script and whether the display control stretches
// pictures (once a show has scaled a picture, it stretches every later one to the measuring box's size).
struct SlideKey {
    QString name;
    bool stretch = false;

    bool operator==(const SlideKey&) const = default;
};

inline size_t qHash(const SlideKey& key, size_t seed = 0) {
    return ::qHash(key.name, seed) ^ static_cast<size_t>(key.stretch);
}

// A picture ready to be shown, or the fact that it cannot be.
struct PreparedPicture {
    QPixmap pixels; // at the device pixels it is shown at; null when the picture cannot be shown
    QSize natural;  // its size in pixels as the file describes it, orientation applied
};

// The size in device pixels at which a picture of `natural` size is shown: the size the fitting gives the
// display control (the measuring box adds a 2-pixel border a side), or its natural size when it fits and
// the control does not stretch.
QSize shownSize(QSize natural, const ShowArea& area, bool stretch);

// Decodes a picture file for showing (runs on a worker). A file that is missing, not a regular file or
// not a picture Qt can read gives a null image.
struct DecodedPicture {
    QImage image;
    QSize natural;
};
DecodedPicture decodePicture(const QString& path, const ShowArea& area, bool stretch);
// The size a picture of `natural` pixels shown at `target` pixels is decoded at before it is scaled to the
// target, or an invalid size for the whole picture.
QSize decodeSize(QSize natural, QSize target, bool jpeg);

class PicturePipeline {
public:
    PicturePipeline();
    ~PicturePipeline();
    PicturePipeline(const PicturePipeline&) = delete;
    PicturePipeline& operator=(const PicturePipeline&) = delete;

    // A new show: the picture folder is listed afresh and nothing prepared before is kept.
    void newShow(const QString& picpath, const ShowArea& area);

    // How long a request may wait for its picture before the slide is shown without it, in milliseconds.
    void setPatience(int milliseconds) { m_patienceMs = milliseconds; }

    // The picture for the slide now on screen: returned when it is ready or becomes ready within the
    // patience; otherwise nothing, and `late` receives it on the user-interface thread when it is ready,
    // unless another request came first.
    std::optional<PreparedPicture> request(const SlideKey& key, std::function<void(PreparedPicture)> late);

    // Prepares these pictures in the background, from the next turn of the event loop, and forgets every
    // other one but the current one.
    void preload(const std::vector<SlideKey>& keys);

    // Pictures held ready (the current one and its neighbours) and decodes still running, for tests.
    int readyCount() const { return static_cast<int>(m_ready.size()); }
    int runningCount() const { return static_cast<int>(m_jobs.size()); }

private:
    struct Job;
    std::shared_ptr<Job> create(const SlideKey& key);
    void submit(Job& job, int priority);
    // A decode still waiting for a worker is not started at all; a running one finishes unheeded.
    void withdraw(Job& job);
    void withdrawAll();
    void finished(const std::shared_ptr<Job>& job);
    bool wanted(const SlideKey& key) const;

    QThreadPool m_pool;
    std::unique_ptr<QObject> m_receiver; // delivers finished decodes to the user-interface thread
    PictureFolder m_folder;
    ShowArea m_area;
    int m_patienceMs = 30;
    bool m_submitQueued = false;
    std::optional<SlideKey> m_current;
    std::function<void(PreparedPicture)> m_late;
    std::vector<SlideKey> m_neighbours;
    QHash<SlideKey, PreparedPicture> m_ready;
    QHash<SlideKey, std::shared_ptr<Job>> m_jobs;
};

} // namespace player
