// Projects carry the design library's records: a pattern fill saved and
// opened again keeps its settings and its picture in a cache file of its
// own, and the pens and stones come back as the libraries' own.
#include "library/resources/project_file_services.h"

#include <gtest/gtest.h>

#include "foundation/prefs/rhinestone_settings.h"
#include "library/patterns/pattern_fill.h"
#include "library/resources/pen_sets.h"
#include "library/resources/rhinestones.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "raster/jpeg/image_jpg.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/projectfile/v456/attribute_test_support.h"
#include "tests/projectfile/v456/object_test_support.h"

using namespace object_test;

namespace {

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
            p[2] = static_cast<std::uint8_t>(x * 7);
            p[3] = 255;
        }
    }
    return picture;
}

class ProjectFileServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPatternCacheFolder(PathOf(dir / "cache"));
        SetMeskAttributeServices(&services);
    }
    void TearDown() override {
        SetMeskAttributeServices(nullptr);
        SetPatternCacheFolder(CQZ_FilePath());
        FreeRhinestoneLibraries();
        FreePenLibraries();
    }

    CQZ_MivoObjectShape* AddSquare(LayerDocument& document, double x) {
        auto* shape = new CQZ_MivoObjectShape();
        shape->outline.AddPath(Square(x, 0.0, 1.0));
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        document.Add(shape);
        return shape;
    }

    TempDir dir;
    CQZ_LibraryMeskAttributeServices services;
};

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
        for (int version : {4, 5, 6}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(version));
            CQZ_FilePath sourceCache, readCache;
            {
                auto* source = new LayerDocument;
                std::unique_ptr<LayerDocument> sourceOwner(source);
                PATTERN_FILL fill;
                ASSERT_TRUE(fill.SetFromFile(c.source));
                fill.tileWidth = 0.75;
                fill.rotation = 30.0;
                fill.mirrorH = true;
                fill.offsetType = PATTERN_OFFSET_ROW;
                fill.offset = 0.25;
                AddSquare(*source, 0.0)->SetPatternFill(&fill);
                fill.ReleaseCacheRef();
                PATTERN_FILL* held = FillOf(*LayerMembers(source->document)[0]);
                ASSERT_NE(held, nullptr);
                sourceCache = held->cachePath;
                EXPECT_EQ(held->cacheDataKind, c.kind);

                PROJECT_DOCUMENT read;
                RoundTrip(version, source->document, read, dir);
                const auto members = LayerMembers(read);
                ASSERT_EQ(members.size(), 1u);
                PATTERN_FILL* back = FillOf(*members[0]);
                ASSERT_NE(back, nullptr) << "the fill comes back as the library's own";
                EXPECT_TRUE(back->IsEqual(*held));
                EXPECT_EQ(back->cacheDataKind, c.kind);
                EXPECT_EQ(back->imageWidth, 24.0);
                // The file names the picture the source still holds: the
                // read one gets a cache file of its own.
                readCache = back->cachePath;
                EXPECT_NE(readCache.GetPath(), sourceCache.GetPath());
                EXPECT_EQ(PatternCacheReferences(readCache), 1);
                EXPECT_EQ(PatternCacheReferences(sourceCache), 1);
                EXPECT_TRUE(back->thumbnailPath.Exists());
                CQZ_Image was, is;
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
    CQZ_Color orange = ColorFromColorRef(0x0080FF);  // pens hold 8-bit colours, as files do
    const CQZ_PenRecord* pen = set->AddPen(orange, u"Orange");
    ASSERT_NE(pen, nullptr);
    RHINESTONE_LIBRARY* stones = CreateRhinestoneLibrary();
    ASSERT_NE(stones, nullptr);
    for (const char16_t* name : {u"Stone Round.svg", u"Heart.svg"}) {
        auto holder = std::make_unique<RHINESTONE_LIBRARY_ENTRY>();
        holder->object = std::make_unique<CQZ_MivoObjectShape>();
        holder->object->name.Assign(std::u16string_view(name));
        stones->AddStone(std::move(holder));
    }
    const RHINESTONE_LIBRARY_ENTRY* heart = stones->stones[1].get();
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
    fill.ReleaseCacheRef();
    const CQZ_FilePath cache = FillOf(*shape)->cachePath;
    ASSERT_EQ(PatternCacheReferences(cache), 1);

    CQZ_MivoMeskV6 mesk;
    mesk.context.writeFlags = MESK_CONTEXT_WRITE_REFERENCES;
    mesk.context.readFlags = MESK_CONTEXT_READ_SNAPSHOT;
    OneElement element(
        attribute_test::Written([&](CQZ_XmlWriter& writer) { mesk.WriteObject(shape, writer); }));
    ASSERT_TRUE(element.ok);
    {
        CQZ_MivoObjectShape back;
        ASSERT_TRUE(mesk.ReadObjectElement(&back, element.element));
        PATTERN_FILL* read = FillOf(back);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->cachePath.GetPath(), cache.GetPath());
        EXPECT_EQ(PatternCacheReferences(cache), 2);
    }
    EXPECT_EQ(PatternCacheReferences(cache), 1);
    shape->SetPatternFill(nullptr);
    EXPECT_FALSE(cache.Exists());
}
