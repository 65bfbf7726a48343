#pragma once
// Helpers of the glyph tests: glyphs loaded from font files and installed
// fonts, FreeType's own reading of a glyph's contours as reference points,
// and the distance between a reference contour and a loaded path.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/math/point_2d.h"
#include "model/text/font_face_cache.h"
#include "model/text/glyph_loading.h"
#include "support/file_path_of.h"

namespace glyph_tests {

using Points = std::vector<POINT_2D>;
using Contours = std::vector<Points>;
// Font units to where the glyph should show them.
using MapFontUnits = std::function<POINT_2D(double x, double y)>;

// A glyph loaded from a font record, or null when loading failed.
inline std::unique_ptr<CQZ_MivoObjectGlyph> LoadGlyph(const FONT_INFO& font, char16_t code,
                                                      GLYPH_LOAD_REQUEST request = {}) {
    request.code = code;
    request.font = &font;
    auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
    if (!LoadGlyphOutline(*glyph, request)) return nullptr;
    return glyph;
}

inline std::unique_ptr<FONT_INFO> FontFile(const std::string& file) {
    auto font = std::make_unique<FONT_INFO>();
    EXPECT_TRUE(font->LoadFromFile(testing_support::PathOf(file))) << file;
    return font;
}

inline std::unique_ptr<FONT_INFO> InstalledFont(const char16_t* family) {
    auto font = std::make_unique<FONT_INFO>();
    font->CreateByName(family);
    return font;
}

inline POINT_2D Cubic(const POINT_2D& p0, const POINT_2D& p1, const POINT_2D& p2,
                      const POINT_2D& p3, double t) {
    const POINT_2D a = Lerp(p0, p1, t), b = Lerp(p1, p2, t), c = Lerp(p2, p3, t);
    return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

// A face of its own, so the reference never shares state with the code under
// test.
class ReferenceFace {
public:
    explicit ReferenceFace(const std::string& file) {
        if (FT_Init_FreeType(&library_) != 0) return;
        if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) face_ = nullptr;
    }
    ~ReferenceFace() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    ReferenceFace(const ReferenceFace&) = delete;
    ReferenceFace& operator=(const ReferenceFace&) = delete;

    FT_Face face() const { return face_; }
    double unitsPerEm() const { return face_->units_per_EM; }

    bool LoadIndex(FT_UInt index) {
        return FT_Load_Glyph(face_, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0;
    }
    bool LoadChar(char16_t code) { return LoadIndex(FT_Get_Char_Index(face_, code)); }

    // The loaded glyph's contours as FreeType decomposes them, `samples`
    // points per segment (its end included), each contour from its start.
    Contours Sample(const MapFontUnits& map, int samples) const {
        Sampler sampler{map, samples, {}, {0, 0}};
        FT_Outline_Funcs funcs{};
        funcs.move_to = [](const FT_Vector* to, void* user) {
            auto& s = *static_cast<Sampler*>(user);
            s.current = s.map(to->x, to->y);
            s.contours.push_back({s.current});
            return 0;
        };
        funcs.line_to = [](const FT_Vector* to, void* user) {
            auto& s = *static_cast<Sampler*>(user);
            const POINT_2D end = s.map(to->x, to->y);
            s.Add([&](double t) { return Lerp(s.current, end, t); }, end);
            return 0;
        };
        funcs.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* user) {
            auto& s = *static_cast<Sampler*>(user);
            const POINT_2D q = s.map(c->x, c->y), end = s.map(to->x, to->y);
            const POINT_2D start = s.current;
            s.Add([&](double t) { return Lerp(Lerp(start, q, t), Lerp(q, end, t), t); }, end);
            return 0;
        };
        funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to,
                            void* user) {
            auto& s = *static_cast<Sampler*>(user);
            const POINT_2D a = s.map(c1->x, c1->y), b = s.map(c2->x, c2->y);
            const POINT_2D end = s.map(to->x, to->y);
            const POINT_2D start = s.current;
            s.Add([&](double t) { return Cubic(start, a, b, end, t); }, end);
            return 0;
        };
        FT_Outline_Decompose(&face_->glyph->outline, &funcs, &sampler);
        return sampler.contours;
    }

private:
    struct Sampler {
        MapFontUnits map;
        int samples;
        Contours contours;
        POINT_2D current;
        template <typename Curve>
        void Add(Curve curve, const POINT_2D& end) {
            for (int i = 1; i <= samples; ++i)
                contours.back().push_back(curve(double(i) / samples));
            current = end;
        }
    };
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// A path's current positions, `samples` points per segment; a closed path
// is followed back to its start.
inline Points SamplePath(const BEZIER_PATH& path, int samples) {
    Points points;
    const auto& nodes = path.nodes;
    if (nodes.empty()) return points;
    const auto at = [&](std::size_t i) { return POINT_2D{nodes[i]->x, nodes[i]->y}; };
    points.push_back(at(0));
    std::size_t i = 0;
    while (i + 1 < nodes.size()) {
        if (nodes[i + 1]->IsControl() && i + 3 < nodes.size()) {
            for (int k = 1; k <= samples; ++k) {
                points.push_back(
                    Cubic(at(i), at(i + 1), at(i + 2), at(i + 3), double(k) / samples));
            }
            i += 3;
        } else {
            points.push_back(at(i + 1));
            i += 1;
        }
    }
    if (path.closed) points.push_back(at(0));
    return points;
}

inline double DistanceToSegment(const POINT_2D& p, const POINT_2D& a, const POINT_2D& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The largest distance from a point of `points` to the polyline.
inline double FarthestFrom(const Points& points, const Points& polyline) {
    double farthest = 0;
    for (const POINT_2D& p : points) {
        double nearest =
            polyline.size() == 1 ? std::hypot(p.x - polyline[0].x, p.y - polyline[0].y) : INFINITY;
        for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
            nearest = std::min(nearest, DistanceToSegment(p, polyline[i], polyline[i + 1]));
        }
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

// Each path lies on its reference contour and covers it, within the
// tolerance; one path per contour, in order.
inline void ExpectOutlineMatches(const CQZ_MivoPathList& outline, const ReferenceFace& face,
                                 const MapFontUnits& map, double tolerance) {
    const Contours sparse = face.Sample(map, 6);
    const Contours dense = face.Sample(map, 48);
    ASSERT_EQ(outline.paths.size(), sparse.size());
    for (std::size_t i = 0; i < sparse.size(); ++i) {
        SCOPED_TRACE("contour " + std::to_string(i));
        EXPECT_LT(FarthestFrom(sparse[i], SamplePath(*outline.paths[i], 48)), tolerance);
        EXPECT_LT(FarthestFrom(SamplePath(*outline.paths[i], 6), dense[i]), tolerance);
    }
}

// Shares the face cache between the tests of one suite, empty at the end.
class GlyphTest : public ::testing::Test {
protected:
    void TearDown() override { GlobalFontFaceCache().Clear(); }
};

}  // namespace glyph_tests
