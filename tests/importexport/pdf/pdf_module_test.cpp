// The PDF code in its module, loaded as the program loads it: an import and
// an export through the module give what the linked code gives, and without
// the module both fail with a message naming it and change nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "importexport/framework/exporter.h"
#include "importexport/importers/pdf_importer.h"
#include "importexport/pdf_export/pdf_exporter.h"
#include "importexport/pdf_module/pdf_module.h"
#include "model/kinds/image.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/text/font_cache.h"
#include "tests/importexport/image_export/export_page.h"
#include "tests/importexport/pdf/pdf_test_files.h"
#include "tests/model/kinds/image_test_support.h"
#include "tests/support/file_path_of.h"
#include "tests/support/temp_dir.h"

namespace {

using pdf_test::PdfFileWriter;
using testing_support::PathOf;

// A page whose drawing crosses every kind of record the module hands over to
// the importer: paths with paints and alpha, a clip filled by a shading, a
// fill pattern, a soft mask, an image and texts with widths and adjustments.
std::string EveryKindOfDrawing() {
    pdf_test::PdfPageDescription page;
    // The operators run in order, so the first red square is painted before /G1 sets fill alpha
    // 0.75 and stroke alpha 0.5. Each q/Q pair keeps its clip, pattern or mask away from what
    // follows. In the TJ array, -250 at font size 20 moves C a further 250 / 1000 * 20 = 5 units
    // to the right.
    page.content =
        "1 0 0 rg 0 0 10 10 re f* /G1 gs 0 1 0 RG 2 w 0 20 m 50 20 l 60 40 70 10 80 30 c S "
        "q 0 0 100 50 re W n /Sh1 sh Q "
        "q /Pattern cs /P0 scn 200 200 20 12 re f Q "
        "q 100 0 0 50 10 60 cm /Im1 Do Q "
        "q /S gs 300 300 50 50 re f Q "
        "BT /F1 20 Tf 10 400 Td [(AB) -250 (C)] TJ (DA) Tj ET";
    // The numbers 5 to 10 used here and in the soft mask are the positions in page.objects counted
    // from 5, so an entry inserted in that list shifts the references behind it.
    page.resources =
        "<< /ExtGState << /G1 << /CA 0.5 /ca 0.75 >> /S 9 0 R >> /Shading << /Sh1 5 0 R >> "
        "/Pattern << /P0 6 0 R >> /XObject << /Im1 7 0 R >> /Font << /F1 8 0 R >> >>";
    std::string samples;
    // Eight pixels of three bytes give the 24 bytes that a 4 by 2 RGB image with 8 bits per
    // component needs. Red and green change with i, so no two pixels are alike; the last one is
    // 210, 60, 90.
    for (int i = 0; i < 4 * 2; ++i) samples += {char(30 * i), char(200 - 20 * i), char(90)};
    // The axis runs from x = 0 to 100 and the stitched function changes over at 0.4, so the
    // shading is red at 0, green at 40 and blue at 100. The soft mask's form paints white on just
    // 20 by 20 of the 50 by 50 square drawn with it, over a black backdrop.
    page.objects = {
        "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function << "
        "/FunctionType 3 /Domain [0 1] /Bounds [0.4] /Encode [0 1 0 1] /Functions [<< "
        "/FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 0] /N 1 >> << /FunctionType 2 "
        "/Domain [0 1] /C0 [0 1 0] /C1 [0 0 1] /N 1 >>] >> >>",
        PdfFileWriter::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 "
                              "/BBox [0 0 5 5] /XStep 5 /YStep 6 /Resources << >>",
                              "0 0 1 rg 0 0 2 2 re f"),
        PdfFileWriter::Stream("/Type /XObject /Subtype /Image /Width 4 /Height 2 "
                              "/ColorSpace /DeviceRGB /BitsPerComponent 8",
                              samples),
        "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Arial-Bold /FirstChar 65 "
        "/LastChar 68 /Widths [600 700 800 900] >>",
        "<< /SMask << /S /Luminosity /G 10 0 R /BC [0] >> >>",
        PdfFileWriter::Stream("/Type /XObject /Subtype /Form /BBox [0 0 400 400] "
                              "/Group << /S /Transparency /CS /DeviceGray >>",
                              "1 g 300 300 20 20 re f"),
    };
    return pdf_test::OnePagePdf(page);
}

