#pragma once
// The requests the main window hands out for its file dialogs: an open-file
// request with one of four sets of type filters (projects, readable designs,
// pictures, fonts), a folder request with the event that reports the chosen
// folder, and a save-file request with the project or picture types. They
// only prepare and hold a request; the toolkit's file dialogs show it.
#include <memory>

#include "foundation/system/multicast_event.h"
#include "ui/file_dialog/file_dialog.h"

class CQZ_MivoWorkspaceUI;

class CQZ_MivoChooseFileUI {
public:
    explicit CQZ_MivoChooseFileUI(CQZ_MivoWorkspaceUI* owner);
    virtual ~CQZ_MivoChooseFileUI() = default;
    // Each appends a group row, one row per type and "All Files (*.*)".
    virtual bool SetProjectFilters();
    virtual bool SetReadableFilters();
    virtual bool SetImageFilters();
    virtual bool SetFontFilters();

    std::unique_ptr<FILE_DIALOG_REQUEST> request;
    CQZ_MivoWorkspaceUI* workspace;
};

class CQZ_MivoChooseFolderUI {
public:
    explicit CQZ_MivoChooseFolderUI(CQZ_MivoWorkspaceUI* owner);
    virtual ~CQZ_MivoChooseFolderUI();

    TQZ_Event<FILE_DIALOG_RESULT*> folderChosen;
    std::unique_ptr<FILE_DIALOG_REQUEST> request;
    CQZ_MivoWorkspaceUI* workspace;
};

class CQZ_MivoSaveFileUI {
public:
    explicit CQZ_MivoSaveFileUI(CQZ_MivoWorkspaceUI* owner);
    virtual ~CQZ_MivoSaveFileUI() = default;
    // One row per type, neither a group row nor "All Files".
    virtual bool SetProjectFilters();
    virtual bool SetImageFilters();

    std::unique_ptr<FILE_DIALOG_REQUEST> request;
    CQZ_MivoWorkspaceUI* workspace;
};
