#include "tools/artgen/Pictures.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace artgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Box {
    double x, y, w, h;
};

struct Canvas {
    cairo_t* cr;
    const Entry& e;
    double w, h;
};

// Small deterministic noise so that irregular shapes differ by file name but not between runs.
class Noise {
public:
    explicit Noise(const std::string& seed) {
        for (char c : seed) state_ = (state_ ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    }
    double next() {   // [0, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint64_t state_ = 1469598103934665603ull;
};

Colour shade(const Colour& c, double f) {
    auto ch = [f](double v) { return f < 1 ? v * f : v + (1 - v) * (f - 1); };
    return {std::clamp(ch(c.r), 0.0, 1.0), std::clamp(ch(c.g), 0.0, 1.0), std::clamp(ch(c.b), 0.0, 1.0), c.a};
}

void source(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void fillStroke(cairo_t* cr, const Colour& fill, double line) {
    source(cr, fill);
    cairo_fill_preserve(cr);
    source(cr, shade(fill, 0.55));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

double lineFor(const Canvas& c) { return std::clamp(std::min(c.w, c.h) * 0.05, 1.0, 6.0); }

// Numbers in a "a,b,c" attribute; empty when the key is absent or holds fewer than `count`.
std::vector<double> numberList(const Entry& e, const std::string& key, std::size_t count) {
    std::vector<double> out;
    auto it = e.attributes.find(key);
    if (it == e.attributes.end()) return out;
    std::istringstream in(it->second);
    double v = 0;
    char sep = ',';
    while (out.size() < count && in >> v) {
        out.push_back(v);
        in >> sep;
    }
    if (out.size() < count) out.clear();
    return out;
}

// Rectangles in a "x,y,w,h;x,y,w,h" attribute (pixels from the top-left corner); empty when the
// key is absent.
std::vector<Box> boxList(const Entry& e, const std::string& key) {
    std::vector<Box> out;
    auto it = e.attributes.find(key);
    if (it == e.attributes.end()) return out;
    std::istringstream in(it->second);
    std::string one;
    while (std::getline(in, one, ';')) {
        Box b{};
        char sep = 0;
        std::istringstream part(one);
        if (part >> b.x >> sep >> b.y >> sep >> b.w >> sep >> b.h) out.push_back(b);
    }
    return out;
}

// Words in a "a/b/c" attribute.
std::vector<std::string> wordList(const Entry& e, const std::string& key) {
    std::vector<std::string> out;
    auto it = e.attributes.find(key);
    if (it == e.attributes.end()) return out;
    std::istringstream in(it->second);
    std::string one;
    while (std::getline(in, one, '/')) out.push_back(one);
    return out;
}

Colour hexColour(const std::string& rrggbb, const Colour& fallback) {
    if (rrggbb.size() != 6) return fallback;
    char* end = nullptr;
    const long v = std::strtol(rrggbb.c_str(), &end, 16);
    if (!end || *end != '\0') return fallback;
    return {static_cast<double>((v >> 16) & 0xff) / 255.0, static_cast<double>((v >> 8) & 0xff) / 255.0,
            static_cast<double>(v & 0xff) / 255.0, 1.0};
}

// ---- label --------------------------------------------------------------------------------

// Writes the label as large as fits the box, on one line or split in two where that is larger;
// dark letters with a light outline read on any colour.
void drawLabel(cairo_t* cr, const std::string& label, Box box, double turn) {
    if (label.empty()) return;
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    std::vector<std::vector<std::string>> layouts{{label}};
    std::size_t split = std::string::npos;   // the blank nearest the middle
    auto distance = [&](std::size_t k) { return k > label.size() / 2 ? k - label.size() / 2 : label.size() / 2 - k; };
    for (std::size_t k = 0; k < label.size(); ++k)
        if (label[k] == ' ' && (split == std::string::npos || distance(k) < distance(split))) split = k;
    if (split != std::string::npos) layouts.push_back({label.substr(0, split), label.substr(split + 1)});
    const double reference = 100.0;
    cairo_set_font_size(cr, reference);
    double bestSize = 0;
    const std::vector<std::string>* best = &layouts.front();
    for (const auto& lines : layouts) {
        double widest = 1;
        for (const auto& l : lines) {
            cairo_text_extents_t ext;
            cairo_text_extents(cr, l.c_str(), &ext);
            widest = std::max(widest, ext.x_advance);
        }
        double size =
            std::min(reference * box.w * 0.9 / widest, box.h * 0.8 / (static_cast<double>(lines.size()) * 1.2));
        if (size > bestSize * 1.05) {
            bestSize = size;
            best = &lines;
        }
    }
    double size = std::min(bestSize, 64.0);
    cairo_set_font_size(cr, size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    double lineH = size * 1.2;
    double total = lineH * static_cast<double>(best->size());
    cairo_save(cr);
    cairo_translate(cr, box.x + box.w / 2, box.y + box.h / 2);
    cairo_rotate(cr, turn * kPi / 180.0);
    double y = -total / 2;
    for (const auto& l : *best) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, l.c_str(), &ext);
        cairo_move_to(cr, -ext.x_advance / 2, y + (lineH + fe.ascent - fe.descent) / 2);
        cairo_text_path(cr, l.c_str());
        y += lineH;
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, std::max(size / 5, 1.0));
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- shapes -------------------------------------------------------------------------------
// Each draws into the whole picture and returns the box its label goes in.

Box backdrop(Canvas& c) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.h);
    Colour top = shade(c.e.colour, 1.25), bottom = shade(c.e.colour, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(c.cr, g);
    cairo_paint(c.cr);
    cairo_pattern_destroy(g);
    Colour stripe = shade(c.e.colour, 1.1);
    cairo_set_source_rgba(c.cr, stripe.r, stripe.g, stripe.b, 0.35);
    cairo_set_line_width(c.cr, 10);
    for (int i = 0; - c.h + 64.0 * i < c.w; ++i) {
        const double x = -c.h + 64.0 * i;
        cairo_move_to(c.cr, x, c.h);
        cairo_line_to(c.cr, x + c.h, 0);
    }
    cairo_stroke(c.cr);
    cairo_rectangle(c.cr, 3, 3, c.w - 6, c.h - 6);
    source(c.cr, shade(c.e.colour, 0.5));
    cairo_set_line_width(c.cr, 6);
    cairo_stroke(c.cr);
    return {c.w * 0.25, 8, c.w * 0.5, std::min(60.0, c.h * 0.1)};
}

// A wall above a floor; `floor` is the floor's height in pixels from the bottom edge, and
// `window=x,y,w,h` (design units, origin bottom left) draws the clean window the dust covers.
Box room(Canvas& c) {
    double floorH = c.e.number("floor", c.h / 3);
    source(c.cr, c.e.colour);
    cairo_paint(c.cr);
    Colour wallLine = shade(c.e.colour, 0.9);
    cairo_set_line_width(c.cr, 2);
    source(c.cr, wallLine);
    for (int i = 0; 40 + 80.0 * i < c.w; ++i) {
        const double x = 40 + 80.0 * i;
        cairo_move_to(c.cr, x, 0);
        cairo_line_to(c.cr, x, c.h - floorH);
    }
    cairo_stroke(c.cr);
    cairo_rectangle(c.cr, 0, c.h - floorH, c.w, floorH);
    source(c.cr, shade(c.e.colour, 0.55));
    cairo_fill(c.cr);
    source(c.cr, shade(c.e.colour, 0.45));
    for (int i = 0; 0 + 128.0 * i < c.w; ++i) {
        const double x = 0 + 128.0 * i;
        cairo_move_to(c.cr, x, c.h - floorH);
        cairo_line_to(c.cr, x - 60, c.h);
    }
    cairo_stroke(c.cr);
    cairo_rectangle(c.cr, 0, c.h - floorH - 12, c.w, 12);
    source(c.cr, shade(c.e.colour, 0.35));
    cairo_fill(c.cr);
    auto it = c.e.attributes.find("window");
    if (it != c.e.attributes.end()) {
        double x = 0, y = 0, w = 0, h = 0;
        char sep;
        std::istringstream in(it->second);
        if (in >> x >> sep >> y >> sep >> w >> sep >> h) {
            double left = x - w / 2, top = c.h - (y + h / 2);
            cairo_rectangle(c.cr, left, top, w, h);
            cairo_set_source_rgb(c.cr, 0.65, 0.85, 1.0);
            cairo_fill_preserve(c.cr);
            cairo_set_source_rgb(c.cr, 0.95, 0.95, 0.95);
            cairo_set_line_width(c.cr, 10);
            cairo_stroke(c.cr);
            cairo_move_to(c.cr, x, top);
            cairo_line_to(c.cr, x, top + h);
            cairo_move_to(c.cr, left, top + h / 2);
            cairo_line_to(c.cr, left + w, top + h / 2);
            cairo_set_line_width(c.cr, 6);
            cairo_stroke(c.cr);
        }
    }
    // `inlet=x,y,w,h` (design units, origin bottom left): an oil filler cap on the wall.
    if (std::vector<double> in = numberList(c.e, "inlet", 4); !in.empty()) {
        const double cx = in[0], cy = c.h - in[1];
        cairo_rectangle(c.cr, cx - in[2] * 0.2, cy, in[2] * 0.4, c.h - cy - floorH);
        fillStroke(c.cr, {0.45, 0.45, 0.5, 1}, 2);
        ellipse(c.cr, cx, cy, in[2] / 2, in[3] / 2);
        fillStroke(c.cr, {0.95, 0.75, 0.15, 1}, 4);
        drawLabel(c.cr, "Oil", {cx - in[2] * 0.4, cy - in[3] * 0.3, in[2] * 0.8, in[3] * 0.6}, 0);
    }
    return {c.w * 0.3, 8, c.w * 0.4, 44};
}

Box rect(Canvas& c) {
    cairo_rectangle(c.cr, 1, 1, c.w - 2, c.h - 2);
    fillStroke(c.cr, c.e.colour, lineFor(c));
    return {0, 0, c.w, c.h};
}

Box button(Canvas& c) {
    double line = lineFor(c);
    roundedRect(c.cr, line / 2, line / 2, c.w - line, c.h - line, std::min(c.w, c.h) * 0.25);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.h);
    Colour top = shade(c.e.colour, 1.35), bottom = shade(c.e.colour, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, c.e.colour.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, c.e.colour.a);
    cairo_set_source(c.cr, g);
    cairo_fill_preserve(c.cr);
    cairo_pattern_destroy(g);
    source(c.cr, shade(c.e.colour, 0.5));
    cairo_set_line_width(c.cr, line);
    cairo_stroke(c.cr);
    return {line * 2, line * 2, c.w - line * 4, c.h - line * 4};
}

Box disc(Canvas& c) {
    double line = lineFor(c);
    ellipse(c.cr, c.w / 2, c.h / 2, c.w / 2 - line / 2, c.h / 2 - line / 2);
    fillStroke(c.cr, c.e.colour, line);
    return {c.w * 0.15, c.h * 0.15, c.w * 0.7, c.h * 0.7};
}

Box oval(Canvas& c) {
    ellipse(c.cr, c.w / 2, c.h / 2, c.w / 2 - 1, c.h / 2 - 1);
    fillStroke(c.cr, c.e.colour, lineFor(c) * 0.6);
    return {c.w * 0.12, c.h * 0.12, c.w * 0.76, c.h * 0.76};
}

// A frame with a lighter inside; its label sits in the top band (`labelband` pixels high),
// above whatever it frames.
Box panel(Canvas& c) {
    double line = std::max(lineFor(c), 8.0);
    roundedRect(c.cr, line / 2, line / 2, c.w - line, c.h - line, std::min(c.w, c.h) * 0.12);
    fillStroke(c.cr, c.e.colour, line);
    roundedRect(c.cr, line * 2, line * 2, c.w - line * 4, c.h - line * 4, std::min(c.w, c.h) * 0.08);
    Colour inner = shade(c.e.colour, 1.45);
    cairo_set_source_rgba(c.cr, inner.r, inner.g, inner.b, 0.9);
    cairo_fill(c.cr);
    return {line * 2, line, c.w - line * 4, c.e.number("labelband", std::min(c.h * 0.28, 70.0))};
}

Box banner(Canvas& c) {
    double n = c.h * 0.3;
    cairo_move_to(c.cr, 0, c.h * 0.1);
    cairo_line_to(c.cr, c.w, c.h * 0.1);
    cairo_line_to(c.cr, c.w - n, c.h * 0.5);
    cairo_line_to(c.cr, c.w, c.h * 0.9);
    cairo_line_to(c.cr, 0, c.h * 0.9);
    cairo_line_to(c.cr, n, c.h * 0.5);
    cairo_close_path(c.cr);
    fillStroke(c.cr, c.e.colour, lineFor(c));
    return {n, c.h * 0.12, c.w - 2 * n, c.h * 0.76};
}

Box ring(Canvas& c) {
    double t = std::min(c.w, c.h) * 0.14;
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
    ellipse(c.cr, c.w / 2, c.h / 2, c.w / 2 - 1, c.h / 2 - 1);
    ellipse(c.cr, c.w / 2, c.h / 2, c.w / 2 - t, c.h / 2 - t);
    fillStroke(c.cr, c.e.colour, 1.5);
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_WINDING);
    return {t, c.h * 0.3, c.w - 2 * t, c.h * 0.4};
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 ? inner : outer;
        double a = -kPi / 2 + kPi * i / points;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

Box star(Canvas& c) {
    cairo_save(c.cr);
    cairo_translate(c.cr, c.w / 2, c.h / 2);
    cairo_scale(c.cr, c.w / 2, c.h / 2);
    starPath(c.cr, 0, 0.08, 0.98, 0.42, 5);
    cairo_restore(c.cr);
    fillStroke(c.cr, c.e.colour, lineFor(c) * 0.6);
    return {c.w * 0.25, c.h * 0.3, c.w * 0.5, c.h * 0.4};
}

// A soft white glow: the particle picture, tinted by each emitter's colours.
Box sparkle(Canvas& c) {
    cairo_pattern_t* g = cairo_pattern_create_radial(c.w / 2, c.h / 2, 0, c.w / 2, c.h / 2, c.w / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, c.e.colour.r, c.e.colour.g, c.e.colour.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, c.e.colour.r, c.e.colour.g, c.e.colour.b, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, c.e.colour.r, c.e.colour.g, c.e.colour.b, 0);
    cairo_set_source(c.cr, g);
    cairo_paint(c.cr);
    cairo_pattern_destroy(g);
    starPath(c.cr, c.w / 2, c.h / 2, c.w / 2, c.w / 10, 4);
    source(c.cr, c.e.colour);
    cairo_fill(c.cr);
    return {c.w * 0.2, c.h * 0.35, c.w * 0.6, c.h * 0.3};
}

void blobPath(Canvas& c, Noise& n, double fill) {
    for (int i = 0; i < 7; ++i) {
        double rx = c.w * n.range(0.18, 0.3) * fill, ry = c.h * n.range(0.18, 0.3) * fill;
        double cx = n.range(rx, c.w - rx), cy = n.range(ry, c.h - ry);
        ellipse(c.cr, cx, cy, rx, ry);
    }
    ellipse(c.cr, c.w / 2, c.h / 2, c.w * 0.3, c.h * 0.3);
}

// A stain: overlapping patches, see-through around and (for colours with alpha) inside.
Box blob(Canvas& c) {
    Noise n(c.e.file);
    blobPath(c, n, 1.0);
    source(c.cr, c.e.colour);
    cairo_fill(c.cr);
    return {0, c.h * 0.2, c.w, c.h * 0.6};
}

// Dust over a window: a greyish veil with specks.
Box veil(Canvas& c) {
    roundedRect(c.cr, 0, 0, c.w, c.h, 10);
    source(c.cr, c.e.colour);
    cairo_fill(c.cr);
    Noise n(c.e.file);
    Colour speck = shade(c.e.colour, 0.6);
    speck.a = std::min(1.0, c.e.colour.a + 0.2);
    source(c.cr, speck);
    for (int i = 0; i < 60; ++i)
        ellipse(c.cr, n.range(4, c.w - 4), n.range(4, c.h - 4), n.range(1.5, 4), n.range(1.5, 4));
    cairo_fill(c.cr);
    return {c.w * 0.1, c.h * 0.3, c.w * 0.8, c.h * 0.4};
}

// A crumpled piece of rubbish: an irregular polygon.
Box rubbish(Canvas& c) {
    Noise n(c.e.file);
    const int corners = 11;
    for (int i = 0; i < corners; ++i) {
        double a = 2 * kPi * i / corners;
        double r = n.range(0.72, 0.98);
        double x = c.w / 2 + std::cos(a) * (c.w / 2 - 1) * r, y = c.h / 2 + std::sin(a) * (c.h / 2 - 1) * r;
        if (i == 0)
            cairo_move_to(c.cr, x, y);
        else
            cairo_line_to(c.cr, x, y);
    }
    cairo_close_path(c.cr);
    fillStroke(c.cr, c.e.colour, 2);
    source(c.cr, shade(c.e.colour, 0.7));
    cairo_set_line_width(c.cr, 1.5);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(c.cr, n.range(c.w * 0.2, c.w * 0.8), n.range(c.h * 0.2, c.h * 0.8));
        cairo_line_to(c.cr, n.range(c.w * 0.2, c.w * 0.8), n.range(c.h * 0.2, c.h * 0.8));
    }
    cairo_stroke(c.cr);
    return {c.w * 0.1, c.h * 0.2, c.w * 0.8, c.h * 0.6};
}

// A zigzag crack from top to bottom; see-through around the line.
Box crack(Canvas& c) {
    Noise n("crack");   // one outline for every stage of the crack
    cairo_move_to(c.cr, c.w / 2, 2);
    const int legs = 7;
    for (int i = 1; i <= legs; ++i) {
        double x = i % 2 ? n.range(c.w * 0.15, c.w * 0.35) : n.range(c.w * 0.65, c.w * 0.85);
        cairo_line_to(c.cr, x, 2 + (c.h - 4) * i / legs);
    }
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(c.cr, std::max(c.w * 0.14, 3.0));
    source(c.cr, c.e.colour);
    cairo_stroke(c.cr);
    return {0, c.h * 0.4, c.w, c.h * 0.2};
}

Box spider(Canvas& c) {
    double cx = c.w / 2, cy = c.h * 0.55;
    source(c.cr, shade(c.e.colour, 0.8));
    cairo_set_line_width(c.cr, std::max(c.w * 0.04, 1.5));
    for (int side : {-1, 1})
        for (int i = 0; i < 4; ++i) {
            double a = (-0.6 + 0.4 * i);
            cairo_move_to(c.cr, cx, cy);
            double kx = cx + side * c.w * 0.3, ky = cy + a * c.h * 0.35;
            cairo_line_to(c.cr, kx, ky - c.h * 0.08);
            cairo_line_to(c.cr, cx + side * (c.w / 2 - 1), ky + c.h * 0.12);
        }
    cairo_stroke(c.cr);
    ellipse(c.cr, cx, cy, c.w * 0.2, c.h * 0.22);
    ellipse(c.cr, cx, c.h * 0.24, c.w * 0.12, c.h * 0.12);
    source(c.cr, c.e.colour);
    cairo_fill(c.cr);
    return {0, c.h * 0.4, c.w, c.h * 0.3};
}

// A character: a head around its eyes (`face` pixels above and `facex` right of the picture's
// centre) on a body that reaches the bottom edge; see-through around the figure.
Box figure(Canvas& c) {
    double face = c.e.number("face", c.h * 0.25), faceX = c.w / 2 + c.e.number("facex", 0);
    double headY = c.h / 2 - face;
    double r = std::min({c.w * 0.42, headY - 1, faceX - 1, c.w - faceX - 1});
    Colour body = c.e.colour, skin = {0.98, 0.85, 0.72, 1};
    cairo_move_to(c.cr, c.w * 0.22, headY + r * 0.7);
    cairo_line_to(c.cr, c.w * 0.78, headY + r * 0.7);
    cairo_line_to(c.cr, c.w - 2, c.h - 2);
    cairo_line_to(c.cr, 2, c.h - 2);
    cairo_close_path(c.cr);
    fillStroke(c.cr, body, 3);
    ellipse(c.cr, faceX, headY, r, r);
    fillStroke(c.cr, skin, 3);
    ellipse(c.cr, faceX, headY - r * 0.75, r * 0.9, r * 0.4);   // hair, in the body's colour
    source(c.cr, shade(body, 0.7));
    cairo_fill(c.cr);
    double top = headY + r + 4;
    return {c.w * 0.15, top, c.w * 0.7, std::max(c.h - top - 6, 10.0)};
}

// Two open eyes, see-through around them.
Box eyes(Canvas& c) {
    for (double cx : {c.w * 0.25, c.w * 0.75}) {
        ellipse(c.cr, cx, c.h / 2, c.w * 0.23, c.h * 0.46);
        fillStroke(c.cr, {1, 1, 1, 1}, 1.5);
        ellipse(c.cr, cx, c.h * 0.55, c.w * 0.1, c.h * 0.3);
        source(c.cr, c.e.colour);
        cairo_fill(c.cr);
    }
    return {0, c.h * 0.25, c.w, c.h * 0.5};
}

// Two shut eyes: lids drawn as arcs.
Box eyesClosed(Canvas& c) {
    source(c.cr, c.e.colour);
    cairo_set_line_width(c.cr, std::max(c.h * 0.16, 2.0));
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    for (double cx : {c.w * 0.25, c.w * 0.75}) {
        cairo_save(c.cr);
        cairo_translate(c.cr, cx, c.h * 0.35);
        cairo_scale(c.cr, c.w * 0.2, c.h * 0.35);
        cairo_arc_negative(c.cr, 0, 0, 1, kPi, 0);
        cairo_restore(c.cr);
        cairo_stroke(c.cr);
    }
    return {0, c.h * 0.45, c.w, c.h * 0.5};
}

// A tool: a handle and a working head centred `head` pixels above the picture's centre
// (negative: below) and `headx` right of it, where the level's hit marker follows it; the head
// is `headw` x `headh` pixels (default: the whole width, a fifth of the height). With `blade=1`
// the head is a spade's blade, pointed at its working end.
Box tool(Canvas& c) {
    const double head = c.e.number("head", c.h * 0.3);
    const double headY = c.h / 2 - head, headX = c.w / 2 + c.e.number("headx", 0);
    const double headH = c.e.number("headh", std::clamp(c.h * 0.2, 16.0, 48.0));
    const double headW = c.e.number("headw", c.w - 4);
    const double handleW = std::min(std::max(c.w * 0.2, 6.0), 18.0);
    const double handleFrom = head >= 0 ? headY : 2, handleTo = head >= 0 ? c.h - 2 : headY;
    cairo_rectangle(c.cr, c.w / 2 - handleW / 2, handleFrom, handleW, handleTo - handleFrom);
    fillStroke(c.cr, {0.55, 0.38, 0.2, 1}, 2);
    const double left = std::clamp(headX - headW / 2, 2.0, c.w - 2 - headW);
    const double top = std::clamp(headY - headH / 2, 2.0, c.h - headH - 2);
    if (c.e.number("blade", 0) > 0) {
        const double tipY = head >= 0 ? top : top + headH, backY = head >= 0 ? top + headH : top;
        const double shoulder = backY + (tipY - backY) * 0.55;
        cairo_move_to(c.cr, left, backY);
        cairo_line_to(c.cr, left + headW, backY);
        cairo_line_to(c.cr, left + headW, shoulder);
        cairo_line_to(c.cr, left + headW / 2, tipY);
        cairo_line_to(c.cr, left, shoulder);
        cairo_close_path(c.cr);
        cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    } else {
        roundedRect(c.cr, left, top, headW, headH, headH * 0.3);
    }
    fillStroke(c.cr, c.e.colour, 3);
    return {0, 0, c.w, c.h};
}

// A wide brush: the bristles along the bottom, a handle above.
Box brush(Canvas& c) {
    roundedRect(c.cr, c.w * 0.35, 2, c.w * 0.3, c.h * 0.45, 6);
    fillStroke(c.cr, {0.55, 0.38, 0.2, 1}, 2);
    roundedRect(c.cr, 2, c.h * 0.4, c.w - 4, c.h * 0.3, 6);
    fillStroke(c.cr, c.e.colour, 3);
    source(c.cr, shade(c.e.colour, 0.6));
    cairo_set_line_width(c.cr, 2);
    for (int i = 0; 8 + 7.0 * i < c.w - 6; ++i) {
        const double x = 8 + 7.0 * i;
        cairo_move_to(c.cr, x, c.h * 0.7);
        cairo_line_to(c.cr, x, c.h - 2);
    }
    cairo_stroke(c.cr);
    return {0, c.h * 0.38, c.w, c.h * 0.34};
}

// A pointing hand (pointing left), see-through around it.
Box hand(Canvas& c) {
    roundedRect(c.cr, c.w * 0.45, c.h * 0.2, c.w * 0.53, c.h * 0.72, c.h * 0.2);
    fillStroke(c.cr, c.e.colour, 2.5);
    roundedRect(c.cr, 2, c.h * 0.25, c.w * 0.6, c.h * 0.2, c.h * 0.1);
    fillStroke(c.cr, c.e.colour, 2.5);
    return {c.w * 0.45, c.h * 0.45, c.w * 0.53, c.h * 0.45};
}

// A bin or basket seen from the front, in layers at one place. `opening=x,y,w,h` (pixels) is the
// mouth: an ellipse whose lower half the front wall's top edge follows, from its middle down
// `depth` pixels (default: to the bottom edge). Without `opening` the mouth spans the top.
struct Mouth {
    Box opening;
    double depth;
};

Mouth mouthOf(const Canvas& c) {
    std::vector<Box> b = boxList(c.e, "opening");
    Box opening = b.empty() ? Box{2, 2, c.w - 4, c.h * 0.3} : b.front();
    const double rim = opening.y + opening.h / 2;
    return {opening, c.e.number("depth", c.h - 2 - rim)};
}

void wallOutline(Canvas& c, const Mouth& m) {
    const Box& o = m.opening;
    const double rim = o.y + o.h / 2, bottom = rim + m.depth, taper = o.w * 0.12;
    cairo_move_to(c.cr, o.x, rim);
    cairo_curve_to(c.cr, o.x, rim + o.h * 0.66, o.x + o.w, rim + o.h * 0.66, o.x + o.w, rim);
    cairo_line_to(c.cr, o.x + o.w - taper, bottom);
    cairo_line_to(c.cr, o.x + taper, bottom);
    cairo_close_path(c.cr);
}

// The inside: the dark mouth and the back wall below it.
Box binBack(Canvas& c) {
    const Mouth m = mouthOf(c);
    const Box& o = m.opening;
    wallOutline(c, m);
    fillStroke(c.cr, shade(c.e.colour, 0.6), 3);
    ellipse(c.cr, o.x + o.w / 2, o.y + o.h / 2, o.w / 2, o.h / 2);
    fillStroke(c.cr, shade(c.e.colour, 0.3), 3);
    return {o.x + o.w * 0.1, o.y + o.h * 0.2, o.w * 0.8, o.h * 0.6};
}

// The front wall, up to the rim, with staves.
Box binFront(Canvas& c) {
    const Mouth m = mouthOf(c);
    const Box& o = m.opening;
    const double rim = o.y + o.h / 2;
    wallOutline(c, m);
    fillStroke(c.cr, c.e.colour, 3);
    source(c.cr, shade(c.e.colour, 0.75));
    cairo_set_line_width(c.cr, 3);
    for (double f : {0.3, 0.5, 0.7}) {
        cairo_move_to(c.cr, o.x + o.w * f, rim + o.h * 0.45);
        cairo_line_to(c.cr, o.x + o.w * (0.5 + (f - 0.5) * 0.8), rim + m.depth - 4);
    }
    cairo_stroke(c.cr);
    const double top = rim + o.h * 0.4;
    return {o.x + o.w * 0.12, top, o.w * 0.76, std::max(rim + m.depth - top - 4, 8.0)};
}

// The rim round the mouth; its label, across the dark mouth, says what goes in.
Box binLid(Canvas& c) {
    const Box o = mouthOf(c).opening;
    ellipse(c.cr, o.x + o.w / 2, o.y + o.h / 2, o.w / 2, o.h / 2);
    source(c.cr, c.e.colour);
    cairo_set_line_width(c.cr, 5);
    cairo_stroke_preserve(c.cr);
    source(c.cr, shade(c.e.colour, 0.6));
    cairo_set_line_width(c.cr, 1.5);
    cairo_stroke(c.cr);
    return {o.x + o.w * 0.12, o.y + o.h * 0.18, o.w * 0.76, o.h * 0.64};
}

// A house: walls below a roof; see-through sky.
Box house(Canvas& c) {
    cairo_move_to(c.cr, 4, c.h * 0.42);
    cairo_line_to(c.cr, c.w / 2, 4);
    cairo_line_to(c.cr, c.w - 4, c.h * 0.42);
    cairo_close_path(c.cr);
    fillStroke(c.cr, shade(c.e.colour, 0.7), 5);
    cairo_rectangle(c.cr, c.w * 0.08, c.h * 0.4, c.w * 0.84, c.h * 0.6 - 3);
    fillStroke(c.cr, c.e.colour, 5);
    return {c.w * 0.4, c.h * 0.2, c.w * 0.2, c.h * 0.12};
}

// A wall over a room's floor: opaque above the `floor` band (pixels from the bottom edge) and
// see-through over it, so the room's floor shows below. `pattern` 0 is plain paint; 1 vertical
// stripes, 2 horizontal bands, 3 diagonals, 4 dots, 5 tiles.
Box wall(Canvas& c) {
    const double wallH = c.h - c.e.number("floor", c.h / 3);
    cairo_save(c.cr);
    cairo_rectangle(c.cr, 0, 0, c.w, wallH);
    cairo_clip(c.cr);
    source(c.cr, c.e.colour);
    cairo_paint(c.cr);
    source(c.cr, shade(c.e.colour, 0.82));
    cairo_set_line_width(c.cr, 10);
    auto line = [&](double x0, double y0, double x1, double y1) {
        cairo_move_to(c.cr, x0, y0);
        cairo_line_to(c.cr, x1, y1);
    };
    // Whole counts of repeats across the picture, each at its own spacing.
    const int across = static_cast<int>(c.w);
    const int down = static_cast<int>(wallH);
    switch (static_cast<int>(c.e.number("pattern", 0))) {
        case 1:
            for (int x = 32; x < across; x += 64) line(x, 0, x, wallH);
            break;
        case 2:
            for (int y = 40; y < down; y += 80) line(0, y, c.w, y);
            break;
        case 3:
            for (int x = -down; x < across; x += 72) line(x, wallH, x + wallH, 0);
            break;
        case 4:
            for (int y = 40; y < down; y += 64)
                for (int x = 32 + (y % 128) / 2; x < across; x += 64) ellipse(c.cr, x, y, 9, 9);
            cairo_fill(c.cr);
            break;
        case 5:
            for (int y = 0; y < down; y += 96)
                for (int x = y % 192; x < across; x += 192) cairo_rectangle(c.cr, x, y, 96, 96);
            cairo_fill(c.cr);
            break;
        default:
            break;
    }
    cairo_stroke(c.cr);
    cairo_restore(c.cr);
    // The skirting board along the floor.
    cairo_rectangle(c.cr, 0, wallH - 12, c.w, 12);
    source(c.cr, shade(c.e.colour, 0.45));
    cairo_fill(c.cr);
    return {c.w * 0.3, 8, c.w * 0.4, 44};
}

Box table(Canvas& c) {
    cairo_rectangle(c.cr, 2, c.h * 0.1, c.w - 4, c.h * 0.2);
    fillStroke(c.cr, c.e.colour, 3);
    for (double x : {c.w * 0.1, c.w * 0.82}) {
        cairo_rectangle(c.cr, x, c.h * 0.3, c.w * 0.08, c.h * 0.68);
        fillStroke(c.cr, shade(c.e.colour, 0.8), 2);
    }
    return {c.w * 0.2, c.h * 0.35, c.w * 0.6, c.h * 0.5};
}

Box flower(Canvas& c) {
    cairo_move_to(c.cr, c.w * 0.25, c.h * 0.6);
    cairo_line_to(c.cr, c.w * 0.75, c.h * 0.6);
    cairo_line_to(c.cr, c.w * 0.65, c.h - 2);
    cairo_line_to(c.cr, c.w * 0.35, c.h - 2);
    cairo_close_path(c.cr);
    fillStroke(c.cr, {0.7, 0.4, 0.25, 1}, 2);
    for (int i = 0; i < 6; ++i) {
        double a = 2 * kPi * i / 6;
        ellipse(c.cr, c.w / 2 + std::cos(a) * c.w * 0.18, c.h * 0.3 + std::sin(a) * c.h * 0.16, c.w * 0.12, c.h * 0.1);
    }
    fillStroke(c.cr, c.e.colour, 1.5);
    ellipse(c.cr, c.w / 2, c.h * 0.3, c.w * 0.1, c.h * 0.09);
    fillStroke(c.cr, {1, 0.85, 0.2, 1}, 1.5);
    return {0, c.h * 0.62, c.w, c.h * 0.3};
}

// A shirt's outline hanging from its shoulders at `top`, `w` wide about `cx`, down to `bottom`.
void clothPath(cairo_t* cr, double cx, double w, double top, double bottom) {
    const double body = w * 0.3, sleeve = (bottom - top) * 0.35, left = cx - w / 2 + 2, right = cx + w / 2 - 2;
    cairo_move_to(cr, cx - body, top);
    cairo_line_to(cr, cx + body, top);
    cairo_line_to(cr, right, top + sleeve * 0.6);
    cairo_line_to(cr, right - w * 0.1, top + sleeve);
    cairo_line_to(cr, cx + body, top + sleeve * 0.8);
    cairo_line_to(cr, cx + body, bottom);
    cairo_line_to(cr, cx - body, bottom);
    cairo_line_to(cr, cx - body, top + sleeve * 0.8);
    cairo_line_to(cr, left + w * 0.1, top + sleeve);
    cairo_line_to(cr, left, top + sleeve * 0.6);
    cairo_close_path(cr);
}

void pegAt(cairo_t* cr, double x, double pegY, double scale) {
    roundedRect(cr, x - 5 * scale, std::max(pegY - 8 * scale, 1.0), 10 * scale, 16 * scale, 3 * scale);
    fillStroke(cr, {0.85, 0.7, 0.45, 1}, 1.5);
}

// A dry cloth held by a peg `peg` pixels above the picture's centre (default: at the top edge):
// a shirt with its shoulders at the peg, see-through around it. With peg=0 the cloth fills the
// lower half, so that the picture's centre is where it hangs on the line.
Box cloth(Canvas& c) {
    const double pegY = c.h / 2 - c.e.number("peg", c.h / 2 - 10);
    const double top = pegY + 4, bottom = c.h - 2, body = c.w * 0.3, sleeve = (bottom - top) * 0.35;
    clothPath(c.cr, c.w / 2, c.w, top, bottom);
    fillStroke(c.cr, c.e.colour, 2.5);
    pegAt(c.cr, c.w / 2, pegY, 1);
    return {c.w / 2 - body, top + sleeve, body * 2, (bottom - top - sleeve) * 0.8};
}

// A clothes line between two posts: a cord through the points `through=x,y,x,y,...` (pixels,
// origin bottom left), which rises to 80 % of the picture's height at both posts; the label
// sits in the top band at the left. With `outline=w,h` each point also gets the dashed outline
// of the cloth that hangs there, `w` x `h` pixels with its peg on the point, numbered from 1 in
// the order of the points and drawn in the colours of `colours=rrggbb/rrggbb/...`.
Box clothesLine(Canvas& c) {
    std::vector<std::pair<double, double>> points;
    const double postY = c.h * 0.2;
    points.push_back({6, postY});
    auto it = c.e.attributes.find("through");
    if (it != c.e.attributes.end()) {
        std::istringstream in(it->second);
        double x = 0, y = 0;
        char sep = 0;
        while (in >> x >> sep >> y) {
            points.push_back({x, c.h - y});
            if (!(in >> sep)) break;
        }
    }
    points.push_back({c.w - 6, postY});
    for (double x : {0.0, c.w - 12}) {
        cairo_rectangle(c.cr, x + 1, postY - 6, 10, c.h - postY + 5);
        fillStroke(c.cr, {0.55, 0.38, 0.2, 1}, 2);
    }
    // The places first, so that the cord runs over their pegs' heads.
    const std::vector<double> outline = numberList(c.e, "outline", 2);
    const std::vector<std::string> colours = wordList(c.e, "colours");
    if (!outline.empty()) {
        const double dash[] = {8, 5};
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            const auto [x, y] = points[i];
            const Colour colour = hexColour(i - 1 < colours.size() ? colours[i - 1] : "", {0.3, 0.3, 0.3, 1});
            clothPath(c.cr, x, outline[0], y + 2, y + outline[1] / 2 - 2);
            cairo_set_source_rgba(c.cr, colour.r, colour.g, colour.b, 0.22);
            cairo_fill_preserve(c.cr);
            cairo_set_dash(c.cr, dash, 2, 0);
            cairo_set_line_width(c.cr, 3);
            source(c.cr, shade(colour, 0.8));
            cairo_stroke(c.cr);
            cairo_set_dash(c.cr, nullptr, 0, 0);
            pegAt(c.cr, x, y, 0.6);
            const double body = outline[0] * 0.3, rows = outline[1] / 2;
            drawLabel(c.cr, std::to_string(i), {x - body, y + rows * 0.4, body * 2, rows * 0.4}, 0);
        }
    }
    // A smooth cord through every point (Catmull-Rom as cubic Bezier segments).
    cairo_move_to(c.cr, points[0].first, points[0].second);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const auto& p0 = points[i == 0 ? 0 : i - 1];
        const auto& p1 = points[i];
        const auto& p2 = points[i + 1];
        const auto& p3 = points[std::min(i + 2, points.size() - 1)];
        cairo_curve_to(c.cr, p1.first + (p2.first - p0.first) / 6, p1.second + (p2.second - p0.second) / 6,
                       p2.first - (p3.first - p1.first) / 6, p2.second - (p3.second - p1.second) / 6, p2.first,
                       p2.second);
    }
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    source(c.cr, shade(c.e.colour, 0.6));
    cairo_set_line_width(c.cr, 5);
    cairo_stroke_preserve(c.cr);
    source(c.cr, c.e.colour);
    cairo_set_line_width(c.cr, 3);
    cairo_stroke(c.cr);
    return {20, 2, std::min(c.w * 0.2, 400.0), postY - 10};
}