// One line per object: its kind, name, bounds, paints and clip.
void Describe(CQZ_MivoObject* object, int depth, std::string& out) {
    const BOX_2D b = object->GetBounds();
    char line[256];
    // The comparisons of imports see only what is printed here, at these decimals. A property to
    // be compared must be added to this line; the stroke's colour, for one, is not in it.
    std::snprintf(line, sizeof line,
                  "%*s%d %s [%.2f %.2f %.2f %.2f] fill %d %.3f %.3f %.3f %.3f "
                  "stroke %d %.3f clip %d\n",
                  depth * 2, "", object->type, object->name.ToUtf8String().c_str(), b.x0, b.y0,
                  b.x1, b.y1, object->fillType, object->FillColor().red, object->FillColor().green,
                  object->FillColor().blue, object->fillAlpha, object->strokeType,
                  object->strokeAlpha, object->clipMode);
    out += line;
    // Children follow their parent in their own order, indented by two more spaces, so a change in
    // nesting or stacking order also makes two descriptions differ.
    for (CQZ_MivoObject* child : object->children) Describe(child, depth + 1, out);
}

// The object must not be null, since its bounds are read at once.
std::string Describe(CQZ_MivoObject* object) {
    std::string out;
    Describe(object, 0, out);
    return out;
}

// Counts the object itself as well as everything below it. The test is a plain function pointer,
// so a lambda passed here can't capture anything.
int Count(CQZ_MivoObject* object, bool (*kind)(const CQZ_MivoObject&)) {
    int count = kind(*object) ? 1 : 0;
    for (CQZ_MivoObject* child : object->children) count += Count(child, kind);
    return count;
}

class PdfModuleTest : public image_test::AssetFolderTest {
protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        ASSERT_TRUE(EnumerateSystemFonts(fonts_.allFonts));
        // The current font cache is a global pointer. The earlier value is kept so that TearDown
        // can put it back before fonts_ goes away with the fixture.
        saved_ = g_currentFontCache;
        g_currentFontCache = &fonts_;
    }
    void TearDown() override {
        // The choice of module outlives a test, so it is reset to the linked code here; otherwise
        // a test that ends with a module file set would decide what the next one runs.
        SetPdfModuleFile(nullptr);
        g_currentFontCache = saved_;
        AssetFolderTest::TearDown();
    }

    std::unique_ptr<CQZ_MivoObject> Import(const std::filesystem::path& file) {
        // A new importer for each call, so that no status or error carries over from an earlier
        // read.
        CQZ_MivoObjectImporterPdf importer;
        return std::unique_ptr<CQZ_MivoObject>(importer.ImportFilePage(PathOf(file), 0, 0));
    }

    // Two rectangles and a picture with alpha, written as a PDF page.
    bool Export(const std::filesystem::path& file, std::string* error = nullptr) {
        export_test::ExportPage page;
        page.AddRect(1, 1, 2, 1.5, export_test::Rgb255(200, 20, 20));
        page.AddRect(3, 2, 3.5, 4, export_test::Rgb255(20, 20, 200));
        CQZ_Image picture = image_test::Picture(6, 4, 96);
        // One pixel with alpha 128 of 255, about half, keeps the picture from being fully opaque.
        image_test::SetPixel(picture, 1, 1, 0xFF0000, 128);
        auto image = std::make_unique<CQZ_MivoObjectImage>();
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // can't stand in a function that returns bool.
        EXPECT_TRUE(image->SetPicture(picture, SET_PICTURE_STORE | SET_PICTURE_SIZE));
        page.Add(std::move(image));
        EXPORTER_OPTIONS options;
        options.resolution = 96.0;
        CQZ_MivoObjectExporterPdf exporter;
        const bool written = exporter.Export(&page.document, page.page, PathOf(file), options);
        // Copied after success as well as failure, so a caller can also check that a good export
        // leaves the message empty.
        if (error != nullptr) *error = exporter.error;
        return written;
    }

    FONT_CACHE fonts_;
    FONT_CACHE* saved_ = nullptr;
};

