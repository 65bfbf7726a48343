#pragma once
// Import Patterns and Import Shapes: the library windows' dialogs that turn
// outside files into library items. Every added file becomes an item with a
// title, a category, four keywords and a description, edited one item at a
// time or for several selected items at once; OK checks the items, asks
// before existing library files are replaced and packages every item into
// the owning library's folder on a worker behind the please-wait window.
// The two dialogs differ only in their template, categories, file filter
// and the kinds they give added files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/library_import/import_selection.h"
#include "dialogs/library_import/publish_seam.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_image.h"
#include "ui/controls/control_list_view.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

struct FILE_DIALOG_REQUEST;

// The library window that opens an import dialog.
class CQZ_LibraryImportOwner {
public:
    virtual ~CQZ_LibraryImportOwner() = default;
    // The library's own folder: the packaged files go there.
    virtual CQZ_FilePath GetLibraryFolder() = 0;
    // The owner's library, handed to the packager.
    virtual void* GetLibraryReference() = 0;

    // The items whose library files already exist (filled by OK).
    std::vector<int> existingItems;
};

// The item ids of one template.
struct IMPORT_DIALOG_ITEMS {
    std::uint32_t add, remove, removeAll, list, source, title, category;
    std::uint32_t keywords[kPublishKeywords];
    std::uint32_t description, picture;
};

// The longest title the box takes.
inline constexpr int kImportTitleLimit = 255;

class CQZ_MivoImportLibraryDialog : public CQZ_Dialog {
public:
    CQZ_MivoImportLibraryDialog(CQZ_LibraryImportOwner* owner, const IMPORT_DIALOG_ITEMS& items,
                                std::vector<std::u16string> categories);
    // Removes the dialog's private work folder and everything in it.
    ~CQZ_MivoImportLibraryDialog() override;

    void UpdateControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) override;
    std::intptr_t OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* params) override;

    // The first row equal to `text` (exactly); 0 when none.
    int FindCategory(const CQZ_String& text) const;

    std::vector<std::u16string> categoryNames;
    CQZ_ControlListView fileList;
    CQZ_ControlButton addButton, removeButton, removeAllButton;
    CQZ_ControlStaticText sourceText;
    CQZ_ControlEditBox titleBox;
    CQZ_ControlDropList categoryList;
    CQZ_ControlEditBox keywordBoxes[kPublishKeywords];
    CQZ_ControlEditBox descriptionBox;
    CQZ_ControlImage pictureBox;
    std::unique_ptr<CQZ_PublishBatch> batch;
    CQZ_LibraryImportOwner* owner;  // not owned
    // A folder of this dialog's own for the batch's temporary files.
    CQZ_FilePath workFolder;
    // The single selected item's preview picture, inside workFolder.
    CQZ_FilePath previewFile;
    CQZ_ImportItemSelection selection;
    PUBLISH_TARGET packagingTarget;
    bool packagingFailed = false;
    CQZ_DialogWorkerThreadParams workerParams;

protected:
    // The file chooser's rows.
    virtual void AddFilters(FILE_DIALOG_REQUEST& request) const = 0;
    // The kind an added file's item takes from its detected type.
    virtual std::int32_t KindForFileType(std::int32_t fileType, std::int32_t kind) const = 0;

private:
    void AddFiles();
    void SelectionChanged();
    void ShowSelection();
    bool CommitEdits(bool check);
    void RemoveHighlighted();
    void RemoveAllItems();
    bool Import();
    bool Package();
    void ShowBatchError(std::int32_t code);
    void RefillList(const std::vector<int>& highlighted);
    std::vector<int> HighlightedRows();
    void Highlight(int row, bool on);
    void ClearPicture();
    void DeletePreviewFile();
    void EnableDetails(bool enable);

    const IMPORT_DIALOG_ITEMS ids_;
};

class CQZ_MivoImportPatternsDialog : public CQZ_MivoImportLibraryDialog {
public:
    explicit CQZ_MivoImportPatternsDialog(CQZ_LibraryImportOwner* owner);

    // The 47 pattern category rows, "<Select a Category>" first.
    static void BuildCategoryList(std::vector<std::u16string>& rows);
    static int FindCategory(const std::vector<std::u16string>& rows, const CQZ_String& text);
    static void ClearCategoryList(std::vector<std::u16string>& rows) { rows.clear(); }

protected:
    void AddFilters(FILE_DIALOG_REQUEST& request) const override;
    std::int32_t KindForFileType(std::int32_t fileType, std::int32_t kind) const override;
};

class CQZ_MivoImportShapesDialog : public CQZ_MivoImportLibraryDialog {
public:
    // `categories`: the shapes library's rows, "<Select a Category>" first.
    CQZ_MivoImportShapesDialog(CQZ_LibraryImportOwner* owner,
                               std::vector<std::u16string> categories);

protected:
    void AddFilters(FILE_DIALOG_REQUEST& request) const override;
    std::int32_t KindForFileType(std::int32_t fileType, std::int32_t kind) const override;
};

// Runs the dialogs modally over `parent` (the library window).
void RunImportPatternsDialog(CQZ_LibraryImportOwner& owner, platform::HWND parent);
void RunImportShapesDialog(CQZ_LibraryImportOwner& owner, platform::HWND parent,
                           std::vector<std::u16string> categories);
