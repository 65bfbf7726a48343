// Projects carry the program's records: a pattern fill saved and opened
// again keeps its settings and its picture in a cache file of its own, the
// pens and stones come back as the libraries' own, and every attachment the
// program makes (line fill, material preset, pierce, lattice, stones, pen)
// and a text whose font this machine lacks come back field by field, the
// second save equal to the first.
#include "library/resources/project_file_services.h"

#include <gtest/gtest.h>

#include <regex>

#include "cutter/presets/cut_material_preset.h"
#include "foundation/prefs/rhinestone_settings.h"
#include "library/patterns/pattern_fill.h"
#include "library/resources/pen_sets.h"
#include "library/resources/rhinestones.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/shape.h"
#include "model/object/lattice_settings.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "model/group/group_path.h"
#include "model/text/group_text_arch.h"
#include "model/text/group_text_path.h"
#include "model/text/group_text_vertical.h"
#include "model/object/color_values.h"
#include "raster/jpeg/image_jpg.h"
#include "shapeops/line_fill_settings.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/projectfile/v456/attribute_test_support.h"
#include "tests/projectfile/v456/object_test_support.h"
#include "tests/projectfile/v456/saved_text.h"

using namespace object_test;

namespace {

// Builds a 32-bit test picture of 4 by 4 pixel cells. Byte 0 is 20 or 230 by the parity of the
// cell: pixel (0,0) gives 20, (4,0) gives 230 and (4,4) gives 20 again. Byte 1 is its complement,
// 235 or 25.
CQZ_Image Checkers(int w, int h) {
    CQZ_Image picture;
    picture.width = w;
    picture.height = h;
    picture.bitsPerPixel = 32;
    picture.resolutionX = picture.resolutionY = 72;
    picture.pixels.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &picture.pixels[(std::size_t(y) * w + x) * 4];
            const std::uint8_t v = ((x / 4 + y / 4) % 2) != 0 ? 230 : 20;
            p[0] = v;
            p[1] = static_cast<std::uint8_t>(255 - v);
            // Adds a ramp along x so that columns within a cell differ too. It fits a byte up to x
            // = 36 (252) and wraps after that; the widest picture used here is 24 pixels, ending
            // at 161.
            p[2] = static_cast<std::uint8_t>(x * 7);
            p[3] = 255;
        }
    }
    return picture;
}

class ProjectFileServicesTest : public ::testing::Test {
protected:
    // Points the pattern cache into the test's own folder and registers the attribute services
    // before the body runs, since opening a project looks up pens, stones and fills through them.
    void SetUp() override {
        SetPatternCacheFolder(PathOf(dir / "cache"));
        SetMeskAttributeServices(&services);
    }
    // Runs before the members are destroyed, so the registered pointer to services is withdrawn
    // while the object still exists. The default libraries are shared by the whole process and are
    // freed here; otherwise the next test's attempt to create them would return null.
    void TearDown() override {
        SetMeskAttributeServices(nullptr);
        SetPatternCacheFolder(CQZ_FilePath());
        FreeRhinestoneLibraries();
        FreePenLibraries();
    }

    // The shape is handed to the document, and callers use the returned pointer without deleting
    // it. The outline is filled before the identity transform is applied.
    CQZ_MivoObjectShape* AddSquare(LayerDocument& document, double x) {
        auto* shape = new CQZ_MivoObjectShape();
        shape->outline.AddPath(Square(x, 0.0, 1.0));
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        document.Add(shape);
        return shape;
    }

    // The default rhinestone library with two stones, "Stone Round.svg" and
    // "Heart.svg"; null when one exists.
    static RHINESTONE_LIBRARY* AddStones() {
        RHINESTONE_LIBRARY* stones = CreateRhinestoneLibrary();
        if (stones == nullptr) return nullptr;
        // The order matters to the tests: "Heart.svg" ends up at index 1, which they use as the
        // chosen stone.
        for (const char16_t* name : {u"Stone Round.svg", u"Heart.svg"}) {
            auto holder = std::make_unique<RHINESTONE_LIBRARY_ENTRY>();
            holder->object = std::make_unique<CQZ_MivoObjectShape>();
            holder->object->name.Assign(std::u16string_view(name));
            stones->AddStone(std::move(holder));
        }
        return stones;
    }