// A car seen from the side: a body with a cabin and two windows; the wheel arches are left
// dark, since the wheels are pictures of their own.
Box car(Canvas& c) {
    const double bodyTop = c.h * 0.45, cabinLeft = c.w * 0.22, cabinRight = c.w * 0.72;
    cairo_move_to(c.cr, cabinLeft, bodyTop);
    cairo_line_to(c.cr, cabinLeft + c.w * 0.08, 3);
    cairo_line_to(c.cr, cabinRight - c.w * 0.06, 3);
    cairo_line_to(c.cr, cabinRight + c.w * 0.06, bodyTop);
    cairo_close_path(c.cr);
    fillStroke(c.cr, shade(c.e.colour, 0.85), 3);
    for (double x : {cabinLeft + c.w * 0.06, c.w * 0.49}) {
        cairo_rectangle(c.cr, x, c.h * 0.1, c.w * 0.19, bodyTop - c.h * 0.14);
        fillStroke(c.cr, {0.7, 0.88, 1.0, 1}, 2);
    }
    roundedRect(c.cr, 2, bodyTop, c.w - 4, c.h - bodyTop - 2, c.h * 0.12);
    fillStroke(c.cr, c.e.colour, 3);
    return {c.w * 0.25, bodyTop + c.h * 0.08, c.w * 0.5, c.h * 0.3};
}

