#include "online/publish/import_publish_services.h"

#include <cmath>
#include <map>

#include "foundation/system/progress_display.h"
#include "online/publish/content_packager.h"
#include "online/publish/publish_batch.h"
#include "online/publish/publish_replace_dialog.h"
#include "ui/progress/progress_reports.h"

namespace {

// One PUBLISH_ITEM as the import dialogs see it; the item's kinds are the
// dialogs' kinds, number for number.
class ImportItem : public CQZ_PublishItem {
public:
    explicit ImportItem(PUBLISH_ITEM& item) : item_(item) {}

    CQZ_String GetTitle() const override { return item_.title; }
    void SetTitle(const CQZ_String& title) override { item_.title = title; }
    CQZ_String GetCategory() const override { return item_.category; }
    void SetCategory(const CQZ_String& category) override { item_.category = category; }
    CQZ_String GetKeyword(int index) const override {
        const CQZ_String* keyword = Keyword(index);
        return keyword != nullptr ? *keyword : CQZ_String();
    }
    void SetKeyword(int index, const CQZ_String& keyword) override {
        if (CQZ_String* field = Keyword(index)) *field = keyword;
    }
    CQZ_String GetDescription() const override { return item_.description; }
    void SetDescription(const CQZ_String& description) override { item_.description = description; }
    std::int32_t GetKind() const override { return item_.contentKind; }
    void SetKind(std::int32_t kind) override { item_.contentKind = kind; }
    void SetPrice(double price) override {
        item_.price = static_cast<int>(std::lround(price * 100.0));
    }
    std::int32_t GetFileType() const override { return item_.sourceKind; }
    PUBLISH_SOURCE GetSource() const override {
        return item_.itemMode == 0 ? PUBLISH_SOURCE::Collection : PUBLISH_SOURCE::File;
    }
    CQZ_FilePath GetSourcePath() const override { return item_.sourceFile; }
    CQZ_FilePath GetPreviewPath() const override {
        return item_.previewPath.Exists() ? item_.previewPath : CQZ_FilePath();
    }
    bool IsValid() const override { return item_.Check(); }
    void SetOutput(bool output) override { item_.selected = output ? 1 : 0; }
    void MakeRequiredPreview() override { item_.MakeRequiredPreview(); }

private:
    CQZ_String* Keyword(int index) const {
        switch (index) {
        case 0: return &item_.keyword1;
        case 1: return &item_.keyword2;
        case 2: return &item_.keyword3;
        case 3: return &item_.keyword4;
        default: return nullptr;
        }
    }

    PUBLISH_ITEM& item_;
};

// A PUBLISH_BATCH whose previews go into the dialog's own folder.
class ImportBatch : public CQZ_PublishBatch {
public:
    explicit ImportBatch(const CQZ_FilePath& workFolder) { batch.workFolder = workFolder; }

    std::size_t GetCount() const override { return batch.items.size(); }
    CQZ_PublishItem* GetItem(std::size_t index) override {
        return index < batch.items.size() ? Wrap(batch.items[index].get()) : nullptr;
    }
    CQZ_PublishItem* AddFile(const CQZ_FilePath& path) override { return Wrap(batch.AddFile(path)); }
    CQZ_PublishItem* GetCurrentItem() override { return Wrap(batch.currentItem); }
    void RemoveItems(int count, const int* rows) override {
        batch.RemoveItems(count, rows);
        Forget();
    }
    void RemoveAll() override {
        batch.RemoveAll();
        Forget();
    }
    bool Validate() override { return batch.Validate(); }
    std::int32_t GetErrorCode() const override { return batch.resultCode; }
    void SetArtist(const CQZ_String& artist) override { batch.SetArtist(artist); }