    TempDir dir;
    // Registered by address in SetUp, so it has to live as long as the registration does.
    CQZ_LibraryMeskAttributeServices services;
};

// Returns null both when the object has no fill and when its fill is some other kind of record. A
// non-null result therefore shows that a fill is there and that it is the library's own type.
PATTERN_FILL* FillOf(CQZ_MivoObject& object) {
    CQZ_PatternFillRecord* record = nullptr;
    object.QueryPatternFill(record);
    return dynamic_cast<PATTERN_FILL*>(record);
}

}  // namespace

TEST_F(ProjectFileServicesTest, PatternFillSavesAndOpensWithItsPicture) {
    const CQZ_Image picture = Checkers(24, 16);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(EncodePng(picture, png));
    const CQZ_FilePath pngFile = PathOf(dir.write("tile.png", std::string(png.begin(), png.end())));
    const CQZ_FilePath jpegFile = PathOf(dir / "tile.jpg");
    // The JPEG is made from the same pixels as the PNG, so both cases expect the same picture size
    // and differ in how the data is kept.
    ASSERT_TRUE(JPEG_WRITE_OPTIONS{}.WriteJpegFile(picture.width, picture.height, 32,
                                                   picture.pixels.data(), jpegFile));
    struct Case {
        const char* name;
        CQZ_FilePath source;
        std::int32_t kind;
    };
    const Case cases[] = {{"png", pngFile, PATTERN_DATA_PNG},
                          {"jpeg", jpegFile, PATTERN_DATA_JPEG}};
    for (const Case& c : cases) {
        // Two picture kinds times three file versions make six round trips, each with its own
        // documents.
        for (int version : {4, 5, 6}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(version));
            // Declared outside the inner block so that the paths are still known once both
            // documents are gone and their cache files can be looked for.
            CQZ_FilePath sourceCache, readCache;
            {
                auto* source = new LayerDocument;
                // Ends the source document with the inner block, which gives back the cache
                // reference held by its fill.
                std::unique_ptr<LayerDocument> sourceOwner(source);
                PATTERN_FILL fill;
                ASSERT_TRUE(fill.SetFromFile(c.source));
                fill.tileWidth = 0.75;
                fill.rotation = 30.0;
                fill.mirrorH = true;
                fill.offsetType = PATTERN_OFFSET_ROW;
                fill.offset = 0.25;
                AddSquare(*source, 0.0)->SetPatternFill(&fill);
                // Gives up the local fill's hold on the cache file, leaving the object's fill as
                // the only holder. The count of 1 expected for the source further down depends on
                // this.
                fill.ReleaseCacheRef();
                PATTERN_FILL* held = FillOf(*LayerMembers(source->document)[0]);
                ASSERT_NE(held, nullptr);
                sourceCache = held->cachePath;
                // The cached data keeps the kind of the picture it came from; a JPEG is not turned
                // into a PNG on the way in.
                EXPECT_EQ(held->cacheDataKind, c.kind);

                PROJECT_DOCUMENT read;
                RoundTrip(version, source->document, read, dir);
                const auto members = LayerMembers(read);
                ASSERT_EQ(members.size(), 1u);
                PATTERN_FILL* back = FillOf(*members[0]);
                ASSERT_NE(back, nullptr) << "the fill comes back as the library's own";
                // Equality covers the settings but not the place of the cache file: the two fills
                // compare equal although their paths are required to differ below.
                EXPECT_TRUE(back->IsEqual(*held));
                EXPECT_EQ(back->cacheDataKind, c.kind);
                EXPECT_EQ(back->imageWidth, 24.0);
                // The file names the picture the source still holds: the
                // read one gets a cache file of its own.
                readCache = back->cachePath;
                EXPECT_NE(readCache.GetPath(), sourceCache.GetPath());
                // Each file has one holder. A count of 2 on the source would mean that the read
                // fill had latched on to it.
                EXPECT_EQ(PatternCacheReferences(readCache), 1);
                EXPECT_EQ(PatternCacheReferences(sourceCache), 1);
                EXPECT_TRUE(back->thumbnailPath.Exists());
                CQZ_Image was, is;
                // Both pictures are decoded from their caches and compared pixel by pixel. This
                // holds for JPEG as well, because two decodes of the same bytes agree, even though
                // the result need not match the drawn checkers.
                ASSERT_TRUE(held->LoadCachedImage(was));
                ASSERT_TRUE(back->LoadCachedImage(is));
                EXPECT_EQ(is.width, was.width);
                EXPECT_EQ(is.height, was.height);
                EXPECT_EQ(is.pixels, was.pixels);
                if (c.kind == PATTERN_DATA_JPEG) {
                    // JPEG bytes travel as they are, never decoded and re-encoded.
                    std::vector<std::uint8_t> a, b;
                    ASSERT_TRUE(held->GetCachedData(a));
                    ASSERT_TRUE(back->GetCachedData(b));
                    EXPECT_EQ(a, b);
                }
            }
            // Every reference the read took went back with the documents.
            EXPECT_FALSE(sourceCache.Exists());
            EXPECT_FALSE(readCache.Exists());
        }
    }
}

