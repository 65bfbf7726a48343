// The Import command's routing by extension, and the Export command writing
// the page to the chosen file or telling the user why it could not.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include <cairo.h>

#include "importexport/image_export/export_image_options.h"
#include "importexport/svg/svg_importer.h"
#include "importexport/svgwriter/svg_element_factory.h"
#include "raster/media/media_importer_registry.h"
#include "raster/services/raster_draw_image_services.h"
#include "model/kinds/picture.h"
#include "model/kinds/shape.h"
#include "ui/draw/draw_surface.h"
#include "model/object/object_types.h"
#include "platform/registry/registry.h"
#include "platform/winsys/file_chooser.h"
#include "platform/winsys/virtual_keys.h"
#include "tests/workspace/window/page_commands_fixture.h"
#include "support/run_command.h"
#include "workspace/window/design_archive.h"
#include "workspace/window/import_routing.h"
#include "workspace/window/older_product.h"

namespace import_export_commands_test {

// Each char becomes one UTF-16 unit, which is right for ASCII alone. The extensions and patterns
// here are ASCII, and the temporary paths have to be.
std::u16string Wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// Touches a to z only and does not depend on the locale; digits stay, so "mesk5" becomes "MESK5".
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Every other letter in capitals: "MeSk5".
std::string Mixed(std::string text) {
    // Goes over the indexes 0, 2, 4 and so on, so "svg" becomes "SvG". A digit at such a place is
    // left as it is.
    for (std::size_t i = 0; i < text.size(); i += 2)
        if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
    return text;
}

// One row of the routing table below. An empty pattern means that the road takes no file pattern
// along.
struct RouteCase {
    const char* extension;
    IMPORT_ROUTE_KIND kind;
    const char* pattern;
};

// The pattern is not always the extension: "svgz" goes with "*.svg" and "pec" with "*.pes". The
// last rows, "svgx", "sv" and the empty text, make sure that an extension is matched whole and not
// by its beginning.
const RouteCase kRoutes[] = {
    {"mesk2", IMPORT_ROUTE_PROJECT, ""},   {"mesk3", IMPORT_ROUTE_PROJECT, ""},
    {"mesk4", IMPORT_ROUTE_PROJECT, ""},   {"mesk5", IMPORT_ROUTE_PROJECT, ""},
    {"mesk6", IMPORT_ROUTE_PROJECT, ""},   {"mesk", IMPORT_ROUTE_PROJECT, ""},
    {"orvane", IMPORT_ROUTE_PROJECT, ""},  {"pelr", IMPORT_ROUTE_PROJECT, ""},
    {"pdf", IMPORT_ROUTE_PDF, "*.pdf"},    {"wpc", IMPORT_ROUTE_WORKER, "*.wpc"},
    {"svg", IMPORT_ROUTE_SVG, "*.svg"},    {"svgz", IMPORT_ROUTE_SVG, "*.svg"},
    {"ai", IMPORT_ROUTE_WORKER, "*.ai"},   {"eps", IMPORT_ROUTE_WORKER, "*.eps"},
    {"png", IMPORT_ROUTE_PICTURE, ""},     {"mivo", IMPORT_ROUTE_CONTENT, ""},
    {"mds", IMPORT_ROUTE_NONE, ""},        {"gsd", IMPORT_ROUTE_WORKER, "*.gsd"},
    {"fcm", IMPORT_ROUTE_WORKER, "*.fcm"}, {"plt", IMPORT_ROUTE_PLOT, "*.plt"},
    {"dxf", IMPORT_ROUTE_DXF, "*.dxf"},    {"bmp", IMPORT_ROUTE_PICTURE, ""},
    {"gif", IMPORT_ROUTE_PICTURE, ""},     {"jpg", IMPORT_ROUTE_PICTURE, ""},
    {"jpeg", IMPORT_ROUTE_PICTURE, ""},    {"tiff", IMPORT_ROUTE_PICTURE, ""},
    {"tif", IMPORT_ROUTE_PICTURE, ""},     {"pes", IMPORT_ROUTE_WORKER, "*.pes"},
    {"pec", IMPORT_ROUTE_WORKER, "*.pes"}, {"jef", IMPORT_ROUTE_WORKER, "*.jef"},
    {"dst", IMPORT_ROUTE_WORKER, "*.dst"}, {"exp", IMPORT_ROUTE_WORKER, "*.exp"},
    {"sew", IMPORT_ROUTE_WORKER, "*.sew"}, {"art", IMPORT_ROUTE_NONE, ""},
    {"vip", IMPORT_ROUTE_WORKER, "*.vip"}, {"hus", IMPORT_ROUTE_WORKER, "*.hus"},
    {"xxx", IMPORT_ROUTE_WORKER, "*.xxx"}, {"mtc", IMPORT_ROUTE_MTC, "*.mtc"},
    {"txt", IMPORT_ROUTE_NONE, ""},        {"", IMPORT_ROUTE_NONE, ""},
    {"svgx", IMPORT_ROUTE_NONE, ""},       {"sv", IMPORT_ROUTE_NONE, ""},
};

TEST(ImportRoutingTest, EveryExtensionTakesItsRoadInAnyLetterCase) {
    for (const RouteCase& c : kRoutes) {
        // For "mesk5" these are "mesk5", "MESK5" and "MeSk5". For the empty extension all three
        // are the same.
        for (const std::string& spelled :
             {std::string(c.extension), Upper(c.extension), Mixed(c.extension)}) {
            SCOPED_TRACE(spelled);
            const IMPORT_ROUTE route = ImportRouteFor(Wide(spelled));
            EXPECT_EQ(route.kind, c.kind);
            // Made a std::string so that the texts are compared; two const char pointers would be
            // compared by address.
            EXPECT_EQ(std::string(route.pattern), c.pattern);
        }
    }
}

// The window with every road replaced by a recording of it.
class RoutingWindow : public CQZ_MivoWorkspaceDialog5 {
public:
    // The overrides note the call and report success, so the tests see which road was picked
    // without a file being read. The flag tells an import into the current project from a new one.
    bool OpenOrImportProject(const CQZ_FilePath& file, bool intoCurrent) override {
        return Record("project(" + std::string(intoCurrent ? "into current" : "new") + ")", file);
    }
    bool ImportFile(const CQZ_FilePath& file, std::uint32_t flags) override {
        return Record("svg(" + std::to_string(flags) + ")", file);
    }
    void ImportFileWithProgress(const CQZ_FilePath& file) override { Record("picture", file); }
    CQZ_MivoObject* OpenContentFile(const CQZ_FilePath& file) override {
        Record("content", file);
        // Null means that nothing was placed on the page. ImportByExtension still answers true for
        // such a file, while OpenFileByType answers false.
        return nullptr;
    }
    bool ImportPlotFile(const CQZ_FilePath& file) override { return Record("plot", file); }
    void StartImportJob(const CQZ_FilePath& file, const CQZ_String& pattern,
                        std::uint32_t flags) override {
        Record("job(" + pattern.ToUtf8String() + "," + std::to_string(flags) + ")", file);
    }

