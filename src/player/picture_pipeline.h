#pragma once

#include "forms/basic.h"
#include "player/fitting.h"
#include "player/picture_path.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

class QObject;

// Slide pictures are read, decoded, oriented and scaled on worker threads, straight to the device pixels
// they are shown at, so that showing one on the user-interface thread is a plain copy to the screen.
namespace player {

// How the show area shows pictures: where they are fitted (twips), the window's zoom, and the screen's device
// pixels per pixel.
struct ShowArea {
    fitting::Area fit;
    double zoom = 1;
    double devicePixelRatio = 1;

    bool operator==(const ShowArea&) const = default;
};

// A picture ready to be shown, or the fact that it cannot be.
struct PreparedPicture {
    QPixmap pixels; // at the device pixels it is shown at; null when the picture cannot be shown
    QSize natural;  // its size in pixels as the file describes it, orientation applied
};

// The size in device pixels at which a picture of `natural` size is shown: the size the fitting gives the
// display control when it has to be scaled, its natural size (at the window's zoom) when it fits.
QSize shownSize(QSize natural, const ShowArea& area);

// Decodes a picture file for showing (runs on a worker). A file that is missing, not a regular file or
// not a picture that can be read gives a null image, and why.
struct DecodedPicture {
    enum class Failure {
        None,
        NotAFile,    // missing, a folder, a FIFO, a device, a link to nowhere
        NotAPicture, // no format the program reads, or a header that tells no size
        TooLarge,    // cannot be decoded within the memory a decode may take
        Damaged,     // the header is readable, the picture data is not (cut short, a failed checksum)
    };
    QImage image;
    QSize natural;
    Failure failure = Failure::None;
};
DecodedPicture decodePicture(const QString& path, const ShowArea& area);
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

    // The picture of this name for the slide to show next: returned when it is ready or becomes ready
    // within the patience; otherwise nothing, and `late` receives it on the user-interface thread when it
    // is ready, unless another request came first.
    std::optional<PreparedPicture> request(const QString& name, std::function<void(PreparedPicture)> late);

    // Prepares the pictures of these names in the background, from the next turn of the event loop, and
    // forgets every other one but the current one.
    void preload(const QStringList& names);

    // Pictures held ready (the current one and its neighbours) and decodes still running, for tests.
    int readyCount() const { return static_cast<int>(m_ready.size()); }
    int runningCount() const { return static_cast<int>(m_jobs.size()); }

private:
    struct Job;
    std::shared_ptr<Job> create(const QString& name);
    void submit(Job& job, int priority);
    // A decode still waiting for a worker is not started at all; a running one finishes unheeded.
    void withdraw(Job& job);
    void withdrawAll();
    void finished(const std::shared_ptr<Job>& job);
    bool wanted(const QString& name) const;

    QThreadPool m_pool;
    std::unique_ptr<QObject> m_receiver; // delivers finished decodes to the user-interface thread
    PictureFolder m_folder;
    ShowArea m_area;
    int m_patienceMs = 30;
    bool m_submitQueued = false;
    std::optional<QString> m_current;
    std::function<void(PreparedPicture)> m_late;
    QStringList m_neighbours;
    QHash<QString, PreparedPicture> m_ready;
    QHash<QString, std::shared_ptr<Job>> m_jobs;
};

} // namespace player
