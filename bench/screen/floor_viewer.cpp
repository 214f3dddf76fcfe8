// The floors for showing a JPEG slide: about the least a viewer can do on X for the same result.
//
// The smooth floor decodes on the thread that handles the keys, at the smallest DCT scale (1/1, 1/2, 1/4,
// 1/8) that still covers the size the picture is shown at, scales that to the shown size with Qt's smooth
// scale (the program's own), and puts it on the window through shared memory. No preloading, no cache.
//
// The put floor (--prepared) does all of that for every picture before its window is mapped; a step only
// copies the prepared slide into the shared-memory image and puts it: the least any program can do once its
// slide is ready.
//
// floor_viewer WIDTHxHEIGHT|screen [-d MILLISECONDS] [--prepared] FILE...
//   screen: a window of the screen's size at its corner (full screen, there being no window manager);
//   n, space, Right: next picture; p, BackSpace, Left: previous; q: quit; -d: advance by itself.

// Qt before Xlib, whose macros (Status, Bool, None) clash with Qt's names.
#include <QImage>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/keysym.h>

#include <cstdio> // before jpeglib.h, which uses FILE
#include <jpeglib.h>
#include <malloc.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// The size a picture is shown at in the window: scaled down to fit, never enlarged.
void fit(int width, int height, int windowWidth, int windowHeight, int& w, int& h) {
    const double scale = std::min({1.0, double(windowWidth) / width, double(windowHeight) / height});
    w = std::max(1, int(width * scale));
    h = std::max(1, int(height * scale));
}

// Reads the header, works out the size the picture is shown at, decodes at the smallest DCT scale whose
// result still covers it and scales that smoothly to the shown size. A null image when it cannot be read.
QImage prepare(const char* path, int windowWidth, int windowHeight) {
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return {};
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    int shownWidth = 0, shownHeight = 0;
    fit(static_cast<int>(info.image_width), static_cast<int>(info.image_height), windowWidth, windowHeight,
        shownWidth, shownHeight);
    info.scale_num = 1;
    info.scale_denom = 1;
    for (unsigned denom : {8u, 4u, 2u}) {
        if (static_cast<int>(info.image_width / denom) >= shownWidth &&
            static_cast<int>(info.image_height / denom) >= shownHeight) {
            info.scale_denom = denom;
            break;
        }
    }
    // BGRX is both the X server's 32-bit layout and QImage's RGB32, so no conversion pass anywhere.
    info.out_color_space = JCS_EXT_BGRX;
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    QImage decoded(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = decoded.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    if (decoded.width() == shownWidth && decoded.height() == shownHeight)
        return decoded;
    return decoded.scaled(shownWidth, shownHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char* argv[]) {
    // The heap as molvek_demo sets it up (one arena, pictures in the heap, 8 MiB kept free at its top): with
    // glibc's defaults every new picture of a few megabytes is mapped afresh and faulted in page by page,
    // which cost this floor 1 ms and more a slide change, work no careful viewer needs to do.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WIDTHxHEIGHT|screen [-d MILLISECONDS] [--prepared] FILE...\n",
                     argv[0]);
        return 2;
    }
    const bool wholeScreen = std::strcmp(argv[1], "screen") == 0;
    int winWidth = 0, winHeight = 0;
    if (!wholeScreen &&
        (std::sscanf(argv[1], "%dx%d", &winWidth, &winHeight) != 2 || winWidth <= 0 || winHeight <= 0))
        return 2;
    int first = 2, delayMs = 0;
    bool prepared = false;
    for (; first < argc; ++first) {
        if (std::strcmp(argv[first], "-d") == 0 && first + 1 < argc)
            delayMs = std::atoi(argv[++first]);
        else if (std::strcmp(argv[first], "--prepared") == 0)
            prepared = true;
        else
            break;
    }
    std::vector<const char*> files(argv + first, argv + argc);
    if (files.empty())
        return 2;

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const int screenNumber = DefaultScreen(display);
    if (wholeScreen) {
        winWidth = DisplayWidth(display, screenNumber);
        winHeight = DisplayHeight(display, screenNumber);
    }
    Visual* visual = DefaultVisual(display, screenNumber);
    const int depth = DefaultDepth(display, screenNumber);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, winWidth, winHeight,
                                              0, 0, BlackPixel(display, screenNumber));
    XStoreName(display, window, "floor_viewer");
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    const GC gc = XCreateGC(display, window, 0, nullptr);

    XShmSegmentInfo shm{};
    XImage* image = nullptr;
    const bool useShm = XShmQueryExtension(display);
    if (useShm) {
        image = XShmCreateImage(display, visual, depth, ZPixmap, nullptr, &shm, winWidth, winHeight);
        shm.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
        shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
        shm.readOnly = False;
        XShmAttach(display, &shm);
        XSync(display, False);
        shmctl(shm.shmid, IPC_RMID, nullptr);
    } else {
        char* data = static_cast<char*>(std::calloc(size_t(winWidth) * winHeight, 4));
        image = XCreateImage(display, visual, depth, ZPixmap, 0, data, winWidth, winHeight, 32, 0);
    }

    // Slides that are one file (hard links) are prepared once and share their pixels.
    std::vector<QImage> ready;
    if (prepared) {
        std::map<std::pair<dev_t, ino_t>, QImage> byFile;
        for (const char* file : files) {
            struct stat status {};
            if (stat(file, &status) != 0) {
                ready.emplace_back();
                continue;
            }
            QImage& slide = byFile[{status.st_dev, status.st_ino}];
            if (slide.isNull())
                slide = prepare(file, winWidth, winHeight);
            ready.push_back(slide);
        }
    }
    size_t current = 0;
    const auto show = [&](size_t index) {
        const QImage slide = prepared ? ready[index] : prepare(files[index], winWidth, winHeight);
        // The image starts black and the slides are of one size, so each covers the one before.
        if (slide.isNull())
            std::memset(image->data, 0, size_t(image->bytes_per_line) * image->height);
        const int left = (winWidth - slide.width()) / 2, top = (winHeight - slide.height()) / 2;
        for (int y = 0; y < slide.height(); ++y)
            std::memcpy(image->data + size_t(top + y) * image->bytes_per_line + size_t(left) * 4,
                        slide.constScanLine(y), size_t(slide.width()) * 4);
    };
    const auto put = [&] {
        if (useShm)
            XShmPutImage(display, window, gc, image, 0, 0, 0, 0, winWidth, winHeight, False);
        else
            XPutImage(display, window, gc, image, 0, 0, 0, 0, winWidth, winHeight);
        XFlush(display);
    };
    show(current);
    XMapWindow(display, window);

    using Clock = std::chrono::steady_clock;
    auto next = Clock::now() + std::chrono::milliseconds(delayMs);
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        if (!XPending(display)) {
            int timeout = -1;
            if (delayMs > 0)
                timeout = std::max(
                    0,
                    int(std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count()));
            if (poll(&fd, 1, timeout) == 0) {
                current = (current + 1) % files.size();
                show(current);
                put();
                next += std::chrono::milliseconds(delayMs);
                continue;
            }
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0) {
            put();
        } else if (event.type == KeyPress) {
            const KeySym sym = XLookupKeysym(&event.xkey, 0);
            if (sym == XK_q)
                break;
            if (sym == XK_n || sym == XK_space || sym == XK_Right)
                current = (current + 1) % files.size();
            else if (sym == XK_p || sym == XK_BackSpace || sym == XK_Left)
                current = (current + files.size() - 1) % files.size();
            else
                continue;
            show(current);
            put();
        }
    }
    XCloseDisplay(display);
    return 0;
}
