// Texts and glyphs of versions 2 and 3: texts that come back glyph by glyph
// in each layout, the glyph reader's rules, and texts without glyphs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/prefs/rhinestone_settings.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "model/text/group_text_arch.h"
#include "model/text/group_text_path.h"
#include "model/text/group_text_vertical.h"
#include "tests/projectfile/v23/v23_test_support.h"

namespace {

using v23_test::Parse;
using v23_test::RoundTrip;
using v23_test::SameBits;
using v23_test::TestMesk;

// The second value is objectPages, so version 3 runs twice, once with layered pages and once with
// object pages.
const MESK_V23_FORM kForms[] = {{2, false}, {3, false}, {3, true}};

CQZ_MivoObjectGlyph* NewGlyph(char16_t code, double advance) {
    auto* glyph = new CQZ_MivoObjectGlyph;
    glyph->code = code;
    glyph->name.Assign(std::u16string(1, code));
    glyph->EditGlyphFields().altName.Assign(u"Some Face");
    glyph->outline.AddRectangle(BOX_2D{0.0, 0.0, 40.5, 70.25});
    glyph->ascent = 0.75;
    glyph->descent = 0.25;
    glyph->advance = advance;
    glyph->fontSize = 1.5;
    glyph->tracking = 1.1;
    glyph->width = 0.9;
    glyph->em = 2048;
    glyph->emBox = GLYPH_EM_BOX{-1.5, 1200.25, -300, 1500};
    glyph->glyphType = GLYPH_TYPE_VERTICAL;
    glyph->glyphOriginTransform.m[2][0] = 12.5;
    return glyph;
}

TEST(MeskV23Texts, TextsComeBackGlyphByGlyph) {
    for (const MESK_V23_FORM& form : kForms) {
        SCOPED_TRACE(testing::Message()
                     << form.version << (form.objectPages ? " object pages" : ""));
        TestMesk mesk(form);
        CQZ_MivoObjectGroupTextVertical text;
        text.id = 40;
        text.children = {};
        for (char16_t code : {u'A', u'b', u'\u00e9'}) {
            // Each letter gets an advance of its own: A is code 65 and gets 0.565, b is 98 and
            // gets 0.598, the accented e is 233 and gets 0.733. Glyphs that came back in another
            // order would therefore show.
            text.AddChild(NewGlyph(code, 0.5 + code / 1000.0));
        }
        auto file =
            RoundTrip([&](CQZ_XmlWriter& writer) { WriteObjectV23(mesk, form, &text, writer); });
        // The element must start right after the first line break, with two blanks before id. If
        // the element is missing, find gives npos, while the right side is a position in the text
        // or 0, so the check fails as it should.
        EXPECT_EQ(file->text.find("<group_text_vert  id=\"40\""), file->text.find('\n') + 1)
            << file->text;
        // The line attribute is looked for in the text itself, because the objects read back
        // cannot show whether it was written.
        EXPECT_EQ(file->text.find(" line=\"") != std::string::npos, form.UsesPathList3());

        std::unique_ptr<CQZ_MivoObject> read(
            CreateObjectForElementV23(mesk, form, u"group_text_vert", file->element));
        ASSERT_NE(read, nullptr);
        auto* readText = static_cast<CQZ_MivoObjectGroupText*>(read.get());
        EXPECT_EQ(readText->textKind, TEXT_KIND_VERTICAL);
        ASSERT_EQ(read->children.size(), 3u);
        // Nothing sets the cursor here. The reader leaves it behind the last glyph, so three
        // glyphs give 3.
        EXPECT_EQ(readText->cursorStart, 3);
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            auto* a = static_cast<CQZ_MivoObjectGlyph*>(read->children[k]);
            auto* b = static_cast<CQZ_MivoObjectGlyph*>(text.children[k]);
            EXPECT_EQ(a->type, OBJECT_TYPE_GLYPH);
            EXPECT_EQ(a->code, b->code);
            EXPECT_EQ(a->name.ToWString(), b->name.ToWString());
            EXPECT_TRUE(SameBits(a->advance, b->advance));
            EXPECT_TRUE(SameBits(a->tracking, b->tracking));
            EXPECT_TRUE(SameBits(a->width, b->width));
            EXPECT_EQ(a->em, 2048.0);
            EXPECT_EQ(a->emBox.xMax, 1200.25);
            EXPECT_EQ(a->glyphType, GLYPH_TYPE_VERTICAL);
            // NewGlyph leaves line alone, so b holds the value it got when it was built and added.
            // In layouts that write no line the reader has to arrive at the same value by itself.
            EXPECT_EQ(a->line, b->line);
            EXPECT_EQ(a->glyphOriginTransform.m[2][0], 12.5);
            ASSERT_EQ(a->outline.paths.size(), 1u);
            EXPECT_TRUE(SameBits(a->outline.paths[0]->nodes[2]->storedY, 70.25));
        }
        // All three glyphs name this face in their library attribute, yet version 3 counts it
        // once. Version 2 reads the same attribute and records nothing.
        EXPECT_EQ(mesk.context.missingFonts.count(u"Some Face"), form.IsVersion3() ? 1u : 0u);
    }
}