TEST_F(ProjectFileServicesTest, PensAndStonesComeBackAsTheLibrariesOwn) {
    ScopedModelServices scoped;
    InstallStoneLibraryService();
    PEN_LIBRARY* pens = CreateDefaultPenLibrary();
    ASSERT_NE(pens, nullptr);
    CQZ_PenSetRecord* set = pens->AddSet(u"Standard");
    ASSERT_NE(set, nullptr);
    // A colour ref keeps red in its lowest byte, so 0x0080FF is red 255, green 128, blue 0.
    CQZ_Color orange = ColorFromColorRef(0x0080FF);  // pens hold 8-bit colours, as files do
    const CQZ_PenRecord* pen = set->AddPen(orange, u"Orange");
    ASSERT_NE(pen, nullptr);
    RHINESTONE_LIBRARY* stones = AddStones();
    ASSERT_NE(stones, nullptr);
    const RHINESTONE_LIBRARY_ENTRY* heart = stones->stones[1].get();
    // Two stones occupy indexes 0 and 1. One past the end and a negative index must both give
    // null, not a neighbouring entry.
    ASSERT_EQ(services.DefaultStoneAt(2), nullptr);
    ASSERT_EQ(services.DefaultStoneAt(-1), nullptr);

    LayerDocument source;
    CQZ_MivoObjectShape* shape = AddSquare(source, 0.0);
    shape->SetPen(pen);
    RHINESTONE_SETTINGS settings;
    settings.Init();
    settings.stone = heart;
    shape->SetRhinestoneSettings(&settings, false);
    PROJECT_DOCUMENT read;
    RoundTrip(6, source.document, read, dir);
    const auto members = LayerMembers(read);
    ASSERT_EQ(members.size(), 1u);
    ASSERT_NE(members[0]->Rare().pen, nullptr);
    // The pen is matched by its unique id, while the stone below must be the very entry of the
    // library, compared by address.
    EXPECT_EQ(members[0]->Rare().pen->GetUniqueId(), pen->GetUniqueId());
    ASSERT_NE(members[0]->Rare().rhinestoneSettings, nullptr);
    EXPECT_EQ(members[0]->Rare().rhinestoneSettings->stone, heart);
}

// Undo snapshots name the cache files instead of carrying the picture: the
// fill read back shares the file of the fill it was taken from.
TEST_F(ProjectFileServicesTest, SnapshotsShareTheCachedPicture) {
    SetPatternCacheFolder(CQZ_FilePath());  // the program's own cache folder
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(EncodePng(Checkers(8, 8), png));
    const CQZ_FilePath pngFile = PathOf(dir.write("tile.png", std::string(png.begin(), png.end())));
    LayerDocument source;
    PATTERN_FILL fill;
    ASSERT_TRUE(fill.SetFromFile(pngFile));
    CQZ_MivoObjectShape* shape = AddSquare(source, 0.0);
    shape->SetPatternFill(&fill);
    // Leaves the shape's fill as the single holder, so the counts that follow start from 1.
    fill.ReleaseCacheRef();
    const CQZ_FilePath cache = FillOf(*shape)->cachePath;
    ASSERT_EQ(PatternCacheReferences(cache), 1);

    CQZ_MivoMeskV6 mesk;
    // The two flags belong together: the writer puts down references to the cache files, and the
    // reader is told that it is looking at such a snapshot and may take them up.
    mesk.context.writeFlags = MESK_CONTEXT_WRITE_REFERENCES;
    mesk.context.readFlags = MESK_CONTEXT_READ_SNAPSHOT;
    // The object is written to text and parsed back as one element without a project file in
    // between. The lambda captures by reference, so mesk and shape must still be alive when it
    // runs.
    OneElement element(
        attribute_test::Written([&](CQZ_XmlWriter& writer) { mesk.WriteObject(shape, writer); }));
    ASSERT_TRUE(element.ok);
    {
        // Lives only in this block. While it exists the cache file has two holders; when it is
        // destroyed its fill gives the reference back and the count falls from 2 to 1.
        CQZ_MivoObjectShape back;
        ASSERT_TRUE(mesk.ReadObjectElement(&back, element.element));
        PATTERN_FILL* read = FillOf(back);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->cachePath.GetPath(), cache.GetPath());
        EXPECT_EQ(PatternCacheReferences(cache), 2);
    }
    EXPECT_EQ(PatternCacheReferences(cache), 1);
    // Drops the last reference, and with it the file is deleted.
    shape->SetPatternFill(nullptr);
    EXPECT_FALSE(cache.Exists());
}

