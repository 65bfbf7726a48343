// Glyph and text elements of versions 4 to 6: straight, vertical, arched
// and path texts round-trip glyph by glyph, lines are renumbered, empty
// texts are dropped unless the keep-empty read mode is on, and a glyph's
// font is found again by name with its fallbacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/group/group_path.h"
#include "model/kinds/shape.h"
#include "model/text/font_cache.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "model/text/group_text_arch.h"
#include "model/text/group_text_path.h"
#include "model/text/group_text_vertical.h"
#include "projectfile/base/child_elements.h"
#include "projectfile/v456/object_elements.h"
#include "tests/projectfile/v456/attribute_test_support.h"
#include "tests/projectfile/v456/object_test_support.h"

namespace {

using namespace object_test;

// Builds a glyph on the heap; the caller hands it to a text and does not delete it afterwards. The
// shift moves ascent, advance and the origin together, so a shift of 0.1 gives ascent 0.85,
// advance 0.6 and origin 0.225 beside 0.75, 0.5 and 0.125 for a shift of 0.
CQZ_MivoObjectGlyph* NewGlyph(char16_t code, double shift) {
    auto* glyph = new CQZ_MivoObjectGlyph();
    glyph->code = code;
    // The face must be one of those InstalledFonts holds, because the tests compare the font name
    // after the reader has looked it up again.
    glyph->font.CreateByName(u"Known Sans");
    glyph->font.name.Assign(u"Known Sans");
    glyph->font.kind = FONT_KIND_SYSTEM;
    glyph->name.Assign(std::u16string(1, code));
    glyph->EditGlyphFields().altName.Assign(u"Known Sans");
    glyph->ascent = 0.75 + shift;
    glyph->descent = 0.25;
    glyph->advance = 0.5 + shift;
    // Two thirds has no finite decimal form, so it compares equal after a round trip only if the
    // file carries enough digits to restore the same double.
    glyph->fontSize = 2.0 / 3.0;
    glyph->rotate = 12.5;
    glyph->em = 2048.0;
    glyph->emBox = {-10.0, 1000.0, -200.0, 1800.0};
    glyph->fixedSizeMode = GLYPH_FIXED_SIZE_PROPORTIONAL;
    // This is the cell that ValuesOf copies into origin.
    glyph->glyphOriginTransform.m[2][0] = 0.125 + shift;
    glyph->outline.AddPath(Square(0.0, 0.0, 700.0));
    return glyph;
}

// A copy of the glyph fields the tests compare. The defaulted comparison goes member by member and
// has no tolerance for doubles, so a value that loses its last bit in the file makes two glyphs
// differ. Of the em box just the left edge is kept, in emMin.
struct GlyphValues {
    std::uint16_t code;
    double ascent, advance, fontSize, rotate, em, emMin;
    std::int32_t fixedSizeMode, glyphType;
    double origin;
    std::u16string font;
    bool operator==(const GlyphValues&) const = default;
};

// GoogleTest finds this by argument lookup and uses it when a comparison fails. It prints a
// selection: fontSize, rotate and emMin are compared but not printed.
void PrintTo(const GlyphValues& v, std::ostream* out) {
    *out << "glyph " << v.code << " ascent " << v.ascent << " advance " << v.advance << " em "
         << v.em << " fix " << v.fixedSizeMode << " type " << v.glyphType << " origin " << v.origin
         << " font " << CQZ_String(v.font).ToUtf8String();
}

// Copies the values out, so the result stays usable after the glyphs are gone; the undo test
// deletes them between taking its expected values and comparing.
std::vector<GlyphValues> ValuesOf(const CHILD_LIST& members) {
    std::vector<GlyphValues> values;
    for (CQZ_MivoObject* member : members) {
        auto* g = dynamic_cast<CQZ_MivoObjectGlyph*>(member);
        // Children of another type are skipped without a word, which is why callers check the
        // number of values before they trust an equality.
        if (g == nullptr) continue;
        values.push_back({g->code, g->ascent, g->advance, g->fontSize, g->rotate, g->em,
                          g->emBox.xMin, g->fixedSizeMode, g->glyphType,
                          g->glyphOriginTransform.m[2][0], g->font.name.ToWString()});
    }
    return values;
}

// The fonts of a reader: the glyphs' own face among them.
struct InstalledFonts {
    // The glyphs' own face goes in last, so a reader that simply took the first entry would come
    // back with the wrong name.
    InstalledFonts() {
        for (const char16_t* face : {u"Zed", u"Helvetica", u"Known Sans"}) {
            auto font = std::make_unique<FONT_INFO>();
            font->CreateByName(face);
            font->name.Assign(face);
            font->kind = FONT_KIND_SYSTEM;
            cache.allFonts.push_back(std::move(font));
        }
    }
    // Readers are given the address of this cache, so the InstalledFonts object has to outlive the
    // reader that uses it.
    FONT_CACHE cache;
};

// Writes a three-glyph text of each kind in each version, reads the file into a second document
// and compares the two texts.
TEST(MeskV456Texts, TextsRoundTripGlyphByGlyph) {
    InstalledFonts fonts;
    struct Case {
        const char* name;
        // A factory and not a ready object, because each round gives its text to that round's
        // document and the next version needs a new one.
        std::function<CQZ_MivoObjectGroupText*()> make;
        std::int32_t glyphType;
    };
    const Case cases[] = {
        {"straight", [] { return new CQZ_MivoObjectGroupText(); }, GLYPH_TYPE_HORIZONTAL},
        {"vertical", [] { return new CQZ_MivoObjectGroupTextVertical(); }, GLYPH_TYPE_VERTICAL},
        {"arched", [] { return new CQZ_MivoObjectGroupTextArch(3.0, 1); }, GLYPH_TYPE_ARCH},
    };
    for (int version : {4, 5, 6}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(version));
            TempDir dir;
            LayerDocument source;
            CQZ_MivoObjectGroupText* text = c.make();
            text->justification = TEXT_JUSTIFY_RIGHT;
            text->lineSpacing = 0.2;
            for (char16_t code : {u'A', u'B', u'C'}) {
                // B alone is shifted, so its measures differ from its neighbours' and a value
                // carried over from the glyph before or after would show.
                CQZ_MivoObjectGlyph* glyph = NewGlyph(code, code == u'B' ? 0.1 : 0.0);
                // The kind is set by hand to match the text that takes the glyph; NewGlyph leaves
                // it alone.
                glyph->glyphType = c.glyphType;
                ASSERT_TRUE(text->InsertGlyph(glyph));
            }
            // The text's own offset is separate from the glyph origins and is checked on its own
            // below.
            text->transform.Edit().m[2][1] = 1.5;
            source.Add(text);

            PROJECT_DOCUMENT read;
            const std::string written =
                RoundTrip(version, source.document, read, dir, MESK_WRITE_NONE, &fonts.cache);
            // The glyphs as they were written.
            const auto expected = ValuesOf(text->children);
            // The expected values are taken after the write, so whatever inserting and adding did
            // to the glyphs is already in them. The count keeps two empty lists from passing as
            // equal.
            ASSERT_EQ(expected.size(), 3u);
            const auto members = LayerMembers(read);
            ASSERT_EQ(members.size(), 1u);
            auto* back = dynamic_cast<CQZ_MivoObjectGroupText*>(members[0]);
            ASSERT_NE(back, nullptr);
            // The cast above accepts any kind of text, so the kind itself is compared here.
            EXPECT_EQ(back->textKind, text->textKind);
            EXPECT_EQ(back->justification, TEXT_JUSTIFY_RIGHT);
            EXPECT_EQ(back->lineSpacing, 0.2);
            EXPECT_EQ(back->transform.Get().m[2][1], 1.5);
            auto got = ValuesOf(back->children);
            // The size-fix mode is a value of versions 5 and 6.
            if (version == 4) {
                // A version 4 glyph comes back with no size fix. Putting in the mode that NewGlyph
                // set lets one comparison cover the remaining fields.
                for (GlyphValues& v : got) v.fixedSizeMode = GLYPH_FIXED_SIZE_PROPORTIONAL;
            }
            EXPECT_EQ(got, expected) << written;
            // The radius 3 and type 1 differ from what an arch without these attributes reads as,
            // 2 and 0, so a value that was not written or not read cannot pass.
            if (auto* arch = dynamic_cast<CQZ_MivoObjectGroupTextArch*>(back)) {
                EXPECT_EQ(arch->archType, 1);
                EXPECT_EQ(arch->archRadius, 3.0);
            }
        }
    }
}

