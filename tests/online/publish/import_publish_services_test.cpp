// The import dialogs' publishing model as the program installs it: a picture
// added to a batch becomes a pattern item whose preview lies in the dialog's
// own folder, and packaging writes the library file under the very name the
// dialogs check for existing files, stepping the please-wait window's bar.
#include "online/publish/import_publish_services.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/system/progress_display.h"
#include "online/publish/publish_batch.h"
#include "online/publish/publish_replace_dialog.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "publish_test_support.h"

namespace {

using publish_test::PathOf;

// A please-wait window that only keeps its bar's position.
class BarOnly : public CQZ_ProgressDisplay {
public:
    bool Run() override { return true; }
    bool Close() override { return true; }
    // Takes an absolute position, not a step, so pos holds the last value set.
    void SetPos(int position) override { pos = position; }
    int GetPos() override { return pos; }
    bool IsReady() override { return true; }
    int pos = 0;
};

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class ImportPublishServicesTest : public publish_test::PublishTest {};

TEST_F(ImportPublishServicesTest, APicturePackagedIntoTheLibraryUnderTheCheckedName) {
    const std::unique_ptr<CQZ_PublishServices> services = MakeImportPublishServices();
    const std::filesystem::path work = Folder("dialog-work");
    const std::filesystem::path library = Folder("My Patterns");
    // The folder passed here is where the batch puts its previews, apart from the library folder
    // that receives the package.
    std::unique_ptr<CQZ_PublishBatch> batch = services->MakeBatch(PathOf(work));

    CQZ_PublishItem* rose = batch->AddFile(PathOf(WritePng("Rose.png", 40, 30)));
    ASSERT_NE(rose, nullptr);
    EXPECT_EQ(rose->GetFileType(), PUBLISH_FILE_PICTURE);
    EXPECT_EQ(rose->GetSource(), PUBLISH_SOURCE::File);
    // A file that is not a picture gives null and takes no place in the batch, so the next picture
    // gets index 1.
    EXPECT_EQ(batch->AddFile(PathOf(temp_.write("notes.txt", "not a picture"))), nullptr);
    CQZ_PublishItem* other = batch->AddFile(PathOf(WritePng("Other.png", 10, 10)));
    ASSERT_NE(other, nullptr);
    // Removing a row leaves the other item's handle good.
    const int first = 1;
    // Takes a count and a pointer to that many indexes. Rose is 0 and Other is 1, so this removes
    // Other.
    batch->RemoveItems(1, &first);
    ASSERT_EQ(batch->GetCount(), 1u);
    // Compares pointers, not titles: the handle from AddFile must still be the same object after
    // its neighbour is gone.
    EXPECT_EQ(batch->GetItem(0), rose);

    rose->SetTitle(CQZ_String(u"Rose"));
    rose->SetCategory(CQZ_String(u"Flowers"));
    rose->SetKeyword(2, CQZ_String(u"red"));
    EXPECT_EQ(rose->GetKeyword(2).ToWString(), u"red");
    rose->SetKind(PUBLISH_KIND_PATTERN);
    rose->SetPrice(0.0);
    rose->SetOutput(true);
    // Must come before the preview path is read, since the test expects a file path there straight
    // afterwards.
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
    // Builds the path with the same helper the dialogs use to look for existing files. If the
    // packager named its file differently, the dialogs would miss it and not ask about replacing.
    const CQZ_FilePath expected = LibraryFilePath(target.folder, PUBLISH_KIND_PATTERN, u"Rose");
    EXPECT_TRUE(expected.Exists()) << expected.GetPathUtf8();
    // One item was packaged, so the bar moves from 0 to 1.
    EXPECT_EQ(bar.pos, 1);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(library)) ++files;
    // The package must be the library folder's only entry; a preview or a temporary file left
    // there would raise the count.
    EXPECT_EQ(files, 1u);
}

// The title is set and the category is left empty, so both the item's own check and the batch's
// must fail, and the batch must say why through its error code.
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