TEST_F(PdfModuleTest, ImportAndExportThroughTheModuleMatchTheLinkedCode) {
    const auto drawing = temp.write("drawing.pdf", EveryKindOfDrawing());
    // The reference results have to be made before the module file is set, while the linked code
    // is still in use.
    const auto linked = Import(drawing);
    // Both exports are called page.pdf and lie in separate folders. An imported object can take
    // its name from the file, and Describe prints names, so different file names could make equal
    // pages look different.
    std::filesystem::create_directories(temp / "linked");
    ASSERT_TRUE(Export(temp / "linked" / "page.pdf"));

    SetPdfModuleFile(ZV_PDF_MODULE);
    std::string error;
    // Loading is checked by itself first, so that a module that can't be loaded is reported with
    // its own message and not as a difference between two drawings.
    ASSERT_NE(GetPdfModule(&error), nullptr) << error;
    CQZ_MivoObjectImporterPdf counter;
    EXPECT_EQ(counter.GetPageCount(PathOf(drawing)), 1);
    const auto loaded = Import(drawing);
    EXPECT_EQ(Describe(loaded.get()), Describe(linked.get()));
    std::filesystem::create_directories(temp / "loaded");
    ASSERT_TRUE(Export(temp / "loaded" / "page.pdf"));

    // The comparison covers each kind of record.
    const auto images = [](const CQZ_MivoObject& o) { return o.type == OBJECT_TYPE_IMAGE; };
    const auto texts = [](const CQZ_MivoObject& o) { return o.type == OBJECT_TYPE_TEXT; };
    const auto gradients = [](const CQZ_MivoObject& o) { return o.fillType == FILL_TYPE_GRADIENT; };
    const auto clips = [](const CQZ_MivoObject& o) { return o.clipMode == CLIP_MODE_MASK; };
    // rfind with position 0 can match only at the start, so this asks whether the name begins with
    // the prefix.
    const auto softMasks = [](const CQZ_MivoObject& o) {
        return o.name.ToUtf8String().rfind("<masked", 0) == 0;
    };
    const auto shapes = [](const CQZ_MivoObject& o) { return o.type == OBJECT_TYPE_SHAPE; };
    // Two empty imports would also compare equal, so the counts show that the drawing was really
    // read. The linked tree is enough: type, name, fill and clip mode are all part of the
    // descriptions already found equal. The two texts come from the TJ and the Tj operator.
    EXPECT_EQ(Count(linked.get(), images), 1);
    EXPECT_EQ(Count(linked.get(), texts), 2);
    EXPECT_EQ(Count(linked.get(), gradients), 1);
    EXPECT_EQ(Count(linked.get(), clips), 1);
    EXPECT_EQ(Count(linked.get(), softMasks), 1);

    // Both exports read back alike: the rectangles and the picture.
    SetPdfModuleFile(nullptr);
    // The linked code reads both files, so a difference can only come from how they were written.
    const auto fromLinked = Import(temp / "linked" / "page.pdf");
    const auto fromLoaded = Import(temp / "loaded" / "page.pdf");
    EXPECT_EQ(Describe(fromLoaded.get()), Describe(fromLinked.get()));
    EXPECT_EQ(Count(fromLoaded.get(), images), 1);
    EXPECT_EQ(Count(fromLoaded.get(), shapes), 2);
}

