// A library folder's "Add File..." through the publishing model the program
// installs: SVG files brought into the mat templates become mat template
// containers that read back with their titles, the artist and the
// "Miscellaneous" category; pictures brought into the patterns become
// pattern containers in the folder itself; the mat template pane hands each
// container to its folder and leaves no work copy behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/library_import/publish_seam.h"
#include "library/browser/canvas_folder_pane.h"
#include "library/browser/library_file_import.h"
#include "library/container/digi_kinds.h"
#include "library/container/tag_header.h"
#include "library/entries/file_entry.h"
#include "library/entries/folder_entries.h"
#include "online/publish/import_publish_services.h"
#include "platform/files/file_system.h"
#include "platform/text/utf.h"
#include "publish_test_support.h"

namespace {

namespace fs = std::filesystem;
using publish_test::PathOf;

// The header of a container, read as the kind's reader reads it.
template <class CONTAINER>
bool ReadHeader(const CQZ_FilePath& path, std::string& title, std::string& artist,
                std::string& category) {
    CONTAINER container;
    if (!container.LoadFromFile(path, 4, nullptr)) return false;
    const CQZ_MivoDigiFile_TagHeader* header = container.HeaderTag();
    if (header == nullptr) return false;
    title = header->title.ToUtf8String();
    artist = header->artist.ToUtf8String();
    category = header->category.ToUtf8String();
    return true;
}

// The Templates pane as far as the folder pane's import asks: it copies a
// container into the folder unless a file of that name is there already.
class TemplatesPane : public CQZ_MivoCanvasFolderPaneOwner {
public:
    void ShowFolder(CQZ_MivoFileEntry*) override {}
    void Reload() override { ++reloads; }
    CQZ_MivoFileEntrySelection& GetSelection() override { return selection_; }
    void AddToFavorites(CQZ_MivoFileEntry*, bool) override {}
    void ForgetFolder(CQZ_MivoFileEntry*) override {}
    bool ImportFileIntoFolder(const CQZ_FilePath& file, CQZ_MivoFileEntry* folder) override {
        handed.push_back(fs::path(file.GetPathUtf8()));
        const fs::path target = fs::path(folder->path.GetPathUtf8()) / handed.back().filename();
        if (fs::exists(target)) return false;
        fs::copy_file(handed.back(), target);
        return true;
    }
    CQZ_MivoMyLibraryManager* GetManager() override { return nullptr; }
    std::u16string SignedInUser() override { return u"Anna"; }

    std::vector<fs::path> handed;
    int reloads = 0;

private:
    CQZ_MivoFileEntrySelection selection_;
};

class LibraryFileImportTest : public publish_test::PublishTest {
protected:
    void SetUp() override {
        PublishTest::SetUp();
        SetPublishServices(MakeImportPublishServices());
    }
    void TearDown() override { SetPublishServices(nullptr); }
};

TEST_F(LibraryFileImportTest, MatTemplateFilesBecomeContainersOfTheirTitleArtistAndCategory) {
    const std::vector<CQZ_FilePath> made =
        PackageMatTemplateFiles({PathOf(WriteSvg("Stars.svg"))}, CQZ_String(u"Anna"));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(platform::Utf16ToUtf8(made[0].GetFileName()), "Stars.mivomat");
    std::string title, artist, category;
    ASSERT_TRUE(ReadHeader<CQZ_MivoDigiCanvas>(made[0], title, artist, category));
    EXPECT_EQ(title, "Stars");
    EXPECT_EQ(artist, "Anna");
    EXPECT_EQ(category, "Miscellaneous");
    // A file no loader takes gives no container.
    EXPECT_TRUE(PackageMatTemplateFiles({PathOf(temp_.write("notes.txt", "plain text"))},
                                        CQZ_String())
                    .empty());
}

TEST_F(LibraryFileImportTest, PicturesBecomePatternContainersInTheFolderItself) {
    const fs::path folder = Folder("My Patterns");
    const std::vector<CQZ_FilePath> made =
        PackagePatternFiles({PathOf(WritePng("Rose.png", 20, 20))}, PathOf(folder), CQZ_String());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(fs::path(made[0].GetPathUtf8()).parent_path(), folder);
    std::string title, artist, category;
    ASSERT_TRUE(ReadHeader<CQZ_MivoDigiPattern>(made[0], title, artist, category));
    EXPECT_EQ(title, "Rose");
    EXPECT_EQ(artist, "");
    EXPECT_EQ(category, "Miscellaneous");
}

TEST_F(LibraryFileImportTest, TheTemplatesFolderTakesEachContainerOnceAndNoWorkCopyStays) {
    TemplatesPane pane;
    CQZ_MivoMyCanvasTreeView folderPane(&pane);
    CQZ_MivoFileEntryFolder folder;
    folder.path = PathOf(Folder("My Mat Templates"));
    const CQZ_FilePath svg = PathOf(WriteSvg("Stars.svg"));

    EXPECT_EQ(folderPane.ImportAsTemplates({svg}, &folder), 1);
    ASSERT_EQ(pane.handed.size(), 1u);
    EXPECT_TRUE(fs::exists(fs::path(folder.path.GetPathUtf8()) / "Stars.mivomat"));
    EXPECT_FALSE(fs::exists(pane.handed[0])) << "the work copy stayed behind";
    std::string title, artist, category;
    ASSERT_TRUE(ReadHeader<CQZ_MivoDigiCanvas>(
        PathOf(fs::path(folder.path.GetPathUtf8()) / "Stars.mivomat"), title, artist, category));
    EXPECT_EQ(artist, "Anna");
    EXPECT_EQ(pane.reloads, 1);

    // The same name again: the folder keeps its file and nothing arrives.
    EXPECT_EQ(folderPane.ImportAsTemplates({svg}, &folder), 0);
    EXPECT_EQ(pane.handed.size(), 2u);
    EXPECT_FALSE(fs::exists(pane.handed[1]));
}

}  // namespace
