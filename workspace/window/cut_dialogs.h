#pragma once
// The windows of the cut that come with the cut dialogs above this library
// (cut settings, cutter settings, test cut, set origin, replace tool, the
// job dialog, the cutter manager and the cutter-not-found dialog). The
// program installs them; until then each answers false: nothing is shown.
#include <cstdint>
#include <memory>

#include "platform/winsys/winsys.h"

class CQZ_MivoCutJobList;
class CQZ_MivoCutter;
class CQZ_MivoCutterSettings;
class CQZ_MivoCutUI;
class CQZ_MivoDevice;
class CQZ_MivoWorkspaceUI;
struct CUT_MATERIAL_GROUP;
struct CUT_PRESET_EDIT_RESULT;
struct PROJECT_DOCUMENT;

class CQZ_CutDialogs {
public:
    virtual ~CQZ_CutDialogs() = default;
    // Template 612; its end code goes to the cut UI's OnCutCommand.
    virtual bool RunCutSettings(CQZ_MivoWorkspaceUI&, CQZ_MivoCutUI&, PROJECT_DOCUMENT*,
                                CQZ_MivoCutJobList&, CQZ_MivoDevice&) {
        return false;
    }
    // The template by the cutter's model (589, 630, 642); the cut UI (may be
    // null) lends its device and document to Update Firmware.
    virtual bool RunCutterSettings(CQZ_MivoWorkspaceUI&, CQZ_MivoCutUI*, CQZ_MivoCutter&,
                                   std::uint32_t /*templateId*/, std::int32_t& /*endCode*/) {
        return false;
    }
    virtual bool RunTestCut(CQZ_MivoWorkspaceUI&, CQZ_MivoCutter&, CQZ_MivoDevice&,
                            std::int32_t& /*endCode*/) {
        return false;
    }
    virtual bool RunSetOrigin(CQZ_MivoWorkspaceUI&, CQZ_MivoDevice&) { return false; }
    virtual bool RunReplaceTool(CQZ_MivoWorkspaceUI&, CQZ_MivoDevice&) { return false; }
    // Template 975: 1490 Cut, 1491 Stop, 1493 Skip Job.
    virtual bool RunJobDialog(PROJECT_DOCUMENT*, CQZ_MivoDevice&, CQZ_MivoCutJobList&,
                              std::int32_t /*index*/, CQZ_MivoCutterSettings&,
                              std::int32_t& /*answer*/) {
        return false;
    }
    // Edit Presets (template 976, 984 for the cutters of kind 57) on a
    // material group of the cut dialog.
    virtual bool RunEditMaterialPreset(CQZ_MivoWorkspaceUI&, PROJECT_DOCUMENT*, CQZ_MivoCutter&,
                                       CUT_MATERIAL_GROUP*, CUT_PRESET_EDIT_RESULT&) {
        return false;
    }
    // Template 571 "Manage My Cutters".
    virtual bool RunCutterManager(CQZ_MivoWorkspaceUI&) { return false; }
    // Template 912 (network advice) or 423 (cable advice).
    virtual bool RunCutterNotFound(std::int32_t /*modelId*/, std::uint32_t /*templateId*/,
                                   platform::HWND /*owner*/) {
        return false;
    }
};

// The installed windows; null removes them.
void SetCutDialogs(std::unique_ptr<CQZ_CutDialogs> dialogs);
// Never null: without an installed set, one that shows nothing.
CQZ_CutDialogs& GetCutDialogs();