// The first element of the name below the element, or false.
bool FindElement(const CQZ_XmlElement& element, const std::u16string& name, CQZ_XmlElement& found) {
    // The callback returns nothing and so cannot end the walk; the flag makes the remaining
    // children pass by. Without it a later match would overwrite the first.
    bool done = false;
    ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        if (done) return;
        if (word == name) {
            found = child;
            done = true;
        } else {
            // The search goes down into a child before it looks at the next sibling. A branch
            // without the name gives false and the walk goes on; found is written on a match
            // alone.
            done = FindElement(child, name, found);
        }
    });
    return done;
}

// Every glyph's shown nodes and place, in order.
std::vector<double> ShownGlyphs(const CQZ_MivoObjectGroupText& text) {
    // One flat list: nine matrix cells of a child row by row, then x and y of its outline nodes,
    // and after the last child the four edges of the text's bounds. No counts are stored, so an
    // extra node shows as a longer list.
    std::vector<double> values;
    for (const CQZ_MivoObject* member : text.children) {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) values.push_back(member->transform.Get().m[i][j]);
        }
        for (const BEZIER_PATH* path : member->outline.paths) {
            for (const PATH_NODE* node : path->nodes) {
                values.push_back(node->x);
                values.push_back(node->y);
            }
        }
    }
    for (double edge : {text.bounds.x0, text.bounds.y0, text.bounds.x1, text.bounds.y1})
        values.push_back(edge);
    return values;
}