// A tool on a hose: its body at the picture's centre and a bent hose out to a nozzle centred
// `headx` / `heady` pixels right of / above the centre, where the level's tip marker follows it.
Box hose(Canvas& c) {
    const double hx = c.w / 2 + c.e.number("headx", 0), hy = c.h / 2 - c.e.number("heady", 0);
    const double bodyW = std::min(c.w * 0.5, 150.0), bodyH = std::min(c.h * 0.5, 110.0);
    cairo_move_to(c.cr, c.w / 2, c.h / 2);
    cairo_curve_to(c.cr, c.w / 2, hy, (c.w / 2 + hx) / 2, hy, hx, hy);
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    source(c.cr, {0.15, 0.15, 0.18, 1});
    cairo_set_line_width(c.cr, 14);
    cairo_stroke_preserve(c.cr);
    source(c.cr, shade(c.e.colour, 0.6));
    cairo_set_line_width(c.cr, 8);
    cairo_stroke(c.cr);
    ellipse(c.cr, hx, hy, 24, 24);
    fillStroke(c.cr, shade(c.e.colour, 1.2), 3);
    roundedRect(c.cr, c.w / 2 - bodyW / 2, c.h / 2 - bodyH / 2, bodyW, bodyH, bodyH * 0.2);
    fillStroke(c.cr, c.e.colour, 3);
    return {c.w / 2 - bodyW / 2, c.h / 2 - bodyH / 2, bodyW, bodyH};
}

