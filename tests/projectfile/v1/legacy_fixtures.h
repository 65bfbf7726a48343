#pragma once
// Shared by the version-1 tests: version-1 elements written from their
// element descriptions (outlines, glyphs, shapes, groups, whole files), an
// element parsed from text, and the converted outlines of a page.
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/xml/xml_reader.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/math/matrix.h"
#include "model/object/object.h"

namespace legacy_test {

// One outline point: "l", "c" or "co".
struct Pt {
    double x, y;
    const char* type = "l";
};

inline std::string Number(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(17);
    out << value;
    return out.str();
}

// A "path" element; `role` is the "t" text, or null for none.
inline std::string Path(const std::vector<Pt>& points, const char* role = nullptr,
                        bool withBounds = true) {
    double xMin = 1e300, xMax = -1e300, yMin = 1e300, yMax = -1e300;
    for (const Pt& p : points) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    std::string text = "<path";
    if (role != nullptr) text += std::string(" t=\"") + role + "\"";
    if (withBounds && !points.empty()) {
        text += " xmin=\"" + Number(xMin) + "\" xmax=\"" + Number(xMax) + "\" ymin=\"" +
                Number(yMin) + "\" ymax=\"" + Number(yMax) + "\"";
    }
    text += " >\n";
    for (const Pt& p : points) {
        text += "<pt x=\"" + Number(p.x) + "\" y=\"" + Number(p.y) + "\" t=\"" + p.type + "\" />\n";
    }
    return text + "</path>\n";
}

// A closed square of line points from (x0, y0) to (x1, y1), clockwise.
inline std::vector<Pt> Square(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

inline std::string Outlines(const std::string& paths, double emw = 1024.0, double emh = 1024.0) {
    return "<outlines emw=\"" + Number(emw) + "\" emh=\"" + Number(emh) + "\" >\n" + paths +
           "</outlines>\n";
}

// An element with raw attribute text and a body.
inline std::string Element(const std::string& name, const std::string& attributes,
                           const std::string& body) {
    return "<" + name + " " + attributes + " >\n" + body + "</" + name + ">\n";
}

inline std::string File(
    const std::string& cricutData,
    const std::string& vandrelAttributes = "version_major=\"1\" version_minor=\"0\"") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xml>\n<vandrel " + vandrelAttributes +
           " >\n" + cricutData + "</vandrel>\n</xml>\n";
}

// An element parsed from text; the cursor is valid while this lives.
struct Parsed {
    explicit Parsed(const std::string& xml) {
        ok = reader.OpenMemory(xml.data(), xml.size()) && reader.GetRootElement(root);
    }
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    bool ok = false;
};

// The anchor points of a converted path in order, current coordinates.
inline std::vector<std::pair<double, double>> Anchors(const BEZIER_PATH& path) {
    std::vector<std::pair<double, double>> out;
    for (const PATH_NODE* node : path.nodes) {
        if (!node->IsControl()) out.emplace_back(node->x, node->y);
    }
    return out;
}

// The paths of an object's own outline.
inline const std::vector<BEZIER_PATH*>& PathsOf(CQZ_MivoObject* object) {
    return object->GetOwnPathList()->paths;
}

// A node's stored position mapped to the page by its object's transforms.
inline std::pair<double, double> PagePoint(CQZ_MivoObject* object, const PATH_NODE& node) {
    MATRIX_3X3 m;
    object->GetPageTransform(m);
    return {node.storedX * m.m[0][0] + node.storedY * m.m[1][0] + m.m[2][0],
            node.storedX * m.m[0][1] + node.storedY * m.m[1][1] + m.m[2][1]};
}

// Signed area of a polygon by the shoelace formula.
template <class Points>
double PolygonArea(const Points& points) {
    double twice = 0.0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& a = points[i];
        const auto& b = points[(i + 1) % n];
        twice += static_cast<double>(a.first) * b.second - static_cast<double>(b.first) * a.second;
    }
    return twice / 2.0;
}

}  // namespace legacy_test