TEST(MeskV456Texts, ReadTextsLayOutAsGlyphByGlyphInsertionDoes) {
    // The reader shows its text once, when the last glyph is in; the glyphs
    // inserted and turned one by one, each insertion showing them all, end
    // where the read ones do.
    InstalledFonts fonts;
    // Like the cases above, with the element name added, since this test also looks the text up in
    // the written file.
    const struct {
        const char* name;
        std::function<CQZ_MivoObjectGroupText*()> make;
        const char16_t* element;
        std::int32_t glyphType;
    } cases[] = {
        {"straight", [] { return new CQZ_MivoObjectGroupText(); }, u"group_text",
         GLYPH_TYPE_HORIZONTAL},
        {"vertical", [] { return new CQZ_MivoObjectGroupTextVertical(); }, u"group_text_vert",
         GLYPH_TYPE_VERTICAL},
        {"arched", [] { return new CQZ_MivoObjectGroupTextArch(3.0, 1); }, u"group_text_arch",
         GLYPH_TYPE_ARCH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        LayerDocument source;
        CQZ_MivoObjectGroupText* text = c.make();
        for (int i = 0; i < 40; ++i) {
            // Indices 12, 25 and 38 become new lines, which gives lines of 12, 12, 12 and 1
            // letters. The last letter stands alone on its line.
            const char16_t code = i % 13 == 12 ? GLYPH_CODE_NEW_LINE : char16_t(u'A' + i % 26);
            // The shift runs through 0 to 0.2 in steps of 0.05 and the angle below through 0, 7.5
            // and 15, so a pair of measures and angle comes back after 15 glyphs.
            CQZ_MivoObjectGlyph* glyph = NewGlyph(code, (i % 5) * 0.05);
            glyph->glyphType = c.glyphType;
            glyph->rotate = glyph->skew = (i % 3) * 7.5;
            ASSERT_TRUE(text->InsertTypedGlyph(glyph, nullptr, 0));
        }
        text->transform.Edit().m[2][1] = 1.5;
        source.Add(text);
        PROJECT_DOCUMENT read;
        RoundTrip(5, source.document, read, dir, MESK_WRITE_NONE, &fonts.cache);
        const auto members = LayerMembers(read);
        ASSERT_EQ(members.size(), 1u);
        auto* back = dynamic_cast<CQZ_MivoObjectGroupText*>(members[0]);
        ASSERT_NE(back, nullptr);
        // The three new lines count too: they are children like the letters.
        ASSERT_EQ(back->children.size(), 40u);

        CQZ_XmlReader xml;
        CQZ_XmlElement root, element;
        // RoundTrip left its file under this name in the folder. The version 5 passed to it, the
        // file name here and the V5 reader below belong together and must change together.
        ASSERT_TRUE(xml.OpenFile(PathOf(dir / "p.mesk5")) && xml.GetRootElement(root));
        ASSERT_TRUE(FindElement(root, c.element, element));
        CQZ_MivoMeskV5 mesk;
        SetFontCache(mesk, &fonts.cache);
        // This text is never added to a document, so the test owns it.
        std::unique_ptr<CQZ_MivoObjectGroupText> byGlyph(c.make());
        // An ASSERT inside the lambda leaves the lambda and not the test; the walk then goes on
        // with the next child.
        ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
            if (word != u"glyph") return;
            auto* glyph = new CQZ_MivoObjectGlyph();
            // The glyph is filled before it is inserted, so the layout made by the insertion works
            // with the measures from the file.
            mesk.ReadGlyph(glyph, child);
            ASSERT_TRUE(byGlyph->InsertGlyph(glyph));
            // The turn takes its angles from the fields just read and follows the insertion, glyph
            // by glyph.
            glyph->Rotate(glyph->rotate, glyph->skew, TRANSFORM_NONE);
        });
        // The reader lays an inner arch out once more at the end.
        if (auto* arch = dynamic_cast<CQZ_MivoObjectGroupTextArch*>(byGlyph.get())) {
            arch->LayoutArchIb();
        }
        // The document shows its objects once more with their transforms;
        // the last glyph's turn shows then too.
        byGlyph->transform = back->transform;
        // The transform has to be copied before this call, as the positions compared next are the
        // ones shown with it.
        byGlyph->ShowGlyphs();
        EXPECT_EQ(ShownGlyphs(*back), ShownGlyphs(*byGlyph));
    }
}