// A washing machine: a cabinet with a control strip (`strip` pixels high) along the top and a
// round drum opening at `drum=x,y,r` (pixels from the top-left corner); the label goes below the
// drum.
Box washer(Canvas& c) {
    const double strip = c.e.number("strip", c.h * 0.2);
    std::vector<double> drum = numberList(c.e, "drum", 3);
    if (drum.empty()) drum = {c.w / 2, (c.h + strip) / 2, std::min(c.w, c.h - strip) * 0.35};
    roundedRect(c.cr, 4, 4, c.w - 8, c.h - 8, 18);
    fillStroke(c.cr, c.e.colour, 4);
    roundedRect(c.cr, 10, 10, c.w - 20, strip - 10, 10);
    source(c.cr, shade(c.e.colour, 0.8));
    cairo_fill(c.cr);
    ellipse(c.cr, drum[0], drum[1], drum[2], drum[2]);
    fillStroke(c.cr, shade(c.e.colour, 0.45), 6);
    const double below = drum[1] + drum[2] + 6;
    return {c.w * 0.2, below, c.w * 0.6, std::max(c.h - below - 10, 10.0)};
}

// A T-shirt: a body with two short sleeves and a cut-out neck; see-through around it.
Box shirt(Canvas& c) {
    const double pts[][2] = {{0.36, 0.02}, {0.5, 0.14},  {0.64, 0.02}, {0.98, 0.2},  {0.86, 0.44}, {0.76, 0.36},
                             {0.76, 0.98}, {0.24, 0.98}, {0.24, 0.36}, {0.14, 0.44}, {0.02, 0.2}};
    for (const auto& p : pts) cairo_line_to(c.cr, p[0] * c.w, p[1] * c.h);   // the first starts the path
    cairo_close_path(c.cr);
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    fillStroke(c.cr, c.e.colour, 2.5);
    return {c.w * 0.26, c.h * 0.38, c.w * 0.48, c.h * 0.5};
}