TEST(MeskV23Texts, GlyphReaderRules) {
    // The attributes and children are pasted as raw XML into one glyph element, so a case can hold
    // values that the writer would not produce.
    struct Case {
        const char* name;
        MESK_V23_FORM form;
        std::string attributes;
        std::string children;
        std::function<void(CQZ_MivoObjectGlyph&)> check;
    };
    const Case cases[] = {
        {"an unknown kind stays horizontal",
         {2, false},
         "glyph_type=\"x\"",
         "",
         [](CQZ_MivoObjectGlyph& g) { EXPECT_EQ(g.glyphType, GLYPH_TYPE_HORIZONTAL); }},
        {"no em is 1024",
         {3, true},
         "",
         "",
         [](CQZ_MivoObjectGlyph& g) { EXPECT_EQ(g.em, 1024.0); }},
        {"a path glyph takes the glyph matrix",
         {2, false},
         "glyph_type=\"p\"",
         "<transform_glypho g=\"7\" h=\"8\"/><transform g=\"1\" h=\"2\"/>",
         [](CQZ_MivoObjectGlyph& g) {
             // Both matrices are in the element, and g and h land in the third row. Getting 7 and
             // 8 instead of 1 and 2 shows that transform_glypho wins, although transform comes
             // after it.
             EXPECT_EQ(g.transform.Get().m[2][0], 7.0);
             EXPECT_EQ(g.transform.Get().m[2][1], 8.0);
         }},
        {"object pages keep the object matrix",
         {3, true},
         "glyph_type=\"p\"",
         "<transform_glypho g=\"7\"/><transform g=\"1\"/>",
         [](CQZ_MivoObjectGlyph& g) { EXPECT_EQ(g.transform.Get().m[2][0], 1.0); }},
        {"no line is line 1",
         {3, true},
         "glyph_id=\"65601\"",
         "",
         [](CQZ_MivoObjectGlyph& g) {
             // The element has no line attribute, so 1 is the reader's own value. 65601 is 65536 +
             // 65, which leaves 65 once the higher bits are dropped.
             EXPECT_EQ(g.line, 1);
             EXPECT_EQ(g.code, 65u);  // the low 16 bits
         }},
        {"object pages read the line",
         {3, true},
         "line=\"3\"",
         "",
         [](CQZ_MivoObjectGlyph& g) { EXPECT_EQ(g.line, 3); }},
        {"layered pages do not",
         {3, false},
         "line=\"3\"",
         "",
         [](CQZ_MivoObjectGlyph& g) { EXPECT_EQ(g.line, 1); }},
        {"a font element without a name keeps the library's face",
         {3, true},
         "library=\"Face From Library\"",
         "<font />",
         [](CQZ_MivoObjectGlyph& g) { EXPECT_EQ(g.font.name.ToWString(), u"Face From Library"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMesk mesk(c.form);
        auto parsed = Parse("<glyph id=\"1\" " + c.attributes + ">" + c.children + "</glyph>");
        CQZ_MivoObjectGlyph glyph;
        // The reader must report success in each case, even for an unknown glyph_type: odd or
        // absent values fall back and do not fail the glyph.
        EXPECT_TRUE(ReadGlyphV23(mesk, c.form, &glyph, parsed->element));
        c.check(glyph);
    }

    TestMesk mesk(MESK_V23_FORM{3, true});
    CQZ_MivoObjectGlyph arch;
    arch.glyphType = GLYPH_TYPE_ARCH;
    auto file =
        RoundTrip([&](CQZ_XmlWriter& writer) { WriteGlyphV23(mesk, mesk.form, &arch, writer); });
    // The arch kind has no letter of its own in the file. It is written as an empty glyph_type,
    // which the reader takes as horizontal, so the kind does not survive a save.
    EXPECT_NE(file->text.find("glyph_type=\"\""), std::string::npos);
    CQZ_MivoObjectGlyph read;
    ReadGlyphV23(mesk, mesk.form, &read, file->element);
    EXPECT_EQ(read.glyphType, GLYPH_TYPE_HORIZONTAL);
}

TEST(MeskV23Texts, TextsWithoutGlyphsAndOtherKinds) {
    const MESK_V23_FORM form{2, false};
    struct Case {
        const char* name;
        const char16_t* element;
        std::string children;
        int readFlags;
        bool read;
        // children_ counts the glyphs that became children and held those kept in heldGlyphs. A
        // text on a path with two glyphs gives 0 and 2, a plain text with one glyph gives 1 and 0.
        std::size_t children_, held;
    } cases[] = {
        {"no glyphs fail", u"group_text", "", 0, false, 0, 0},
        {"unless empty texts are kept", u"group_text", "", MESK_CONTEXT_READ_EMPTY_TEXT, true, 0,
         0},
        {"a text on a path reads without", u"group_text_path", "", 0, true, 0, 0},
        {"a text on a path holds its glyphs", u"group_text_path",
         "<glyph glyph_id=\"65\"/><glyph glyph_id=\"66\"/>", 0, true, 0, 2},
        {"rhinestones are not read", u"group_text",
         "<rhinestone sizemm=\"3\"/><glyph glyph_id=\"65\"/><transform g=\"5\"/>", 0, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMesk mesk(form);
        // The flag has to be set before the object is created, since it decides whether a text
        // without glyphs is returned or comes back as null.
        mesk.context.readFlags = c.readFlags;
        const std::string name = CQZ_String(c.element).ToUtf8String();
        auto parsed = Parse("<" + name + " id=\"3\">" + c.children + "</" + name + ">");
        std::unique_ptr<CQZ_MivoObject> text(
            CreateObjectForElementV23(mesk, form, c.element, parsed->element));
        // A wrong outcome ends the test here. An expected null goes on to the next case, as there
        // is nothing to look into.
        ASSERT_EQ(text != nullptr, c.read);
        if (text == nullptr) continue;
        auto* groupText = static_cast<CQZ_MivoObjectGroupText*>(text.get());
        EXPECT_EQ(text->children.size(), c.children_);
        EXPECT_EQ(groupText->heldGlyphs.size(), c.held);
        EXPECT_EQ(text->Rare().rhinestoneSettings, nullptr);
    }

    // An arch text is written as a normal text.
    TestMesk mesk(form);
    // Writing and reading differ for stones: the settings put on this text do reach the file,
    // while the rhinestone case above shows the reader leaving them null.
    CQZ_MivoObjectGroupTextArch arch;
    arch.AddChild(NewGlyph(u'Z', 1.0));
    arch.EditRare().rhinestoneSettings = std::make_unique<RHINESTONE_SETTINGS>();
    arch.Rare().rhinestoneSettings->Init();
    auto file =
        RoundTrip([&](CQZ_XmlWriter& writer) { WriteObjectV23(mesk, form, &arch, writer); });
    EXPECT_EQ(file->text.find("<group_text  id="), file->text.find('\n') + 1);
    EXPECT_NE(file->text.find("<rhinestone"), std::string::npos);
}

}  // namespace