// Here the expected glyphs are taken before the write, once the text has been attached to its
// path.
TEST(MeskV456Texts, PathTextRoundTripsThroughItsGroupPath) {
    TempDir dir;
    LayerDocument source;
    auto* groupPath = new CQZ_MivoObjectGroupPath();
    auto* line = new CQZ_MivoObjectShape();
    auto* path = new BEZIER_PATH;
    path->MoveTo(0.0, 0.0);
    path->LineTo(960.0, 0.0);
    line->outline.AddPath(path);
    // The line goes in before the text. The read group is expected in the same order, the line at
    // index 0 and the text at index 1.
    groupPath->AddChild(line);
    auto* text = new CQZ_MivoObjectGroupTextPath();
    for (char16_t code : {u'x', u'y'}) {
        CQZ_MivoObjectGlyph* glyph = NewGlyph(code, 0.0);
        glyph->glyphType = GLYPH_TYPE_PATH;
        // The text has no path yet, so its glyphs wait in heldGlyphs instead of being inserted.
        text->heldGlyphs.push_back(glyph);
    }
    groupPath->AddChild(text);
    // Needs both the line and the text in the group. It turns the held glyphs into children of the
    // text, and its argument is the start length that the file and the read text must show again.
    groupPath->AttachTextToPath(0.5);
    source.Add(groupPath);
    const auto expected = ValuesOf(text->children);
    ASSERT_EQ(expected.size(), 2u);

    InstalledFonts fonts;
    PROJECT_DOCUMENT read;
    const std::string written =
        RoundTrip(5, source.document, read, dir, MESK_WRITE_NONE, &fonts.cache);
    EXPECT_NE(written.find("start_length=\"0.5\""), std::string::npos);
    const auto members = LayerMembers(read);
    ASSERT_EQ(members.size(), 1u);
    ASSERT_EQ(members[0]->children.size(), 2u);
    auto* back = dynamic_cast<CQZ_MivoObjectGroupTextPath*>(members[0]->children[1]);
    ASSERT_NE(back, nullptr);
    // An empty list shows that the group path's reader has attached the text and nothing is still
    // waiting.
    EXPECT_TRUE(back->heldGlyphs.empty());
    EXPECT_EQ(ValuesOf(back->children), expected);
    EXPECT_EQ(back->GetStartLength(), 0.5);
}