// Marked places in a layer: `places=x,y,w,h;...` (pixels) each get a dashed oval of darker
// ground and, on a short stake below it, a sign naming it from `placelabels=a/b/c`.
void places(Canvas& c) {
    const std::vector<Box> spots = boxList(c.e, "places");
    const std::vector<std::string> names = wordList(c.e, "placelabels");
    const double dash[] = {10, 6};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const Box& b = spots[i];
        ellipse(c.cr, b.x + b.w / 2, b.y + b.h / 2, b.w / 2, b.h / 2);
        Colour ground = shade(c.e.colour, 0.75);
        cairo_set_source_rgba(c.cr, ground.r, ground.g, ground.b, 0.9);
        cairo_fill_preserve(c.cr);
        cairo_set_dash(c.cr, dash, 2, 0);
        cairo_set_line_width(c.cr, 4);
        cairo_set_source_rgb(c.cr, 0.98, 0.95, 0.85);
        cairo_stroke(c.cr);
        cairo_set_dash(c.cr, nullptr, 0, 0);
        const double cx = b.x + b.w / 2, below = b.y + b.h;
        cairo_rectangle(c.cr, cx - 3, below - 6, 6, 22);
        fillStroke(c.cr, {0.55, 0.38, 0.2, 1}, 1.5);
        const Box sign{cx - 55, below + 12, 110, 36};
        roundedRect(c.cr, sign.x, sign.y, sign.w, sign.h, 5);
        fillStroke(c.cr, {0.96, 0.9, 0.72, 1}, 2.5);
        drawLabel(c.cr, i < names.size() ? names[i] : std::to_string(i + 1), sign, 0);
    }
}