    // Writes "road path" into the record. It returns true so that the overrides with a bool result
    // can pass it straight on.
    bool Record(const std::string& what, const CQZ_FilePath& file) {
        calls.push_back(what + " " + file.GetPathUtf8());
        return true;
    }
    std::vector<std::string> calls;
};

TEST(ImportRoutingTest, ChosenFilesReachTheirImportOperation) {
    // PDF, DXF and MTC have route kinds of their own in the table above, yet they reach
    // StartImportJob just like the worker formats, each with its pattern.
    const struct {
        const char* file;
        const char* call;  // empty: nothing happens
    } cases[] = {
        {"/in/a.MESK4", "project(into current)"},
        {"/in/a.mesk5", "project(into current)"},
        {"/in/a.Svg", "svg(0)"},
        {"/in/a.svgz", "svg(0)"},
        {"/in/a.PEC", "job(*.pes,0)"},
        {"/in/a.pes", "job(*.pes,0)"},
        {"/in/a.dxf", "job(*.dxf,0)"},
        {"/in/a.pdf", "job(*.pdf,0)"},
        {"/in/a.mtc", "job(*.mtc,0)"},
        {"/in/a.EPS", "job(*.eps,0)"},
        {"/in/a.PLT", "plot"},
        {"/in/a.JPEG", "picture"},
        {"/in/a.png", "picture"},
        {"/in/a.mivo", "content"},
        {"/in/a.art", ""},
        {"/in/a.mds", ""},
        {"/in/a.doc", ""},
        {"/in/noextension", ""},
        {"/in/.svg", ""},  // a hidden name, not an extension
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new window for each file, so that calls holds the roads of this case alone. It is
        // never created on screen, as routing needs no window handle.
        RoutingWindow window;
        CQZ_FilePath path;
        path.SetPathUtf8(c.file);
        const bool started = window.ImportByExtension(path);
        // Without a road the answer must be false and the record empty; with one, exactly one call
        // is expected, so a file that took two roads would fail.
        if (*c.call == 0) {
            EXPECT_FALSE(started);
            EXPECT_TRUE(window.calls.empty());
        } else {
            EXPECT_TRUE(started);
            EXPECT_EQ(window.calls, std::vector<std::string>{std::string(c.call) + " " + c.file});
        }
    }
}

// The file opened by its type: the road of each extension and what it
// answers.
class OpenByTypeWindow : public RoutingWindow {
public:
    // Notes a PDF at this step itself, before a job is started for it, so the record reads "pdf"
    // and not "job(*.pdf,0)".
    void ImportPdfFile(const CQZ_FilePath& file) override { Record("pdf", file); }
    bool ImportImageAsOutline(const CQZ_FilePath& file, bool withImage) override {
        // The two modes are told apart in the record, and the answer comes from outlineTraced so
        // that a test can make the tracing fail.
        Record(withImage ? "outline(with picture)" : "outline(alone)", file);
        return outlineTraced;
    }
    bool outlineTraced = true;
};

TEST(ImportRoutingTest, FilesOpenedByTypeAnswerWhatTheyOpened) {
    // The answer is not simply "a road was taken". Projects and a traced PNG answer true, while a
    // started job, an SVG or a PDF answers false although its call is in the record. Answer and
    // record are therefore checked apart.
    const struct {
        const char* file;
        const char* call;  // empty: nothing happens
        bool answer;
    } cases[] = {
        {"/in/a.mesk2", "project(into current)", true},
        {"/in/a.MESK5", "project(into current)", true},
        {"/in/a.Drvq5", "project(into current)", true},
        {"/in/a.fnp4", "project(into current)", true},
        {"/in/a.FNS5", "project(into current)", true},
        {"/in/a.qndl", "project(into current)", true},
        {"/in/a.mesk3", "project(into current)", true},
        {"/in/a.mesk", "project(into current)", true},
        {"/in/a.pdf", "pdf", false},
        {"/in/a.WPC", "job(*.wpc,0)", false},
        {"/in/a.svg", "svg(0)", false},
        {"/in/a.SvgZ", "svg(0)", false},
        {"/in/a.ai", "job(*.ai,0)", false},
        {"/in/a.eps", "job(*.eps,0)", false},
        {"/in/a.PNG", "outline(with picture)", true},
        {"/in/a.mivo", "content", false},  // the page took nothing
        // Version 6 projects, the older project kinds and everything the
        // Import command takes beyond these are not opened by type.
        {"/in/a.mesk6", "", false},
        {"/in/a.drvq6", "", false},
        {"/in/a.orvane", "", false},
        {"/in/a.mds", "", false},
        {"/in/a.jpg", "", false},
        {"/in/a.pes", "", false},
        {"/in/a.dxf", "", false},
        {"/in/noextension", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        OpenByTypeWindow window;
        CQZ_FilePath path;
        path.SetPathUtf8(c.file);
        EXPECT_EQ(window.OpenFileByType(path), c.answer);
        if (*c.call == 0) {
            EXPECT_TRUE(window.calls.empty());
        } else {
            EXPECT_EQ(window.calls, std::vector<std::string>{std::string(c.call) + " " + c.file});
        }
    }
    // For a PNG the answer is that of the tracing, so a trace that fails turns it to false.
    OpenByTypeWindow untraced;
    untraced.outlineTraced = false;
    CQZ_FilePath png;
    png.SetPathUtf8("/in/b.png");
    EXPECT_FALSE(untraced.OpenFileByType(png));
}

TEST(ImportRoutingTest, EmbroideryImportsTakeTheirPattern) {
    RoutingWindow window;
    CQZ_FilePath path;
    // One .PEC file is given to all eight methods. The pattern in each record can then only come
    // from the method called, not from the file's extension.
    path.SetPathUtf8("/in/a.PEC");
    window.ImportPesFile(path);
    window.ImportJefFile(path);
    window.ImportDstFile(path);
    window.ImportExpFile(path);
    window.ImportSewFile(path);
    window.ImportVipFile(path);
    window.ImportHusFile(path);
    window.ImportXxxFile(path);
    const std::vector<std::string> expected = {
        "job(*.pes,0) /in/a.PEC", "job(*.jef,0) /in/a.PEC", "job(*.dst,0) /in/a.PEC",
        "job(*.exp,0) /in/a.PEC", "job(*.sew,0) /in/a.PEC", "job(*.vip,0) /in/a.PEC",
        "job(*.hus,0) /in/a.PEC", "job(*.xxx,0) /in/a.PEC",
    };
    EXPECT_EQ(window.calls, expected);
}

// Place Image and Load Font File: the chooser's title and filter rows, and
// the chosen file handed on; nothing when the chooser is cancelled.
class ChooserWindow : public RoutingWindow {
public:
    // Notes the font file and installs nothing, so the test leaves the fonts of the machine as
    // they are.
    bool InstallFontFile(const CQZ_FilePath& file) override { return Record("font", file); }
};

TEST(ImportRoutingTest, PlaceImageAndLoadFontChoosersHandTheFileOn) {
    const struct {
        const char* what;
        // A pointer to member lets one loop run both commands. The call through it still reaches
        // the overrides of ChooserWindow.
        bool (CQZ_MivoWorkspaceUI::*run)();
        const char* title;  // empty: the chooser's own
        std::vector<std::vector<std::u16string>> rows;
        const char* call;
    } cases[] = {
        {"place image", &CQZ_MivoWorkspaceUI::RunPlaceImageDialog, "Choose an image",
         {{u"*.bmp", u"*.gif", u"*.jpg", u"*.png", u"*.tiff"},
          {u"*.bmp"}, {u"*.gif"}, {u"*.jpg"}, {u"*.png"}, {u"*.tiff"}, {u"*.*"}},
         "picture"},
        {"load font", &CQZ_MivoWorkspaceUI::RunLoadFontDialog, "",
         {{u"*.ttf", u"*.otf", u"*.opf"}, {u"*.ttf"}, {u"*.otf"}, {u"*.*"}},
         "font"},
    };
    testing_support::TempDir temp;
    // Serves as the answer for both commands, the font one included. Its content does not matter,
    // because picture and font imports are only recorded.
    const std::filesystem::path chosen = temp.write("chosen.png", "picture");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::FILE_CHOOSER_REQUEST asked;
        platform::headless::SetFileDialogHandler(
            [&](const platform::FILE_CHOOSER_REQUEST& request)
                -> std::optional<platform::FILE_CHOOSER_RESULT> {
                // Copied, as the title and the filters are read after the command has returned.
                asked = request;
                platform::FILE_CHOOSER_RESULT result;
                result.paths.push_back(Wide(chosen.string()));
                return result;
            });
        ChooserWindow window;
        EXPECT_TRUE((window.*c.run)());
        EXPECT_EQ(window.calls, std::vector<std::string>{std::string(c.call) + " " + chosen.string()});
        if (*c.title != 0) {
            EXPECT_EQ(asked.title, Wide(c.title));
        }
        // Each row holds its patterns (the file-type table may add the
        // other spellings of a format, "*.jpeg" beside "*.jpg").
        ASSERT_EQ(asked.filters.size(), c.rows.size());
        for (std::size_t row = 0; row < c.rows.size(); ++row)
            for (const std::u16string& pattern : c.rows[row])
                EXPECT_NE(std::find(asked.filters[row].patterns.begin(),
                                    asked.filters[row].patterns.end(), pattern),
                          asked.filters[row].patterns.end())
                    << row;

        // With no handler installed a chooser ends as if cancelled. A second window is used so
        // that its record starts empty.
        platform::headless::SetFileDialogHandler(nullptr);
        ChooserWindow cancelled;
        (cancelled.*c.run)();
        EXPECT_TRUE(cancelled.calls.empty());
    }
}

TEST(ExportRoutingTest, FileKindsAndTypePatterns) {
    // The match is on the whole extension, in any letter case: "jpg" and "tiff" are export kinds,
    // "jpeg" and "tif" are not, although the import table takes all four.
    const struct {
        const char* extension;
        EXPORT_FILE_KIND kind;
    } kinds[] = {
        {"svg", EXPORT_FILE_SVG},  {"SVG", EXPORT_FILE_SVG},   {"svgz", EXPORT_FILE_SVG},
        {"jpg", EXPORT_FILE_JPG},  {"JpG", EXPORT_FILE_JPG},   {"png", EXPORT_FILE_PNG},
        {"bmp", EXPORT_FILE_BMP},  {"TIFF", EXPORT_FILE_TIFF}, {"jpeg", EXPORT_FILE_NONE},
        {"tif", EXPORT_FILE_NONE}, {"pdf", EXPORT_FILE_NONE},  {"", EXPORT_FILE_NONE},
    };
    for (const auto& c : kinds) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(ExportFileKindFor(Wide(c.extension)), c.kind);
    }
    // Indexed by export type, so the order has to follow the EXPORT_TYPE values, and a new type
    // needs its pattern here before the loop below reaches it.
    const char* patterns[] = {"*.svg",  "*.bmp", "*.jpg", "*.png",
                              "*.tiff", "*.fcm", "*.pdf", "*.plt"};
    for (std::int32_t type = 0; type < EXPORT_TYPE_COUNT; ++type)
        EXPECT_EQ(ExportPatternOf(type), Wide(patterns[type])) << type;
    // -1 and the count are the nearest values outside the table on either side. Both must give an
    // empty pattern and not read past an end.
    EXPECT_TRUE(ExportPatternOf(-1).empty());
    EXPECT_TRUE(ExportPatternOf(EXPORT_TYPE_COUNT).empty());
}

