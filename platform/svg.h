#pragma once
// Small builders for the SVG text of the windows' pictures: lines, dimension
// lines with arrowheads, circles, arcs, outlines and hatching.
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <string>
#include <vector>

namespace svg {

// A point of a picture, in pixels.
struct Pt {
    double x, y;
};

inline std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// A point as the path and points attributes write it.
inline std::string Num(Pt p) { return Num(p.x) + "," + Num(p.y); }

inline std::string Line(double x1, double y1, double x2, double y2, double width = 1.2) {
    return "<path d=\"M" + Num(x1) + " " + Num(y1) + " L" + Num(x2) + " " + Num(y2) + "\" stroke=\"black\" stroke-width=\"" +
           Num(width) + "\" fill=\"none\"/>";
}

inline std::string Line(Pt a, Pt b, double width = 1.2) { return Line(a.x, a.y, b.x, b.y, width); }

// A line in dashes, e.g. "4,3": dash and gap lengths.
inline std::string Dashed(Pt a, Pt b, double width, const std::string& dashes) {
    return "<path d=\"M" + Num(a.x) + " " + Num(a.y) + " L" + Num(b.x) + " " + Num(b.y) +
           "\" stroke=\"black\" stroke-width=\"" + Num(width) + "\" stroke-dasharray=\"" + dashes +
           "\" fill=\"none\"/>";
}

inline std::string Path(const std::string& d, double width, const std::string& fill = "none") {
    return "<path d=\"" + d + "\" stroke=\"black\" stroke-width=\"" + Num(width) + "\" fill=\"" + fill + "\"/>";
}

inline std::string Circle(double cx, double cy, double r, double width, const std::string& fill = "none") {
    return "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\" stroke=\"black\" stroke-width=\"" +
           Num(width) + "\" fill=\"" + fill + "\"/>";
}

// A closed outline through the points.
inline std::string Polygon(const std::vector<Pt>& points, double width, const std::string& fill = "none") {
    std::string d;
    for (Pt p : points) d += (d.empty() ? "M" : " L") + Num(p);
    return Path(d + " Z", width, fill);
}

// A circular arc of radius r from a to b, the short way round; clockwise on
// the screen unless told otherwise.
inline std::string Arc(Pt a, Pt b, double r, double width, bool clockwise = true) {
    return Path("M" + Num(a) + " A" + Num(r) + "," + Num(r) + " 0 0 " + (clockwise ? "1 " : "0 ") + Num(b), width);
}

inline std::string Text(double x, double y, const std::string& text, double size = 14, const std::string& anchor = "start") {
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" font-family=\"Liberation Sans\" font-weight=\"bold\" font-size=\"" +
           Num(size) + "\" text-anchor=\"" + anchor + "\">" + text + "</text>";
}

// A filled arrowhead at (x2, y2), pointing away from (x1, y1).
inline std::string Head(double x1, double y1, double x2, double y2, double size = 7) {
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    if (len == 0) return {};
    dx /= len;
    dy /= len;
    double bx = x2 - size * dx, by = y2 - size * dy, w = size * 0.43;
    return "<path d=\"M" + Num(x2) + " " + Num(y2) + " L" + Num(bx - w * dy) + " " + Num(by + w * dx) + " L" + Num(bx + w * dy) +
           " " + Num(by - w * dx) + " Z\" fill=\"black\"/>";
}

// A filled arrowhead with its tip at tip, pointing along (dx, dy).
inline std::string Head(Pt tip, double dx, double dy, double size = 7) {
    return Head(tip.x - dx, tip.y - dy, tip.x, tip.y, size);
}

// A dimension line with a head at both ends.
inline std::string Dim(double x1, double y1, double x2, double y2) {
    return Line(x1, y1, x2, y2) + Head(x1, y1, x2, y2) + Head(x2, y2, x1, y1);
}

// A leader from (x1, y1) ending in a head at (x2, y2).
inline std::string Pointer(double x1, double y1, double x2, double y2) {
    return Line(x1, y1, x2, y2) + Head(x1, y1, x2, y2);
}

// Section hatching: 45-degree lines every step pixels inside a convex polygon.
inline std::string Hatch(const std::vector<Pt>& polygon, double step, double width = 0.8) {
    double lo = 1e9, hi = -1e9;
    for (const auto& [x, y] : polygon) {
        lo = std::min(lo, x + y);
        hi = std::max(hi, x + y);
    }
    std::string out;
    for (double k = lo + step / 2; k < hi; k += step) {
        // Where the line x + y = k crosses the polygon's edges.
        double best[2][2] = {{1e9, 0}, {-1e9, 0}};
        for (size_t i = 0; i < polygon.size(); ++i) {
            auto [x1, y1] = polygon[i];
            auto [x2, y2] = polygon[(i + 1) % polygon.size()];
            double s1 = x1 + y1 - k, s2 = x2 + y2 - k;
            if ((s1 > 0) == (s2 > 0) || s1 == s2) continue;
            double t = s1 / (s1 - s2), x = x1 + t * (x2 - x1), y = y1 + t * (y2 - y1);
            if (x < best[0][0]) best[0][0] = x, best[0][1] = y;
            if (x > best[1][0]) best[1][0] = x, best[1][1] = y;
        }
        if (best[0][0] < best[1][0]) out += Line(best[0][0], best[0][1], best[1][0], best[1][1], width);
    }
    return out;
}

inline std::string Document(int width, int height, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\">" + body +
           "</svg>";
}

}  // namespace svg
