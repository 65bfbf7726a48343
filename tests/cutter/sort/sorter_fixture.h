#pragma once
// What the cut order sorter tests share: a cutter whose device mapping is the
// identity, a command builder that records what it is sent (naming each path
// by the label of the shape it starts), and a 12 x 12 inch design whose
// shapes are built from labelled paths.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cutter/models/cutter.h"
#include "cutter/output/hpgl_command_builder.h"
#include "cutter/presets/cut_material_preset.h"
#include "cutter/settings/cutter_settings.h"
#include "cutter/sort/cut_object_sorter.h"
#include "cutter/sort/cut_sorter_entry.h"
#include "foundation/text/log_file.h"
#include "geometry/path/bezier_path.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/tool_data_record.h"
#include "platform/text/utf.h"

namespace sorter_test {

// A cutter whose device points are the design points, with a chosen origin
// corner, tool holder count and material presets.
class TestCutter : public CQZ_MivoCutter {
public:
    TestCutter() { AddModel(&settings); }
    std::int32_t GetOriginCorner() override { return originCorner; }
    std::int32_t GetSortOriginCorner() override { return sortOriginCorner; }
    CQZ_MivoCutterSettings* GetSettings() override { return &settings; }
    void DesignToDevice(double x, double y, double& outX, double& outY) override {
        outX = x;
        outY = y;
    }
    void ApplyMachineOrientation(double&, double&) override {}
    // The cutter's copy of a preset is the one of the same name.
    std::int32_t FindMaterialPresetIndex(const CQZ_MivoCutMaterialPreset* preset) override {
        if (preset == nullptr) return -1;
        for (std::size_t i = 0; i < presets.size(); ++i) {
            if (presets[i]->name.view() == preset->name.view()) return static_cast<std::int32_t>(i);
        }
        return -1;
    }
    CQZ_MivoCutMaterialPreset* GetMaterialPresetAt(std::int32_t index) override {
        if (index < 0 || index >= static_cast<std::int32_t>(presets.size())) return nullptr;
        return presets[static_cast<std::size_t>(index)].get();
    }

    std::int32_t originCorner = 0;
    std::int32_t sortOriginCorner = 0;
    CQZ_MivoCutterSettings settings{this, u"Test"};
    std::vector<std::unique_ptr<CQZ_MivoCutMaterialPreset>> presets;
};

// Tool data that say which object they belong to.
class NamedToolData : public CQZ_ToolDataRecord {
public:
    explicit NamedToolData(std::string toolName) : name(std::move(toolName)) {}
    CQZ_ToolDataRecord* Clone() const override { return new NamedToolData(name); }
    std::string name;
};

inline std::string Utf8(const CQZ_String& text) {
    return platform::Utf16ToUtf8(text.view());
}

// Records the commands as words: the action names, "tool <name>",
// "preset <name>", "path <label>" for the move that starts a path, and "hole"
// when a path is cut as an inner path.
class RecordingBuilder : public CQZ_MivoHpglCommandBuilder {
public:
    explicit RecordingBuilder(const std::map<std::pair<double, double>, std::string>& pathLabels)
        : labels(pathLabels) {}

    CQZ_LogFile* GetLog() override { return log; }
    int GetCutPassCount() override { return 1; }
    void BeginBlackout() override { commands.push_back("hole"); }
    void EndBlackout() override {}
    void BeginPierce() override {}
    void EndPierce() override {}
    void SetPassCount(int) override {}
    bool MarkPassStart(int) override { return true; }
    void MoveTo(double x, double y) override {
        auto found = labels.find({x, y});
        const std::string label = found != labels.end() ? found->second : "?";
        commands.push_back("path " + label);
        paths.push_back(label);
    }
    void LineTo(double, double, double, double) override {}
    void CurveTo(double, double, double, double, double, double, double, double) override {}
    void EndCutPath(bool) override {}