// What a caller of the entries sees of a page that fills with a tiling
// pattern, replaying the cells over the fill's rectangle.
struct PatternClient {
    // Has to be set before Read is called.
    const PDF_MODULE* pdf = nullptr;
    // The pattern last handed to SetFillPattern, null until then; Fill passes it back to
    // fillPattern.
    ZV_PDF_PATTERN* pattern = nullptr;
    // Left, bottom, right and top of the last rectangle seen outside a replay: 200 200 20 12
    // becomes 200, 200, 220, 212.
    double box[4] = {0, 0, 0, 0};
    // True while fillPattern runs, when the cells' drawing arrives through the same callbacks as
    // the page's.
    bool inTiles = false;
    std::vector<std::string> lines;

    // The callbacks are plain function pointers without captures, so the client travels through
    // the user pointer set in the job.
    static PatternClient& Of(void* user) { return *static_cast<PatternClient*>(user); }
    void Line(const char* name, std::initializer_list<double> numbers) {
        std::string line = name;
        for (double number : numbers) {
            char text[32];
            // %g drops trailing zeros, which is why the test can look for the text "Rectangle 0 0
            // 2 2".
            std::snprintf(text, sizeof text, " %g", number);
            line += text;
        }
        lines.push_back(line);
    }

    std::vector<std::string> Read(const std::string& file) {
        ZV_PDF_PAGE_CALLBACKS c{};
        c.SetFillPattern = [](ZV_PDF_PATTERN* pattern, void* user) { Of(user).pattern = pattern; };
        c.Rectangle = [](double x, double y, double w, double h, void* user) {
            PatternClient& self = Of(user);
            self.Line("Rectangle", {x, y, w, h});
            // A cell's own rectangle must not replace the box, which fillPattern has been given by
            // pointer and is still working with.
            if (!self.inTiles)
                self.box[0] = x, self.box[1] = y, self.box[2] = x + w, self.box[3] = y + h;
        };
        c.ConcatMatrix = [](double a, double b, double cc, double d, double e, double f,
                            void* user) {
            Of(user).Line("ConcatMatrix", {a, b, cc, d, e, f});
        };
        c.Fill = [](bool, void* user) {
            PatternClient& self = Of(user);
            // A fill inside a cell is only recorded. Without the inTiles check it would start
            // another replay of the same pattern from within the first.
            if (self.pattern == nullptr || self.inTiles) return self.Line("Fill", {});
            self.inTiles = true;
            // The replay runs while the argument is evaluated, so the cells' lines are stored
            // first and the result line comes after them.
            self.Line("Tiles", {double(self.pdf->fillPattern(self.pattern, self.box))});
            self.inTiles = false;
        };
        ZV_PDF_READ_JOB job{};
        // The job only points at the bytes, so the string has to stay alive and unchanged until
        // read returns.
        job.bytes = reinterpret_cast<const std::uint8_t*>(file.data());
        job.byteCount = file.size();
        job.drawPage = true;
        job.callbacks = &c;
        job.user = this;
        std::int32_t status = -1;
        EXPECT_EQ(pdf->read(&job, &status), 1);
        EXPECT_EQ(status, static_cast<std::int32_t>(PdfReadStatus::Ok));
        // Lines add up over calls, so each run to be compared needs a new client.
        return lines;
    }
};

