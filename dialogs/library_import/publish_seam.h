#pragma once
// What the Import Patterns and Import Shapes dialogs use of the publishing
// model: a batch of items made from outside files, the fields of an item,
// the batch's checks, the content packager that writes every marked item as
// one library content file, and the "Replace Designs" question. The online
// services install the real ones (SetPublishServices); until then the
// dialogs add no file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "platform/winsys/gdi/win_types.h"

class CQZ_ProgressDisplay;

// Item kinds (the list's "Type" column and the library file's extension).
enum : std::int32_t {
    PUBLISH_KIND_CUT = 0,
    PUBLISH_KIND_PRINT2CUT = 1,
    PUBLISH_KIND_PATTERN = 2,
    PUBLISH_KIND_FONT = 3,
    PUBLISH_KIND_MAT = 5,
    PUBLISH_KIND_MGT = 6,
    PUBLISH_KIND_MGF = 7,
};

// The detected type of an added file.
enum : std::int32_t {
    PUBLISH_FILE_DESIGN = 2,
    PUBLISH_FILE_PICTURE = 3,
    PUBLISH_FILE_FONT = 4,
};

// Where an item's content comes from.
enum class PUBLISH_SOURCE : std::int32_t { File = 0, Collection = 1, Selection = 2 };

// Batch error codes (Validate and the packager).
enum : std::int32_t {
    PUBLISH_ERROR_NONE = 0,
    PUBLISH_ERROR_NO_TITLE = 1,
    PUBLISH_ERROR_NO_CATEGORY = 3,
    PUBLISH_ERROR_NO_PRICE = 4,
};

// Number of keyword fields of an item.
inline constexpr int kPublishKeywords = 4;

// One item of a batch (PUBLISH_ITEM).
class CQZ_PublishItem {
public:
    virtual ~CQZ_PublishItem() = default;
    virtual CQZ_String GetTitle() const = 0;
    virtual void SetTitle(const CQZ_String& title) = 0;
    virtual CQZ_String GetCategory() const = 0;
    virtual void SetCategory(const CQZ_String& category) = 0;
    // index 0 to kPublishKeywords - 1
    virtual CQZ_String GetKeyword(int index) const = 0;
    virtual void SetKeyword(int index, const CQZ_String& keyword) = 0;
    virtual CQZ_String GetDescription() const = 0;
    virtual void SetDescription(const CQZ_String& description) = 0;
    virtual std::int32_t GetKind() const = 0;
    virtual void SetKind(std::int32_t kind) = 0;
    virtual void SetPrice(double price) = 0;
    // PUBLISH_FILE_* of the source file.
    virtual std::int32_t GetFileType() const = 0;
    virtual PUBLISH_SOURCE GetSource() const = 0;
    virtual CQZ_FilePath GetSourcePath() const = 0;
    // The preview picture file; empty when there is none.
    virtual CQZ_FilePath GetPreviewPath() const = 0;
    virtual bool IsValid() const = 0;
    // Marks the item for the packager's output.
    virtual void SetOutput(bool output) = 0;
    virtual void MakeRequiredPreview() = 0;
};

// The items of one import (PUBLISH_BATCH), in list order.
class CQZ_PublishBatch {
public:
    virtual ~CQZ_PublishBatch() = default;
    virtual std::size_t GetCount() const = 0;
    virtual CQZ_PublishItem* GetItem(std::size_t index) = 0;
    // A new item for the file, or null when the file cannot be used
    // (PUBLISH_BATCH::AddFile).
    virtual CQZ_PublishItem* AddFile(const CQZ_FilePath& path) = 0;
    // The collection item, or null.
    virtual CQZ_PublishItem* GetCurrentItem() = 0;
    // Deletes the items of the rows (never the collection item; rows
    // outside the batch are skipped).
    virtual void RemoveItems(int count, const int* rows) = 0;
    // Deletes every item and forgets the collection item.
    virtual void RemoveAll() = 0;
    // False with the error code set.
    virtual bool Validate() = 0;
    virtual std::int32_t GetErrorCode() const = 0;
    virtual void SetArtist(const CQZ_String& artist) = 0;
};

// Where the packager writes: the owning library's folder, the items whose
// existing files it may replace, and the owner's library.
struct PUBLISH_TARGET {
    CQZ_FilePath folder;
    std::vector<int> replaceItems;
    void* library = nullptr;  // not owned
};

// Packaging flags the import dialogs pass.
inline constexpr std::uint32_t kImportPackagingFlags = 0x30;

class CQZ_PublishServices {
public:
    virtual ~CQZ_PublishServices() = default;
    // An empty batch whose temporary files (previews) go into `workFolder`.
    virtual std::unique_ptr<CQZ_PublishBatch> MakeBatch(const CQZ_FilePath& workFolder) = 0;
    // CONTENT_PACKAGER::Run: one library file per marked item inside the
    // target folder, named by LibraryFileName, stepping the progress; false
    // with the batch's error code set. Runs on a worker thread.
    virtual bool RunContentPackager(CQZ_PublishBatch& batch, const PUBLISH_TARGET& target,
                                    std::uint32_t flags, CQZ_ProgressDisplay* progress) = 0;
    // The "Replace Designs" question over `owner` for the items whose files
    // exist; IDOK to replace them.
    virtual platform::INT_PTR RunReplaceDesigns(platform::HWND owner, CQZ_PublishBatch& batch,
                                                const std::vector<int>& existing) = 0;
    // What a library folder's "Add File..." makes of outside files: one
    // container each in `folder`, priced 0, in "Miscellaneous", by `artist`.
    // For mat templates each container's kind follows its file (a picture a
    // pattern, a font a font, anything else a mat template) and holds the
    // file once more as the one piece of a "Pieces" group. The containers
    // written, in order; none without the online services.
    virtual std::vector<CQZ_FilePath> PackageLibraryFiles(const std::vector<CQZ_FilePath>& /*files*/,
                                                          const CQZ_FilePath& /*folder*/,
                                                          const CQZ_String& /*artist*/,
                                                          bool /*matTemplates*/) {
        return {};
    }
};

// The install point; null removes the services.
void SetPublishServices(std::unique_ptr<CQZ_PublishServices> services);
CQZ_PublishServices* GetPublishServices();

// Whether a title can name a library file: not empty, no path separator,
// no ".." and no control character. A title that fails could write
// outside the library's folder.
bool IsUsableLibraryTitle(std::u16string_view title);
// The library file name of an item: the title (at most 255 characters) and
// the extension of its kind.
std::u16string LibraryFileName(std::int32_t kind, std::u16string_view title);
// The file's path in `folder`; empty when the title cannot name a file.
CQZ_FilePath LibraryFilePath(const CQZ_FilePath& folder, std::int32_t kind,
                             std::u16string_view title);
