// Pins the exact results of the sweep and the offset: for many seeded inputs the set of
// result edges (exact coordinates, and back references where the input carries them) is
// hashed, and each family's hash must stay as recorded. Work on the engine's speed must
// not move a single result edge; only the order of the edges may change.
//
// When a hash changes, set LIVAROT_DIGEST_DIR to a folder to get one line per case in
// <family>.txt, run once before and once after the change, and compare the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "livarot_test_support.h"
#include "sweep_inputs.h"
#include "test_outlines.h"

using namespace livarot;

namespace {

struct Hasher {
    std::uint64_t value = 1469598103934665603ULL;
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value = (value ^ bytes[i]) * 1099511628211ULL;
        }
    }
    template <class T>
    void add(const T& v) {
        add(&v, sizeof v);
    }
};

// Hash of the shape's edges as a set: each edge by its end coordinates (and back reference),
// sorted, so that the order of the edges and the numbering of the points do not count.
std::uint64_t edgeSetHash(const Shape& s) {
    using Key = std::array<double, 8>;
    std::vector<Key> keys;
    keys.reserve(s.edges.size());
    for (int e = 0; e < s.edgeCount(); ++e) {
        const ShapePoint& a = s.points[s.edges[e].start];
        const ShapePoint& b = s.points[s.edges[e].end];
        Key k{a.x, a.y, b.x, b.y, 0, 0, 0, 0};
        if (s.backDataOn) {
            const EdgeBackData& d = s.backData[e];
            k[4] = d.pathIndex;
            k[5] = d.pieceIndex;
            k[6] = d.startParameter;
            k[7] = d.endParameter;
        }
        keys.push_back(k);
    }
    // Sorted by bit patterns: exact, and the same for any values.
    auto bits = [](const Key& k) {
        std::array<std::uint64_t, 8> b{};
        std::memcpy(b.data(), k.data(), sizeof b);
        return b;
    };
    std::sort(keys.begin(), keys.end(),
              [&](const Key& x, const Key& y) { return bits(x) < bits(y); });
    Hasher h;
    const std::uint64_t count = keys.size();
    h.add(count);
    for (const Key& k : keys) {
        h.add(k.data(), sizeof(double) * 8);
    }
    return h.value;
}

// One family: the hashes of its cases in order, folded into one.
class Family {
public:
    explicit Family(std::string name) : name_(std::move(name)) {}

    void add(const std::string& label, std::uint64_t hash) {
        folded_.add(hash);
        char text[32];
        std::snprintf(text, sizeof text, "%016" PRIx64, hash);
        lines_ += label + " " + text + "\n";
    }

    // Converts the path's polyline with the rule and records the result and its code.
    void convert(const std::string& label, const Path& path, FillRule rule) {
        Shape raw, result;
        path.AddEdgesToShape(&raw);
        const int code = result.ConvertToShape(&raw, rule);
        add(label + " rule " + std::to_string(static_cast<int>(rule)) + " code " +
                std::to_string(code),
            edgeSetHash(result));
    }

    std::uint64_t hash() const {
        if (const char* dir = std::getenv("LIVAROT_DIGEST_DIR")) {
            std::ofstream(std::string(dir) + "/" + name_ + ".txt") << lines_;
        }
        return folded_.value;
    }

private:
    std::string name_;
    Hasher folded_;
    std::string lines_;
};

void polygonPath(Path& path, const std::vector<livarot_test::Contour>& contours, double tolerance) {
    for (const livarot_test::Contour& c : contours) {
        path.AddMoveTo(c[0].first, c[0].second);
        for (size_t i = 1; i < c.size(); ++i) {
            path.AddLineTo(c[i].first, c[i].second);
        }
        path.AddClose();
    }
    path.Flatten(tolerance);
}

// Random contours with coordinates from coord; count vertices each.
template <class Coord>
std::vector<livarot_test::Contour> randomContours(std::mt19937& rng, Coord& coord, int contours,
                                                  int count) {
    std::vector<livarot_test::Contour> cs(static_cast<size_t>(contours));
    for (livarot_test::Contour& c : cs) {
        c.resize(static_cast<size_t>(count));
        for (auto& p : c) {
            p = {coord(rng), coord(rng)};
        }
    }
    return cs;
}

