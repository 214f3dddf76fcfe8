// The floor for showing a JPEG slide: about the least a viewer can do on X. It decodes on the thread that
// handles the keys, at the smallest DCT scale (1/1, 1/2, 1/4, 1/8) that still covers the size the picture
// is shown at, samples that to the shown size (nearest pixel), and puts it on the window through shared
// memory. No preloading, no cache.
//
// floor_viewer WIDTHxHEIGHT [-d MILLISECONDS] FILE...
//   n, space, Right: next picture; p, BackSpace, Left: previous; q: quit; -d: advance by itself.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/keysym.h>

#include <cstdio> // before jpeglib.h, which uses FILE
#include <jpeglib.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB
};

// The size a picture is shown at in the window: scaled down to fit, never enlarged.
void fit(int width, int height, int windowWidth, int windowHeight, int& w, int& h) {
    const double scale = std::min({1.0, double(windowWidth) / width, double(windowHeight) / height});
    w = std::max(1, int(width * scale));
    h = std::max(1, int(height * scale));
}

// Reads the header, works out the size the picture is shown at (`shownWidth` × `shownHeight`) and decodes at
// the smallest DCT scale whose result still covers it.
bool decode(const char* path, int windowWidth, int windowHeight, Picture& out, int& shownWidth,
            int& shownHeight) {
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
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
    info.out_color_space = JCS_EXT_BGRX; // the X server's 32-bit layout, so no conversion pass
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(&out.pixels[static_cast<size_t>(info.output_scanline) * out.width]);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WIDTHxHEIGHT [-d MILLISECONDS] FILE...\n", argv[0]);
        return 2;
    }
    int winWidth = 0, winHeight = 0;
    if (std::sscanf(argv[1], "%dx%d", &winWidth, &winHeight) != 2 || winWidth <= 0 || winHeight <= 0)
        return 2;
    int first = 2, delayMs = 0;
    if (argc > 3 && std::strcmp(argv[2], "-d") == 0) {
        delayMs = std::atoi(argv[3]);
        first = 4;
    }
    std::vector<const char*> files(argv + first, argv + argc);
    if (files.empty())
        return 2;

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const int screenNumber = DefaultScreen(display);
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
        char* data = static_cast<char*>(std::malloc(size_t(winWidth) * winHeight * 4));
        image = XCreateImage(display, visual, depth, ZPixmap, 0, data, winWidth, winHeight, 32, 0);
    }

    size_t current = 0;
    Picture picture;
    const auto show = [&](size_t index) {
        int w = 0, h = 0;
        std::memset(image->data, 0, size_t(image->bytes_per_line) * image->height);
        if (!decode(files[index], winWidth, winHeight, picture, w, h))
            return;
        const int left = (winWidth - w) / 2, top = (winHeight - h) / 2;
        for (int y = 0; y < h; ++y) {
            const uint32_t* source = &picture.pixels[size_t(y * picture.height / h) * picture.width];
            auto* target =
                reinterpret_cast<uint32_t*>(image->data + size_t(top + y) * image->bytes_per_line) + left;
            for (int x = 0; x < w; ++x)
                target[x] = source[x * picture.width / w];
        }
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
