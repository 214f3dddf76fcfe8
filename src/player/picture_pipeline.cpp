#include "player/picture_pipeline.h"

#include "forms/twips.h"
#include "player/fitting.h"
#include "player/png_rows.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QObject>
#include <QRgba64>
#include <QRunnable>
#include <QTransform>
#include <QtEndian>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

namespace player {

namespace {

// Decodes hold several megabytes each; those that are scaled down afterwards take turns (wholeDecodes), so a
// second worker prepares a picture that fits beside one of them. A third only competed for the cores and
// held 3 to 5 MB more at the show's peak.
constexpr int kWorkers = 2;

enum Priority { Preload = 0, OnScreen = 1 };

// Workers yield the cores to the window's own thread, the display server and whatever else draws the
// screen: a decode that takes 35 ms must not delay by milliseconds the slide that was just handed over.
// Linux gives each thread a nice value of its own; Qt's thread priorities do not reach it.
constexpr int kWorkerNice = 10;

void yieldToTheScreen() {
    thread_local const bool lowered = [] {
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
        return true;
    }();
    (void)lowered;
}

// A 16-bit RGB PNG with a transparent colour, read apart from Qt 6.4's PNG reader: that reader lays libpng's
// 6-byte pixels of such a file into an 8-byte RGBA64 image (it asks for no alpha channel), so the colours
// come out garbled and the right quarter of every row is never written. Without its tRNS chunk the same
// file reads right, as RGBX64.
struct TransparentColour {
    QByteArray withoutIt; // the file without its tRNS chunk
    quint16 red = 0, green = 0, blue = 0;
};

std::optional<TransparentColour> sixteenBitRgbTransparentColour(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The 8-byte signature, then the IHDR chunk: length and type, width and height (4 bytes each), bit
    // depth and colour type (1 byte each; 2 is RGB).
    constexpr qsizetype kHeader = 26;
    QByteArray bytes = file.read(kHeader);
    if (bytes.size() < kHeader || bytes.sliced(12, 4) != "IHDR" || bytes[24] != 16 || bytes[25] != 2)
        return std::nullopt;
    bytes += file.readAll();
    // Each chunk: data length (4 bytes, big-endian), type (4), data, CRC (4). A tRNS chunk comes before the
    // image data; for RGB it holds the colour's three 16-bit samples.
    constexpr qsizetype kFrame = 12;
    for (qsizetype at = 8; at + kFrame <= bytes.size();) {
        const qsizetype length = qFromBigEndian<quint32>(bytes.constData() + at);
        if (length > bytes.size() - at - kFrame)
            return std::nullopt;
        const QByteArrayView type(bytes.constData() + at + 4, 4);
        if (type == "IDAT")
            return std::nullopt;
        if (type == "tRNS" && length == 6) {
            const char* samples = bytes.constData() + at + 8;
            return TransparentColour{bytes.first(at) + bytes.sliced(at + kFrame + length),
                                     qFromBigEndian<quint16>(samples), qFromBigEndian<quint16>(samples + 2),
                                     qFromBigEndian<quint16>(samples + 4)};
        }
        at += kFrame + length;
    }
    return std::nullopt;
}

// A pixel is transparent when all three of its 16-bit samples equal the colour's: no nearness counts.
QImage readWithTransparentColour(const TransparentColour& colour) {
    QBuffer file;
    file.setData(colour.withoutIt);
    QImageReader reader(&file, "png");
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    image.convertTo(QImage::Format_RGBA64);
    for (int y = 0; y < image.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgba64*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (pixels[x].red() == colour.red && pixels[x].green() == colour.green &&
                pixels[x].blue() == colour.blue)
                pixels[x].setAlpha(0);
        }
    }
    return image;
}

// Held while a picture is decoded larger than it is shown, to be scaled down afterwards: such a decode holds
// the whole picture (3 MB for 1024 x 768, 48 MB for a 4000 x 3000 PNG) or a reduced one (3 MB for a
// 4000 x 3000 JPEG at a quarter), and one at a time bounds what the workers hold together. Pictures that
// fit, decoded at the size shown, do not wait.
std::mutex& wholeDecodes() {
    static std::mutex mutex;
    return mutex;
}

QImage read(QImageReader& reader, const QString& path) {
    if (reader.format() == "png") {
        if (const auto colour = sixteenBitRgbTransparentColour(path))
            return readWithTransparentColour(*colour);
    }
    return reader.read();
}

// A picture too large for Qt to decode whole within its allocation limit (128 MB in Qt 6.4: 33 million
// pixels of 8-bit RGB) is asked of Qt's reader at the size shown; `size` is in the file's own orientation.
// Its PNG reader then scales 8-bit RGB and RGBA row by row as it reads, averaging colours that are not
// premultiplied: the edges of transparent areas take on a little of the colour hidden under them, which
// still beats no picture.
QImage readAtSize(const QString& path, QSize size) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setScaledSize(size);
    return reader.read();
}