void convertBothRules(Family& family, const std::string& label, const Path& path) {
    for (FillRule rule : {FillRule::OddEven, FillRule::Positive}) {
        family.convert(label, path, rule);
    }
}

std::string text(const char* prefix, int i) {
    return std::string(prefix) + " " + std::to_string(i);
}

struct Expected {
    const char* family;
    std::uint64_t hash;
};

// Recorded with the engine before its speed work.
const Expected kExpected[] = {
    {"random", 0x8f67db641526662bULL}, {"grid", 0xde594baed9dd0308ULL},
    {"dense", 0xa026a9808b526dd0ULL},  {"stars", 0x4cbf90aa5be53ad0ULL},
    {"glyphs", 0xbc07993e3bb3d656ULL}, {"origins", 0x4d1b7414d09d8cd2ULL},
    {"bench", 0x3b1cdf9f3db169b7ULL},  {"offset", 0x18af499833cc8f1bULL},
};

std::uint64_t expectedHash(const std::string& family) {
    for (const Expected& e : kExpected) {
        if (family == e.family) {
            return e.hash;
        }
    }
    return 0;
}

void expectFamily(const Family& family, const std::string& name) {
    const std::uint64_t hash = family.hash();
    char text[32];
    std::snprintf(text, sizeof text, "0x%016" PRIx64, hash);
    EXPECT_EQ(hash, expectedHash(name)) << name << " now hashes to " << text;
}

TEST(SweepRegression, RandomSelfCrossingPolygons) {
    Family family("random");
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> coord(-50.0, 50.0);
    std::uniform_int_distribution<int> count(3, 14), contours(1, 3);
    for (int i = 0; i < 150; ++i) {
        Path path;
        // The hashes were recorded drawing the vertex count before the
        // contour count.
        const int vertices = count(rng);
        const int rings = contours(rng);
        polygonPath(path, randomContours(rng, coord, rings, vertices), 0.05);
        convertBothRules(family, text("random", i), path);
    }
    expectFamily(family, "random");
}

TEST(SweepRegression, DegenerateGridPolygons) {
    Family family("grid");
    std::mt19937 rng(777);
    std::uniform_int_distribution<int> grid(0, 6), count(3, 10), contours(1, 4);
    auto coord = [&grid](std::mt19937& r) { return grid(r) * 2.0; };
    for (int i = 0; i < 200; ++i) {
        Path path;
        // The hashes were recorded drawing the vertex count before the
        // contour count.
        const int vertices = count(rng);
        const int rings = contours(rng);
        polygonPath(path, randomContours(rng, coord, rings, vertices), 0.05);
        convertBothRules(family, text("grid", i), path);
        // The rules that keep every edge, also with back references.
        family.convert(text("grid", i), path, FillRule::KeepEdges);
    }
    expectFamily(family, "grid");
}

TEST(SweepRegression, DenseSubGridPolygons) {
    Family family("dense");
    std::mt19937 rng(31337);
    std::uniform_int_distribution<int> count(3, 30);
    for (double half : {1.0, 0.25}) {
        std::uniform_real_distribution<double> coord(-half, half);
        for (int i = 0; i < 150; ++i) {
            Path path;
            polygonPath(path, randomContours(rng, coord, 1, count(rng)), 0.05);
            convertBothRules(family, text("dense", i), path);
        }
    }
    expectFamily(family, "dense");
}

TEST(SweepRegression, SelfCrossingStars) {
    Family family("stars");
    for (int points = 5; points <= 23; points += 2) {
        for (int skip = 2; skip < points / 2; ++skip) {
            livarot_test::Contour star;
            for (int i = 0; i < points; ++i) {
                const double a = 2 * M_PI * (i * skip % points) / points + 0.1;
                star.emplace_back(40 * std::cos(a) + 0.3, 40 * std::sin(a) - 0.7);
            }
            Path path;
            polygonPath(path, {star}, 0.05);
            convertBothRules(family, text("star", points * 100 + skip), path);
        }
    }
    expectFamily(family, "stars");
}

