/*
 * Builds MTC containers in memory for the reader tests, with the layout chosen by the version
 * number given to MtcBytes at construction. A container is put together in file order: Header
 * once, then Design for each design, which writes its object and passes the paths to Path. All
 * calls append to the same buffer and return the builder, so they chain. Counts are written as
 * given and not compared with what follows, which lets a test promise more than it delivers.
 */
#pragma once
// MTC test containers: header by version, embedded files, designs of
// objects and paths with one type byte a point.
#include <string>
#include <vector>

#include "design_bytes.h"

namespace design_test {

// Type 0 starts a figure, 1 is a line and 3 one of the three points of a curve; the bit 0x80
// closes the figure, as in 0x81. The types of a path are written as one block ahead of all its
// coordinates.
struct MtcPoint {
    std::uint8_t type;
    float x, y;
};

struct MtcPath {
    std::string name;
    std::uint32_t colour = 0;
    std::vector<MtcPoint> points;
    std::string pattern;                  // version 4 and above
    std::vector<std::uint8_t> picture;    // the pattern's bytes
    // The offsets are written just with a pattern, while rotation and scale are written from
    // version 4 on in any case.
    float rotation = 0, scale = 1, offsetX = 0, offsetY = 0;
    std::vector<float> dashes;            // version 6 and above
    std::int32_t dashCount = -1;          // written instead of the size when not -1
};

struct MtcBytes : ByteBuilder<MtcBytes> {
    explicit MtcBytes(int version) : version(version) {}

    MtcBytes& Units(const std::string& text) {
        // The cast to an unsigned byte keeps a char above 127 from being sign-extended into a
        // wrong 16-bit unit.
        for (char c : text) U16(static_cast<std::uint8_t>(c));
        return *this;
    }
    MtcBytes& ShortText(const std::string& text) {
        // The length counts characters, not bytes: "abc" is written as three 0xFF bytes, a 3 and
        // then six bytes. One byte holds it, so longer names need LongText.
        Repeat(0xFF, 3).U8(static_cast<std::uint8_t>(text.size()));
        return Units(text);
    }
    MtcBytes& LongText(const std::string& text) {
        Repeat(0xFF, 3);
        // A length byte of 255 announces a 16-bit length, so a text of exactly 255 characters has
        // to take this branch too. The 300 letters in the version 3 header go through it.
        if (text.size() >= 255)
            U8(255).U16(static_cast<std::uint16_t>(text.size()));
        else
            U8(static_cast<std::uint8_t>(text.size()));
        return Units(text);
    }
    MtcBytes& FixedName() { return Repeat(0, 64); }
    MtcBytes& Embedded(const std::string& name, const std::string& content) {
        ShortText(name).I32(static_cast<std::int32_t>(content.size()));
        return Text(content);
    }
    // The header of the version up to the design count.
    MtcBytes& Header(std::int32_t designs, const std::vector<std::pair<std::string, std::string>>&
                                               files = {}) {
        Text("MTC").U8(static_cast<std::uint8_t>(version));
        // Up to version 3 no design count is written and the argument has no effect; the reader
        // takes such a file as one design.
        if (version <= 2) return Ints(0, 8).LongText("long").Ints(0, 7).FixedName();
        if (version == 3) return Ints(0, 10).LongText(std::string(300, 'l')).Ints(0, 7).FixedName().Ints(0, 2);
        if (version == 4)
            return Repeat(0, 44).LongText("x").Ints(0, 7).FixedName().Ints(0, 2).I32(designs);
        if (version == 5) return Repeat(0, 144).FixedName().Ints(0, 2).I32(designs);
        if (version == 6)
            Repeat(0, 112).I32(0);
        else
            Repeat(0, 15).U8(2).Units("ab").Repeat(0, 16 * 4).Ints(0, 17);
        LongText("doc").Ints(0, 7).FixedName().I32(0).I32(static_cast<std::int32_t>(files.size()));
        for (const auto& [name, content] : files) Embedded(name, content);
        return Ints(0, 2).I32(designs);
    }
    MtcBytes& Path(const MtcPath& p) {
        if (version == 1) {
            U32(p.colour).Ints(0, 2);
        } else if (version == 2) {
            U32(p.colour).Ints(0, 3);
        } else if (version >= 3) {
            ShortText(p.name).Ints(0, 3).U32(p.colour).I32(0);
        }
        I32(static_cast<std::int32_t>(p.points.size()));
        for (const MtcPoint& point : p.points) U8(point.type);
        for (const MtcPoint& point : p.points) F32(point.x).F32(point.y);
        if (version >= 4) {
            F32(p.rotation).F32(p.scale).I32(0).ShortText(p.pattern);
            if (!p.pattern.empty()) {
                I32(0).F32(p.offsetX).F32(p.offsetY).I32(static_cast<std::int32_t>(p.picture.size()));
                data.insert(data.end(), p.picture.begin(), p.picture.end());
            } else {
                // Four zero fields stand where the offsets and the picture size would be, so the
                // path has the same length as one whose picture is empty.
                Ints(0, 4);
            }
        }
        if (version >= 6) {
            Ints(0, 5).I32(p.dashCount != -1 ? p.dashCount : static_cast<std::int32_t>(p.dashes.size()));
            for (float d : p.dashes) F32(d);
        }
        return *this;
    }
    // One design of objects of form 3 (versions 0 and 3 and above), one
    // object holding the paths.
    MtcBytes& Design(const std::vector<MtcPath>& paths) {
        // Versions 1 to 3 have no design header and start with the object count.
        if (version == 0 || version >= 4) I32(0).ShortText("design").I32(0);
        I32(1);
        if (version == 1) {
            U8(0).U8(0).F32(1).F32(2).F32(3).F32(4).Repeat(0, 40).I32(static_cast<std::int32_t>(paths.size()));
        } else if (version == 2) {
            U8(0).U8(0).F32(1).F32(2).F32(3).F32(4);
            // The ninth of the ten floats is the rotation, 30 here. No path count follows in
            // version 2, so its test passes a single path.
            for (int i = 0; i < 10; ++i) F32(i == 8 ? 30.0f : 0.0f);
            I32(0);
        } else {
            Ints(0, 2).ShortText("object").I32(0).I32(static_cast<std::int32_t>(paths.size()));
        }
        for (const MtcPath& p : paths) Path(p);
        return *this;
    }

    int version;
};

// A triangle with a line start, lines and a closing line.
inline MtcPath MtcTriangle(const std::string& name, float x) {
    MtcPath p;
    p.name = name;
    p.colour = 0x0000FF;
    p.points = {{0, x, 0}, {1, x + 1, 0}, {0x81, x, 1}};
    return p;
}

// Three designs of version 6, each one named path with a pattern picture.
inline MtcBytes MtcThreeDesigns() {
    MtcBytes b(6);
    b.Header(3, {{"font.ttf", "font bytes"}});
    for (int d = 0; d < 3; ++d) {
        MtcPath p = MtcTriangle("d" + std::to_string(d), float(d));
        p.pattern = "stone";
        // The first byte differs by design, 'a', 'b' or 'c', so a written picture shows which
        // design it came from.
        p.picture = {std::uint8_t('a' + d), 1, 2};
        p.scale = 2;
        p.offsetX = 0.5f;
        p.dashes = {0.1f, 0.05f};
        b.Design({p});
    }
    return b;
}

}  // namespace design_test
