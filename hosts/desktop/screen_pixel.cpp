// Prints the colour of screen pixels, for the desktop play checks: `screen_pixel X Y [X Y ...]`
// writes one line "R G B" (0-255) a point, in root window (screen) coordinates, read from the X
// display named by DISPLAY. Exit code 1 without a display or with a point off the screen.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The bits of `pixel` under `mask`, scaled to 0-255.
unsigned channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / top);
}

bool parse(const char* text, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < 0 || number > 65535) return false;
    value = static_cast<int>(number);
    return true;
}

}   // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: screen_pixel X Y [X Y ...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "screen_pixel: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    int code = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        int x = 0, y = 0;
        if (!parse(argv[i], x) || !parse(argv[i + 1], y) || x >= attributes.width || y >= attributes.height) {
            std::fprintf(stderr, "screen_pixel: %s %s is not a point of the %d x %d screen\n", argv[i], argv[i + 1],
                         attributes.width, attributes.height);
            code = 1;
            break;
        }
        XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) {
            std::fprintf(stderr, "screen_pixel: cannot read the screen at %d %d\n", x, y);
            code = 1;
            break;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0);
        std::printf("%u %u %u\n", channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                    channel(pixel, image->blue_mask));
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return code;
}