// A text on a path read back into itself while it runs along its path (an
// undo step) has no group path reader after it: it places its glyphs along
// the path at once. Read on its own, a text on a path holds them for the
// group path.
TEST(MeskV456Texts, PathTextReadIntoItselfTakesItsGlyphs) {
    CQZ_MivoObjectGroupPath groupPath;
    auto* line = new CQZ_MivoObjectShape();
    auto* path = new BEZIER_PATH;
    path->MoveTo(0.0, 0.0);
    // A sloping line, unlike the level one of the test before.
    path->LineTo(960.0, 480.0);
    line->outline.AddPath(path);
    groupPath.AddChild(line);
    auto* text = new CQZ_MivoObjectGroupTextPath();
    for (char16_t code : {u'x', u'y', u'z'}) {
        CQZ_MivoObjectGlyph* glyph = NewGlyph(code, 0.0);
        glyph->glyphType = GLYPH_TYPE_PATH;
        text->heldGlyphs.push_back(glyph);
    }
    groupPath.AddChild(text);
    groupPath.AttachTextToPath(0.25);
    const auto expected = ValuesOf(text->children);
    ASSERT_EQ(expected.size(), 3u);
    std::vector<double> placed;
    // This is the offset in the glyph's own transform, its place along the path. ValuesOf looks at
    // glyphOriginTransform instead, so the places are kept apart.
    for (CQZ_MivoObject* glyph : text->children) placed.push_back(glyph->transform.Get().m[2][0]);

    InstalledFonts fonts;
    auto mesk = MakeVersion(5);
    SetFontCache(*mesk, &fonts.cache);
    // The element is written while the text still has its glyphs; the deletion below must come
    // after it.
    const std::string element =
        attribute_test::Written([&](CQZ_XmlWriter& writer) { mesk->WriteObject(text, writer); });
    OneElement parsed(element);
    ASSERT_TRUE(parsed.ok) << element;

    // Deleting the selection empties the text but leaves it in its group with its path. The count
    // of 0 proves that the three glyphs found later come from the read.
    text->SelectAll();
    text->DeleteAtCursor(TEXT_DELETE_BACKSPACE, nullptr);
    ASSERT_EQ(text->GlyphCount(), 0);
    // Reads into the existing text, which still has its path, so the glyphs become children at
    // once and nothing is held.
    ASSERT_TRUE(mesk->ReadObjectByType(text, parsed.element));
    EXPECT_TRUE(text->heldGlyphs.empty());
    EXPECT_EQ(ValuesOf(text->children), expected);
    std::vector<double> again;
    for (CQZ_MivoObject* glyph : text->children) again.push_back(glyph->transform.Get().m[2][0]);
    EXPECT_EQ(again, placed);

    CQZ_String word;
    parsed.element.GetName(word);
    // The same element makes a new text here, one with no group around it. The unique_ptr owns it
    // and held is just a typed view of it.
    std::unique_ptr<CQZ_MivoObject> alone(mesk->CreateObjectForElement(word, parsed.element));
    auto* held = dynamic_cast<CQZ_MivoObjectGroupTextPath*>(alone.get());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->heldGlyphs.size(), 3u);
    // Held glyphs are not part of the text's count.
    EXPECT_EQ(held->GlyphCount(), 0);
}

// Reads one element outside a document. The result is null when the reader drops the object, which
// EmptyTexts relies on. The flags have to be in the context before the object is created.
std::unique_ptr<CQZ_MivoObject> ReadText(const std::string& element, std::int32_t readFlags,
                                         int version = 5) {
    auto mesk = MakeVersion(version);
    mesk->context.readFlags = readFlags;
    OneElement parsed(element);
    CQZ_String word;
    parsed.element.GetName(word);
    return std::unique_ptr<CQZ_MivoObject>(mesk->CreateObjectForElement(word, parsed.element));
}