namespace {

// A glyph of a face the test's font list does not hold, as a text typed on
// a machine that has it.
CQZ_MivoObjectGlyph* GlyphOf(char16_t code, const char16_t* face, std::int32_t glyphType) {
    // The caller receives a raw pointer and passes it on to a text, through InsertGlyph or
    // heldGlyphs. The face is stored twice, as the font and as the alternative name, and the
    // glyph's own name is the single character.
    auto* glyph = new CQZ_MivoObjectGlyph();
    glyph->code = code;
    glyph->font.CreateByName(face);
    glyph->name.Assign(std::u16string(1, code));
    glyph->EditGlyphFields().altName.Assign(std::u16string_view(face));
    glyph->glyphType = glyphType;
    glyph->ascent = 0.75;
    glyph->advance = 0.5;
    glyph->outline.AddPath(Square(0.0, 0.0, 700.0));
    return glyph;
}

// Lists the font name of each direct child that is a glyph, in order, and skips other children.
// Comparing the list with the expected faces thus checks the number of glyphs as well as their
// fonts.
std::vector<std::u16string> GlyphFonts(const CQZ_MivoObject& text) {
    std::vector<std::u16string> names;
    for (const CQZ_MivoObject* member : text.children) {
        if (const auto* glyph = dynamic_cast<const CQZ_MivoObjectGlyph*>(member))
            names.push_back(glyph->font.name.ToWString());
    }
    return names;
}

}  // namespace