// Returns at most count bytes. gcount cuts the text for a shorter file, a file that cannot be
// opened gives an empty text, and so does a count of 0.
std::string FileStart(const std::filesystem::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string text(count, '\0');
    in.read(text.data(), static_cast<std::streamsize>(count));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

class ExportCommandsTest : public PageCommandsTest {
protected:
    CQZ_FilePath Target(const std::string& name) {
        CQZ_FilePath path;
        path.SetPathUtf8((temp_.path() / name).string());
        return path;
    }
    // Counts the boxes shown and closes each.
    int CountBoxes() {
        // The handler stays installed after this returns and goes on counting, so the tests read
        // boxes_ later. Return closes each box, which lets the command that showed it go on.
        platform::headless::SetModalHandler([this](platform::HWND) {
            ++boxes_;
            platform::headless::PressKey(platform::VK_RETURN);
        });
        return boxes_;
    }
    int boxes_ = 0;
};

TEST_F(ExportCommandsTest, EachTypeIsWrittenToTheChosenPath) {
    CountBoxes();
    // Judged by the first bytes written, not by the name, so the wrong format under the right name
    // fails. "page.SVG" also checks that an extension in capitals is exported under exactly the
    // name given.
    const struct {
        const char* name;
        std::int32_t type;
        const char* start;
    } cases[] = {
        {"page.png", EXPORT_TYPE_PNG, "\x89PNG"},  {"page.SVG", EXPORT_TYPE_SVG, "<?xml"},
        {"page.pdf", EXPORT_TYPE_PDF, "%PDF-"},    {"page.bmp", EXPORT_TYPE_BMP, "BM"},
        {"page.jpg", EXPORT_TYPE_JPG, "\xff\xd8"}, {"page.tiff", EXPORT_TYPE_TIFF, "II*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument says that the options were confirmed; with false nothing is written,
        // as a later test shows.
        EXPECT_TRUE(window_->ExportWithOptions(Target(c.name), c.type, true));
        const std::string start = c.start;
        EXPECT_EQ(FileStart(temp_.path() / c.name, start.size()), start);
    }
    EXPECT_EQ(boxes_, 0);
}

TEST_F(ExportCommandsTest, AFailedExportIsReportedAndAnswersFalse) {
    CountBoxes();
    // Two kinds of failure: a folder that does not exist, tried for three formats, and an
    // extension that matches no export kind although the type is a valid one.
    const struct {
        const char* name;
        std::int32_t type;
    } cases[] = {
        {"missing/page.png", EXPORT_TYPE_PNG},
        {"missing/page.svg", EXPORT_TYPE_SVG},
        {"missing/page.pdf", EXPORT_TYPE_PDF},
        {"page.jpeg", EXPORT_TYPE_JPG},  // ExportFile knows no "jpeg"
    };
    int expectedBoxes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(window_->ExportWithOptions(Target(c.name), c.type, true));
        // One more box for each case: a failure must be told once, neither silently dropped nor
        // shown twice.
        EXPECT_EQ(boxes_, ++expectedBoxes);
        EXPECT_FALSE(std::filesystem::exists(temp_.path() / c.name));
    }
}

TEST_F(ExportCommandsTest, UnknownExtensionsWriteNothing) {
    EXPORT_IMAGE_OPTIONS options;
    InitExportImageOptions(&options);
    // ExportFile writes only the kinds that ExportFileKindFor knows. PDF is therefore refused
    // here, although ExportWithOptions writes it for its own export type.
    for (const char* name : {"page.jpeg", "page.tif", "page.pdf", "page"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(window_->ExportFile(Target(name), options, 0, &error));
        // At this level the reason comes back as text; it is ExportWithOptions that shows a box
        // for a failure.
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(std::filesystem::exists(temp_.path() / name));
    }
}

TEST_F(ExportCommandsTest, AnUnconfirmedExportWritesNothing) {
    // Leaving the options unconfirmed is not a failure, so the answer is true although no file
    // appears.
    EXPECT_TRUE(window_->ExportWithOptions(Target("page.png"), EXPORT_TYPE_PNG, false));
    EXPECT_FALSE(std::filesystem::exists(temp_.path() / "page.png"));
}

TEST_F(ExportCommandsTest, APlotFileIsWrittenWithTheStartValues) {
    CountBoxes();
    EXPECT_TRUE(window_->ExportWithOptions(Target("page.plt"), EXPORT_TYPE_PLT, true));
    // HP-GL text can be searched as it is. The file must open with IN, the initialise command, and
    // select a pen velocity (VS) and a pen width (PW) for pen 1 somewhere after it.
    const std::string plot = testing_support::readFile(temp_.path() / "page.plt");
    EXPECT_EQ(plot.rfind("IN;", 0), 0u);
    EXPECT_NE(plot.find("VS32,1;"), std::string::npos);
    EXPECT_NE(plot.find("PW0.350,1;"), std::string::npos);
    EXPECT_EQ(boxes_, 0);
}

// The one-format exports: the chooser offers the document's name with the
// format's extension, and the file is written where the user chose, never
// left in a temporary folder.
TEST_F(ExportCommandsTest, OneFormatExportsWriteToTheChosenFile) {
    CountBoxes();
    // ExportAsRaster takes its extension with or without the dot, which is why the table passes
    // both "png" and ".bmp".
    const struct {
        const char* what;
        std::function<bool(CQZ_MivoWorkspaceUI&)> run;
        const char* offered;
        const char* start;  // empty: any bytes
    } cases[] = {
        {"png", [](CQZ_MivoWorkspaceUI& w) { return w.ExportAsRaster(u"png"); }, "Objects.png",
         "\x89PNG"},
        {"bmp", [](CQZ_MivoWorkspaceUI& w) { return w.ExportAsRaster(u".bmp"); }, "Objects.bmp",
         "BM"},
        {"svg", [](CQZ_MivoWorkspaceUI& w) { return w.ExportAsSvg(); }, "Objects.svg", "<?xml"},
        {"pdf", [](CQZ_MivoWorkspaceUI& w) { return w.ExportAsPdf(); }, "Objects.pdf", "%PDF-"},
        {"fcm", [](CQZ_MivoWorkspaceUI& w) { return w.ExportAsFcm(); }, "Objects.fcm", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Differs from the offered name, "chosen.png" against "Objects.png", so a file written
        // under the suggested name would not be found here.
        const std::filesystem::path chosen = temp_.path() / (std::string("chosen.") + c.what);
        std::u16string offered;
        platform::headless::SetFileDialogHandler(
            [&](const platform::FILE_CHOOSER_REQUEST& request)
                -> std::optional<platform::FILE_CHOOSER_RESULT> {
                offered = request.initialName;
                platform::FILE_CHOOSER_RESULT result;
                result.paths.push_back(Wide(chosen.string()));
                return result;
            });
        EXPECT_TRUE(c.run(*window_));
        EXPECT_EQ(offered, Wide(c.offered));
        const std::string start = c.start;
        // ASSERT, because file_size throws for a file that is not there.
        ASSERT_TRUE(std::filesystem::exists(chosen));
        EXPECT_GT(std::filesystem::file_size(chosen), 0u);
        // For fcm the expected start is empty and matches any file; there the size check above
        // does the work.
        EXPECT_EQ(FileStart(chosen, start.size()), start);

        // Cancelled: nothing is written anywhere.
        std::filesystem::remove(chosen);
        // The file of the first run was removed just before, so finding it again would mean that a
        // cancelled export had written it.
        platform::headless::SetFileDialogHandler(nullptr);
        EXPECT_FALSE(c.run(*window_));
        EXPECT_FALSE(std::filesystem::exists(chosen));
    }
    EXPECT_FALSE(window_->ExportAsRaster(u"jpeg"));
    EXPECT_EQ(boxes_, 0);
}

// A picture 40 by 20 pixels at 72 dpi: the left half just opaque enough
// (alpha 135), the right half just too clear (alpha 134).
std::filesystem::path WriteHalfOpaquePng(const std::filesystem::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 20);
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    // Cairo gives the stride in bytes and may pad a row, so the step from row to row is stride / 4
    // pixels and not the width.
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            // 135 << 24 gives 0x87000000 and 134 << 24 gives 0x86000000. The halves lie one step
            // apart, on either side of the limit between opaque and clear.
            const std::uint32_t alpha = x < 20 ? 135 : 134;
            pixels[y * stride + x] = alpha << 24;  // black, premultiplied
        }
    // Cairo has to be told that the pixels were changed behind its back before it uses the surface
    // again.
    cairo_surface_mark_dirty(surface);
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    return file;
}

TEST_F(ExportCommandsTest, APictureIsPlacedWithTheOutlineOfItsOpaquePart) {
    CountBoxes();
    CQZ_FilePath png;
    png.SetPathUtf8(WriteHalfOpaquePng(temp_.path() / "sticker.png").string());
    for (const bool withImage : {true, false}) {
        SCOPED_TRACE(withImage ? "with the picture" : "outline alone");
        // Read anew in each round, since the round before has left an object on the page.
        const std::size_t before = Page().root->children.size();
        ASSERT_TRUE(window_->ImportImageAsOutline(png, withImage));
        // One new child in either mode: a group holding picture and outline, or the outline by
        // itself.
        ASSERT_EQ(Page().root->children.size(), before + 1);
        CQZ_MivoObject* placed = Page().root->children.back();
        CQZ_MivoObject* outline = placed;
        if (withImage) {
            // ASSERT, because both children are indexed right below. The picture has to come first
            // and the outline second.
            ASSERT_EQ(placed->children.size(), 2u);
            CQZ_MivoObject* picture = placed->children[0];
            outline = placed->children[1];
            EXPECT_EQ(picture->type, OBJECT_TYPE_IMAGE);
            EXPECT_EQ(picture->name.ToWString(), u"Print");
            EXPECT_EQ(picture->cutDrawType, 4);
            EXPECT_EQ(outline->name.ToWString(), u"Cut");
            EXPECT_EQ(outline->cutDrawType, 3);
            EXPECT_EQ(outline->fillType, 0);
            EXPECT_EQ(outline->strokeType, 0);
            // The outline lies over the opaque half of the picture.
            const BOX_2D& image = picture->GetBounds();
            const BOX_2D& cut = outline->GetBounds();
            // Columns 0 to 19 of 40 are opaque enough, so the outline is half as wide as the
            // picture, equally high, and starts at the same corner. The tolerance of one unit
            // allows for the tracing.
            EXPECT_NEAR(cut.x1 - cut.x0, (image.x1 - image.x0) / 2, 1.0);
            EXPECT_NEAR(cut.y1 - cut.y0, image.y1 - image.y0, 1.0);
            EXPECT_NEAR(cut.x0, image.x0, 1.0);
            EXPECT_NEAR(cut.y0, image.y0, 1.0);
        } else {
            // The placed object is now the outline itself, without a group around it, and its fill
            // and stroke types differ from those of the outline that lies over a picture.
            EXPECT_NE(outline->type, OBJECT_TYPE_IMAGE);
            EXPECT_EQ(outline->fillType, 1);
            EXPECT_EQ(outline->strokeType, 1);
            EXPECT_EQ(outline->children.size(), 0u);
        }
    }
    EXPECT_EQ(boxes_, 0);

    // A file that is no picture: the error box, nothing placed.
    const std::size_t before = Page().root->children.size();
    CQZ_FilePath broken;
    broken.SetPathUtf8(temp_.write("x.png", "not a picture").string());
    // This time the box is expected, and the count of children shows that no empty group was left
    // on the page.
    EXPECT_FALSE(window_->ImportImageAsOutline(broken, true));
    EXPECT_EQ(boxes_, 1);
    EXPECT_EQ(Page().root->children.size(), before);
}

namespace older_product_test {

namespace fs = std::filesystem;

// The window whose version-2 writer is a recording stand-in.
class HandOverWindow : public CQZ_MivoWorkspaceDialog5 {
public:
    bool WriteOlderProductFile(const CQZ_FilePath& path) override {
        // Notes the path and writes a small file there, so that the hand-over can go on as after a
        // real save.
        written.push_back(path.GetPathUtf8());
        std::ofstream(path.GetPathUtf8()) << "project";
        return true;
    }
    std::vector<std::string> written;
};

class OlderProductTest : public ExportCommandsTest {
protected:
    void SetUp() override {
        ExportCommandsTest::SetUp();
        // Points the registry at a file in the temporary folder, so the keys set by these tests
        // stay apart from the user's own. TearDown switches back to the default store.
        platform::RegistrySetStoreFile(temp_.path() / "registry.dat");
        app_ = temp_.path() / "older app";
        // Left uncreated on purpose: the first test expects SendToOlderProduct to make both levels
        // of it.
        imports_ = temp_.path() / "imports" / "new";
        arguments_ = temp_.path() / "arguments.txt";
        fs::create_directories(app_);
        // The stand-in program writes its arguments, one a line.
        const fs::path program = app_ / "Vandrel 2.exe";
        // The script collects its arguments in a ".part" file and renames it when done. The test
        // waits for the final name to appear, so it cannot read a half-written list.
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '"
                               << arguments_.string() << ".part' && mv '" << arguments_.string()
                               << ".part' '" << arguments_.string() << "'\n";
        // A file made by an ofstream has no execute permission, and without it the script could
        // not be started.
        fs::permissions(program, fs::perms::owner_all);
    }
    void TearDown() override {
        platform::RegistrySetStoreFile(platform::RegistryDefaultStoreFile());
        ExportCommandsTest::TearDown();
    }
    void SetValue(const char16_t* name, const std::string& value) {
        platform::HKEY key = nullptr;
        // Creates the key if it is missing and opens it otherwise, so the values can be set one by
        // one.
        ASSERT_EQ(platform::RegCreateKeyExW(platform::HKEY_CURRENT_USER, kOlderProductKey,
                                            platform::KEY_WRITE, &key),
                  platform::REG_STATUS_SUCCESS);
        const std::u16string wide(value.begin(), value.end());
        // A registry string is stored with its terminator and measured in bytes: a value of 4
        // characters takes (4 + 1) * 2 = 10.
        platform::RegSetValueExW(key, name, platform::REG_SZ,
                                 reinterpret_cast<const std::uint8_t*>(wide.c_str()),
                                 static_cast<std::uint32_t>((wide.size() + 1) * 2));
        platform::RegCloseKey(key);
    }
    std::string Arguments() {
        std::string text;
        // Waits up to 1000 times 10 ms, about ten seconds. If the program never ran, the text
        // comes back empty and the caller's comparison fails.
        WaitUntilFile();
        std::ifstream in(arguments_);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    void WaitUntilFile() {
        // The started program runs on its own; its output is awaited.
        for (int i = 0; i < 1000 && !fs::exists(arguments_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    fs::path app_, imports_, arguments_;
};

TEST_F(OlderProductTest, WritesIntoTheImportFolderAndStartsTheProgramWithTheName) {
    SetValue(u"app_path", app_.string());
    SetValue(u"import_path", imports_.string());
    HandOverWindow window;
    auto document = std::make_unique<PROJECT_DOCUMENT>();
    document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
    document->currentPage = document->pages.back().get();
    // Kept as a plain pointer, because AddDocument takes over the ownership in the next step.
    PROJECT_DOCUMENT* mine = document.get();
    window_->documents->AddDocument(std::move(document));
    // Borrowed from the fixture's window and set back to null after the call, so that this window
    // does not go out of scope still holding a list that is not its own.
    window.documents = window_->documents;
    ASSERT_EQ(window.GetCurrentDocument(), mine);
    window.SendToOlderProduct();
    window.documents = nullptr;
    EXPECT_EQ(window.written, std::vector<std::string>{(imports_ / "mivo2.mesk2").string()});
    EXPECT_TRUE(fs::is_directory(imports_)) << "the missing import folder is made";
    // The program gets "/i" and the name of the written file without folder or extension: "mivo2"
    // for "mivo2.mesk2".
    EXPECT_EQ(Arguments(), "/i\nmivo2\n");
}

TEST_F(OlderProductTest, WithoutTheKeyOrItsValuesNothingHappens) {
    // Null leaves a value unset, while an empty text sets it to nothing. Values stay in the store
    // from one case to the next, so the case without a key has to come first.
    const struct {
        const char* what;
        const char* app;
        const char* import;
    } cases[] = {{"no key", nullptr, nullptr},
                 {"no import path", "app", nullptr},
                 {"empty program path", "", "imports"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.app != nullptr) SetValue(u"app_path", *c.app ? app_.string() : "");
        if (c.import != nullptr) SetValue(u"import_path", imports_.string());
        HandOverWindow window;
        window.documents = window_->documents;
        window.SendToOlderProduct();
        window.documents = nullptr;
        EXPECT_TRUE(window.written.empty());
        EXPECT_FALSE(fs::exists(arguments_));
    }
}

TEST_F(OlderProductTest, TheStartReportsAMissingProgram) {
    // Three stages in turn: no key at all, a key that names a folder without the program, and the
    // right folder. The first two fail with different texts, so a caller can tell them apart.
    std::string problem;
    EXPECT_FALSE(LaunchOlderProduct(u"mivo2", problem));
    EXPECT_EQ(problem, "Unable to locate MIVO2.");
    SetValue(u"app_path", (temp_.path() / "nowhere").string());
    EXPECT_FALSE(LaunchOlderProduct(u"mivo2", problem));
    EXPECT_EQ(problem, "Unable to start Vandrel 2");
    SetValue(u"app_path", app_.string());
    EXPECT_TRUE(LaunchOlderProduct(u"mivo2", problem));
    EXPECT_EQ(Arguments(), "/i\nmivo2\n");
}

}  // namespace older_product_test

namespace hand_over_test {

namespace fs = std::filesystem;

// Lays the text out as the hand-over message carries it, low byte first: "m" (U+006D) becomes 6D
// 00. No terminator is added.
std::vector<std::uint8_t> Utf16Bytes(const std::u16string& text) {
    std::vector<std::uint8_t> bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

class HandOverWindow : public CQZ_MivoWorkspaceDialog5 {
public:
    // The overrides note what would be opened and with which flags, so no file has to be a valid
    // project or drawing.
    bool ImportFile(const CQZ_FilePath& file, std::uint32_t flags) override {
        calls.push_back("import(" + std::to_string(flags) + ") " + file.GetPathUtf8());
        return true;
    }
    bool OpenFile(const CQZ_FilePath& file, std::int32_t flags, std::int32_t) override {
        calls.push_back("open(" + std::to_string(flags) + ") " + file.GetPathUtf8());
        return true;
    }
    bool OpenOrderFile(const CQZ_FilePath& file) override {
        calls.push_back("order " + file.GetPathUtf8());
        return true;
    }
    std::vector<std::string> calls;
};

TEST(HandOverTest, EachIdentifierTakesItsRoadAndUnsafeNamesAreRefused) {
    testing_support::TempDir temp;
    const fs::path imports = temp.path() / "Import";
    fs::create_directories(imports);
    // Capitals in the extension and the older ".mesk4" are both deliberate: identifier 1012 opens
    // the first as a project and imports the second.
    const fs::path project = temp.path() / "a.MESK5";
    const fs::path older = temp.path() / "b.mesk4";
    std::ofstream(project) << "x";
    std::ofstream(older) << "x";
    const fs::path order = temp.path() / "c.mivoorder";
    std::ofstream(order) << "x";
    const std::string missing = (temp.path() / "gone.mesk5").string();
    // 1000 carries a bare name that becomes "name.svg" in the import folder; a name with a slash,
    // ".." and an empty one are refused, and one trailing zero is dropped. 1002, 1012 and 1020
    // carry a full path, and the file must exist. 1020 also refuses a file that is not an order.
    const struct {
        std::uint32_t identifier;
        std::u16string data;
        std::string call;  // empty: refused
    } cases[] = {
        {1000, u"mivo", "import(0) " + (imports / "mivo.svg").string()},
        {1000, std::u16string(u"mivo\0", 5), "import(0) " + (imports / "mivo.svg").string()},
        {1000, u"../secret", ""},
        {1000, u"sub/name", ""},
        {1000, u"..", ""},
        {1000, u"", ""},
        {1002, Wide(project.string()), "open(4) " + project.string()},
        {1002, Wide(missing), ""},
        {1011, Wide(project.string()), ""},
        {1012, Wide(project.string()), "open(2) " + project.string()},
        {1012, Wide(older.string()), "import(520) " + older.string()},
        {1012, Wide(missing), ""},
        {1020, Wide(order.string()), "order " + order.string()},
        {1020, Wide(project.string()), ""},
        {1020, Wide((temp.path() / "gone.mivoorder").string()), ""},
        {999, Wide(project.string()), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.identifier) + " " + c.call);
        HandOverWindow window;
        // Points the lookup for identifier 1000 at the test's own folder.
        window.handOverImportFolder.SetPathUtf8(imports.string());
        const bool started = window.HandleHandOver(c.identifier, Utf16Bytes(c.data));
        // The answer and the record have to agree: refused means false and no call at all.
        EXPECT_EQ(started, !c.call.empty());
        if (c.call.empty()) {
            EXPECT_TRUE(window.calls.empty());
        } else {
            EXPECT_EQ(window.calls, std::vector<std::string>{c.call});
        }
    }
}

// While start-up runs (its recovery question may be up), hand-overs wait;
// at its end the command line's order opens first, then what was handed
// over, in the order it came.
TEST(HandOverTest, HandOversDuringStartUpWaitForItsEnd) {
    testing_support::TempDir temp;
    const fs::path first = temp.path() / "first.mivoorder";
    const fs::path second = temp.path() / "second.mivoorder2";
    const fs::path project = temp.path() / "p.mesk5";
    for (const fs::path& file : {first, second, project}) std::ofstream(file) << "x";
    HandOverWindow window;
    // Set by hand to put the window in the state it has during start-up. OnStartupFinished ends
    // it.
    window.holdHandOvers = true;
    window.startupOrder.SetPathUtf8(first.string());
    // True means accepted, not opened: the file is only queued, as the empty record below shows.
    EXPECT_TRUE(window.HandleHandOver(1020, Utf16Bytes(Wide(second.string()))));
    EXPECT_TRUE(window.HandleHandOver(1012, Utf16Bytes(Wide(project.string()))));
    EXPECT_TRUE(window.calls.empty()) << "nothing opens while start-up runs";
    window.OnStartupFinished();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"order " + first.string(),
                                                      "order " + second.string(),
                                                      "open(2) " + project.string()}));
    // Afterwards a hand-over opens at once.
    window.calls.clear();
    EXPECT_TRUE(window.HandleHandOver(1020, Utf16Bytes(Wide(second.string()))));
    EXPECT_EQ(window.calls, std::vector<std::string>{"order " + second.string()});
}

// A main window made as start-up makes it, in a home of the test's own.
class StartedWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Home and environment have to be in place before the window is created, because creating
        // it is what reads them.
        workspace_test::PrepareStartUpHome(env, temp);
        env.Set("XDG_RUNTIME_DIR", temp.path().string());
        InstallDocumentServices();
        window.CreateModeless(platform::MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
        ASSERT_NE(window.GetHwnd(), nullptr);
    }
    // Declared before the window, so they are destroyed after it: the environment and the folder
    // last as long as the window may use them.
    testing_support::EnvGuard env;
    testing_support::TempDir temp;
    HandOverWindow window;
};

// Another process hands a file over through the socket: the window takes
// it as the hand-over message and imports it.
TEST_F(StartedWindowTest, AFileSentThroughTheSocketIsImported) {
    const std::string socket = (temp.path() / "hand-over").string();
    ASSERT_TRUE(window.StartHandOverListener(socket));
    HandOverWindow other;
    EXPECT_FALSE(other.StartHandOverListener(socket)) << "one listener per socket";

    const fs::path svg = temp.path() / "drawing.svg";
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg'/>";
    // The path as UTF-16 bytes, the same form HandleHandOver is given directly in the tests above.
    const std::vector<std::uint8_t> data = Utf16Bytes(Wide(svg.string()));
    const pid_t child = fork();
    // The child leaves through _exit, so it runs neither gtest's remaining code nor the clean-up
    // of objects it shares with the parent by copy. Its exit code tells whether the send worked.
    if (child == 0)
        _exit(platform::SendCopyData(socket, 1012, data.data(), data.size()) ? 0 : 1);
    int status = 0;
    // The child is waited for before a single message is pumped, so the send has to succeed
    // without the window having handled the file yet.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The file arrives as a window message, so the call shows up only while messages are pumped;
    // the limit keeps a lost message from hanging the test.
    EXPECT_TRUE(platform::headless::PumpUntil([&] { return !window.calls.empty(); }, 10000));
    EXPECT_EQ(window.calls, std::vector<std::string>{"import(520) " + svg.string()});
}

// "/i" and "/ii" name an SVG design on the command line: start-up imports it
// into the first project, as it does a file handed over later.
TEST_F(StartedWindowTest, TheCommandLinesDesignIsImportedIntoTheFirstProject) {
    STARTUP_OPEN_REQUEST request;
    request.kind = STARTUP_OPEN_REQUEST::ImportSvg;
    // The file need not exist, because ImportFile is overridden and only notes the path.
    request.path.SetPathUtf8("/in/design.svg");
    window.OpenStartupFiles(request);
    // There was no project yet, so OpenStartupFiles must have made one for the design to go into.
    EXPECT_NE(window.GetCurrentDocument(), nullptr);
    EXPECT_EQ(window.calls, std::vector<std::string>{"import(0) /in/design.svg"});
}

}  // namespace hand_over_test

namespace design_archive_test {

namespace fs = std::filesystem;

// Writes a zip of the entries (name, text) with Python's zipfile.
void MakeZip(const fs::path& archive, const std::vector<std::string>& names) {
    // With -c, sys.argv[0] is "-c" itself, so the archive is argv[1] and the entry names follow.
    // Names are put in single quotes for the shell and so must not contain one. writestr stores a
    // name as given, which lets a case use "../escape.svg".
    std::string command =
        "python3 -c 'import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1], \"w\")\n"
        "for n in sys.argv[2:]: z.writestr(n, \"design\")\n"
        "z.close()' '" +
        archive.string() + "'";
    for (const std::string& name : names) command += " '" + name + "'";
    ASSERT_EQ(testing_support::runCommand(command).exitCode, 0) << command;
}

TEST(DesignArchiveTest, SellerFolderAndResultFolder) {
    testing_support::TempDir temp;
    // The index in this array is the seller number that UnpackDesignArchive answers.
    CQZ_FilePath sellers[2];
    sellers[0].SetPathUtf8((temp.path() / "first").string());
    sellers[1].SetPathUtf8((temp.path() / "second").string());
    fs::create_directories(temp.path() / "first");
    fs::create_directories(temp.path() / "second");
    // "Roses_SVGCUTS.zip" goes to seller 0 by its name although its entries hint at seller 1, and
    // "alphabet.zip" goes to 1 by its entries. A top folder shared by all entries is the result
    // folder; "svgcuts-loose.zip" has none, so a folder named after the archive is made.
    const struct {
        const char* zip;
        std::vector<std::string> entries;
        int seller;          // -1: refused
        const char* result;  // below the seller's folder
        const char* file;    // one unpacked file below the seller's folder
    } cases[] = {
        // The name wins over the entries, in any letter case.
        {"Roses_SVGCUTS.zip",
         {"3dsvg box/a.svg", "3dsvg box/b.svg"},
         0,
         "3dsvg box",
         "3dsvg box/a.svg"},
        {"alphabet.zip",
         {"Alphabet-3DSVG/a.svg", "Alphabet-3DSVG/b.svg"},
         1,
         "Alphabet-3DSVG",
         "Alphabet-3DSVG/b.svg"},
        {"svgcuts-loose.zip",
         {"a.svg", "b/c.svg"},
         0,
         "svgcuts-loose.zip",
         "svgcuts-loose.zip/b/c.svg"},
        {"plain.zip", {"a.svg", "b.svg"}, -1, "", ""},
        {"svgcuts-unsafe.zip", {"../escape.svg"}, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zip);
        const fs::path zip = temp.path() / c.zip;
        // A failed ASSERT inside MakeZip leaves only that helper, so this stops the test when no
        // archive was made.
        ASSERT_NO_FATAL_FAILURE(MakeZip(zip, c.entries));
        CQZ_FilePath archive, result;
        archive.SetPathUtf8(zip.string());
        int seller = -1;
        const bool unpacked = UnpackDesignArchive(archive, sellers, result, seller);
        // An empty result column marks a refusal, either for want of a seller or because of an
        // entry that points outside.
        EXPECT_EQ(unpacked, *c.result != 0);
        if (*c.result == 0) {
            // Where "../escape.svg" would land if it were unpacked straight from a seller's
            // folder. The seller number is not compared for a refused archive.
            EXPECT_FALSE(fs::exists(temp.path() / "escape.svg"));
            continue;
        }
        EXPECT_EQ(seller, c.seller);
        const fs::path folder = temp.path() / (c.seller == 0 ? "first" : "second");
        EXPECT_EQ(result.GetPathUtf8(), (folder / c.result).string());
        EXPECT_TRUE(fs::is_regular_file(folder / c.file));
    }
}

}  // namespace design_archive_test

}  // namespace import_export_commands_test