    PUBLISH_BATCH batch;

private:
    CQZ_PublishItem* Wrap(PUBLISH_ITEM* item) {
        if (item == nullptr) return nullptr;
        std::unique_ptr<ImportItem>& wrapped = wrappers_[item];
        if (!wrapped) wrapped = std::make_unique<ImportItem>(*item);
        return wrapped.get();
    }
    // Drops the wrappers of items the batch no longer holds.
    void Forget() {
        std::map<const PUBLISH_ITEM*, std::unique_ptr<ImportItem>> kept;
        for (const auto& item : batch.items)
            if (auto found = wrappers_.find(item.get()); found != wrappers_.end())
                kept.emplace(item.get(), std::move(found->second));
        wrappers_ = std::move(kept);
    }

    std::map<const PUBLISH_ITEM*, std::unique_ptr<ImportItem>> wrappers_;
};

// The packager's steps on the please-wait window's bar.
class DisplayProgress : public CQZ_MivoPublishProgress {
public:
    explicit DisplayProgress(CQZ_ProgressDisplay* display) : display_(display) {}
    int GetPosition() override { return display_ != nullptr ? display_->GetPos() : 0; }
    void SetPosition(int position) override {
        if (display_ != nullptr) display_->SetPos(position);
    }
    void Advance(int delta) override { SetPosition(GetPosition() + delta); }

private:
    CQZ_ProgressDisplay* display_;
};

class ImportPublishServices : public CQZ_PublishServices {
public:
    std::unique_ptr<CQZ_PublishBatch> MakeBatch(const CQZ_FilePath& workFolder) override {
        return std::make_unique<ImportBatch>(workFolder);
    }
    bool RunContentPackager(CQZ_PublishBatch& batch, const PUBLISH_TARGET& target,
                            std::uint32_t flags, CQZ_ProgressDisplay* progress) override {
        auto* ours = dynamic_cast<ImportBatch*>(&batch);
        if (ours == nullptr) return false;
        DisplayProgress steps(progress);
        return CONTENT_PACKAGER::Run(ours->batch, target.folder, flags, nullptr, &steps);
    }
    platform::INT_PTR RunReplaceDesigns(platform::HWND owner, CQZ_PublishBatch& batch,
                                        const std::vector<int>& existing) override {
        auto* ours = dynamic_cast<ImportBatch*>(&batch);
        if (ours == nullptr) return platform::IDCANCEL;
        CQZ_MivoPublishReplaceDialog question(ours->batch, existing);
        return question.Run(owner);
    }
    std::vector<CQZ_FilePath> PackageLibraryFiles(const std::vector<CQZ_FilePath>& files,
                                                  const CQZ_FilePath& folder,
                                                  const CQZ_String& artist,
                                                  bool matTemplates) override {
        PUBLISH_BATCH batch;
        for (const CQZ_FilePath& file : files) {
            PUBLISH_ITEM* item = batch.AddFile(file);
            if (item == nullptr) continue;
            item->price = 0;
            if (!matTemplates) continue;
            item->contentKind = MatImportContentKind(item->sourceKind);
            auto group = std::make_unique<PUBLISH_EXTRA_GROUP>();
            group->item = item;
            group->name = CQZ_String(u"Pieces");
            group->AddPiece(file);
            item->extraGroups.push_back(std::move(group));
        }
        const CQZ_String category(u"Miscellaneous");
        batch.SetItemsCategory(&category);
        // The packager signs every item with the batch's artist.
        batch.SetArtist(artist);
        CONTENT_PACKAGER::Run(batch, folder, kImportPackagingFlags, nullptr, nullptr);
        return batch.producedFiles;
    }

private:
    // A file brought into the mat templates keeps what it is when that is
    // a picture or a font; anything else becomes a mat template.
    static int MatImportContentKind(int sourceKind) {
        switch (sourceKind) {
            case PUBLISH_SOURCE_PICTURE: return PUBLISH_CONTENT_PATTERN;
            case PUBLISH_SOURCE_FONT: return PUBLISH_CONTENT_FONT;
            default: return PUBLISH_CONTENT_MAT_TEMPLATE;
        }
    }
};

}  // namespace

std::unique_ptr<CQZ_PublishServices> MakeImportPublishServices() {
    return std::make_unique<ImportPublishServices>();
}

void InstallImportPublishServices() { SetPublishServices(MakeImportPublishServices()); }