// A band across the whole width, `from` to `to` pixels above the bottom edge, with a wavy top;
// see-through above and below it: one layer of a scene drawn in several layers.
Box strip(Canvas& c) {
    const double bottom = c.h - c.e.number("from", 0), top = c.h - c.e.number("to", c.h / 3);
    Noise n(c.e.file);
    const int waves = 8;
    cairo_move_to(c.cr, 0, bottom);
    cairo_line_to(c.cr, 0, top);
    for (int i = 0; i < waves; ++i) {
        const double x0 = c.w * i / waves, x1 = c.w * (i + 1) / waves, lift = n.range(6, 18);
        cairo_curve_to(c.cr, x0 + (x1 - x0) * 0.3, top - lift, x0 + (x1 - x0) * 0.7, top - lift, x1, top);
    }
    cairo_line_to(c.cr, c.w, bottom);
    cairo_close_path(c.cr);
    fillStroke(c.cr, c.e.colour, 3);
    places(c);
    return {c.w * 0.76, top + 6, c.w * 0.2, std::min(32.0, (bottom - top) * 0.4)};
}

// A pull chain hanging from the top edge: links down the middle to a grip in `handle=x,y,w,h`
// (pixels), a bright T-handle that the label names.
Box chain(Canvas& c) {
    std::vector<Box> b = boxList(c.e, "handle");
    const Box grip = b.empty() ? Box{2, c.h * 0.75, c.w - 4, c.h * 0.25 - 2} : b.front();
    const double cx = grip.x + grip.w / 2;
    source(c.cr, c.e.colour);
    cairo_set_line_width(c.cr, 3);
    for (double y = 4; y + 14 < grip.y + 6; y += 12) {
        ellipse(c.cr, cx, y + 7, 4, 7);
        cairo_stroke(c.cr);
    }
    const Colour bright{0.96, 0.78, 0.2, 1};
    cairo_rectangle(c.cr, cx - 4, grip.y, 8, grip.h * 0.5);
    fillStroke(c.cr, bright, 2);
    roundedRect(c.cr, grip.x + 2, grip.y + grip.h * 0.45, grip.w - 4, grip.h * 0.55 - 2, grip.h * 0.2);
    fillStroke(c.cr, bright, 3);
    return {grip.x + 4, grip.y + grip.h * 0.5, grip.w - 8, grip.h * 0.45};
}

