#include "importexport/importers/ps_importer_rules.h"

#include <cmath>
#include <vector>

#include "importexport/postscript/ps_path.h"
#include "model/group/group_folder.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"

namespace {

// Beyond this many rule and fill pairs the rules stay where they are drawn:
// the pass must stay quick on a drawing of very many shapes.
constexpr double kMostPairs = 2e7;

void CollectLeaves(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& rules,
                   std::vector<BOX_2D>& fills) {
    // A clip group's folder holds its clipping path, which paints nothing.
    if (dynamic_cast<CQZ_MivoObjectGroupFolder*>(object) != nullptr) return;
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children) CollectLeaves(child, rules, fills);
        return;
    }
    if (object->StrokeOnPixels()) {
        rules.push_back(object);
    } else if (object->fillType != FILL_TYPE_NONE || object->strokeType == STROKE_TYPE_NONE) {
        fills.push_back(object->GetBounds());
    }
}

bool Overlap(const BOX_2D& a, const BOX_2D& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// True when the fill reaches into the rule's pixels with an edge that runs
// along one of the rule's own lines (a cell's fill beside its border, a
// box's fill under its outline), within `reach`. A fill the rule merely
// crosses (a line of text across a table's columns) leaves it as it is.
bool EdgeAlong(const BOX_2D& rule, const BOX_2D& fill, double reach) {
    const BOX_2D band{rule.x0 - reach, rule.y0 - reach, rule.x1 + reach, rule.y1 + reach};
    if (!Overlap(band, fill)) return false;
    const auto near = [reach](double edge, double a, double b) {
        return std::abs(edge - a) <= reach || std::abs(edge - b) <= reach;
    };
    return near(fill.x0, rule.x0, rule.x1) || near(fill.x1, rule.x0, rule.x1) ||
           near(fill.y0, rule.y0, rule.y1) || near(fill.y1, rule.y0, rule.y1);
}

}  // namespace

bool LiesWithinPixelRows(const POSTSCRIPT_PATH& path, double width) {
    // A little of the band may stray into the next pixel, as far as a
    // device's rounding of its edges takes back.
    constexpr double kStray = 0.15;
    if (!(width >= 0.0) || width > 1.0) return false;
    const auto within = [&](double centre) {
        const double low = centre - width / 2.0 + kStray, high = centre + width / 2.0 - kStray;
        return std::floor(low) == std::floor(high) || high == std::floor(high);
    };
    bool any = false;
    for (const auto& subpath : path.subpaths) {
        const std::vector<POSTSCRIPT_PATH_POINT>& points = subpath->points;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const POSTSCRIPT_PATH_POINT& a = points[i - 1];
            const POSTSCRIPT_PATH_POINT& b = points[i];
            if (b.curveFlag) return false;
            if (a.y == b.y && a.x != b.x) {
                if (!within(a.y)) return false;
            } else if (a.x == b.x && a.y != b.y) {
                if (!within(a.x)) return false;
            } else if (a.x != b.x || a.y != b.y) {
                return false;
            }
            any = true;
        }
    }
    return any;
}

void KeepRulesOffFills(CQZ_MivoObject* drawing, double unitsPerPixel) {
    std::vector<CQZ_MivoObject*> rules;
    std::vector<BOX_2D> fills;
    CollectLeaves(drawing, rules, fills);
    const bool quick = double(rules.size()) * double(fills.size()) <= kMostPairs;
    for (CQZ_MivoObject* rule : rules) {
        bool apart = quick;
        if (apart) {
            const BOX_2D& line = rule->GetBounds();
            // Half the stroke, and the half pixel a device rounds its edges by.
            const double reach = rule->strokeWidth / 2.0 + unitsPerPixel / 2.0;
            for (const BOX_2D& fill : fills) {
                if (EdgeAlong(line, fill, reach)) {
                    apart = false;
                    break;
                }
            }
        }
        if (!apart) rule->SetStrokeOnPixels(false);
    }
}
