// The Import command's routing by extension, and the Export command writing
// the page to the chosen file or telling the user why it could not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <chrono>
#include <vector>

#include "importexport/image_export/export_image_options.h"
#include "platform/registry/registry.h"
#include "platform/winsys/virtual_keys.h"
#include "tests/workspace/window/page_commands_fixture.h"
#include "support/run_command.h"
#include "workspace/window/design_archive.h"
#include "workspace/window/import_routing.h"
#include "workspace/window/older_product.h"

namespace import_export_commands_test {

std::u16string Wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Every other letter in capitals: "MeSk5".
std::string Mixed(std::string text) {
    for (std::size_t i = 0; i < text.size(); i += 2)
        if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
    return text;
}

struct RouteCase {
    const char* extension;
    IMPORT_ROUTE_KIND kind;
    const char* pattern;
};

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
        for (const std::string& spelled :
             {std::string(c.extension), Upper(c.extension), Mixed(c.extension)}) {
            SCOPED_TRACE(spelled);
            const IMPORT_ROUTE route = ImportRouteFor(Wide(spelled));
            EXPECT_EQ(route.kind, c.kind);
            EXPECT_EQ(std::string(route.pattern), c.pattern);
        }
    }
}

// The window with every road replaced by a recording of it.
class RoutingWindow : public CQZ_MivoWorkspaceDialog5 {
public:
    bool OpenOrImportProject(const CQZ_FilePath& file, bool intoCurrent) override {
        return Record("project(" + std::string(intoCurrent ? "into current" : "new") + ")", file);
    }
    bool ImportFile(const CQZ_FilePath& file, std::uint32_t flags) override {
        return Record("svg(" + std::to_string(flags) + ")", file);
    }
    void ImportFileWithProgress(const CQZ_FilePath& file) override { Record("picture", file); }
    CQZ_MivoObject* OpenContentFile(const CQZ_FilePath& file) override {
        Record("content", file);
        return nullptr;
    }
    bool ImportPlotFile(const CQZ_FilePath& file) override { return Record("plot", file); }
    void StartImportJob(const CQZ_FilePath& file, const CQZ_String& pattern,
                        std::uint32_t flags) override {
        Record("job(" + pattern.ToUtf8String() + "," + std::to_string(flags) + ")", file);
    }

    bool Record(const std::string& what, const CQZ_FilePath& file) {
        calls.push_back(what + " " + file.GetPathUtf8());
        return true;
    }
    std::vector<std::string> calls;
};

TEST(ImportRoutingTest, ChosenFilesReachTheirImportOperation) {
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
        RoutingWindow window;
        CQZ_FilePath path;
        path.SetPathUtf8(c.file);
        const bool started = window.ImportByExtension(path);
        if (*c.call == 0) {
            EXPECT_FALSE(started);
            EXPECT_TRUE(window.calls.empty());
        } else {
            EXPECT_TRUE(started);
            EXPECT_EQ(window.calls, std::vector<std::string>{std::string(c.call) + " " + c.file});
        }
    }
}

TEST(ExportRoutingTest, FileKindsAndTypePatterns) {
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
    const char* patterns[] = {"*.svg",  "*.bmp", "*.jpg", "*.png",
                              "*.tiff", "*.fcm", "*.pdf", "*.plt"};
    for (std::int32_t type = 0; type < EXPORT_TYPE_COUNT; ++type)
        EXPECT_EQ(ExportPatternOf(type), Wide(patterns[type])) << type;
    EXPECT_TRUE(ExportPatternOf(-1).empty());
    EXPECT_TRUE(ExportPatternOf(EXPORT_TYPE_COUNT).empty());
}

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
        EXPECT_TRUE(window_->ExportWithOptions(Target(c.name), c.type, true));
        const std::string start = c.start;
        EXPECT_EQ(FileStart(temp_.path() / c.name, start.size()), start);
    }
    EXPECT_EQ(boxes_, 0);
}

TEST_F(ExportCommandsTest, AFailedExportIsReportedAndAnswersFalse) {
    CountBoxes();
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
        EXPECT_EQ(boxes_, ++expectedBoxes);
        EXPECT_FALSE(std::filesystem::exists(temp_.path() / c.name));
    }
}