TEST_F(ImportPublishServicesTest, ReplaceDesignsUnselectsTheRowsClearedAndCancelAbandons) {
    const std::unique_ptr<CQZ_PublishServices> services = MakeImportPublishServices();
    std::unique_ptr<CQZ_PublishBatch> batch = services->MakeBatch(PathOf(Folder("work")));
    for (const char* name : {"One.png", "Two.png", "Three.png"}) {
        CQZ_PublishItem* item = batch->AddFile(PathOf(WritePng(name, 8, 8)));
        ASSERT_NE(item, nullptr);
        std::string title(name);
        // Drops the four characters of ".png", so "One.png" becomes "One".
        title.resize(title.size() - 4);
        // Widens character by character, which is correct because these names are plain ASCII.
        item->SetTitle(CQZ_String(std::u16string(title.begin(), title.end()).c_str()));
        item->SetCategory(CQZ_String(u"Flowers"));
        item->SetKind(PUBLISH_KIND_PATTERN);
        item->SetOutput(true);
    }
    // Rows for the items whose files exist: the first and the last.
    const std::vector<int> existing = {0, 2};
    std::vector<std::u16string> titles;
    platform::INT_PTR answer = 0;
    // The first callable opens the dialog and keeps its answer; the second drives the controls
    // while it is open. It has to end with a click that closes the dialog.
    const dialog_harness::DIALOG_RUN run = dialog_harness::RunDialog(
        [&] { answer = services->RunReplaceDesigns(nullptr, *batch, existing); },
        [&](dialog_harness::DialogDriver& dialog) {
            const platform::HWND list = dialog.Item(res::IDC_PUBLISH_REPLACE_LIST);
            const int rows = static_cast<int>(platform::SendMessageW(list, platform::LVM_GETITEMCOUNT, 0, 0));
            for (int row = 0; row < rows; ++row) {
                char16_t text[64] = {};
                platform::LVITEMW item{};
                item.iSubItem = 1;
                // The control copies the text into this buffer. The limit of 64 includes the
                // terminating zero, so up to 63 characters fit.
                item.pszText = text;
                item.cchTextMax = 64;
                platform::SendMessageW(list, platform::LVM_GETITEMTEXTW, static_cast<platform::WPARAM>(row),
                                       reinterpret_cast<platform::LPARAM>(&item));
                titles.push_back(text);
            }
            // The last row's check box cleared.
            platform::LVITEMW state{};
            // Limits the change to the state image bits, leaving selection and focus alone.
            state.stateMask = platform::LVIS_STATEIMAGEMASK;
            // In a list view with check boxes, state image 1 is the empty box and 2 the ticked
            // one. The index sits in bits 12 to 15, so 1 becomes 0x1000.
            state.state = platform::INDEXTOSTATEIMAGEMASK(1);
            // The 1 is the row number, which here means "Three", the batch's third item.
            platform::SendMessageW(list, platform::LVM_SETITEMSTATE, 1,
                                   reinterpret_cast<platform::LPARAM>(&state));
            dialog.Click(res::IDC_PUBLISH_REPLACE_FILES);
        });
    EXPECT_EQ(run.captions, std::vector<std::u16string>{u"Replace Designs"});
    EXPECT_EQ(answer, platform::IDOK);
    EXPECT_EQ(titles, (std::vector<std::u16string>{u"One", u"Three"}));
    // The packager writes the checked item and the one never asked about.
    PUBLISH_TARGET target;
    target.folder = PathOf(Folder("Patterns"));
    ASSERT_TRUE(services->RunContentPackager(*batch, target, kImportPackagingFlags, nullptr))
        << batch->GetErrorCode();
    // "One" stays checked and "Two" was not in the list, so both keep their output setting and are
    // written. Clearing the row for "Three" turned its output off.
    for (const auto& [title, written] :
         std::vector<std::pair<std::u16string, bool>>{{u"One", true}, {u"Two", true}, {u"Three", false}})
        EXPECT_EQ(LibraryFilePath(target.folder, PUBLISH_KIND_PATTERN, title).Exists(), written)
            << std::string(title.begin(), title.end());

    // Cancel abandons: IDCANCEL.
    dialog_harness::RunDialog(
        [&] { answer = services->RunReplaceDesigns(nullptr, *batch, existing); },
        [&](dialog_harness::DialogDriver& dialog) { dialog.Click(platform::IDCANCEL); });
    // The answer still held IDOK from the first run, so this shows that cancelling returned a
    // value of its own.
    EXPECT_EQ(answer, platform::IDCANCEL);
}

// Uses the concrete PUBLISH_BATCH instead of the service interface, so that the state function can
// read the items' selected fields directly.
TEST_F(ImportPublishServicesTest, ReplaceDesignsPassesTheDialogChecks) {
    PUBLISH_BATCH batch;
    for (const char* name : {"Rose.png", "Tulip.png"}) ASSERT_NE(batch.AddFile(PathOf(WritePng(name, 8, 8))), nullptr);
    const std::vector<int> both = {0, 1};
    // Sums up what the dialog may change as one string: with both items selected it reads
    // "selected 11", with the second one cleared "selected 10".
    const auto state = [&] {
        return "selected " + std::to_string(batch.items[0]->selected) + std::to_string(batch.items[1]->selected);
    };
    // It opens over an owner, as over an import dialog.
    platform::WNDCLASSEXW windowClass{};
    // The default procedure is enough for a window that just serves as owner. The class must be
    // registered before CreateWindowExW can find it by name.
    windowClass.lpfnWndProc = platform::DefWindowProcW;
    windowClass.lpszClassName = u"ReplaceDesignsOwner";
    platform::RegisterClassExW(&windowClass);
    const platform::HWND owner = platform::CreateWindowExW(
        0, u"ReplaceDesignsOwner", u"", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE, 0, 0,
        300, 300, nullptr, nullptr, nullptr, nullptr);
    dialog_harness::DIALOG_CHECKS checks{"publish_replace",
                                         [&] {
                                             // Builds a new dialog whenever the checks open one,
                                             // over the same batch, so changes to the items carry
                                             // over from one opening to the next.
                                             CQZ_MivoPublishReplaceDialog dialog(batch, both);
                                             dialog.Run(owner);
                                         },
                                         state,
                                         0,
                                         u""};
    dialog_harness::DialogChecks(checks);
    // Comes after the checks, because destroying an owner window also destroys the windows it
    // owns.
    platform::DestroyWindow(owner);
}

}  // namespace