// A wheel: a tyre round a hub, with a valve stem of radius r at `valve=x,y,r` pixels right of and
// below the centre, where the pump is put.
Box tyre(Canvas& c) {
    const double line = lineFor(c);
    ellipse(c.cr, c.w / 2, c.h / 2, c.w / 2 - line / 2, c.h / 2 - line / 2);
    fillStroke(c.cr, c.e.colour, line);
    ellipse(c.cr, c.w / 2, c.h / 2, c.w * 0.22, c.h * 0.22);
    fillStroke(c.cr, {0.75, 0.75, 0.78, 1}, 2);
    if (std::vector<double> v = numberList(c.e, "valve", 3); !v.empty()) {
        ellipse(c.cr, c.w / 2 + v[0], c.h / 2 + v[1], v[2], v[2]);
        fillStroke(c.cr, {0.9, 0.2, 0.2, 1}, 2);
    }
    return {c.w * 0.15, c.h * 0.62, c.w * 0.7, c.h * 0.2};
}

using ShapeFn = Box (*)(Canvas&);

const std::map<std::string, ShapeFn>& shapes() {
    static const std::map<std::string, ShapeFn> byName{
        {"backdrop", backdrop},
        {"room", room},
        {"rect", rect},
        {"button", button},
        {"round", disc},
        {"oval", oval},
        {"panel", panel},
        {"banner", banner},
        {"ring", ring},
        {"star", star},
        {"sparkle", sparkle},
        {"blob", blob},
        {"veil", veil},
        {"rubbish", rubbish},
        {"crack", crack},
        {"spider", spider},
        {"figure", figure},
        {"eyes", eyes},
        {"eyes-closed", eyesClosed},
        {"tool", tool},
        {"brush", brush},
        {"hand", hand},
        {"bin-back", binBack},
        {"bin-front", binFront},
        {"bin-lid", binLid},
        {"house", house},
        {"table", table},
        {"flower", flower},
        {"cloth", cloth},
        {"clothes-line", clothesLine},
        {"washer", washer},
        {"shirt", shirt},
        {"car", car},
        {"hose", hose},
        {"strip", strip},
        {"wall", wall},
        {"chain", chain},
        {"tyre", tyre},
    };
    return byName;
}

}   // namespace