TEST(SweepRegression, GlyphOutlines) {
    Family family("glyphs");
    test_fonts::GlyphOutlines font;
    ASSERT_TRUE(font.ok());
    const std::u32string texts[] = {U"Ag",  U"B8%", U"@&Qe", U"WMw", U"\u00e9\u00df\u00c5",
                                    U"0Oo", U"#$S"};
    int i = 0;
    for (const std::u32string& t : texts) {
        Path path;
        double x = 0;
        for (char32_t ch : t) {
            font.append(path, ch, x, 0, 0.05);
            x += 40;
        }
        path.Flatten(0.05);
        convertBothRules(family, text("glyphs", i), path);
        for (char32_t ch : t) {
            font.append(path, ch, 3.3, 0.01, 0.05);
        }
        path.Flatten(0.05);
        convertBothRules(family, text("doubled", i), path);
        ++i;
    }
    expectFamily(family, "glyphs");
}

TEST(SweepRegression, BackReferences) {
    // Polylines that remember their pieces: the result edges carry back references, and
    // rule 3 keeps the duplicate with the smaller one.
    Family family("origins");
    test_fonts::GlyphOutlines font;
    ASSERT_TRUE(font.ok());
    Path path;
    double x = 0;
    for (char32_t ch : std::u32string(U"Og@&8")) {
        font.append(path, ch, x, 0, 0.05);
        font.append(path, ch, x + 0.5, 0.25, 0.05);
        x += 35;
    }
    test_outlines::AddCircle(path, 20, 20, 15);
    test_outlines::AddRectangle(path, 0, 0, 40, 40);
    test_outlines::AddRectangle(path, 0, 0, 40, 40);
    path.FlattenWithOrigins(0.05);
    for (FillRule rule :
         {FillRule::OddEven, FillRule::KeepEdges, FillRule::Positive, FillRule::KeepFirstOrigin}) {
        family.convert("origins", path, rule);
    }
    expectFamily(family, "origins");
}

TEST(SweepRegression, BenchmarkFamilies) {
    Family family("bench");
    Path glyphs, stars, dense, mixed;
    sweep_inputs::AppendGlyphRows(glyphs, 80);
    sweep_inputs::AppendStars(stars, 60);
    sweep_inputs::AppendDenseSubGrid(dense, 120, 99);
    sweep_inputs::AppendGlyphRows(mixed, 40);
    sweep_inputs::AppendStars(mixed, 15);
    for (Path* p : {&glyphs, &stars, &dense, &mixed}) {
        p->Flatten(0.05);
    }
    convertBothRules(family, "glyph rows", glyphs);
    convertBothRules(family, "stars", stars);
    convertBothRules(family, "dense", dense);
    convertBothRules(family, "mixed", mixed);
    expectFamily(family, "bench");
}

TEST(SweepRegression, Offsets) {
    Family family("offset");
    Path rings, glyphs, stars, circles;
    sweep_inputs::AppendWavyRings(rings, 400);
    sweep_inputs::AppendGlyphRows(glyphs, 16);
    sweep_inputs::AppendStars(stars, 16);
    for (int k = 0; k < 6; ++k) {
        test_outlines::AddCircle(circles, 30.0 * k, 10.0 * k, 4.0 + 3.0 * k);
    }
    circles.FlattenWithOrigins(0.05);
    rings.Flatten(0.1);
    glyphs.Flatten(0.05);
    stars.Flatten(0.05);
    const std::pair<const char*, Path*> inputs[] = {
        {"rings", &rings}, {"glyphs", &glyphs}, {"stars", &stars}, {"circles", &circles}};
    for (const auto& [name, path] : inputs) {
        Shape raw, clean;
        path->AddEdgesToShape(&raw);
        clean.ConvertToShape(&raw, FillRule::OddEven);
        for (double distance : {3.0, -1.5, -7.0}) {
            for (ShapeJoin join : {ShapeJoin::Straight, ShapeJoin::Round, ShapeJoin::Miter}) {
                const std::string label = std::string(name) + " " + std::to_string(distance) +
                                          " join " + std::to_string(static_cast<int>(join));
                Shape offset, result;
                offset.MakeOffset(&clean, distance, join, 160.0);
                family.add(label + " raw", edgeSetHash(offset));
                result.ConvertToShape(&offset, FillRule::Positive);
                family.add(label + " clean", edgeSetHash(result));
            }
        }
    }
    expectFamily(family, "offset");
}

}  // namespace