// The order of adding fixes the indexes used later: line fill 0, preset 1, pierce with pen 2,
// lattice 3, stones 4, shadow 5, pattern 6, three texts 7 to 9, and the text on a path 10.
TEST_F(ProjectFileServicesTest, EveryAttachmentTheProgramMakesComesBackAsMade) {
    ScopedModelServices scoped;
    InstallStoneLibraryService();
    PEN_LIBRARY* pens = CreateDefaultPenLibrary();
    ASSERT_NE(pens, nullptr);
    const CQZ_PenRecord* pen = pens->AddSet(u"Standard")->AddPen(ColorFromColorRef(0x0080FF), u"Orange");
    RHINESTONE_LIBRARY* stones = AddStones();
    ASSERT_NE(stones, nullptr);
    // The fonts of this machine: not the texts' own.
    FONT_CACHE fonts;
    // This list is handed to each round trip as the installed fonts. The face of the texts is not
    // in it, so a reader that swapped in an installed font would show up in the glyph names.
    for (const char16_t* face : {u"D050000L", u"Helvetica", u"Arial"}) {
        auto font = std::make_unique<FONT_INFO>();
        font->CreateByName(face);
        fonts.allFonts.push_back(std::move(font));
    }

    LayerDocument source;
    // A line fill as the line-fill window applies it.
    LINE_FILL_SETTINGS lines;
    lines.kind = LINE_FILL_GRADIENT_CIRCLES;
    lines.spacing = 0.125;
    lines.angle = 33.0;
    lines.crosshatch = 2;
    lines.alternate = 1;
    lines.keepOutline = 1;
    lines.origin = LINE_FILL_ORIGIN_BOTTOM_RIGHT;
    lines.originX = 0.5;
    lines.gradientStart = 0.0625;
    lines.gradientGrowth = 40.0;
    lines.gradientLength = 1.5;
    AddSquare(source, 0.0)->SetLineFillSettings(&lines, false, nullptr);
    // A draw preset as the style section picks it from the cutter's list.
    CQZ_MivoCutMaterialPreset felt(u"Felt", 12, 40, PRESET_TYPE_DRAW);
    // The lock is changed after construction, so the flag has to travel in the file and is checked
    // on its own after reading.
    felt.locked = false;
    AddSquare(source, 2.0)->SetCutMaterialPreset(&felt);
    // An object carries one attachment that builds geometry at a time.
    CQZ_MivoObjectShape* pierced = AddSquare(source, 4.0);
    // 0.375 is 3/8 and exact in binary, so the value can be compared with plain equality after a
    // trip through text.
    const double pierce = 0.375;
    pierced->SetPierceSettings(&pierce, false);
    pierced->SetPen(pen);
    LATTICE_SETTINGS lattice;
    lattice.width = 0.05;
    lattice.angle = 45.0;
    lattice.inverse = 1;
    AddSquare(source, 6.0)->SetLatticeSettings(&lattice, false);
    RHINESTONE_SETTINGS settings;
    settings.Init();
    settings.stone = stones->stones[1].get();
    settings.stoneSize = 4.5;
    AddSquare(source, 8.0)->SetRhinestoneSettings(&settings, false);
    // A shadow, and a pattern fill with its picture.
    CQZ_MivoObjectShape* shadowed = AddSquare(source, 10.0);
    shadowed->SetStyle(1, false);
    shadowed->SetShadowType(2, false);
    shadowed->SetShadowSize(0.125);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(EncodePng(Checkers(8, 8), png));
    PATTERN_FILL fill;
    ASSERT_TRUE(
        fill.SetFromFile(PathOf(dir.write("tile.png", std::string(png.begin(), png.end())))));
    fill.rotation = 15.0;
    AddSquare(source, 12.0)->SetPatternFill(&fill);
    fill.ReleaseCacheRef();
    // The four kinds of text in a face this machine lacks.
    const std::vector<std::u16string> faces = {u"Zv Missing Sans", u"Zv Missing Sans"};
    // Three of the four kinds take glyphs through InsertGlyph. The fourth, text on a path, is
    // built separately below because it needs a line to sit on.
    std::vector<CQZ_MivoObjectGroupText*> texts = {new CQZ_MivoObjectGroupText(),
                                                   new CQZ_MivoObjectGroupTextVertical(),
                                                   new CQZ_MivoObjectGroupTextArch(3.0, 1)};
    // Runs parallel to texts: entry i is the glyph type for text i, so the two lists must be kept
    // in the same order.
    const std::int32_t types[] = {GLYPH_TYPE_HORIZONTAL, GLYPH_TYPE_VERTICAL, GLYPH_TYPE_ARCH};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (char16_t code : {u'A', u'b'})
            ASSERT_TRUE(texts[i]->InsertGlyph(GlyphOf(code, u"Zv Missing Sans", types[i])));
        source.Add(texts[i]);
    }
    auto* onPath = new CQZ_MivoObjectGroupPath();
    auto* line = new CQZ_MivoObjectShape();
    auto* carrier = new BEZIER_PATH;
    carrier->MoveTo(0.0, 0.0);
    carrier->LineTo(960.0, 0.0);
    line->outline.AddPath(carrier);
    // The line goes in before the text, which makes the text child 1; the check after reading
    // relies on that position.
    onPath->AddChild(line);
    auto* pathText = new CQZ_MivoObjectGroupTextPath();
    for (char16_t code : {u'A', u'b'})
        pathText->heldGlyphs.push_back(GlyphOf(code, u"Zv Missing Sans", GLYPH_TYPE_PATH));
    onPath->AddChild(pathText);
    // Called last, when the group already has its line, its text and the glyphs to lay out.
    onPath->AttachTextToPath(0.5);
    source.Add(onPath);

    for (int version : {5, 6}) {
        SCOPED_TRACE(version);
        // A folder for each version, so the file of version 5 cannot be mistaken for that of
        // version 6.
        TempDir files;
        PROJECT_DOCUMENT read;
        const std::string first =
            RoundTrip(version, source.document, read, files, MESK_WRITE_NONE, &fonts);
        const auto members = LayerMembers(read);
        // Seven squares, three texts and one group. The fatal check protects the fixed indexes
        // below, and the saved text is printed if it fails.
        ASSERT_EQ(members.size(), 11u) << first;

        LINE_FILL_SETTINGS back;
        ASSERT_NE(members[0]->GetLineFillSettings(), nullptr) << first;
        ASSERT_TRUE(LineFillSettingsOf(*members[0]->GetLineFillSettings(), back));
        if (version == 6) {
            // The comparison reports a difference, so false means that the settings agree in full.
            EXPECT_FALSE(CompareLineFillSettings(back, lines));
        } else {  // version 5 carries spacing, angle, cross hatch and the flags
            EXPECT_EQ(back.spacing, lines.spacing);
            EXPECT_EQ(back.angle, lines.angle);
            EXPECT_EQ(back.crosshatch, lines.crosshatch);
            EXPECT_EQ(back.alternate, 1);
            EXPECT_EQ(back.keepOutline, 1);
        }
        // The cast succeeds only if the preset comes back as the concrete class and not just as
        // something behind the base interface.
        const auto* preset =
            dynamic_cast<const CQZ_MivoCutMaterialPreset*>(members[1]->GetCutMaterialPreset());
        ASSERT_NE(preset, nullptr) << first;
        EXPECT_EQ(preset->type, PRESET_TYPE_DRAW);
        EXPECT_EQ(preset->name.ToWString(), u"Felt");
        EXPECT_FALSE(preset->locked);
        EXPECT_TRUE(preset->IsSame(felt));

        ASSERT_NE(members[2]->GetPierceSettings(), nullptr);
        EXPECT_EQ(*members[2]->GetPierceSettings(), pierce);
        ASSERT_NE(members[2]->Rare().pen, nullptr);
        EXPECT_EQ(members[2]->Rare().pen->GetUniqueId(), pen->GetUniqueId());
        ASSERT_NE(members[3]->GetLatticeSettings(), nullptr);
        EXPECT_EQ(*members[3]->GetLatticeSettings(), lattice);
        ASSERT_NE(members[4]->Rare().rhinestoneSettings, nullptr);
        // The stone must be the library's own entry again, not an equal copy.
        EXPECT_EQ(members[4]->Rare().rhinestoneSettings->stone, stones->stones[1].get());
        EXPECT_EQ(members[4]->Rare().rhinestoneSettings->stoneSize, 4.5);
        int style = 0, shadowType = 0;
        double shadowSize = 0;
        members[5]->GetStyle(style);
        members[5]->GetShadowType(shadowType);
        members[5]->GetShadowSize(shadowSize);
        EXPECT_EQ(style, 1);
        EXPECT_EQ(shadowType, 2);
        EXPECT_DOUBLE_EQ(shadowSize, 0.125);
        PATTERN_FILL* readFill = FillOf(*members[6]);
        ASSERT_NE(readFill, nullptr);
        EXPECT_EQ(readFill->rotation, 15.0);
        // Compared with the fill that the source document still holds, not with the local one
        // whose cache reference was released.
        EXPECT_FALSE(readFill->IsDifferent(*FillOf(*LayerMembers(source.document)[6])));
        for (int i = 7; i < 10; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(GlyphFonts(*members[i]), faces);
        }
        ASSERT_EQ(members[10]->children.size(), 2u);
        // Child 1 is the text on the path; its glyphs must keep their face just as those of the
        // other three texts do.
        EXPECT_EQ(GlyphFonts(*members[10]->children[1]), faces);

        // Saved again, the file is the same but for what each save draws.
        PROJECT_DOCUMENT again;
        TempDir second;
        // Saves the document that was just read, not the source. Anything lost or altered by the
        // first reading would therefore appear as a difference between the two texts.
        const std::string next = RoundTrip(version, read, again, second, MESK_WRITE_NONE, &fonts);
        // Besides the drawn numbers, a picture's cache number: one this run
        // holds already (the first document's) is taken afresh on reading.
        const auto comparable = [](const std::string& saved) {
            static const std::regex cacheNumber(R"re( img_data_id="\d+")re");
            return std::regex_replace(saved_text::WithoutDrawnNumbers(saved), cacheNumber,
                                      " img_data_id=\"*\"");
        };
        EXPECT_EQ(comparable(next), comparable(first));
    }
}
