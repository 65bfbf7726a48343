#pragma once
// CQZ_FileDialog: every open, save-as, import, export and choose-folder
// action. The caller fills a FILE_DIALOG_REQUEST, hands it to Show with the
// owner window and a result handler, and reads the FILE_DIALOG_RESULT when
// the result event fires (only when something was chosen). The dialogs
// themselves are the desktop's (platform/winsys/file_chooser.h).
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/system/multicast_event.h"
#include "foundation/text/wide_string.h"
#include "platform/winsys/gdi/win_types.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/edit_box.h"
#include "ui/dialogs/dialog.h"
#include "ui/file_dialog/file_filter_list.h"

struct DRAW_SURFACE;
namespace platform {
struct FILE_CHOOSER_REQUEST;
}
class CQZ_Image;

enum FILE_DIALOG_MODE : std::int32_t {
    FILE_DIALOG_SAVE = 0,
    FILE_DIALOG_OPEN = 1,
    FILE_DIALOG_FOLDER = 3,
};

// FILE_DIALOG_REQUEST flags.
enum : std::uint32_t {
    FDR_INITIAL_FOLDER_TEXT = 0x1,
    FDR_INITIAL_FOLDER_PATH = 0x2,  // wins over the text; the folder chooser's root
    FDR_INITIAL_NAME = 0x4,
    FDR_TITLE = 0x8,  // the chooser's title instead of the task's
    FDR_FILTERS = 0x80,
    FDR_MULTIPLE = 0x100,
    FDR_DEFAULT_EXTENSION = 0x200,
};

struct FILE_DIALOG_REQUEST {
    std::uint32_t flags = 0;
    CQZ_String defaultExtension;
    FILE_FILTER_LIST filters;
    std::uint32_t filterIndex = 0;  // 1-based row shown first; 0 is the first
    std::u16string initialFolderText;
    CQZ_FilePath initialFolder;
    CQZ_FilePath secondPath;  // kept for the caller
    CQZ_String initialName;
    CQZ_String title;
    CQZ_String callerTexts[3];
    std::uint32_t callerValue = 0;  // copied into the result
    std::uint32_t callerFlags = 0;  // read by the subclasses' own Show
};

struct FILE_DIALOG_RESULT {
    std::int32_t filterIndex = 0;  // save: the chosen row, 0-based
    std::int32_t fileType = 0;     // save: the file-types value of that row
    std::uint32_t callerValue = 0;
    std::int32_t count = 0;  // with several files allowed: how many; else 0
    CQZ_FilePath path;       // the file (the first of several) or the folder
    std::vector<CQZ_FilePath> morePaths;
    bool chosen = false;
};

// Draws the picture into the surface at the largest size of its aspect
// (top left, or centred); false when it has no pixels or there is no room.
bool DrawPictureFitted(const CQZ_Image& picture, DRAW_SURFACE* surface, bool centred);

class CQZ_FileDialog : public CQZ_Dialog {
public:
    explicit CQZ_FileDialog(std::int32_t mode);
    // Takes its handlers off every cloud session.
    ~CQZ_FileDialog() override;

    // Dispatches the result event with the dialog.
    virtual void NotifyResult();
    virtual void FreeRequest();
    virtual void FreeResult();
    // Frees request and result, then the dialog itself.
    virtual void Release();
    // Takes the request; false (no event) when nothing was chosen. The
    // handler, if any, replaces those of the result event.
    virtual bool Show(std::unique_ptr<FILE_DIALOG_REQUEST> request, platform::HWND owner,
                      EVENT_HANDLER* handler);
    // Draws the file's first picture fitted inside the surface (aspect kept)
    // at its top left. False without a file; true with nothing drawn when no
    // importer reads the file.
    virtual bool DrawPreview(const CQZ_FilePath* file, DRAW_SURFACE* surface);
    // The desktop's dialog as it will be shown: subclasses replace the side
    // panel (preview, choices, text line); the base keeps it.
    virtual void PrepareChooser(platform::FILE_CHOOSER_REQUEST& /*chooser*/) {}
    // None: not chosen, false. A file: chosen, the event fires, true.
    virtual bool SetResultPath(const CQZ_FilePath* file);
    // Save: the name the file-name field shows after the user picked
    // another type row; the name unchanged here.
    virtual std::u16string NameForFilter(std::size_t filterIndex, const std::u16string& name);

    // Cloud drives of the current session set: the set's earlier request
    // handlers are cleared and the drive's second to eighth request events
    // reach OnCloudRequest (kinds 0 to 6). A signed-in drive answers true;
    // otherwise an interactive sign-in starts, ending in the drive's sign-in
    // hook, and Google Drive answers false, SkyDrive true. Without a set or
    // a session for the drive: Google Drive false, SkyDrive true.
    virtual bool BrowseGoogleDrive();
    virtual bool BrowseSkyDrive();
    // What subclasses do with the drives; nothing here.
    virtual void OnGoogleDriveSignedIn() {}
    virtual void OnSkyDriveSignedIn() {}
    virtual void OnCloudRequest(int /*kind*/, void* /*requestData*/) {}

    TQZ_Event<CQZ_FileDialog*> resultEvent;
    std::int32_t mode;
    std::unique_ptr<FILE_DIALOG_REQUEST> request;
    std::unique_ptr<FILE_DIALOG_RESULT> result;
    // One value per filter row, filled by the creator of a save dialog.
    std::vector<std::int32_t> fileTypes;
    // For subclasses that add their own items; the base does not use them.
    CQZ_ControlEditBox editBox;
    CQZ_ControlDropList dropList;

private:
    // Connects the drive's request events and signs in; the browse answer.
    bool BrowseDrive(int sessionIndex, bool answerWithoutSession,
                     void (CQZ_FileDialog::*signedIn)());
    // The chooser's side panel: DrawPreview into the panel's surface.
    bool DrawChooserPreview(const std::u16string& file, cairo_surface_t* target);
};

class CQZ_FileOpenDialog : public CQZ_FileDialog {
public:
    using CQZ_FileDialog::CQZ_FileDialog;
};
class CQZ_FileSaveDialog : public CQZ_FileDialog {
public:
    using CQZ_FileDialog::CQZ_FileDialog;
};
class CQZ_FolderChooseDialog : public CQZ_FileDialog {
public:
    using CQZ_FileDialog::CQZ_FileDialog;
};
