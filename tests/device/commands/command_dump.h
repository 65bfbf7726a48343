/*
 * Turns the commands a builder made into one line of text that a test compares with a literal, and
 * sets up what such a builder needs. Dump walks the list and gives each command to CommandText,
 * which chooses the wording by the type word; points pass through PointText and their coordinates
 * through Number. The helpers share no state.
 */
#pragma once
// What the command builder tests share: a text dump of a command list
// (type words and points rounded to hundredths) and tool data of chosen
// blade offset and overcut.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cutter/settings/cutter_settings.h"
#include "cutter/settings/tool_data.h"
#include "device/commands/hpgl_command_list.h"
#include "device/commands/hpgl_device_command_builder.h"
#include "platform/text/c_locale.h"

namespace command_test {

// Hundredths without trailing zeros; no minus sign on zero.
inline std::string Number(double value) {
    double rounded = std::round(value * 100) / 100;
    // A small negative such as -0.004 rounds to -0, which equals 0 and would print as "-0"; the
    // assignment swaps in a plain zero.
    if (rounded == 0) rounded = 0;
    // The "C" locale's point, whatever the locale the tests run in.
    std::string s = platform::FormatC("%.2f", rounded);
    while (s.back() == '0') s.pop_back();
    // For a finite value the two fixed decimals guarantee a point, where the stripping of zeros
    // stops at the latest: 100 prints as "100.00", shrinks to "100." and ends as "100".
    if (s.back() == '.') s.pop_back();
    return s;
}

inline std::string PointText(const CUT_POINT& p) {
    std::string s = Number(p.x) + "," + Number(p.y);
    if (p.flags & CUT_POINT_PASS_MARK) s += "*" + std::to_string(p.pass);
    return s;
}

// Each point brings its own leading space, so the result can follow a word such as "open"
// directly, and no points give an empty text.
inline std::string PointsText(const std::vector<CUT_POINT>& points) {
    std::string s;
    for (const CUT_POINT& p : points) s += " " + PointText(p);
    return s;
}

inline std::string CommandText(const CQZ_MivoCommandBase& command) {
    // The casts below are unchecked: a case must name the class that really carries that type
    // word.
    switch (command.GetType()) {
    case HPGL_COMMAND_MOVE: {
        const auto& move = static_cast<const CQZ_MivoHpglCommandMove&>(command);
        return "move " + Number(move.x) + "," + Number(move.y);
    }
    case HPGL_COMMAND_CUT_PATH: {
        const auto& path = static_cast<const CQZ_MivoHpglCommandCutPath&>(command);
        return std::string(path.closed ? "closed" : "open") + PointsText(path.outputPoints);
    }
    case HPGL_COMMAND_CUT_LINE_START:
        return "arc" +
               PointsText(static_cast<const CQZ_MivoHpglCommandCutLineStart&>(command).arcPoints);
    case HPGL_COMMAND_ACTION_CUT: return "cut";
    case HPGL_COMMAND_ACTION_DRAW: return "draw";
    case HPGL_COMMAND_ACTION_SCORE: return "score";
    case HPGL_COMMAND_BEGIN_BLACKOUT: return "blackout";
    case HPGL_COMMAND_END_BLACKOUT: return "/blackout";
    case HPGL_COMMAND_BEGIN_PIERCE: return "pierce";
    case HPGL_COMMAND_END_PIERCE: return "/pierce";
    case HPGL_COMMAND_SET_COLOR:
        return "colour " +
               std::to_string(static_cast<const CQZ_MivoHpglCommandSetColor&>(command).value);
    case HPGL_COMMAND_MULTI_CUT_PASS:
        return "passes " +
               std::to_string(static_cast<const CQZ_MivoHpglCommandMultiCutPass&>(command).value);
    case HPGL_COMMAND_MATERIAL_PRESET: return "preset";
    case HPGL_COMMAND_TOOL_DATA: return "tool";
    case HPGL_COMMAND_ENGRAVE_IMAGE: return "engrave";
    default: return "type " + std::to_string(command.GetType());
    }
}

inline std::string Dump(const CQZ_MivoHpglCommandList& list) {
    std::string s;
    for (const CQZ_MivoCommandBase* command : list.commands) {
        // CommandText returns some text for every type, so s is empty only before the first
        // command.
        if (!s.empty()) s += "; ";
        s += CommandText(*command);
    }
    return s;
}

inline std::unique_ptr<CQZ_MivoCutterSettingsToolData> MakeToolData(
    CQZ_MivoCutterSettings* settings, double bladeOffset, double overcut) {
    auto toolData =
        std::make_unique<CQZ_MivoCutterSettingsToolData>(0, TOOL_HOLDER_BLADE, settings);
    toolData->bladeOffset = bladeOffset;
    toolData->overcut = overcut;
    return toolData;
}

// Straight segments through the points, as the path emitter sends them.
inline void Polyline(CQZ_MivoHpglDeviceCommandBuilder& builder,
                     const std::vector<std::pair<double, double>>& points) {
    // Sends one segment fewer than there are points, and nothing for fewer than two. The caller
    // does the MoveTo and EndPath, and repeats the first point to come back to it.
    for (std::size_t i = 1; i < points.size(); ++i) {
        builder.LineTo(points[i - 1].first, points[i - 1].second, points[i].first,
                       points[i].second);
    }
}

}  // namespace command_test