// The file choosers' previews: a picture fitted and centred, an SVG drawing
// inside its margin, a project's stored picture, and nothing drawn for a
// file that cannot be read.
namespace file_preview_test {

namespace fs = std::filesystem;

// A white 100 x 100 panel and a drawing surface over it.
class Panel {
public:
    // Fills the DRAW_SURFACE by hand over a surface of its own, painted white first because cairo
    // starts an RGB24 surface black.
    Panel() {
        target_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
        cairo_t* cr = cairo_create(target_);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        InitDrawSurface(&surface);
        // The drawing surface gets a reference of its own, so FreeDrawSurface and the destroy in
        // the destructor each give up one, and the pixels can be read through target_ all the
        // while.
        surface.surface = cairo_surface_reference(target_);
        surface.context = cairo_create(target_);
        surface.kind = DRAW_SURFACE_IMAGE;
        surface.bitsPerPixel = 24;
        surface.right = 100;
        surface.bottom = 100;
    }
    ~Panel() {
        FreeDrawSurface(&surface);
        cairo_surface_destroy(target_);
    }
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // The pixel as 0xRRGGBB.
    std::uint32_t At(int x, int y) {
        // Cairo may hold back drawing, so it is flushed before the memory is read directly.
        cairo_surface_flush(target_);
        // The row is found in bytes, since the stride is in bytes, and only then read as 32-bit
        // pixels.
        const auto* row = cairo_image_surface_get_data(target_) +
                          y * cairo_image_surface_get_stride(target_);
        // The top byte of an RGB24 pixel is unused and may hold anything, so it is masked off
        // before the comparison.
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    }
    int NonWhite() {
        int count = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) count += At(x, y) != 0xFFFFFF;
        return count;
    }
    DRAW_SURFACE surface;

private:
    cairo_surface_t* target_ = nullptr;
};

