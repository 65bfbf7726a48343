// SVG entries: titles from the file name or the "mivo_meta" element, and
// the metadata rewrite that keeps every byte of the user's drawing outside
// that element.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/entries/svg_entry.h"
#include "support/file_path_of.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "support/xml_lint.h"
#include "support/image_compare.h"
#include "ui/draw/draw_surface.h"

namespace {

using testing_support::PathOf;
using testing_support::readFile;
using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

// A DOCTYPE with an entity, comments, CDATA that looks like the element,
// xml:space text and an old metadata element in the middle.
const char kOldMeta[] =
    "<mivo_meta title=\"Old\" artist=\"Old Artist\"><keywords><kw val=\"old\"/><kw val=\"\"/>"
    "</keywords></mivo_meta>";
// A plain text search for the element would stop at the one inside the comment, and the bracket in
// the subset's comment would end a careless skip of the DOCTYPE too early.
const std::string kFixture = std::string(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE svg [\n"
    "  <!ENTITY red \"#c03030\">\n"
    "  <!-- ] > a comment in the subset -->\n"
    "]>\n"
    "<!-- drawn by hand: <mivo_meta title=\"in a comment\"/> -->\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"60\" "
    "viewBox=\"0 0 120 60\">\n"
    "\t<rect x=\"10\" y=\"10\" width=\"40\" height=\"40\" fill=\"&red;\"/>\n"
    "  ") + kOldMeta + "\n"
    "   <text xml:space=\"preserve\" x=\"60\" y=\"40\" font-size=\"12\">  two  spaces  </text>\n"
    "  <![CDATA[ <mivo_meta title=\"not me\"/> ]]>\n"
    "</svg>\n";

// Counts with a real XML parser, so the look-alikes in comments and CDATA are left out, and
// local-name() matches whatever the namespace. A file that xmllint refuses gives -1, which no
// expected count equals.
int CountMetaElements(const std::filesystem::path& file) {
    const auto result = runCommand(
        "xmllint --xpath \"count(//*[local-name()='mivo_meta'])\" " + shellQuote(file.string()));
    return result.exitCode == 0 ? std::stoi(result.output) : -1;
}

// The file with the last "mivo_meta" element (the one appended) cut out.
std::string WithoutLastMeta(const std::string& text) {
    // The CDATA look-alike begins with the same text but stands before the appended element, so
    // the search from the end passes over it. The 12 below is the length of the closing tag;
    // without a match the text comes back unchanged.
    const std::size_t begin = text.rfind("<mivo_meta title=");
    const std::size_t end = text.find("</mivo_meta>", begin);
    if (begin == std::string::npos || end == std::string::npos) return text;
    return text.substr(0, begin) + text.substr(end + 12);
}

TEST(SvgEntry, TitleIsTheFileNameUnlessTheElementGivesOne) {
    TempDir dir;
    dir.write("plain.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    dir.write("meta.svg", kFixture);
    CQZ_MivoFileEntrySvg plain;
    ASSERT_TRUE(plain.SetPath(PathOf(dir / "plain.svg"), SVG_ENTRY_READ_METADATA));
    EXPECT_EQ(plain.title.ToUtf8String(), "plain");
    EXPECT_EQ(plain.name.ToUtf8String(), "plain.svg");
    // A well-formed file with no metadata element still counts as read, and the title taken from
    // the file name stays.
    EXPECT_TRUE(plain.ReadMetadata());
    EXPECT_EQ(plain.title.ToUtf8String(), "plain");

    CQZ_MivoFileEntrySvg meta;
    ASSERT_TRUE(meta.SetPath(PathOf(dir / "meta.svg"), SVG_ENTRY_READ_METADATA));
    EXPECT_EQ(meta.title.ToUtf8String(), "Old");
    EXPECT_EQ(meta.artist.ToUtf8String(), "Old Artist");
    ASSERT_EQ(meta.Keywords().size(), 1u);  // the empty value is skipped
    EXPECT_EQ(meta.Keywords()[0]->ToUtf8String(), "old");

    CQZ_MivoFileEntrySvg missing;
    EXPECT_TRUE(missing.SetPath(PathOf(dir / "gone.svg"), SVG_ENTRY_READ_METADATA));
    EXPECT_FALSE(missing.ReadMetadata());
}

TEST(SvgEntry, SaveMetadataKeepsEveryByteOutsideTheElement) {
    TempDir dir;
    const auto file = dir.write("star.svg", kFixture);
    const auto before = dir / "before.png";
    ASSERT_EQ(runCommand("rsvg-convert -o " + shellQuote(before.string()) + " " +
                         shellQuote(file.string()))
                  .exitCode,
              0);

    CQZ_MivoFileEntrySvg entry;
    ASSERT_TRUE(entry.SetPath(PathOf(file), SVG_ENTRY_READ_METADATA));
    // The ampersand, quotes and angle brackets have to be escaped on writing, and the accented
    // letter must survive as UTF-8. An XML parser reads a raw line feed in an attribute value back
    // as a space, so the two-line description needs care too.
    entry.title = CQZ_String::FromUtf8("Star & \"Moon\" <1>");
    entry.artist = CQZ_String::FromUtf8("Zoë");
    entry.description = CQZ_String::FromUtf8("two\nlines");
    entry.ClearKeywords();
    entry.AddKeyword(new CQZ_String(CQZ_String::FromUtf8("night")));
    entry.AddKeyword(new CQZ_String(CQZ_String::FromUtf8("sky & stars")));
    ASSERT_TRUE(entry.SaveMetadata(entry.path));
    const std::string once = readFile(file);
    // The second save finds the element written by the first and has to replace it with the same
    // bytes; adding another or shifting whitespace would change the file on each save.
    ASSERT_TRUE(entry.SaveMetadata(entry.path));
    EXPECT_EQ(readFile(file), once);

    EXPECT_TRUE(testing_support::XmlLintAccepts(file));
    EXPECT_EQ(CountMetaElements(file), 1);
    std::string expected = kFixture;
    // Cuts the old element alone: the two spaces before it and the line feed after it stay, so the
    // comparison also covers the gap it leaves behind.
    expected.erase(expected.find(kOldMeta), std::string(kOldMeta).size());
    EXPECT_EQ(WithoutLastMeta(once), expected);
    // The new element is the root's last child.
    EXPECT_NE(once.find("</mivo_meta></svg>\n"), std::string::npos);

    CQZ_MivoFileEntrySvg reread;
    ASSERT_TRUE(reread.SetPath(PathOf(file), SVG_ENTRY_READ_METADATA));
    EXPECT_EQ(reread.title.ToUtf8String(), "Star & \"Moon\" <1>");
    EXPECT_EQ(reread.artist.ToUtf8String(), "Zoë");
    EXPECT_EQ(reread.description.ToUtf8String(), "two\nlines");
    CQZ_String joined;
    reread.JoinKeywords(joined);
    EXPECT_EQ(joined.ToUtf8String(), "night sky & stars");

    const auto after = dir / "after.png";
    ASSERT_EQ(runCommand("rsvg-convert -o " + shellQuote(after.string()) + " " +
                         shellQuote(file.string()))
                  .exitCode,
              0);
    EXPECT_EQ(readFile(after), readFile(before));
}

TEST(SvgEntry, SaveMetadataToAnotherTargetAndOfOddRoots) {
    struct Case {
        const char* label;
        std::string source;
        bool saves;
    };
    // A self-closing root has to be opened up before it can hold a child. The last two sources are
    // not well-formed XML, so the save must fail and leave no target file.
    const Case cases[] = {
        {"self-closing root", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\"/>", true},
        {"root without a namespace", "<svg><g/></svg>", true},
        {"not well-formed", "<svg><g></svg>", false},
        {"no document", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const auto source = dir.write("in.svg", c.source);
        CQZ_MivoFileEntrySvg entry;
        entry.SetPath(PathOf(source), 0);
        entry.AddKeyword(new CQZ_String(u"k"));
        const auto target = dir / "out.svg";
        EXPECT_EQ(entry.SaveMetadata(PathOf(target)), c.saves);
        EXPECT_EQ(readFile(source), c.source);  // the entry's own file stays
        if (!c.saves) {
            EXPECT_FALSE(std::filesystem::exists(target));
            continue;
        }
        EXPECT_TRUE(testing_support::XmlLintAccepts(target));
        EXPECT_EQ(CountMetaElements(target), 1);
        CQZ_MivoFileEntrySvg reread;
        reread.SetPath(PathOf(target), SVG_ENTRY_READ_METADATA);
        // The title "in" comes from the source's file name and was carried over in the element;
        // without one the title would have been "out", from out.svg.
        EXPECT_EQ(reread.title.ToUtf8String(), "in");
        ASSERT_EQ(reread.Keywords().size(), 1u);
    }
}

TEST(SvgEntry, TheRewriteSurvivesEveryTruncationAndRepeatsItself) {
    SVG_METADATA metadata;
    metadata.title = CQZ_String(u"T");
    const std::string element = FormatSvgMetadataElement(metadata);
    int rewritten = 0;
    // Tries each prefix of the fixture, from the empty one to the whole text, so the scan is cut
    // off inside tags, quotes, the comment, the subset and the CDATA section. A prefix may be
    // refused, but one that is accepted must give the same text when rewritten again.
    for (std::size_t length = 0; length <= kFixture.size(); ++length) {
        const std::string prefix = kFixture.substr(0, length);
        std::string once;
        if (!ReplaceSvgMetadataElement(prefix, element, once)) continue;
        ++rewritten;
        std::string twice;
        ASSERT_TRUE(ReplaceSvgMetadataElement(once, element, twice)) << length;
        EXPECT_EQ(twice, once) << length;
    }
    // Only the whole document and the one missing its last line feed.
    EXPECT_EQ(rewritten, 2);
    std::string out = "unchanged";
    // The length 12 is passed because the text contains a zero byte: 5 characters, the zero, then
    // 6 more. Without it the string would end after the opening tag.
    EXPECT_FALSE(ReplaceSvgMetadataElement(std::string("<svg>\0</svg>", 12), element, out));
    EXPECT_FALSE(ReplaceSvgMetadataElement("\xFF\xFE<\0s\0", element, out));
    EXPECT_FALSE(ReplaceSvgMetadataElement("<a/><b/>", element, out));
    EXPECT_EQ(out, "unchanged");
}

// A root closed by more than one slash: the rewrite reads back and repeats
// itself.
TEST(SvgEntry, TheRewriteOfARootEndingInSlashesReadsBack) {
    SVG_METADATA metadata;
    metadata.title = CQZ_String(u"T");
    const std::string element = FormatSvgMetadataElement(metadata);
    for (const char* document : {"<svg//>", "<svg width='4'//>", "<svg///>", "<svg/>"}) {
        SCOPED_TRACE(document);
        std::string once;
        ASSERT_TRUE(ReplaceSvgMetadataElement(document, element, once));
        // Finding the closing slash directly before the element would mean that the root stayed
        // self-closed and the element landed after it, outside the root. One slash left behind
        // would be enough for that.
        EXPECT_EQ(once.find("/>" + element), std::string::npos) << once;
        std::string twice;
        ASSERT_TRUE(ReplaceSvgMetadataElement(once, element, twice)) << once;
        EXPECT_EQ(twice, once);
    }
}

TEST(SvgEntry, ReadMetadataRefusesEntityBombsAndFetchesNothing) {
    TempDir dir;
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    char previous = 'a';
    // Entity a is 10 characters long and each of the ten entities b to k repeats the one before it
    // ten times: b gives 100, c gives 1,000 and k 10 to the power of 11. The file itself stays
    // small, so the refusal has to come from the expansion and not from the size.
    for (char name = 'b'; name <= 'k'; ++name) {
        bomb += std::string("<!ENTITY ") + name + " \"";
        for (int i = 0; i < 10; ++i) bomb += std::string("&") + previous + ";";
        bomb += "\">\n";
        previous = name;
    }
    bomb += "]>\n<svg><mivo_meta title=\"&k;\"/></svg>\n";
    dir.write("bomb.svg", bomb);
    dir.write("remote.svg",
              "<!DOCTYPE svg [<!ENTITY ext SYSTEM \"http://127.0.0.1:9/x\">]>"
              "<svg><mivo_meta title=\"t&ext;\"/></svg>");
    CQZ_MivoFileEntrySvg entry;
    entry.SetPath(PathOf(dir / "bomb.svg"), 0);
    EXPECT_FALSE(entry.ReadMetadata());
    EXPECT_EQ(entry.title.ToUtf8String(), "bomb");
    entry.SetPath(PathOf(dir / "remote.svg"), 0);
    // Whether this read succeeds is left open; the check is that the address of the external
    // entity does not turn up in the title.
    entry.ReadMetadata();
    EXPECT_EQ(entry.title.ToUtf8String().find("http"), std::string::npos);
}

}  // namespace

namespace {

// A drawing whose shapes fill its view box exactly, so that the entry's
// fitted thumbnail and rsvg-convert's rendering at the same size cover the
// same pixels.
const char kDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" "
    "viewBox=\"0 0 200 100\">"
    "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#d02020\"/>"
    "<circle cx=\"150\" cy=\"50\" r=\"50\" fill=\"#2040c0\"/></svg>";

// White matches the background given to rsvg-convert and shows where nothing was drawn. The
// constructor sets the surface up and the destructor frees it, so an object must not be copied, or
// the surface would be freed twice.
struct WhiteSheet {
    WhiteSheet(int width, int height) {
        InitDrawSurface(&surface);
        SetupDrawSurface(&surface, width, height, DRAW_SURFACE_IMAGE);
        FillDrawSurface(&surface, 0xFFFFFF);
    }
    ~WhiteSheet() { FreeDrawSurface(&surface); }
    DRAW_SURFACE surface;
};

TEST(SvgEntryDrawing, ThumbnailMatchesTheReferenceRenderer) {
    TempDir dir;
    const auto file = dir.write("shapes.svg", kDrawing);
    const auto reference = dir / "reference.png";
    // Half the drawing's 200 by 100 and the same size as the thumbnail, so neither side adds
    // margins that would shift the pixels.
    ASSERT_EQ(runCommand("rsvg-convert -w 100 -h 50 -b white -o " +
                         shellQuote(reference.string()) + " " + shellQuote(file.string()))
                  .exitCode,
              0);
    cairo_surface_t* expected = cairo_image_surface_create_from_png(reference.c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS);

    CQZ_MivoFileEntrySvg entry;
    ASSERT_TRUE(entry.SetPath(PathOf(file), SVG_ENTRY_IMPORT_PREVIEW));
    EXPECT_TRUE(entry.IsContentLoaded());
    WhiteSheet sheet(100, 50);
    ASSERT_TRUE(entry.DrawThumbnail(&sheet.surface, {0, 0, 100, 50}, 0));
    EXPECT_EQ(sheet.surface.saveDepth, 0);
    // Edges are anti-aliased by both: a pixel differs when a channel is off
    // by more than 48, and the circle's rim (about 2 x pi x 25 = 160 pixels)
    // bounds how many may.
    int differing = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (testing_support::WorstChannelDifference(
                    testing_support::PixelAt(sheet.surface.surface, x, y),
                    testing_support::PixelAt(expected, x, y)) > 48) {
                ++differing;
            }
        }
    }
    cairo_surface_destroy(expected);
    EXPECT_LE(differing, 160);
    // Both points lie in flat colour, away from the edges: at half size the red square spans 0 to
    // 50, with its middle at 25, 25, and the circle's centre moves from 150, 50 to 75, 25.
    EXPECT_EQ(testing_support::RgbAt(sheet.surface.surface, 25, 25),
              (testing_support::Rgb{0xd0, 0x20, 0x20}));
    EXPECT_EQ(testing_support::RgbAt(sheet.surface.surface, 75, 25),
              (testing_support::Rgb{0x20, 0x40, 0xc0}));
}

TEST(SvgEntryDrawing, ThumbnailAndPreviewSheet) {
    TempDir dir;
    const auto file = dir.write("shapes.svg", kDrawing);
    CQZ_MivoFileEntrySvg entry;
    ASSERT_TRUE(entry.SetPath(PathOf(file), 0));
    // Without the import flag SetPath leaves the drawing unloaded; the drawing calls below load
    // it, which is why GetContent finds it later.
    EXPECT_FALSE(entry.IsContentLoaded());
    WhiteSheet sheet(240, 120);
    EXPECT_TRUE(entry.DrawThumbnail(&sheet.surface, {10, 10, 110, 110}, 0));
    EXPECT_TRUE(entry.DrawPreview(&sheet.surface, {130, 10, 230, 110}, 0));
    EXPECT_TRUE(testing_support::MatchesExpectedImage(sheet.surface.surface,
                                                      "library/entries/svg.png"));
    EXPECT_NE(entry.GetContent(nullptr), nullptr);
    entry.UnloadContent();
    // With a null argument GetContent returns what is loaded and nothing more. With a non-null one
    // it imports the file again, so unloading loses nothing that the path cannot bring back.
    EXPECT_EQ(entry.GetContent(nullptr), nullptr);
    EXPECT_NE(entry.GetContent(&sheet), nullptr);

    // A file that does not import draws nothing and still answers true.
    CQZ_MivoFileEntrySvg broken;
    broken.SetPath(PathOf(dir.write("broken.svg", "<svg")), 0);
    WhiteSheet empty(50, 50);
    EXPECT_TRUE(broken.DrawThumbnail(&empty.surface, {0, 0, 50, 50}, 0));
    EXPECT_EQ(testing_support::RgbAt(empty.surface.surface, 25, 25),
              (testing_support::Rgb{255, 255, 255}));

    // Files the importer once crashed on: a shape without an svg root, and
    // one inside a pattern without one.
    for (const char* text : {"<rect/>", "<pattern><rect width='5' height='5'/></pattern>",
                             "<g><pattern id='p'><rect/></pattern><rect/></g>"}) {
        SCOPED_TRACE(text);
        CQZ_MivoFileEntrySvg rootless;
        rootless.SetPath(PathOf(dir.write("rootless.svg", text)), SVG_ENTRY_IMPORT_PREVIEW);
        // The call answers true with no content to draw, so success here does not mean that
        // something was painted.
        EXPECT_TRUE(rootless.DrawThumbnail(&empty.surface, {0, 0, 50, 50}, 0));
        EXPECT_EQ(rootless.GetContent(nullptr), nullptr);
    }
}

}  // namespace