// True when Qt's readers refuse to decode a picture of this size whole, in the format they decode it to.
bool tooLargeForQt(QSize size, QImage::Format format) {
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytes = qint64(size.width()) * size.height() * std::max(depth, 32) / 8;
    return bytes > qint64(QImageReader::allocationLimit()) * 1024 * 1024;
}

// The orientation a file asks for, applied to a picture read without Qt's reader: mirrored and flipped
// first, then turned, as the combined transformations are defined.
QImage oriented(QImage image, QImageIOHandler::Transformations transformation) {
    if (image.isNull())
        return image;
    image.mirror(transformation & QImageIOHandler::TransformationMirror,
                 transformation & QImageIOHandler::TransformationFlip);
    if (transformation & QImageIOHandler::TransformationRotate90)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

} // namespace

QSize shownSize(QSize natural, const ShowArea& area) {
    const QSize pixels = fitting::shownPixels(natural, fitting::place(natural, area.fit), area.zoom);
    return (QSizeF(pixels) * area.devicePixelRatio).toSize().expandedTo({1, 1});
}

QSize decodeSize(QSize natural, QSize target, bool jpeg) {
    // Only JPEG is decoded smaller, natively in its decoder. Qt's other readers scale in the picture's own
    // format: an indexed picture stays indexed (a 1-bit one is dithered to black and white), and PNG
    // averages colours that are not premultiplied, so transparent pixels bleed their colour into the edges.
    if (!jpeg || (target.width() >= natural.width() && target.height() >= natural.height()))
        return {};
    // JPEG decodes cheaply at 1/2, 1/4 and 1/8 of its size: the smallest of those that still covers the
    // target, and the rest is scaled afterwards. Asked for any other size, Qt 6.4's reader decoded a
    // 1024 x 768 picture to 804 x 604 more slowly (5.7 ms) than the whole picture plus a smooth scale
    // (3.4 to 4.4 ms). Qt's reader picks the scale as ceil(8 / min(width / asked width, height / asked
    // height)) eighths, so the size asked is the picture's divided and rounded down: rounded up, as the
    // decoder rounds its output, a 4001 x 2999 picture would be decoded at the next larger scale (1/4
    // instead of 1/8) and scaled twice, at 1.5 to 2.5 times the time.
    for (const int denominator : {8, 4, 2}) {
        const QSize reduced(natural.width() / denominator, natural.height() / denominator);
        if (reduced.width() >= target.width() && reduced.height() >= target.height())
            return reduced;
    }
    return {};
}

DecodedPicture decodePicture(const QString& path, const ShowArea& area) {
    using Failure = DecodedPicture::Failure;
    // Only a regular file is read: a folder, a device or a FIFO (which would block) is no picture.
    if (!QFileInfo(path).isFile())
        return {{}, {}, Failure::NotAFile};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid())
        return {{}, {}, Failure::NotAPicture};
    // Asked before the read: afterwards the reader would read the header again from the file's end.
    const QImage::Format format = reader.imageFormat();
    const QByteArray fileFormat = reader.format();
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize natural = turned ? stored.transposed() : stored;

    const QSize target = shownSize(natural, area);
    // A JPEG photo decoded near the size shown keeps memory bounded by the show area, not by the photo; the
    // scaled size is given in the file's own orientation.
    if (const QSize decoded = decodeSize(natural, target, fileFormat == "jpeg"); decoded.isValid())
        reader.setScaledSize(turned ? decoded.transposed() : decoded);
    const bool smaller = target.width() < natural.width() || target.height() < natural.height();
    std::unique_lock whole(wholeDecodes(), std::defer_lock);
    if (smaller)
        whole.lock();
    QImage image = read(reader, path);
    if (image.isNull() && !reader.scaledSize().isValid() && smaller)
        image = readAtSize(path, turned ? target.transposed() : target);
    bool tooLarge = tooLargeForQt(stored, format);
    if (image.isNull() && tooLarge && fileFormat == "png") {
        ReducedPng reduced = readPngReduced(path, turned ? target.transposed() : target);
        image = oriented(std::move(reduced.image), reader.transformation());
        tooLarge = reduced.tooLarge;
    }
    if (image.isNull())
        return {{}, natural, tooLarge ? Failure::TooLarge : Failure::Damaged};
    // The formats the screen takes without conversion, so showing the picture is a plain copy; converted
    // before scaling, because Qt 6.4's smooth scaling keeps an indexed picture indexed (a 1-bit one comes
    // out dithered to black and white) and squares the alpha of 16-bit RGBA (half transparent: a quarter).
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (whole.owns_lock())
        whole.unlock();
    image.setDevicePixelRatio(area.devicePixelRatio);
    return {std::move(image), natural, Failure::None};
}

