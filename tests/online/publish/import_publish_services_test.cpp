// The import dialogs' publishing model as the program installs it: a picture
// added to a batch becomes a pattern item whose preview lies in the dialog's
// own folder, and packaging writes the library file under the very name the
// dialogs check for existing files, stepping the please-wait window's bar.
#include "online/publish/import_publish_services.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/system/progress_display.h"
#include "online/publish/publish_batch.h"
#include "publish_test_support.h"

namespace {

using publish_test::PathOf;

// A please-wait window that only keeps its bar's position.
class BarOnly : public CQZ_ProgressDisplay {
public:
    bool Run() override { return true; }
    bool Close() override { return true; }
    void SetPos(int position) override { pos = position; }
    int GetPos() override { return pos; }
    bool IsReady() override { return true; }
    int pos = 0;
};

class ImportPublishServicesTest : public publish_test::PublishTest {};

TEST_F(ImportPublishServicesTest, APicturePackagedIntoTheLibraryUnderTheCheckedName) {
    const std::unique_ptr<CQZ_PublishServices> services = MakeImportPublishServices();
    const std::filesystem::path work = Folder("dialog-work");
    const std::filesystem::path library = Folder("My Patterns");
    std::unique_ptr<CQZ_PublishBatch> batch = services->MakeBatch(PathOf(work));

    CQZ_PublishItem* rose = batch->AddFile(PathOf(WritePng("Rose.png", 40, 30)));
    ASSERT_NE(rose, nullptr);
    EXPECT_EQ(rose->GetFileType(), PUBLISH_FILE_PICTURE);
    EXPECT_EQ(rose->GetSource(), PUBLISH_SOURCE::File);
    EXPECT_EQ(batch->AddFile(PathOf(temp_.write("notes.txt", "not a picture"))), nullptr);
    CQZ_PublishItem* other = batch->AddFile(PathOf(WritePng("Other.png", 10, 10)));
    ASSERT_NE(other, nullptr);
    // Removing a row leaves the other item's handle good.
    const int first = 1;
    batch->RemoveItems(1, &first);
    ASSERT_EQ(batch->GetCount(), 1u);
    EXPECT_EQ(batch->GetItem(0), rose);

    rose->SetTitle(CQZ_String(u"Rose"));
    rose->SetCategory(CQZ_String(u"Flowers"));
    rose->SetKeyword(2, CQZ_String(u"red"));
    EXPECT_EQ(rose->GetKeyword(2).ToWString(), u"red");
    rose->SetKind(PUBLISH_KIND_PATTERN);
    rose->SetPrice(0.0);
    rose->SetOutput(true);
    rose->MakeRequiredPreview();
    // The preview stays in the dialog's own folder.
    const CQZ_FilePath preview = rose->GetPreviewPath();
    ASSERT_FALSE(preview.IsEmpty());
    EXPECT_EQ(std::filesystem::path(preview.GetPathUtf8()).parent_path(), work);
    ASSERT_TRUE(batch->Validate()) << batch->GetErrorCode();

    PUBLISH_TARGET target;
    target.folder = PathOf(library);
    BarOnly bar;
    ASSERT_TRUE(services->RunContentPackager(*batch, target, kImportPackagingFlags, &bar))
        << batch->GetErrorCode();
    const CQZ_FilePath expected = LibraryFilePath(target.folder, PUBLISH_KIND_PATTERN, u"Rose");
    EXPECT_TRUE(expected.Exists()) << expected.GetPathUtf8();
    EXPECT_EQ(bar.pos, 1);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(library)) ++files;
    EXPECT_EQ(files, 1u);
}

TEST_F(ImportPublishServicesTest, AnItemWithoutACategoryFailsTheBatch) {
    const std::unique_ptr<CQZ_PublishServices> services = MakeImportPublishServices();
    std::unique_ptr<CQZ_PublishBatch> batch = services->MakeBatch(PathOf(Folder("work")));
    CQZ_PublishItem* item = batch->AddFile(PathOf(WritePng("Leaf.png", 8, 8)));
    ASSERT_NE(item, nullptr);
    item->SetTitle(CQZ_String(u"Leaf"));
    EXPECT_FALSE(item->IsValid());
    EXPECT_FALSE(batch->Validate());
    EXPECT_EQ(batch->GetErrorCode(), PUBLISH_ERROR_NO_CATEGORY);
}

}  // namespace
