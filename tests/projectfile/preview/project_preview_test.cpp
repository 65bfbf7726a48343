// The project preview: the picture each write embeds, read back through the
// PNG reader, its temporary file, and the mat picture the mat view draws.
#include "projectfile/preview/project_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "foundation/files/program_folders.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/kinds/picture.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/projectfile/mesk_test_support.h"
#include "ui/draw/draw_surface.h"

namespace {

namespace fs = std::filesystem;
using mesk_test::FramedMesk;
using testing_support::PathOf;
using testing_support::TempDir;

// Equality is exact in each of the three channels. The alpha byte has no place here, so no test in
// this file checks it. The stream operator below lets a failed EXPECT_EQ print the colour instead
// of raw bytes.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb PixelAt(const CQZ_Image& image, std::uint32_t x, std::uint32_t y) {
    // Rows are read as tightly packed from the top, four bytes to a pixel. Widening y to size_t
    // first keeps the product from wrapping at 32 bits. In a 240 wide image the pixel (5, 120)
    // starts at byte (120 * 240 + 5) * 4 = 115220. There is no bounds check, so the caller must
    // know that the image has pixels there.
    const std::uint8_t* p = image.pixels.data() + (std::size_t{y} * image.width + x) * 4;
    return Rgb{p[0], p[1], p[2]};  // R, G, B, A
}

// A document whose first page holds one layer with a blue rectangle twice
// as wide as high.
struct DocumentWithSquare {
    DocumentWithSquare() {
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        // currentPage only borrows the page that the pages list owns, so it can be set only once
        // the page is in the list.
        document.currentPage = document.pages.front().get();
        auto* layer = new CQZ_MivoObjectGroup;
        auto* square = new CQZ_MivoObjectShape;
        // Two to one in a square picture leaves white bands above and below, which is why the
        // tests can find white at (120, 15) and blue at the centre.
        square->outline.AddRectangle(BOX_2D{0, 0, 192, 96});
        // Colour components run from 0 to 1 here, so this full blue shows up as 255 in the
        // picture's bytes.
        square->StoreFillColor(MakeRgbColor(0, 0, 1));
        square->strokeType = 0;
        square->ApplyIdentityPathTransform(TRANSFORM_NONE);
        layer->AddChild(square);
        document.pages.front()->root->AddChild(layer);
    }
    PROJECT_DOCUMENT document;
};

// The names of the preview files in the program's temporary folder.
std::set<std::string> PreviewFiles() {
    CQZ_FilePath probe;
    // The probe path is made only to learn the folder. Its parent is listed and the name itself is
    // not used.
    MakeTempFilePath(probe, u"x", true);
    std::set<std::string> names;
    // With an error code, a folder that cannot be opened gives an empty set instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry :
         fs::directory_iterator(fs::path(probe.GetPathUtf8()).parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (name.rfind("meskpreview", 0) == 0) names.insert(name);
    }
    return names;
}