struct PicturePipeline::Job {
    QString name;
    QRunnable* runnable = nullptr;
    bool submitted = false; // handed to the pool; read and written on the user-interface thread only
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool started = false;
    bool done = false;
    DecodedPicture result;
};

PicturePipeline::PicturePipeline() : m_receiver(std::make_unique<QObject>()) {
    m_pool.setMaxThreadCount(kWorkers);
}

PicturePipeline::~PicturePipeline() {
    // Decodes not started are dropped; running ones finish before the receiver and the folder go away.
    withdrawAll();
    m_pool.waitForDone();
}

void PicturePipeline::withdraw(Job& job) {
    if (!job.submitted) {
        delete std::exchange(job.runnable, nullptr);
        return;
    }
    const std::lock_guard lock(job.mutex);
    if (!job.started && m_pool.tryTake(job.runnable))
        delete std::exchange(job.runnable, nullptr);
}

void PicturePipeline::withdrawAll() {
    for (const std::shared_ptr<Job>& job : std::as_const(m_jobs))
        withdraw(*job);
}

void PicturePipeline::newShow(const QString& picpath, const ShowArea& area) {
    withdrawAll();
    m_jobs.clear();
    m_ready.clear();
    m_neighbours.clear();
    m_current.reset();
    m_late = nullptr;
    m_area = area;
    m_folder.reset(picpath);
}

std::shared_ptr<PicturePipeline::Job> PicturePipeline::create(const QString& name) {
    auto job = std::make_shared<Job>();
    job->name = name;
    job->runnable = QRunnable::create([this, job, area = m_area] {
        yieldToTheScreen();
        {
            const std::lock_guard lock(job->mutex);
            job->started = true;
        }
        DecodedPicture result;
        try {
            if (const auto path = m_folder.find(job->name))
                result = decodePicture(*path, area);
        } catch (...) {
            // A picture that cannot be decoded is shown as unavailable, whatever went wrong.
        }
        {
            const std::lock_guard lock(job->mutex);
            job->result = std::move(result);
            job->done = true;
        }
        job->doneChanged.notify_all();
        QMetaObject::invokeMethod(
            m_receiver.get(), [this, job] { finished(job); }, Qt::QueuedConnection);
    });
    m_jobs.insert(name, job);
    return job;
}

void PicturePipeline::submit(Job& job, int priority) {
    job.submitted = true;
    m_pool.start(job.runnable, priority);
}

bool PicturePipeline::wanted(const QString& name) const {
    return name == m_current || m_neighbours.contains(name);
}

void PicturePipeline::finished(const std::shared_ptr<Job>& job) {
    // A decode that was taken already, or belongs to a show or a slide nobody wants any more, is dropped.
    if (m_jobs.value(job->name) != job)
        return;
    m_jobs.remove(job->name);
    if (!wanted(job->name))
        return;
    PreparedPicture prepared{QPixmap::fromImage(std::move(job->result.image)), job->result.natural};
    m_ready.insert(job->name, prepared);
    if (m_late && m_current == job->name)
        std::exchange(m_late, nullptr)(std::move(prepared));
}

std::optional<PreparedPicture> PicturePipeline::request(const QString& name,
                                                        std::function<void(PreparedPicture)> late) {
    m_current = name;
    m_late = nullptr;
    if (const auto ready = m_ready.constFind(name); ready != m_ready.cend())
        return *ready;

    std::shared_ptr<Job> job = m_jobs.value(name);
    if (!job)
        job = create(name);
    if (!job->submitted)
        submit(*job, OnScreen);
    {
        std::unique_lock lock(job->mutex);
        if (!job->doneChanged.wait_for(lock, std::chrono::milliseconds(m_patienceMs),
                                       [&] { return job->done; })) {
            m_late = std::move(late);
            return std::nullopt;
        }
    }
    finished(job);
    return m_ready.value(name);
}

void PicturePipeline::preload(const QStringList& names) {
    m_neighbours = names;
    m_ready.removeIf([this](const auto& entry) { return !wanted(entry.key()); });
    m_jobs.removeIf([this](const auto& entry) {
        if (wanted(entry.key()))
            return false;
        withdraw(*entry.value());
        return true;
    });
    bool created = false;
    for (const QString& name : names) {
        if (!m_ready.contains(name) && !m_jobs.contains(name)) {
            create(name);
            created = true;
        }
    }
    // Handed to the workers in the next turn of the event loop: after whatever the window queued while
    // painting the slide just shown (on X11, the wait for the server to have read it), so that the decodes
    // do not compete with the server drawing it. A request in between starts its picture at once.
    if (created && !m_submitQueued) {
        m_submitQueued = true;
        QMetaObject::invokeMethod(
            m_receiver.get(),
            [this] {
                m_submitQueued = false;
                for (const std::shared_ptr<Job>& job : std::as_const(m_jobs)) {
                    if (!job->submitted)
                        submit(*job, Preload);
                }
            },
            Qt::QueuedConnection);
    }
}

} // namespace player