// Without the flag a straight or vertical text with no glyphs gives null, even if it has
// attributes. A text on a path is kept without glyphs, and a single glyph with nothing but an id
// is enough to keep a straight text.
TEST(MeskV456Texts, EmptyTexts) {
    struct Case {
        const char* element;
        std::int32_t readFlags;
        bool kept;
    };
    const Case cases[] = {
        {"<group_text justify=\"c\"/>", 0, false},
        {"<group_text_vert/>", 0, false},
        {"<group_text/>", MESK_CONTEXT_READ_EMPTY_TEXT, true},
        {"<group_text_path/>", 0, true},
        {"<group_text><glyph glyph_id=\"65\"/></group_text>", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        EXPECT_EQ(ReadText(c.element, c.readFlags) != nullptr, c.kept);
    }
}

TEST(MeskV456Texts, StraightTextsRenumberTheirLines) {
    auto text = ReadText(
        "<group_text><glyph glyph_id=\"65\" line=\"7\"/><glyph glyph_id=\"10\" line=\"7\"/>"
        "<glyph glyph_id=\"66\" line=\"1\"/><glyph glyph_id=\"10\"/><glyph glyph_id=\"67\"/>"
        "</group_text>",
        0);
    ASSERT_NE(text, nullptr);
    std::vector<std::int32_t> lines;
    for (CQZ_MivoObject* member : text->children) {
        // The element holds nothing but glyphs, so the cast needs no check.
        lines.push_back(static_cast<CQZ_MivoObjectGlyph*>(member)->line);
    }
    EXPECT_EQ(lines, (std::vector<std::int32_t>{1, 1, 2, 2, 3}));
}

// Absent type and radius read as 0 and 2. The angle is kept as given: 400 is not brought down to
// 40.
TEST(MeskV456Texts, ArchDefaultsAndAngles) {
    auto made = ReadText(
        "<group_text_arch arch_angle=\"400\"><glyph glyph_id=\"65\"/></group_text_arch>", 0);
    auto* arch = dynamic_cast<CQZ_MivoObjectGroupTextArch*>(made.get());
    ASSERT_NE(arch, nullptr);
    EXPECT_EQ(arch->archType, 0);
    EXPECT_EQ(arch->archRadius, 2.0);
    EXPECT_EQ(arch->archAngle, 400.0);
    // Cells 0, 4 and 8 are the diagonal, so the loop expects the identity matrix.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(arch->transform.Get().m[i / 3][i % 3], i % 4 == 0 ? 1.0 : 0.0);
}

// Calls a version's glyph reader directly, with no text around the glyph. Without a font cache the
// reader gets a null one.
std::unique_ptr<CQZ_MivoObjectGlyph> ReadGlyph(const std::string& element, int version,
                                               const FONT_CACHE* fonts = nullptr) {
    auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
    switch (version) {
    case 4: {
        CQZ_MivoMeskV4 mesk;
        mesk.fontCache = fonts;
        // The parsed element is a temporary that lives until the end of this statement, long
        // enough for the read but not to be kept.
        mesk.ReadGlyph(glyph.get(), OneElement(element).element);
        break;
    }
    // Any version other than 4 is read as version 5.
    default: {
        CQZ_MivoMeskV5 mesk;
        mesk.fontCache = fonts;
        mesk.ReadGlyph(glyph.get(), OneElement(element).element);
    }
    }
    return glyph;
}

TEST(MeskV456Texts, GlyphAttributesAsRead) {
    // 65601 is 0x10041, and its low 16 bits give 65. The name of 11 characters is dropped and not
    // cut, while the one of 10 below is kept. An unknown fixsm reads as no size fix but still sets
    // the previous mode to 4.
    auto plain = ReadGlyph("<glyph glyph_id=\"65601\" name=\"abcdefghijk\" fixsm=\"x\"/>", 5);
    EXPECT_EQ(plain->em, 1024.0);
    EXPECT_EQ(plain->code, 65601 & 0xFFFF);
    EXPECT_TRUE(plain->name.IsEmpty());
    EXPECT_EQ(plain->fixedSizeMode, GLYPH_FIXED_SIZE_NONE);
    EXPECT_EQ(plain->previousFixedSizeMode, 4);
    auto ten = ReadGlyph("<glyph name=\"abcdefghij\" fixsm=\"f\" glyph_type=\"A\"/>", 5);
    EXPECT_EQ(ten->name.ToWString(), u"abcdefghij");
    EXPECT_EQ(ten->fixedSizeMode, GLYPH_FIXED_SIZE_STRETCH);
    EXPECT_EQ(ten->glyphType, GLYPH_TYPE_HORIZONTAL);
    // Version 4 has no size fix.
    auto four = ReadGlyph("<glyph fixsm=\"p\"/>", 4);
    EXPECT_EQ(four->fixedSizeMode, GLYPH_FIXED_SIZE_NONE);
    // Version 4 does not look at fixsm, so the previous mode is not the 4 that version 5 sets.
    EXPECT_NE(four->previousFixedSizeMode, 4);
    // The arch matrix is read whatever the glyph's kind.
    auto arched = ReadGlyph("<glyph glyph_type=\"h\"><transform_pathr c=\"3\"/></glyph>", 5);
    EXPECT_EQ(arched->workMatrices[2].m[0][2], 3.0);
}

// The order of the children matters. An outline met before any font takes the face named by the
// library attribute, and a font element after it replaces that face. A named face that is not
// installed keeps its own name and does not fall back to the library.
TEST(MeskV456Texts, GlyphFontIsFoundAgain) {
    InstalledFonts fonts;
    struct Case {
        const char* name;
        std::string children;
        const char16_t* face;
    };
    const Case cases[] = {
        {"an installed face", "<font src=\"sys\" name=\"Known Sans\"/><path_list/>", u"Known Sans"},
        {"a missing face keeps its name", "<font src=\"sys\" name=\"Gone\"/><path_list/>",
         u"Gone"},
        {"an outline before the font", "<path_list/>", u"Library Face"},
        {"a font after the outline replaces it", "<path_list/><font name=\"Known Sans\"/>",
         u"Known Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto glyph = ReadGlyph("<glyph library=\"Library Face\">" + c.children + "</glyph>", 5,
                               &fonts.cache);
        EXPECT_EQ(glyph->font.name.ToWString(), c.face);
    }
}

}  // namespace