TEST_F(ExportCommandsTest, UnknownExtensionsWriteNothing) {
    EXPORT_IMAGE_OPTIONS options;
    InitExportImageOptions(&options);
    for (const char* name : {"page.jpeg", "page.tif", "page.pdf", "page"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(window_->ExportFile(Target(name), options, 0, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(std::filesystem::exists(temp_.path() / name));
    }
}

TEST_F(ExportCommandsTest, AnUnconfirmedExportWritesNothing) {
    EXPECT_TRUE(window_->ExportWithOptions(Target("page.png"), EXPORT_TYPE_PNG, false));
    EXPECT_FALSE(std::filesystem::exists(temp_.path() / "page.png"));
}

namespace older_product_test {

namespace fs = std::filesystem;

// The window whose version-2 writer is a recording stand-in.
class HandOverWindow : public CQZ_MivoWorkspaceDialog5 {
public:
    bool WriteOlderProductFile(const CQZ_FilePath& path) override {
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
        platform::RegistrySetStoreFile(temp_.path() / "registry.dat");
        app_ = temp_.path() / "older app";
        imports_ = temp_.path() / "imports" / "new";
        arguments_ = temp_.path() / "arguments.txt";
        fs::create_directories(app_);
        // The stand-in program writes its arguments, one a line.
        const fs::path program = app_ / "Vandrel 2.exe";
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '"
                               << arguments_.string() << ".part' && mv '" << arguments_.string()
                               << ".part' '" << arguments_.string() << "'\n";
        fs::permissions(program, fs::perms::owner_all);
    }
    void TearDown() override {
        platform::RegistrySetStoreFile(platform::RegistryDefaultStoreFile());
        ExportCommandsTest::TearDown();
    }
    void SetValue(const char16_t* name, const std::string& value) {
        platform::HKEY key = nullptr;
        ASSERT_EQ(platform::RegCreateKeyExW(platform::HKEY_CURRENT_USER, kOlderProductKey,
                                            platform::KEY_WRITE, &key),
                  platform::REG_STATUS_SUCCESS);
        const std::u16string wide(value.begin(), value.end());
        platform::RegSetValueExW(key, name, platform::REG_SZ,
                                 reinterpret_cast<const std::uint8_t*>(wide.c_str()),
                                 static_cast<std::uint32_t>((wide.size() + 1) * 2));
        platform::RegCloseKey(key);
    }
    std::string Arguments() {
        std::string text;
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
    PROJECT_DOCUMENT* mine = document.get();
    window_->documents->AddDocument(std::move(document));
    window.documents = window_->documents;
    ASSERT_EQ(window.GetCurrentDocument(), mine);
    window.SendToOlderProduct();
    window.documents = nullptr;
    EXPECT_EQ(window.written, std::vector<std::string>{(imports_ / "mivo2.mesk2").string()});
    EXPECT_TRUE(fs::is_directory(imports_)) << "the missing import folder is made";
    EXPECT_EQ(Arguments(), "/i\nmivo2\n");
}

TEST_F(OlderProductTest, WithoutTheKeyOrItsValuesNothingHappens) {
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
    bool ImportFile(const CQZ_FilePath& file, std::uint32_t flags) override {
        calls.push_back("import(" + std::to_string(flags) + ") " + file.GetPathUtf8());
        return true;
    }
    bool OpenFile(const CQZ_FilePath& file, std::int32_t flags, std::int32_t) override {
        calls.push_back("open(" + std::to_string(flags) + ") " + file.GetPathUtf8());
        return true;
    }
    std::vector<std::string> calls;
};

TEST(HandOverTest, EachIdentifierTakesItsRoadAndUnsafeNamesAreRefused) {
    testing_support::TempDir temp;
    const fs::path imports = temp.path() / "Import";
    fs::create_directories(imports);
    const fs::path project = temp.path() / "a.MESK5";
    const fs::path older = temp.path() / "b.mesk4";
    std::ofstream(project) << "x";
    std::ofstream(older) << "x";
    const std::string missing = (temp.path() / "gone.mesk5").string();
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
        {999, Wide(project.string()), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.identifier) + " " + c.call);
        HandOverWindow window;
        window.handOverImportFolder.SetPathUtf8(imports.string());
        const bool started = window.HandleHandOver(c.identifier, Utf16Bytes(c.data));
        EXPECT_EQ(started, !c.call.empty());
        if (c.call.empty()) {
            EXPECT_TRUE(window.calls.empty());
        } else {
            EXPECT_EQ(window.calls, std::vector<std::string>{c.call});
        }
    }
}

}  // namespace hand_over_test

namespace design_archive_test {

namespace fs = std::filesystem;

// Writes a zip of the entries (name, text) with Python's zipfile.
void MakeZip(const fs::path& archive, const std::vector<std::string>& names) {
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
    CQZ_FilePath sellers[2];
    sellers[0].SetPathUtf8((temp.path() / "first").string());
    sellers[1].SetPathUtf8((temp.path() / "second").string());
    fs::create_directories(temp.path() / "first");
    fs::create_directories(temp.path() / "second");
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
        ASSERT_NO_FATAL_FAILURE(MakeZip(zip, c.entries));
        CQZ_FilePath archive, result;
        archive.SetPathUtf8(zip.string());
        int seller = -1;
        const bool unpacked = UnpackDesignArchive(archive, sellers, result, seller);
        EXPECT_EQ(unpacked, *c.result != 0);
        if (*c.result == 0) {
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