TEST_F(PdfModuleTest, FillPatternsReplayTheirCellsThroughTheSameCallbacks) {
    pdf_test::PdfPageDescription page;
    page.content = "/Pattern cs /P0 scn 200 200 20 12 re f";
    page.resources = "<< /Pattern << /P0 5 0 R >> >>";
    page.objects = {
        PdfFileWriter::Stream("/Type /Pattern /PatternType 1 /PaintType 1 "
                              "/TilingType 1 /BBox [0 0 5 5] /XStep 5 /YStep 6 "
                              "/Resources << >>",
                              "0 0 2 2 re f")};
    const std::string pdf = pdf_test::OnePagePdf(page);
    PatternClient linked;
    linked.pdf = GetPdfModule(nullptr);
    ASSERT_NE(linked.pdf, nullptr);
    const std::vector<std::string> direct = linked.Read(pdf);
    // Columns 40 to 44 of the 5-point steps, rows 33 to 35 of the 6-point ones.
    EXPECT_EQ(std::count(direct.begin(), direct.end(), "Rectangle 0 0 2 2"), 15);
    EXPECT_EQ(direct.back(), "Tiles 1");

    SetPdfModuleFile(ZV_PDF_MODULE);
    PatternClient loaded;
    loaded.pdf = GetPdfModule(nullptr);
    ASSERT_NE(loaded.pdf, nullptr);
    // Different tables show that the second run really goes through the loaded module and doesn't
    // compare the linked code with itself.
    ASSERT_NE(loaded.pdf, linked.pdf);
    // The whole sequence has to match, matrices and order included, not just the number of cells.
    EXPECT_EQ(loaded.Read(pdf), direct);
}

// The module is loaded by the first PDF import or export: without it both
// fail, say which file is missing and leave what was there; with it back,
// the next ones work.
TEST_F(PdfModuleTest, WithoutItsModuleImportAndExportFailAndChangeNothing) {
    const auto drawing = temp.write("drawing.pdf", EveryKindOfDrawing());
    const auto kept = temp.write("kept.pdf", "kept");
    const auto missing = temp / "missing.so";
    // A directory iterator gives no fixed order, so the names are sorted before they are compared.
    // Only names are listed; the content of kept.pdf is checked separately.
    const auto filesNow = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = filesNow();

    SetPdfModuleFile(missing.c_str());
    CQZ_MivoObjectImporterPdf importer;
    EXPECT_EQ(importer.GetPageCount(PathOf(drawing)), 0);
    EXPECT_NE(importer.error.find(missing.string()), std::string::npos) << importer.error;
    EXPECT_EQ(CountPdfPages(PathOf(drawing)), 0);
    const std::unique_ptr<CQZ_MivoObject> nothing(importer.ImportFilePage(PathOf(drawing), 0, 0));
    // A failed import still returns an object: it has no children and is named after the file
    // without its extension. Failure has to be told from status and error, not from a null
    // pointer.
    ASSERT_NE(nothing, nullptr);
    EXPECT_TRUE(nothing->children.empty());
    EXPECT_EQ(nothing->name.ToUtf8String(), "drawing");
    EXPECT_EQ(importer.status, static_cast<std::int32_t>(PdfReadStatus::Unavailable));
    EXPECT_NE(importer.error.find(missing.string()), std::string::npos) << importer.error;

    std::string error;
    EXPECT_FALSE(Export(kept, &error));
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    EXPECT_EQ(testing_support::readFile(kept), "kept");
    // The failed export has also left no new file behind, such as a partly written one.
    EXPECT_EQ(filesNow(), before);

    SetPdfModuleFile(ZV_PDF_MODULE);
    // The same importer is used again on purpose: the earlier failure must not stick, and its
    // message must be cleared by the next successful call.
    EXPECT_EQ(importer.GetPageCount(PathOf(drawing)), 1);
    EXPECT_TRUE(importer.error.empty());
    const std::unique_ptr<CQZ_MivoObject> read(importer.ImportFilePage(PathOf(drawing), 0, 0));
    EXPECT_FALSE(read->children.empty());
    EXPECT_EQ(importer.status, static_cast<std::int32_t>(PdfReadStatus::Ok));
    EXPECT_TRUE(Export(kept, &error));
    EXPECT_TRUE(error.empty());
    // The same path that kept its old text after the failed export is now overwritten, as the PDF
    // header at its start shows.
    EXPECT_EQ(testing_support::readFile(kept).substr(0, 5), "%PDF-");
}

}  // namespace