const char* pictureShapes() {
    return "backdrop room rect button round oval panel banner ring star sparkle blob veil rubbish "
           "crack spider figure eyes eyes-closed tool brush hand bin-back bin-front bin-lid house "
           "table flower cloth clothes-line washer shirt car hose strip wall chain tyre";
}

bool writePicture(const Entry& entry, const std::string& path, std::string& error) {
    auto it = shapes().find(entry.shape);
    if (it == shapes().end()) {
        error = "unknown shape '" + entry.shape + "' (" + pictureShapes() + ")";
        return false;
    }
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    // `area=x,y,w,h`: the shape and its label fill only that part of the picture (pixels from the
    // top-left corner), the rest stays see-through, so that layers sharing one canvas each draw
    // at their own place in it.
    Box area{0, 0, static_cast<double>(entry.width), static_cast<double>(entry.height)};
    if (entry.attributes.count("area")) {
        std::vector<double> a = numberList(entry, "area", 4);
        if (a.empty() || a[0] < 0 || a[1] < 0 || a[2] <= 0 || a[3] <= 0 || a[0] + a[2] > entry.width ||
            a[1] + a[3] > entry.height) {
            error = "area must be x,y,w,h inside the picture";
            return false;
        }
        area = {a[0], a[1], a[2], a[3]};
    }
    cairo_translate(cr.get(), area.x, area.y);
    cairo_rectangle(cr.get(), 0, 0, area.w, area.h);
    cairo_clip(cr.get());
    Canvas canvas{cr.get(), entry, area.w, area.h};
    Box labelBox = it->second(canvas);
    // `labelbox=x,y,w,h` (pixels within the area) puts the label elsewhere than the shape would,
    // e.g. on a ring's rim rather than across its hole.
    if (std::vector<double> b = numberList(entry, "labelbox", 4); !b.empty()) labelBox = {b[0], b[1], b[2], b[3]};
    cairo_new_path(cr.get());
    drawLabel(cr.get(), entry.label, labelBox, entry.number("labelturn", 0));
    cairo_surface_flush(surface.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        error = std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr.get()));
        return false;
    }
    cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot write: ") + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}   // namespace artgen
