/*
 * Builds small FreeType outlines from literal point lists, runs DecomposeOpenOutline over them and
 * checks the segments it reports or the error it returns. TestOutline owns the point, tag and
 * contour arrays, and Walk supplies callbacks that turn the move, line, conic and cubic calls into
 * one string, so a whole decomposition is compared in a single check. The first test covers
 * accepted contours, the second bad control point sequences and bad contour ends.
 */
#include "model/text/glyph_open_outline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr char kOn = FT_CURVE_TAG_ON;
constexpr char kConic = FT_CURVE_TAG_CONIC;
constexpr char kCubic = FT_CURVE_TAG_CUBIC;

struct Point {
    FT_Pos x, y;
    char tag;
};

// An outline over the caller's points, one contour per list.
class TestOutline {
public:
    explicit TestOutline(const std::vector<std::vector<Point>>& contours) {
        for (const auto& contour : contours) {
            for (const Point& p : contour) {
                points_.push_back(FT_Vector{p.x, p.y});
                tags_.push_back(p.tag);
            }
            // A contour is stored as the index of its last point, not as a count: two contours of
            // two points each give ends 1 and 3.
            ends_.push_back(static_cast<short>(points_.size() - 1));
        }
        outline_.n_points = static_cast<short>(points_.size());
        outline_.n_contours = static_cast<short>(ends_.size());
        // The pointers are taken only once the vectors are full, because a push_back may move
        // their storage. They are valid as long as this object lives, so it has to outlast the
        // walk.
        outline_.points = points_.data();
        outline_.tags = reinterpret_cast<decltype(outline_.tags)>(tags_.data());
        outline_.contours = ends_.data();
    }
    FT_Outline& outline() { return outline_; }

private:
    std::vector<FT_Vector> points_;
    std::vector<char> tags_;
    std::vector<short> ends_;
    FT_Outline outline_{};
};

// The walk as text: "M x,y", "L x,y", "Q cx,cy x,y", "C ... x,y".
std::string Walk(FT_Outline& outline, int* error = nullptr) {
    std::string out;
    const auto point = [](const FT_Vector* v) {
        return std::to_string(v->x) + "," + std::to_string(v->y);
    };
    // FreeType callbacks are plain function pointers, so the lambdas cannot capture; the string
    // and the formatter reach them through the user pointer instead.
    struct User {
        std::string* out;
        decltype(point)* format;
    } user{&out, &point};
    // Zero initialisation leaves shift and delta at 0, FreeType's setting for coordinates passed
    // on unscaled.
    FT_Outline_Funcs funcs{};
    funcs.move_to = [](const FT_Vector* to, void* u) {
        auto& s = *static_cast<User*>(u);
        *s.out += "M " + (*s.format)(to) + " ";
        return 0;
    };
    funcs.line_to = [](const FT_Vector* to, void* u) {
        auto& s = *static_cast<User*>(u);
        *s.out += "L " + (*s.format)(to) + " ";
        return 0;
    };
    funcs.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* u) {
        auto& s = *static_cast<User*>(u);
        *s.out += "Q " + (*s.format)(c) + " " + (*s.format)(to) + " ";
        return 0;
    };
    funcs.cubic_to = [](const FT_Vector* a, const FT_Vector* b, const FT_Vector* to, void* u) {
        auto& s = *static_cast<User*>(u);
        *s.out += "C " + (*s.format)(a) + " " + (*s.format)(b) + " " + (*s.format)(to) + " ";
        return 0;
    };
    const int result = DecomposeOpenOutline(outline, funcs, &user);
    if (error) *error = result;
    return out;
}

// A contour of lines gets no closing L, but a curve whose control points end the list runs on to
// the start. Two neighbouring conic points imply an on-curve point halfway: 10,0 and 10,10 give
// 10,5, and a contour that begins and ends with conics 10,0 and 0,10 starts at 5,5.
TEST(GlyphOpenOutlineTest, ContoursStayOpenButCurvesEndAtTheStart) {
    const struct {
        const char* name;
        std::vector<std::vector<Point>> contours;
        const char* expected;
    } cases[] = {
        {"lines", {{{0, 0, kOn}, {10, 0, kOn}, {10, 10, kOn}}}, "M 0,0 L 10,0 L 10,10 "},
        {"two contours",
         {{{0, 0, kOn}, {1, 0, kOn}}, {{5, 5, kOn}, {6, 5, kOn}}},
         "M 0,0 L 1,0 M 5,5 L 6,5 "},
        {"conics with an implied point",
         {{{0, 0, kOn}, {10, 0, kConic}, {10, 10, kConic}, {0, 10, kOn}}},
         "M 0,0 Q 10,0 10,5 Q 10,10 0,10 "},
        {"a last conic returns to the start",
         {{{0, 0, kOn}, {10, 0, kOn}, {10, 10, kConic}}},
         "M 0,0 L 10,0 Q 10,10 0,0 "},
        {"a first conic starts at an on-curve last point",
         {{{10, 0, kConic}, {10, 10, kOn}, {0, 10, kOn}}},
         "M 0,10 Q 10,0 10,10 "},
        {"a first conic between two conics starts halfway",
         {{{10, 0, kConic}, {10, 10, kOn}, {0, 10, kConic}}},
         "M 5,5 Q 10,0 10,10 Q 0,10 5,5 "},
        {"cubics",
         {{{0, 0, kOn}, {1, 2, kCubic}, {3, 2, kCubic}, {4, 0, kOn}}},
         "M 0,0 C 1,2 3,2 4,0 "},
        {"a last cubic returns to the start",
         {{{0, 0, kOn}, {4, 0, kOn}, {4, 4, kCubic}, {0, 4, kCubic}}},
         "M 0,0 L 4,0 C 4,4 0,4 0,0 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestOutline outline(c.contours);
        // Starting at -1 makes the check for 0 prove that success was reported by the walk.
        int error = -1;
        EXPECT_EQ(Walk(outline.outline(), &error), c.expected);
        EXPECT_EQ(error, 0);
    }
}

TEST(GlyphOpenOutlineTest, BrokenContoursAreRefused) {
    const struct {
        const char* name;
        std::vector<std::vector<Point>> contours;
    } cases[] = {
        {"starts with a cubic control point", {{{0, 0, kCubic}, {1, 1, kCubic}, {2, 0, kOn}}}},
        {"a lone cubic control point", {{{0, 0, kOn}, {1, 1, kCubic}, {2, 0, kOn}}}},
        {"a cubic control point at the end", {{{0, 0, kOn}, {1, 1, kOn}, {2, 0, kCubic}}}},
        {"a cubic after a conic", {{{0, 0, kOn}, {1, 1, kConic}, {2, 0, kCubic}, {3, 0, kCubic}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestOutline outline(c.contours);
        int error = 0;
        Walk(outline.outline(), &error);
        EXPECT_EQ(error, FT_Err_Invalid_Outline);
    }

    // Contour ends that run backwards or past the points.
    TestOutline outline({{{0, 0, kOn}, {1, 0, kOn}}, {{2, 0, kOn}}});
    // The second contour would start at point 2, after the first one's end at 1, yet its end is 0.
    short ends[] = {1, 0};
    outline.outline().contours = ends;
    int error = 0;
    Walk(outline.outline(), &error);
    EXPECT_EQ(error, FT_Err_Invalid_Outline);
    // With three points the last valid index is 2, so an end of 7 lies beyond the arrays.
    short past[] = {1, 7};
    outline.outline().contours = past;
    Walk(outline.outline(), &error);
    EXPECT_EQ(error, FT_Err_Invalid_Outline);
}

}  // namespace