// Solid red, so that every pixel of the picture is exactly 0xFF0000 and stands out against the
// white panel.
fs::path WriteRedPng(const fs::path& file, int width, int height) {
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(picture, file.c_str());
    cairo_surface_destroy(picture);
    return file;
}

CQZ_FilePath PathOf(const fs::path& file) {
    CQZ_FilePath path;
    path.SetPathUtf8(file.string());
    return path;
}

// With the program's SVG reader, picture readers and resampling.
class FilePreviewTest : public PageCommandsTest {
protected:
    void SetUp() override {
        PageCommandsTest::SetUp();
        InstallSvgImporter();
        InstallSvgElementFactory();
        InstallRasterDrawImageServices();
        // The registry lasts for the whole process, so the second test of this fixture finds it
        // there and must not install the readers again.
        if (FindMediaImporterRegistry() == nullptr) InstallMediaImporters();
    }
};

// An SVG import that stops before the file's end places what was read and
// says why it is not all; one that reads nothing shows the failure box.
TEST_F(FilePreviewTest, AnImportReadInPartSaysWhatStoppedIt) {
    // Two rectangles in the file, yet one object is expected on the page for the import.
    const std::string whole =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
        "<rect width='10' height='10'/><rect x='20' width='5' height='5'/></svg>";
    const std::string deep = "<svg xmlns='http://www.w3.org/2000/svg'><rect width='10' "
                             "height='10'/>" +
                             [] {
                                 // 2000 groups opened and not closed, after a complete rectangle.
                                 // The depth goes beyond what the importer reads, and the
                                 // rectangle before it must still be placed.
                                 std::string nested;
                                 for (int i = 0; i < 2000; ++i) nested += "<g>";
                                 return nested;
                             }() +
                             "</svg>";
    // The cut text ends eight characters into the second rectangle, right after "<rect x=". The
    // first one is complete by then and is what gets placed.
    const struct {
        const char* name;
        std::string text;
        std::size_t placed;
        std::u16string message;  // empty: none
    } cases[] = {
        {"whole.svg", whole, 1, u""},
        {"cut.svg", whole.substr(0, whole.find("<rect x='20'") + 8), 1,
         u"The file could not be read to its end: it is damaged or cut short. What was read "
         u"before that point has been placed."},
        {"deep.svg", deep, 1,
         u"The file holds more than this program reads from one file. What was read up to that "
         u"limit has been placed."},
        {"nothing.svg", "not a drawing", 0,
         u"Failed to load the image. Image is either not supported or invalid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::u16string> messages;
        platform::headless::SetModalHandler([&](platform::HWND modal) {
            char16_t text[512] = {};
            platform::GetWindowTextW(platform::GetDlgItem(modal, 0xFFFF), text, 512);
            // A modal window without text in this control is closed like the others but not noted,
            // so messages holds only boxes that tell the user something.
            if (text[0] != 0) messages.push_back(text);
            platform::SendMessageW(platform::GetDlgItem(modal, platform::IDOK), platform::BM_CLICK,
                                   0, 0);
        });
        const std::size_t before = Page().root->children.size();
        // True even for the file that is no drawing: the failure shows in the message and in the
        // unchanged page, not in the answer.
        ASSERT_TRUE(window_->ImportFile(PathOf(temp_.write(c.name, c.text)), 0));
        platform::headless::SetModalHandler(nullptr);
        EXPECT_EQ(Page().root->children.size(), before + c.placed);
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], c.message);
        }
    }
}