    void SetLog(CQZ_LogFile* newLog) override { log = newLog; }
    void AddCutActionCut() override { commands.push_back("cut"); }
    void AddCutActionDraw() override { commands.push_back("draw"); }
    void AddCutActionScore() override { commands.push_back("score"); }
    void AddCutActionFlexCutSumma() override { commands.push_back("flexcut summa"); }
    void AddCutActionFlexCutPexa() override { commands.push_back("flexcut pexa"); }
    void AddCutActionCreasing() override { commands.push_back("creasing"); }
    void AddToolData(CQZ_ToolDataRecord* toolData) override {
        auto* named = dynamic_cast<NamedToolData*>(toolData);
        commands.push_back("tool " + (named != nullptr ? named->name : std::string("none")));
    }
    void AddMaterialPreset(CQZ_MivoCutMaterialPreset* preset) override {
        commands.push_back("preset " +
                           (preset != nullptr ? Utf8(preset->name) : std::string("none")));
    }

    const std::map<std::pair<double, double>, std::string>& labels;
    CQZ_LogFile* log = nullptr;
    std::vector<std::string> commands;
    std::vector<std::string> paths;  // the labels of the paths in cut order
};

// A path given by its points; the first is its start. Closed unless open.
struct PATH_POINTS {
    std::string label;
    std::vector<std::pair<double, double>> points;
    bool open = false;
};

inline PATH_POINTS Square(const std::string& label, double x0, double y0, double x1, double y1) {
    return {label, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
}

// A square of side 80 whose start (its upper left corner) is the point.
inline PATH_POINTS Dot(const std::string& label, double x, double y) {
    return Square(label, x, y, x + 80, y + 80);
}

// A circle of the radius as a polygon of 24 sides, starting at its leftmost
// point (x, y).
inline PATH_POINTS Circle(const std::string& label, double x, double y, double radius = 40) {
    PATH_POINTS outline{label, {}};
    for (int i = 0; i < 24; ++i) {
        const double angle = std::numbers::pi + i * std::numbers::pi / 12.0;
        outline.points.push_back(i == 0 ? std::pair{x, y}
                                        : std::pair{x + radius + radius * std::cos(angle),
                                                    y + radius * std::sin(angle)});
    }
    return outline;
}

class SortFixture {
public:
    SortFixture() {
        document.orientation = MAT_HORIZONTAL;
        document.matWidth = 12000;
        document.matHeight = 12000;
        InitCutObjectSorter(sorter, &document, &cutter);
    }
    ~SortFixture() { DestroyCutObjectSorter(sorter); }

    // One object with the paths, in outline order, appended to the sorter.
    CQZ_MivoObject* Add(const std::vector<PATH_POINTS>& paths, int cutDrawType = 0,
                        std::int32_t paintOrder = 0) {
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        for (const PATH_POINTS& given : paths) {
            auto* path = new BEZIER_PATH;
            if (!given.points.empty()) {
                path->MoveTo(given.points[0].first, given.points[0].second);
            }
            for (std::size_t i = 1; i < given.points.size(); ++i) {
                path->LineTo(given.points[i].first, given.points[i].second);
            }
            if (!given.open && !given.points.empty()) path->Close();
            shape->outline.AddPath(path);
            // A start that is not a number would break the map's order.
            if (!given.points.empty() && std::isfinite(given.points[0].first) &&
                std::isfinite(given.points[0].second)) {
                labels[given.points[0]] = given.label;
            }
        }
        shape->SetCutDrawType(cutDrawType);
        shape->paintOrder = paintOrder;
        shape->name.Assign(platform::Utf8ToUtf16(paths.empty() ? "" : paths[0].label));
        shape->SetToolData(std::make_unique<NamedToolData>(paths.empty() ? "" : paths[0].label));
        CQZ_MivoObject* object = shape.get();
        objects.push_back(std::move(shape));
        sorter.objects.push_back(object);
        return object;
    }

    // Sorts and emits; the commands stay in `builder`.
    void Run(int mode, CUT_SORT_FLAGS flags) {
        SortCutObjects(sorter, mode, flags);
        builder = std::make_unique<RecordingBuilder>(labels);
        EmitSortedCutObjects(sorter, &cutter, builder.get());
    }

    // The labels of the cut paths in order.
    std::vector<std::string> Order(int mode, CUT_SORT_FLAGS flags) {
        Run(mode, flags);
        return builder->paths;
    }

    PROJECT_DOCUMENT document;
    TestCutter cutter;
    CUT_OBJECT_SORTER sorter;
    std::vector<std::unique_ptr<CQZ_MivoObject>> objects;
    std::map<std::pair<double, double>, std::string> labels;
    std::unique_ptr<RecordingBuilder> builder;
};

// The words joined by single spaces.
inline std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
    return out;
}

}  // namespace sorter_test