// Preview files that were not there before and stay: other test programs
// share the private temporary folder and make (and remove) their own, so a
// new file counts only when it is still there after a few seconds.
std::set<std::string> PreviewFilesLeftSince(const std::set<std::string>& before) {
    std::set<std::string> left;
    // The steady clock keeps the limit at three seconds even if the system time is changed
    // meanwhile.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // The folder is looked at once at least, and the first look without a new file ends the wait.
    // A clean run therefore costs one listing, and only a file that stays uses up the three
    // seconds.
    do {
        // Each round starts afresh, so a file that has gone since the last look no longer counts.
        left.clear();
        const std::set<std::string> now = PreviewFiles();
        // set_difference needs both ranges sorted in the same order, which std::set provides.
        std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                            std::inserter(left, left.end()));
        if (left.empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    return left;
}

CQZ_Image WriteAndReadPreview(PROJECT_DOCUMENT* document, MESK_WRITE_FLAGS flags, FramedMesk& mesk,
                              bool& found) {
    // The folder goes away with this object on return, so the picture has to be read before that
    // and handed back by value.
    TempDir dir;
    const CQZ_FilePath path = PathOf(dir / "p.mesk3");
    // A failed write is reported but does not stop the helper, so `found` is set on every path.
    // The caller owns the writer and can look at its error code and recorded calls afterwards.
    EXPECT_TRUE(mesk.Write(path, document, flags));
    CQZ_Image image;
    // A second object does the reading, so the picture must come from the file and not from
    // anything the writer still holds.
    CQZ_MivoMesk reader;
    found = reader.ReadPreview(path, image);
    return image;
}

TEST(ProjectPreview, ProjectPictureIs240By240AndFramed) {
    DocumentWithSquare square;
    PROJECT_DOCUMENT empty;
    DocumentWithSquare hidden;
    // Hiding the root is enough to hide the layer and rectangle below it, so this case must look
    // the same as a document without pages.
    hidden.document.pages.front()->root->visible = false;
    struct Case {
        const char* name;
        PROJECT_DOCUMENT* document;
        Rgb centre;
    };
    const Case cases[] = {
        {"a blue rectangle", &square.document, Rgb{0, 0, 255}},
        {"no pages", &empty, Rgb{255, 255, 255}},
        {"hidden page root", &hidden.document, Rgb{255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The names are taken before the write, so files already lying in the folder are not
        // blamed on it.
        const std::set<std::string> before = PreviewFiles();
        FramedMesk mesk;
        bool found = false;
        const CQZ_Image image =
            WriteAndReadPreview(c.document, MESK_WRITE_PROJECT_PICTURE, mesk, found);
        // PixelAt would read outside an empty buffer, so the case ends here when no picture was
        // read.
        ASSERT_TRUE(found);
        EXPECT_EQ(mesk.errorCode, MESK_ERROR_NONE);
        EXPECT_EQ(image.width, 240u);
        EXPECT_EQ(image.height, 240u);
        EXPECT_EQ(PixelAt(image, 0, 0), (Rgb{255, 248, 219}));     // outside the rounded frame
        EXPECT_EQ(PixelAt(image, 5, 120), (Rgb{195, 218, 234}));   // the frame
        EXPECT_EQ(PixelAt(image, 120, 15), (Rgb{255, 255, 255}));  // inside, above the content
        EXPECT_EQ(PixelAt(image, 120, 120), c.centre);
        // The temporary picture is gone after the write.
        EXPECT_TRUE(PreviewFilesLeftSince(before).empty());
    }
}

TEST(ProjectPreview, NoPreviewFlagWritesNone) {
    DocumentWithSquare square;
    FramedMesk mesk;
    // Starting from the opposite of the expected answer shows that the reader really set it.
    bool found = true;
    // With both flags given, the one that forbids a preview wins over the one that chooses the
    // kind of picture.
    WriteAndReadPreview(&square.document, MESK_WRITE_PROJECT_PICTURE | MESK_WRITE_NO_PREVIEW, mesk,
                        found);
    EXPECT_FALSE(found);
}

TEST(ProjectPreview, TemporaryNamesAreUnique) {
    DocumentWithSquare square;
    // Both objects stay alive together, so both files exist at once and a shared name would make
    // the second picture collide with the first.
    PROJECT_PREVIEW_FILE first, second;
    ASSERT_TRUE(MakeProjectPreview(&square.document, MESK_WRITE_PROJECT_PICTURE, first));
    ASSERT_TRUE(MakeProjectPreview(&square.document, MESK_WRITE_PROJECT_PICTURE, second));
    EXPECT_NE(first.path.GetPath(), second.path.GetPath());
    EXPECT_NE(first.path.GetFileName(), u"meskpreview.png");
    for (const PROJECT_PREVIEW_FILE* file : {&first, &second}) {
        const fs::path made = file->path.GetPathUtf8();
        // symlink_status does not follow links, so a symbolic link at this name would not pass as
        // a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(made)));
        // Masking leaves just the read bit for other users, which must be off. The remaining
        // permission bits are not looked at.
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::others_read, fs::perms::none);
    }
    std::string removed;
    {
        // The file lasts as long as its object. The path is copied to the outer string because the
        // object that holds it is gone when the check runs.
        PROJECT_PREVIEW_FILE third;
        ASSERT_TRUE(MakeProjectPreview(&square.document, MESK_WRITE_PROJECT_PICTURE, third));
        removed = third.path.GetPathUtf8();
    }
    EXPECT_FALSE(fs::exists(removed));
}

// A mat view renderer that paints a surface of the mat's size at the scale
// and records what it was asked.
class RecordingMatRenderer : public CQZ_MatPreviewRenderer {
public:
    // Creating the object installs it as the mat renderer, and destroying it leaves none
    // installed. It must therefore live through the write, and two of them cannot be nested
    // usefully, since the inner one's end would also unhook the outer.
    RecordingMatRenderer() { SetMatPreviewRenderer(this); }
    ~RecordingMatRenderer() override { SetMatPreviewRenderer(nullptr); }
    bool RenderPagePreview(DRAW_SURFACE* surface, double scale, double matWidth, double matHeight,
                           bool landscape, PROJECT_DOCUMENT* document) override {
        // The request is recorded before a refusal can return, and the zoom is copied at this
        // moment, so a change made just for the drawing and undone later would still be seen.
        asked = Call{scale, matWidth, matHeight, landscape, document, document->viewZoom};
        if (!makeSurface) return false;
        // The casts cut off fractions: a 12 by 5.1 mat at scale 0.5 gives 60 by 25, the latter
        // from 25.5.
        const int w = static_cast<int>(matWidth * 10 * scale);
        const int h = static_cast<int>(matHeight * 10 * scale);
        SetupDrawSurface(surface, w, h, DRAW_SURFACE_IMAGE);
        // No part of the project picture has this colour, so finding it proves that the mat
        // renderer supplied the picture.
        FillDrawSurface(surface, platform::RGB(10, 20, 30));
        return true;
    }

    struct Call {
        double scale, width, height;
        bool landscape;
        PROJECT_DOCUMENT* document;
        double zoomWhileDrawing;
    } asked{};
    bool makeSurface = true;
};

// The save draws on a worker thread: the document's zoom never changes,
// whatever it is.
TEST(ProjectPreview, MatPictureAtHalfSizeLeavesTheZoomAlone) {
    struct Case {
        const char* name;
        double zoom;
        std::int32_t orientation;
    };
    const Case cases[] = {
        {"a usual zoom", 2.0, MAT_HORIZONTAL},
        {"a huge zoom", 250.0, MAT_VERTICAL},
        {"a tiny zoom", 0.01, MAT_HORIZONTAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMatRenderer renderer;
        DocumentWithSquare square;
        // Sizes are set in thousandths, so the renderer must be asked for 12.0 by 5.1.
        square.document.SetMatSizeThousandths(12000, 5100);
        square.document.viewZoom = c.zoom;
        square.document.orientation = c.orientation;
        FramedMesk mesk;
        bool found = false;
        // Without the project picture flag, the write takes its preview from the installed mat
        // renderer.
        const CQZ_Image image = WriteAndReadPreview(&square.document, MESK_WRITE_NONE, mesk, found);
        ASSERT_TRUE(found);
        EXPECT_EQ(image.width, 60u);
        EXPECT_EQ(image.height, 25u);
        EXPECT_EQ(PixelAt(image, 3, 3), (Rgb{10, 20, 30}));
        EXPECT_EQ(renderer.asked.scale, 0.5);
        EXPECT_EQ(renderer.asked.width, 12.0);
        EXPECT_EQ(renderer.asked.height, 5.1);
        // Orientation travels only in this flag. The vertical case still expects a width of 12.0
        // and a height of 5.1, so the sides are not swapped.
        EXPECT_EQ(renderer.asked.landscape, c.orientation != MAT_VERTICAL);
        EXPECT_EQ(renderer.asked.document, &square.document);
        EXPECT_EQ(renderer.asked.zoomWhileDrawing, c.zoom);
        EXPECT_EQ(square.document.viewZoom, c.zoom);
    }
}

TEST(ProjectPreview, PictureThatCannotBeSavedStillWritesTheProject) {
    RecordingMatRenderer renderer;
    // The renderer now refuses to draw, which leaves the write without a picture to embed.
    renderer.makeSurface = false;
    DocumentWithSquare square;
    FramedMesk mesk;
    bool found = true;
    WriteAndReadPreview(&square.document, MESK_WRITE_NONE, mesk, found);
    EXPECT_FALSE(found);
    // The helper has already checked that Write returned true, so here the error code reports a
    // lost preview and not a lost project. The recorded calls must still end with the data step.
    EXPECT_EQ(mesk.errorCode, MESK_ERROR_PREVIEW);
    EXPECT_EQ(mesk.calls.back(), "data");
}

TEST(ProjectPreview, ReadPreviewRefusesWhatIsNoPicture) {
    struct Case {
        const char* name;
        std::string file;
    };
    // The cases fail at different depths: the element is absent, its attribute is absent, the
    // bytes are not a picture, the picture stops after its signature, or the XML breaks before the
    // element is reached.
    const Case cases[] = {
        {"no preview element", "<xml><vandrel><project_notes/></vandrel></xml>"},
        {"no data", "<xml><vandrel><preview/></vandrel></xml>"},
        {"data that is not a PNG", "<xml><vandrel><preview data=\"SGVsbG8=\"/></vandrel></xml>"},
        {"a PNG signature only", "<xml><preview data=\"iVBORw0KGgo=\"/></xml>"},
        {"broken before the preview", "<xml><vandrel><a></b><preview data=\"iVBORw0KGgo=\"/>"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoMesk mesk;
        // A new image for each case means that pixels found after the call could only come from
        // that refused read.
        CQZ_Image image;
        EXPECT_FALSE(mesk.ReadPreview(PathOf(dir.write("r.mesk3", c.file)), image));
        EXPECT_FALSE(image.HasPixels());
    }
    CQZ_MivoMesk mesk;
    CQZ_Image image;
    // A file that does not exist is refused with the same false as a damaged one.
    EXPECT_FALSE(mesk.ReadPreview(PathOf(dir / "missing.mesk3"), image));
}

}  // namespace