TEST_F(FilePreviewTest, APictureIsFittedAndCentred) {
    Panel panel;
    ASSERT_TRUE(window_->DrawFilePreview(PathOf(WriteRedPng(temp_ / "wide.png", 200, 100)),
                                         &panel.surface));
    // 200 x 100 into 100 x 100: 100 x 50 from row 25.
    EXPECT_EQ(panel.At(50, 24), 0xFFFFFFu);
    EXPECT_EQ(panel.At(50, 25), 0xFF0000u);
    EXPECT_EQ(panel.At(0, 50), 0xFF0000u);
    EXPECT_EQ(panel.At(99, 74), 0xFF0000u);
    EXPECT_EQ(panel.At(50, 75), 0xFFFFFFu);
    // Exactly 5000 pixels, so nothing was drawn beyond the fitted rectangle, not even a blended
    // edge.
    EXPECT_EQ(panel.NonWhite(), 100 * 50);
}

TEST_F(FilePreviewTest, AnSvgDrawingKeepsItsMargin) {
    Panel panel;
    // The extension is in capitals, so this also covers the letter case of the file type.
    const fs::path svg = temp_.write(
        "shape.SVG",
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
        "<rect x='0' y='0' width='100' height='100' fill='#000000'/></svg>");
    ASSERT_TRUE(window_->DrawFilePreview(PathOf(svg), &panel.surface));
    EXPECT_EQ(panel.At(50, 50), 0x000000u);
    EXPECT_EQ(panel.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(panel.At(1, 50), 0xFFFFFFu);
    // Columns 1 and 98 are both white, so the margin is at least two pixels wide on the left and
    // on the right.
    EXPECT_EQ(panel.At(98, 50), 0xFFFFFFu);
    // More than 8100 of the 10000 pixels are drawn, which keeps the margin to about five pixels a
    // side.
    EXPECT_GT(panel.NonWhite(), 90 * 90);
}

TEST_F(FilePreviewTest, AProjectShowsItsStoredPicture) {
    auto* square = new CQZ_MivoObjectShape;
    // A box twice as wide as high, with a blue fill, so that the stored picture has something to
    // show.
    square->outline.AddRectangle(BOX_2D{0.0, 0.0, 144.0, 72.0});
    square->ApplyIdentityPathTransform(TRANSFORM_NONE);
    square->EditFillColor()->SetRgb(0.0, 0.0, 1.0);
    ASSERT_TRUE(Page().root->AddChild(square));
    const fs::path project = temp_ / "design.MESK5";
    ASSERT_TRUE(window_->SaveProjectToFile(PathOf(project), 0));
    CQZ_Image stored;
    // Reads the stored picture by itself first. If this fails, the save left none; if only the
    // next step fails, the drawing is at fault.
    ASSERT_TRUE(window_->ReadProjectPreview(PathOf(project), stored));
    Panel panel;
    ASSERT_TRUE(window_->DrawFilePreview(PathOf(project), &panel.surface));
    EXPECT_GT(panel.NonWhite(), 0);
}

TEST_F(FilePreviewTest, WhatCannotBeReadLeavesThePanelAlone) {
    // Four ways to fail: no file, a drawing cut off in its first tag, a project extension on other
    // content, and a type that has no preview.
    const fs::path files[] = {
        temp_ / "missing.png",
        temp_.write("broken.svg", "<svg"),
        temp_.write("broken.mesk5", "not a project"),
        temp_.write("notes.txt", "text"),
    };
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        Panel panel;
        EXPECT_FALSE(window_->DrawFilePreview(PathOf(file), &panel.surface));
        // Not one pixel may change, so a reader has to find out that it cannot read the file
        // before it draws.
        EXPECT_EQ(panel.NonWhite(), 0);
    }
}

}  // namespace file_preview_test
