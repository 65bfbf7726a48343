#pragma once
// A cutter with one or two tool holders whose tool data carry telling speeds
// (holder 0: cut 10, draw 11; holder 1: cut 20, draw 21) and three material
// presets (cut "Vinyl" speed 5, cut "Card" speed 7, pen "Pen" speed 3), a
// 12 x 12 inch page to put coloured rectangles on, and the text dump of a job
// list that the tests compare with hand-worked expectations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cutter/jobs/cut_job_list.h"
#include "cutter/models/cutter.h"
#include "cutter/design_page.h"
#include "cutter/presets/cut_material_preset_manager.h"
#include "cutter/settings/cutter_settings.h"
#include "cutter/paths/shapes.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/appearance_types.h"

class JobCutter : public CQZ_MivoCutter {
public:
    explicit JobCutter(int holders) {
        AddModel(&settings);
        settings.toolHolderCount = holders;
        settings.toolData.BuildToolData();
        for (int h = 0; h < holders; ++h) {
            settings.GetCutToolData(h)->cutSpeed = 10 * (h + 1);
            settings.GetDrawToolData(h)->cutSpeed = 10 * (h + 1) + 1;
        }
        settings.splitDrawJobsByPen = false;
        CQZ_MivoCutMaterialPresetManager& presets = *settings.GetMaterialPresets();
        presets.ClearAll();
        presets.AddStandardPreset(
            std::make_unique<CQZ_MivoCutMaterialPreset>(u"Vinyl", 5, 50, PRESET_TYPE_CUT), false);
        presets.AddStandardPreset(
            std::make_unique<CQZ_MivoCutMaterialPreset>(u"Card", 7, 70, PRESET_TYPE_CUT), false);
        presets.AddStandardPreset(
            std::make_unique<CQZ_MivoCutMaterialPreset>(u"Pen", 3, 30, PRESET_TYPE_DRAW), false);
        presets.ApplyFilter(MATERIAL_FILTER_ALL);
    }
    std::int32_t GetOriginCorner() override { return 0; }
    CQZ_MivoCutterSettings* GetSettings() override { return &settings; }
    // The cutter's own preset of that name.
    const CQZ_MivoCutMaterialPreset* Preset(const char16_t* name) {
        return settings.GetMaterialPresets()->FindByName(name, 0xFF);
    }

    CQZ_MivoCutterSettings settings{this, u"Jobs"};
};

// A page of the 12 x 12 inch mat, not turned.
struct JobPage : DesignPage {
    JobPage() { document.orientation = MAT_VERTICAL; }
    // A filled rectangle (inches) with its tool number and cut type.
    CQZ_MivoObject* Add(double x0, double y0, double x1, double y1, std::uint32_t rgb, int tool,
                        int cutType, const CQZ_MivoCutMaterialPreset* preset = nullptr) {
        std::unique_ptr<CQZ_MivoObjectShape> shape = MakeShape(x0, y0, x1, y1, false);
        CQZ_Color colour{};
        colour.SetRgb(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                      (rgb & 0xFF) / 255.0);
        colour.alpha = 1.0;
        colour.model = 1;
        shape->SetFillColor(colour);
        shape->SetToolIndex(tool);
        if (preset != nullptr) shape->SetCutMaterialPreset(preset);
        shape->SetCutDrawType(cutType);
        CQZ_MivoObject* added = shape.get();
        EXPECT_TRUE(page->AddObject(shape.release(), ADD_OBJECT_NONE, nullptr));
        return added;
    }
    // Clears the list and loads the page with the default cutting area.
    void Load(CQZ_MivoCutJobList& list, std::uint8_t groupingFlag = CUT_GROUP_BY_FILL) {
        list.Clear();
        list.colorGroups.groupingFlag = groupingFlag;
        list.LoadObjects(&document, page, CUT_PATH_OPTIONS{});
    }
};

// One line per job: name | type | flags | tool data 0 kind/speed | tool data 1
// kind/speed | number of objects; then the number of steps.
inline std::string DumpJobs(const CQZ_MivoCutJobList& list) {
    std::string text;
    for (const std::unique_ptr<CUT_JOB>& job : list.jobs) {
        const auto tool = [](const CQZ_MivoCutterSettingsToolData& t) {
            return std::string(t.GetHolderKind() == TOOL_HOLDER_PEN ? "pen" : "blade") + "/" +
                   std::to_string(t.cutSpeed);
        };
        text += job->name.ToUtf8String() + "|" + std::to_string(job->type) + "|" +
                std::to_string(job->flags) + "|" + tool(job->toolData0) + "|" +
                tool(job->toolData1) + "|" + std::to_string(job->objects.size()) + "\n";
    }
    return text + "steps " + std::to_string(list.CountJobSteps());
}
