// The "pattern_fill" and "gradient_fill" elements: embedded pictures, cache
// file names taken only from snapshot reads inside the program's temporary
// folder, older raw pixels under checked sizes, and gradients whose stops
// come back sorted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/codecs/base64.h"
#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "model/kinds/picture.h"
#include "model/kinds/picture_codec.h"
#include "model/object/color_values.h"
#include "model/object/object.h"
#include "model/render/gradient.h"
#include "platform/text/utf.h"
#include "projectfile/context/mesk_context.h"
#include "tests/projectfile/v456/attribute_test_support.h"

namespace {

using attribute_test::FakeAttributeServices;
using attribute_test::FakePatternRecord;
using attribute_test::Parsed;
using attribute_test::Written;
using testing_support::TempDir;

// The eight bytes are exactly what a 2 x 1 picture at 32 bits per pixel needs (2 x 1 x 4 = 8). All
// of them differ, so two swapped or mixed-up channels cannot look the same.
CQZ_Image TwoPixels() {
    CQZ_Image image;
    image.width = 2;
    image.height = 1;
    image.bitsPerPixel = 32;
    image.pixels = {10, 20, 30, 255, 40, 50, 60, 128};
    return image;
}

// The text comes from the writer's own WriteBase64, so it has the form a written file has. It may
// end in the line break of the frame; where exact text is compared, the caller passes it through
// Trimmed.
std::string Base64Of(const std::vector<std::uint8_t>& bytes) {
    return Written([&](CQZ_XmlWriter& writer) {
        writer.WriteBase64(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    });
}

// The text without the line break the writer's frame ends it with.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// EXPECT is used here since gtest's ASSERT macros work only in functions returning void. A failed
// encoding is therefore reported, and the test goes on with whatever bytes there are.
std::vector<std::uint8_t> PngBytes() {
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(EncodePng(TwoPixels(), png));
    return png;
}

// A file in the program's temporary folder.
std::string TempFile(const char16_t* name, bool create) {
    CQZ_FilePath path;
    EXPECT_TRUE(MakeTempFilePath(path, name, true));
    const std::string text = platform::Utf16ToUtf8(path.GetPath());
    // With create false only the name is made, for a caller that puts something else there, such
    // as a link. With create true an empty file is enough: the tests need the name to exist, not
    // to hold a picture.
    if (create) {
        // Opening with "wb" makes the file but not its folders, so the parent has to exist first.
        std::filesystem::create_directories(std::filesystem::path(text).parent_path());
        FILE* file = fopen(text.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file != nullptr) fclose(file);
    }
    return text;
}

// Parses the text and reads its root as a version 5 element in a fresh context, where only the
// read flags are set. The fill belongs to the caller and keeps its values from before the call, so
// callers start from NewMeskPatternFill. The return value is that of ReadPatternFill alone; a
// parse fault shows up as a failed expectation.
bool ReadFill(const std::string& text, MESK_PATTERN_FILL& fill, std::int32_t readFlags,
              MESK_CONTEXT* contextOut = nullptr) {
    // The parsed text must outlive the read below, which works on its root element.
    Parsed parsed(text);
    EXPECT_TRUE(parsed.ok) << text;
    MESK_CONTEXT context;
    context.readFlags = readFlags;
    const bool result = ReadPatternFill(MESK_V456_FORM{5}, context, fill, parsed.root);
    if (contextOut != nullptr) contextOut->error = context.error;
    return result;
}

// Each case puts one path into the three cache attributes and checks whether the fill takes it. A
// name counts only if the read is a snapshot read and the path really leads into the temporary or
// asset folder. A refused name is no error: the read still succeeds, and a snapshot falls back on
// the picture's source.
TEST(MeskV456PatternFill, CacheNamesOnlyFromSnapshotsInsideTheTemporaryFolder) {
    FakeAttributeServices services;
    TempDir dir;
    const std::string inside = TempFile(u"pat_7_8.png", true);
    const std::string userFile = (dir / "precious.png").string();
    dir.write("precious.png", "user data");
    const std::string link = TempFile(u"pat_link.png", false);
    // create_symlink throws if the name is already there, for example after a run that stopped
    // early.
    std::filesystem::remove(link);
    // The link's own name lies inside the temporary folder and only its target lies outside, so
    // comparing the path's text with the folder's would accept it.
    std::filesystem::create_symlink(userFile, link);
    // With the cache file at T/pat_7_8.png this gives T/../pat_7_8.png. The text starts with the
    // folder T, yet the file it names is in T's parent.
    const std::string climbing =
        std::filesystem::path(inside).parent_path().string() + "/../" + "pat_7_8.png";
    // The pattern cache keeps its files in the asset folder.
    const std::string asset =
        GetAppFolders().folders[APP_FOLDER_ASSETS].GetPathUtf8() + "/pat_7_9.png";
    std::filesystem::create_directories(std::filesystem::path(asset).parent_path());
    FILE* assetFile = std::fopen(asset.c_str(), "wb");
    ASSERT_NE(assetFile, nullptr);
    std::fclose(assetFile);

    struct Case {
        const char* name;
        std::string cachePath;
        std::int32_t readFlags;
        bool taken;
    };
    const Case cases[] = {
        {"a snapshot's own cache file", inside, MESK_CONTEXT_READ_SNAPSHOT, true},
        {"a cache file of the asset folder", asset, MESK_CONTEXT_READ_SNAPSHOT, true},
        {"an ordinary read", inside, 0, false},
        {"a user's file", userFile, MESK_CONTEXT_READ_SNAPSHOT, false},
        {"a link out of the folder", link, MESK_CONTEXT_READ_SNAPSHOT, false},
        {"a path climbing out", climbing, MESK_CONTEXT_READ_SNAPSHOT, false},
        {"a relative name", "pat_7_8.png", MESK_CONTEXT_READ_SNAPSHOT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The services are shared by all cases, so their records are emptied here for the counts
        // below to belong to one case.
        services.stored.clear();
        services.sourcesAsked.clear();
        MESK_PATTERN_FILL fill = NewMeskPatternFill();
        // The same path stands in all three cache attributes, so one "taken" value covers them
        // all. The source in img_src2 is a different path, which lets the checks tell a cache name
        // from the fallback.
        const std::string text = "<pattern_fill img_src2=\"/home/u/p.png\" img_srci=\"" +
                                 c.cachePath + "\" thumb_src=\"" + c.cachePath +
                                 "\" img_src_tmp=\"" + c.cachePath + "\" />";
        EXPECT_TRUE(ReadFill(text, fill, c.readFlags));
        const std::u16string wanted = platform::Utf8ToUtf16(c.cachePath);
        // Both sides are bools: a taken path must arrive unchanged, and a refused one must not
        // turn up in the fill.
        EXPECT_EQ(fill.cache.GetPath() == wanted, c.taken);
        EXPECT_EQ(fill.thumbnail.GetPath() == wanted, c.taken);
        EXPECT_EQ(fill.importCopy.GetPath() == wanted, c.taken);
        // In a snapshot a refused cache name makes the source path the import copy, and the
        // services are asked for that source exactly once.
        if (!c.taken && (c.readFlags & MESK_CONTEXT_READ_SNAPSHOT) != 0) {
            EXPECT_EQ(fill.importCopy.GetPath(), u"/home/u/p.png");
            ASSERT_EQ(services.sourcesAsked.size(), 1u) << "the picture is loaded from its source";
        } else if (!c.taken) {
            // Outside a snapshot the file's paths name no file of the user's to read.
            EXPECT_TRUE(fill.importCopy.GetPath().empty());
            EXPECT_TRUE(services.sourcesAsked.empty());
        } else {
            EXPECT_TRUE(services.sourcesAsked.empty()) << "an existing cache file is used as it is";
        }
        // The fill holds a cache reference in every case, also when its names were refused. No
        // object takes this fill over, so the test has to give the reference back before the next
        // case.
        EXPECT_TRUE(fill.holdsCacheRef);
        services.ReleaseCacheRef(fill);
    }
    // remove deletes the link itself and not its target; the check of the user's file at the end
    // relies on that.
    std::filesystem::remove(link);
    std::filesystem::remove(inside);
    std::filesystem::remove(asset);
    EXPECT_EQ(testing_support::readFile(userFile), "user data");
}

// Writes one object twice, first in full and then with references. The full form embeds the
// picture as PNG and names no cache file; the snapshot form names the cache file and embeds
// nothing.
TEST(MeskV456PatternFill, EmbeddedPictureRoundTripsAndSnapshotsNameFiles) {
    FakeAttributeServices services;
    // The services hand out this image as the cached picture, so no file has to exist under the
    // cache path set below.
    services.cachedImage = TwoPixels();
    CQZ_MivoObject object;
    MESK_PATTERN_FILL source = NewMeskPatternFill();
    source.source = CQZ_FilePath(u"/home/u/tile.png");
    source.cache = CQZ_FilePath(u"/tmp/pat_1_2.png");
    source.sourceKind = MESK_PATTERN_SOURCE_PATTERN_FILE;
    source.offsetKind = 2;
    // 0.25 and 0.5 are exact in binary, so the values read back can be compared with plain
    // equality.
    source.offset = 0.25;
    source.tileWidth = 0.5;
    source.mirrorV = true;
    // From here on the object is what gets written; the local fill serves only as its input.
    ASSERT_TRUE(GivePatternFillToObject(source, object));

    MESK_CONTEXT context;
    const std::string full = Written([&](CQZ_XmlWriter& writer) {
        WritePatternFill(MESK_V456_FORM{5}, context, object, writer);
    });
    EXPECT_NE(full.find("img_data_type=\"png\" img_data_sz=\""), std::string::npos) << full;
    EXPECT_EQ(full.find("img_src_tmp"), std::string::npos);

    MESK_PATTERN_FILL read = NewMeskPatternFill();
    ASSERT_TRUE(ReadFill(full, read, 0));
    ASSERT_EQ(services.stored.size(), 1u);
    std::vector<std::uint8_t> expected;
    // The bytes can be compared because both sides come from the same encoder and the same pixels.
    ASSERT_TRUE(EncodePng(TwoPixels(), expected));
    EXPECT_EQ(services.stored[0].bytes, expected);
    EXPECT_EQ(services.stored[0].kind, MESK_PATTERN_DATA_PNG);
    EXPECT_TRUE(services.stored[0].importCopy);
    EXPECT_EQ(services.thumbnails.size(), 1u);
    EXPECT_EQ(read.source.GetPath(), u"/home/u/tile.png");
    EXPECT_EQ(read.sourceKind, MESK_PATTERN_SOURCE_PATTERN_FILE);
    EXPECT_EQ(read.offsetKind, 2);
    EXPECT_EQ(read.offset, 0.25);
    EXPECT_EQ(read.tileWidth, 0.5);
    EXPECT_TRUE(read.mirrorV);
    // This fill was read but never given to an object, so nothing else would release its
    // reference.
    services.ReleaseCacheRef(read);

    // The same context and object are used again; only this flag makes the difference between the
    // two texts.
    context.writeFlags = MESK_CONTEXT_WRITE_REFERENCES;
    const std::string snapshot = Written([&](CQZ_XmlWriter& writer) {
        WritePatternFill(MESK_V456_FORM{5}, context, object, writer);
    });
    EXPECT_NE(snapshot.find("img_src_tmp=\"/tmp/pat_1_2.png\""), std::string::npos) << snapshot;
    // "img_data" is also the start of "img_data_id", so searching for it and expecting no hit
    // would not work. The first hit has to be that longer name; if neither occurs, both searches
    // give npos and agree too.
    EXPECT_EQ(snapshot.find("img_data"), snapshot.find("img_data_id")) << snapshot;
    EXPECT_EQ(snapshot.find("img_data_type"), std::string::npos);
}

// Handing a fill to an object moves its cache reference instead of adding one. The count stays at
// 1, the fill's flag goes off so that it cannot release the reference a second time, and the
// object's end brings the count to 0.
TEST(MeskV456PatternFill, ObjectHoldsTheOnlyReference) {
    FakeAttributeServices services;
    MESK_PATTERN_FILL fill = NewMeskPatternFill();
    fill.cache = CQZ_FilePath(u"/tmp/pat_3_4.png");
    // The reference and the flag below belong together: the flag says that this fill owes the
    // release. A fill is in the same state after a read.
    services.AddCacheRef(fill);
    fill.holdsCacheRef = true;
    {
        // The inner block ends the object's life before the last check, which needs its destructor
        // to have run.
        CQZ_MivoObject object;
        ASSERT_TRUE(GivePatternFillToObject(fill, object));
        EXPECT_FALSE(fill.holdsCacheRef);
        EXPECT_EQ(services.references[u"/tmp/pat_3_4.png"], 1);
    }
    EXPECT_EQ(services.references[u"/tmp/pat_3_4.png"], 0);
}

// Covers attribute values that are not in the plain written form: a word in capitals, sizes with a
// fraction or a minus sign, and a data type that does not match the data.
TEST(MeskV456PatternFill, AttributeForms) {
    FakeAttributeServices services;
    const std::string png = Base64Of(PngBytes());
    MESK_PATTERN_FILL fill = NewMeskPatternFill();
    ASSERT_TRUE(
        ReadFill("<pattern_fill img_src2=\"a.png\" offset_type=\"ROW\" src_type=\"Library\" "
                 "img_w=\"640.7\" img_h=\"-3\" img_data_type=\"jpg\" img_data=\"" +
                     png + "\" />",
                 fill, 0));
    EXPECT_EQ(fill.offsetKind, 1);
    EXPECT_EQ(fill.sourceKind, MESK_PATTERN_SOURCE_LIBRARY);
    // The fraction is cut off and not rounded: 640.7 gives 640, where rounding would give 641. The
    // negative height is kept as it is, since the PNG brings its own size.
    EXPECT_EQ(fill.imageWidth, 640.0);
    EXPECT_EQ(fill.imageHeight, -3.0);
    ASSERT_EQ(services.stored.size(), 1u) << "PNG data under a JPEG label is still read";
    EXPECT_EQ(services.stored[0].kind, MESK_PATTERN_DATA_PNG);
    // The fill's kind follows the data that was found, not the label, so a later write gives the
    // right type.
    EXPECT_EQ(fill.dataKind, MESK_PATTERN_DATA_PNG);

    MESK_CONTEXT context;
    MESK_PATTERN_FILL none;
    // An empty element is refused with error 1 in the context, unlike odd attribute values, which
    // do not fail a read.
    EXPECT_FALSE(ReadPatternFill(MESK_V456_FORM{5}, context, none, CQZ_XmlElement{}));
    EXPECT_EQ(context.error, 1);
}

// These elements have raw pixels and no img_data_type, so width, height and depth decide how many
// bytes are needed. A size out of range stores nothing, data that does not fit the size stores a
// blank picture, and the read succeeds either way.
TEST(MeskV456PatternFill, OlderRawPixelsUseCheckedSizes) {
    FakeAttributeServices services;
    const std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* name;
        std::string size;  // img_w, img_h, img_d attributes
        std::vector<std::uint8_t> data;
        bool stored;
        std::uint32_t width, height;
        bool blank;
    };
    // 2 x 1 x 4 bytes is 8 and matches the data; 3 x 1 x 4 is 12, more than the 8 given, so the
    // picture is blank. 65536 x 65536 x 4 is 2 to the 34th, which becomes 0 in 32 bits and would
    // pass a check done in that width. 20000 x 20000 x 4 is 1,600,000,000 and still fits, so only
    // the cap refuses it. With no size given the picture is 1 x 1.
    const Case cases[] = {
        {"matching 32-bit data", "img_w=\"2\" img_h=\"1\" img_d=\"32\"", pixels, true, 2, 1, false},
        {"data too short", "img_w=\"3\" img_h=\"1\" img_d=\"32\"", pixels, true, 3, 1, true},
        {"a size whose 32-bit product wraps", "img_w=\"65536\" img_h=\"65536\" img_d=\"32\"",
         pixels, false, 0, 0, false},
        {"a size beyond the cap", "img_w=\"20000\" img_h=\"20000\" img_d=\"32\"", pixels, false, 0,
         0, false},
        {"a negative width", "img_w=\"-2\" img_h=\"1\" img_d=\"32\"", pixels, false, 0, 0, false},
        {"the default size without data match", "", pixels, true, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.stored.clear();
        MESK_PATTERN_FILL fill = NewMeskPatternFill();
        ASSERT_TRUE(ReadFill("<pattern_fill img_src=\"old.bmp\" " + c.size + " img_data=\"" +
                                 Base64Of(c.data) + "\" />",
                             fill, 0));
        EXPECT_EQ(fill.source.GetPath(), u"old.bmp");
        EXPECT_TRUE(fill.importCopy.GetPath().empty()) << "not a snapshot: no import copy";
        // The id is random, so only its range can be checked: 1 to 999999, never 0.
        EXPECT_GE(fill.randomId, 1u);
        EXPECT_LE(fill.randomId, 999999u);
        ASSERT_EQ(services.stored.size(), c.stored ? 1u : 0u);
        // With nothing stored there is no picture to decode, and the width and height of such a
        // case are only fillers.
        if (!c.stored) continue;
        CQZ_Image image;
        // The raw pixels were stored as PNG, so they have to be decoded before size and content
        // can be compared.
        ASSERT_TRUE(DecodePng(services.stored[0].bytes, image));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        // Blank means that every byte is 0, the alpha bytes included.
        const bool blank = std::all_of(image.pixels.begin(), image.pixels.end(),
                                       [](std::uint8_t b) { return b == 0; });
        EXPECT_EQ(blank, c.blank);
        if (!c.blank) {
            // The bytes come back in their old order, so the way from raw pixels to PNG and back
            // swaps no channels.
            EXPECT_EQ(std::vector<std::uint8_t>(image.pixels.begin(), image.pixels.end()), pixels);
        }
    }
}

// A pattern cache that takes no picture and makes no fill record.
class DecliningServices : public FakeAttributeServices {
public:
    // Refusing the data makes the reader keep the PNG bytes in the fill's keptPicture, as it does
    // with no services at all.
    bool StoreImageData(MESK_PATTERN_FILL&, const std::vector<std::uint8_t>&, std::int32_t,
                        bool) override {
        return false;
    }
    // Even with null from here the object ends up with a fill record, which the test below fetches
    // with QueryPatternFill.
    CQZ_PatternFillPtr MakePatternFill(const MESK_PATTERN_FILL&) override { return nullptr; }
};

// Reads an element, gives it to an object, writes it, and repeats this with the written text. Both
// texts must equal the first one, so a picture that no cache accepts survives any number of such
// rounds unchanged.
TEST(MeskV456PatternFill, AFillNoCacheTakesIsKeptAndWrittenBackAsRead) {
    const std::vector<std::uint8_t> png = PngBytes();
    // The text is compared as a whole, so it must have the writer's own attribute order and number
    // forms. A change to the order or to a default in the writer has to be made here too.
    // img_data_sz counts the PNG's bytes, not the longer base64 text.
    const std::string element =
        "<pattern_fill img_src2=\"/home/u/tile.png\" src_type=\"file\" origin_x=\"0.1\" "
        "origin_y=\"0\" width=\"0.5\" height=\"1\" offset_type=\"column\" offset=\"0.25\" "
        "rotate=\"15\" skew=\"0\" transform_sync=\"false\" mirror_h=\"true\" "
        "mirror_v=\"false\" img_w=\"2\" img_h=\"1\" img_dpix=\"150\" img_dpiy=\"150\" "
        "img_data_id=\"7\" img_data_id2=\"8\" img_th_w=\"1\" img_th_h=\"1\" "
        "img_data_type=\"png\" img_data_sz=\"" +
        std::to_string(png.size()) + "\" img_data=\"" + Trimmed(Base64Of(png)) + "\" />";
    struct Case {
        const char* name;
        bool declining;  // a cache is installed but takes nothing
        std::int32_t writeFlags;
        std::int32_t readFlags;
    };
    const Case cases[] = {
        {"no cache, a project file", false, 0, 0},
        {"no cache, a snapshot", false, MESK_CONTEXT_WRITE_REFERENCES, MESK_CONTEXT_READ_SNAPSHOT},
        {"a declining cache", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<DecliningServices> services;
        // Creating the object is all it takes to put the services in place. In the other cases the
        // pointer stays null and the code runs without any.
        if (c.declining) services = std::make_unique<DecliningServices>();
        MESK_PATTERN_FILL fill = NewMeskPatternFill();
        // The first read is an ordinary one in every case; the case's own read flags apply only to
        // the second read, which gets the text written with the matching write flags.
        ASSERT_TRUE(ReadFill(element, fill, 0));
        ASSERT_NE(fill.keptPicture, nullptr);
        EXPECT_EQ(*fill.keptPicture, png);
        CQZ_MivoObject object;
        ASSERT_TRUE(GivePatternFillToObject(fill, object));
        MESK_CONTEXT context;
        context.writeFlags = c.writeFlags;
        // Both objects are written through the same context, so the two texts can differ only by
        // what the objects hold.
        const auto write = [&](CQZ_MivoObject& from) {
            return Trimmed(Written([&](CQZ_XmlWriter& writer) {
                WritePatternFill(MESK_V456_FORM{5}, context, from, writer);
            }));
        };
        const std::string written = write(object);
        // A snapshot carries the picture too: the fill has no cache files.
        EXPECT_EQ(written, element);
        MESK_PATTERN_FILL again = NewMeskPatternFill();
        ASSERT_TRUE(ReadFill(written, again, c.readFlags));
        CQZ_MivoObject copy;
        ASSERT_TRUE(GivePatternFillToObject(again, copy));
        EXPECT_EQ(write(copy), element);
        CQZ_PatternFillRecord* first = nullptr;
        CQZ_PatternFillRecord* second = nullptr;
        // The records are compared as well as the texts, since they could differ in something that
        // is not written. The pointers are checked first because IsDifferent needs both.
        object.QueryPatternFill(first);
        copy.QueryPatternFill(second);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_FALSE(first->IsDifferent(*second));
    }
}

// No services exist in this test. The raw pixels are turned into PNG before they are kept, and the
// kind is set to match, so the older form is never written back.
TEST(MeskV456PatternFill, OlderRawPixelsWithoutACacheAreKeptAsPng) {
    const std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    MESK_PATTERN_FILL fill = NewMeskPatternFill();
    ASSERT_TRUE(
        ReadFill("<pattern_fill img_src=\"old.bmp\" img_w=\"2\" img_h=\"1\" "
                 "img_d=\"32\" img_data=\"" +
                     Base64Of(pixels) + "\" />",
                 fill, 0));
    ASSERT_NE(fill.keptPicture, nullptr);
    EXPECT_EQ(fill.dataKind, MESK_PATTERN_DATA_PNG);
    CQZ_Image image;
    ASSERT_TRUE(DecodePng(*fill.keptPicture, image));
    EXPECT_EQ(std::vector<std::uint8_t>(image.pixels.begin(), image.pixels.end()), pixels);
    CQZ_MivoObject object;
    ASSERT_TRUE(GivePatternFillToObject(fill, object));
    const std::string written = Written([&](CQZ_XmlWriter& writer) {
        WritePatternFill(MESK_V456_FORM{5}, MESK_CONTEXT{}, object, writer);
    });
    // The leading space and the equals sign keep this from matching img_data_id or img_data_type.
    EXPECT_NE(written.find(" img_data=\"" + Trimmed(Base64Of(*fill.keptPicture)) + "\""),
              std::string::npos)
        << written;
}

// The stops are given at 1, 0.5, 0 and 0.5 and come back as 0, 0.5 and 1. A second stop at a taken
// offset replaces the first, so four elements give three stops, and the element that is no stop is
// passed over.
TEST(MeskV456GradientFill, StopsComeBackSorted) {
    CQZ_MivoGradient gradient;
    Parsed parsed(
        "<gradient_fill type=\"r\"><stop o=\"1\" c=\"255\" a=\"0.5\"/><other/>"
        "<stop o=\"0.5\" c=\"65280\"/><stop o=\"0\" c=\"16711680.9\" a=\"1\"/>"
        "<stop o=\"0.5\" c=\"1\" a=\"0.25\"/></gradient_fill>");
    ASSERT_TRUE(parsed.ok);
    EXPECT_TRUE(ReadGradientFill(MESK_V456_FORM{6}, gradient, parsed.root));
    EXPECT_EQ(gradient.type, GRADIENT_RADIAL);
    ASSERT_EQ(gradient.stops.size(), 3u);
    EXPECT_EQ(gradient.stops[0]->offset, 0.0f);
    // The colour 16711680.9 loses its fraction and gives 16711680, which is 0xFF0000.
    EXPECT_EQ(gradient.stops[0]->color.ToColorRef(), 0xFF0000u);
    EXPECT_EQ(gradient.stops[1]->offset, 0.5f);
    EXPECT_EQ(gradient.stops[1]->color.ToColorRef(), 1u) << "the second stop at 0.5 wins";
    EXPECT_EQ(gradient.stops[1]->opacity, 0.25f);
    EXPECT_EQ(gradient.stops[2]->offset, 1.0f);
    EXPECT_EQ(gradient.stops[2]->opacity, 0.5f);

    // The gradient from above is read into again on purpose: its old stops must go although the
    // element has none, while its old type must stay.
    Parsed bare("<gradient_fill type=\"x\"/>");
    EXPECT_TRUE(ReadGradientFill(MESK_V456_FORM{6}, gradient, bare.root));
    EXPECT_TRUE(gradient.stops.empty());
    EXPECT_EQ(gradient.type, GRADIENT_RADIAL) << "an unknown kind leaves the kind";
}

TEST(MeskV456GradientFill, RoundTrip) {
    CQZ_MivoObject object;
    object.EditRare().gradient = std::make_unique<CQZ_MivoGradient>();
    CQZ_MivoGradient& source = *object.Rare().gradient;
    source.type = GRADIENT_RADIAL;
    // Each of the three geometries gets a value at a different point, so a value read into the
    // wrong geometry does not go unnoticed.
    source.geometry.base.start = {0.1, 0.2};
    source.geometry.applied.end = {3.5, -4.25};
    source.geometry.drawn.radius2 = {1e-5, 7.0};
    source.transform.m[2][0] = 12.5;
    source.secondMatrix.m[0][1] = -0.3;
    source.AddStop(0.3f, MakeRgbColor(1.0, 0.5, 0.0), 0.1f);
    const std::string text = Written(
        [&](CQZ_XmlWriter& writer) { WriteGradientFill(MESK_V456_FORM{5}, object, writer); });
    Parsed parsed(text);
    ASSERT_TRUE(parsed.ok) << text;
    CQZ_MivoGradient read;
    ReadGradientFill(MESK_V456_FORM{5}, read, parsed.root);
    EXPECT_EQ(read.type, GRADIENT_RADIAL);
    EXPECT_EQ(read.geometry.base.start.x, 0.1);
    EXPECT_EQ(read.geometry.base.start.y, 0.2);
    EXPECT_EQ(read.geometry.applied.end.y, -4.25);
    EXPECT_EQ(read.geometry.drawn.radius2.x, 1e-5);
    EXPECT_EQ(read.transform.m[2][0], 12.5);
    EXPECT_EQ(read.secondMatrix.m[0][1], -0.3);
    // The count is compared with the source's, not with a fixed number, because the gradient may
    // hold stops besides the one added here. It is an ASSERT since the loop below indexes both
    // lists.
    ASSERT_EQ(read.stops.size(), source.stops.size());
    for (std::size_t i = 0; i < read.stops.size(); ++i) {
        EXPECT_EQ(read.stops[i]->offset, source.stops[i]->offset);
        EXPECT_EQ(read.stops[i]->opacity, source.stops[i]->opacity);
        EXPECT_EQ(read.stops[i]->color.ToColorRef(), source.stops[i]->color.ToColorRef());
    }

    // An object without a gradient must write no element at all, not an empty one.
    CQZ_MivoObject plain;
    EXPECT_TRUE(Written([&](CQZ_XmlWriter& writer) {
                    WriteGradientFill(MESK_V456_FORM{5}, plain, writer);
                }).find("gradient_fill") == std::string::npos);
}

// An ellipse's second outer point is written only for an elliptical
// gradient, so that a circular one's element is as older readers wrote it,
// and a file without it reads as a circle whatever the gradient was.
TEST(MeskV456GradientFill, EllipseRoundTripsAndCirclesStayAsBefore) {
    CQZ_MivoObject object;
    object.EditRare().gradient = std::make_unique<CQZ_MivoGradient>();
    CQZ_MivoGradient& source = *object.Rare().gradient;
    source.type = GRADIENT_RADIAL;
    // All three inner points lie at the centre (5, 6). The outer points are (85, 6), 80 to the
    // right, and (5, 26), 20 below, so the two radii differ and the gradient is an ellipse.
    source.SetImportEllipse(GRADIENT_POINTS{{5, 6}, {5, 6}, {5, 6}, {85, 6}, {5, 26}});
    // Only the drawn geometry is changed, so the checks below can tell it from the base and
    // applied ones, which keep the imported point (5, 26).
    source.geometry.drawn.radius2Across = {7.5, -30.25};
    const auto write = [&] {
        return Written(
            [&](CQZ_XmlWriter& writer) { WriteGradientFill(MESK_V456_FORM{6}, object, writer); });
    };
    const std::string elliptical = write();
    Parsed parsed(elliptical);
    ASSERT_TRUE(parsed.ok) << elliptical;
    CQZ_MivoGradient read;
    ReadGradientFill(MESK_V456_FORM{6}, read, parsed.root);
    EXPECT_TRUE(read.elliptical);
    EXPECT_EQ(read.geometry.base.radius2Across.y, 26.0);
    EXPECT_EQ(read.geometry.applied.radius2Across.x, 5.0);
    EXPECT_EQ(read.geometry.drawn.radius2Across.x, 7.5);
    EXPECT_EQ(read.geometry.drawn.radius2Across.y, -30.25);
    EXPECT_TRUE(read.Equals(source));

    // The same centre with the single radius 80 turns the source back into a circle.
    source.SetImportGeometry(5, 6, 0, 5, 6, 80);
    const std::string circular = write();
    EXPECT_EQ(circular.find("rx3"), std::string::npos) << circular;
    Parsed older(circular);
    ASSERT_TRUE(older.ok) << circular;
    // The gradient read into is still elliptical from the first half. The missing point therefore
    // has to switch that off, not just leave it alone.
    ReadGradientFill(MESK_V456_FORM{6}, read, older.root);
    EXPECT_FALSE(read.elliptical);
    EXPECT_TRUE(read.Equals(source));
}

}  // namespace
