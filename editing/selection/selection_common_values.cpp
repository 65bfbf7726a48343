// The value the listed objects share of one appearance property, with its
// status, as the side bar and the dialogs show it.
#include <optional>

#include "editing/selection/selection_set.h"
#include "foundation/system/color.h"
#include "model/object/appearance_types.h"
#include "model/object/cut_material_preset_record.h"
#include "model/object/object.h"
#include "model/object/pattern_fill_record.h"
#include "model/object/pen_record.h"
#include "model/object/style_types.h"
#include "model/render/gradient.h"

namespace {

bool SameValue(double a, double b) {
    return a == b;
}
bool SameValue(int a, int b) {
    return a == b;
}
bool SameValue(const CQZ_Color& a, const CQZ_Color& b) {
    return a.IsEqual(b);
}

// The general rule: the first object with a value writes out; a later one
// that reports mixed or holds another value makes the answer mixed, with the
// row's mixed value (if it has one) written to out. Objects that answer
// QUERY_EMPTY (a group without children) hold no value and are passed over.
template <typename Value>
int CommonValue(const std::vector<CQZ_MivoObject*>& objects, Value& out,
                int (CQZ_MivoObject::*getter)(Value&), std::optional<Value> mixedValue) {
    bool found = false;
    for (CQZ_MivoObject* object : objects) {
        Value value{};
        const int answer = (object->*getter)(value);
        if (answer == QUERY_EMPTY) continue;
        if (!found) out = value;
        if (answer == QUERY_MIXED || (found && !SameValue(value, out))) {
            if (mixedValue) out = *mixedValue;
            return QUERY_MIXED;
        }
        found = true;
    }
    return found ? QUERY_UNIFORM : QUERY_EMPTY;
}

// GetCommonPen and GetCommonGradient: the first record found goes to out;
// an object without a record beside one with a record, or two records that
// differ, make the answer mixed.
template <typename Record, typename Differ>
int CommonRecord(const std::vector<CQZ_MivoObject*>& objects, Record*& out,
                 int (CQZ_MivoObject::*getter)(Record*&), Differ differ) {
    out = nullptr;
    if (objects.empty()) return QUERY_EMPTY;
    bool first = true;
    for (CQZ_MivoObject* object : objects) {
        Record* record = nullptr;
        const int answer = (object->*getter)(record);
        if (first) {
            out = record;
            first = false;
            if (answer == QUERY_MIXED) return QUERY_MIXED;
            continue;
        }
        if (out == nullptr && record != nullptr) {
            out = record;
            return QUERY_MIXED;
        }
        if (answer == QUERY_MIXED || (out != nullptr && record == nullptr)) return QUERY_MIXED;
        if (record != nullptr && record != out && differ(*record, *out)) return QUERY_MIXED;
    }
    return QUERY_UNIFORM;
}

}  // namespace

int SELECTION_SET::GetCommonFillColor(CQZ_Color& out) {
    mixed = false;
    return CommonValue<CQZ_Color>(objects, out, &CQZ_MivoObject::GetFillColor, std::nullopt);
}

int SELECTION_SET::GetCommonFillType(int& out) {
    mixed = false;
    return CommonValue<int>(objects, out, &CQZ_MivoObject::GetFillType, FILL_TYPE_MIXED);
}

int SELECTION_SET::GetCommonFillAlpha(double& out) {
    mixed = false;
    return CommonValue<double>(objects, out, &CQZ_MivoObject::GetFillAlpha, std::nullopt);
}

int SELECTION_SET::GetCommonStrokeColor(CQZ_Color& out) {
    mixed = false;
    return CommonValue<CQZ_Color>(objects, out, &CQZ_MivoObject::GetStrokeColor, std::nullopt);
}

int SELECTION_SET::GetCommonStrokeType(int& out) {
    mixed = false;
    return CommonValue<int>(objects, out, &CQZ_MivoObject::GetStrokeType, STROKE_TYPE_MIXED);
}

int SELECTION_SET::GetCommonStrokeAlpha(double& out) {
    mixed = false;
    return CommonValue<double>(objects, out, &CQZ_MivoObject::GetStrokeAlpha, std::nullopt);
}

int SELECTION_SET::GetCommonStrokeWidth(double& out) {
    mixed = false;
    return CommonValue<double>(objects, out, &CQZ_MivoObject::GetStrokeWidth, std::nullopt);
}

int SELECTION_SET::GetCommonCutDrawType(int& out) {
    return CommonValue<int>(objects, out, &CQZ_MivoObject::GetCutDrawType, CUT_DRAW_TYPE_MIXED);
}

int SELECTION_SET::GetCommonLayerStyle(int& out) {
    return CommonValue<int>(objects, out, &CQZ_MivoObject::GetStyle, STYLE_MIXED);
}

int SELECTION_SET::GetCommonShadowType(int& out) {
    return CommonValue<int>(objects, out, &CQZ_MivoObject::GetShadowType, 3);
}

int SELECTION_SET::GetCommonShadowSize(double& out) {
    return CommonValue<double>(objects, out, &CQZ_MivoObject::GetShadowSize, std::nullopt);
}

int SELECTION_SET::GetCommonStyleAmount(double& out) {
    return CommonValue<double>(objects, out, &CQZ_MivoObject::GetStyleAmount, std::nullopt);
}

int SELECTION_SET::GetCommonToolIndex(int& out) {
    return CommonValue<int>(objects, out, &CQZ_MivoObject::GetToolIndex, std::nullopt);
}

int SELECTION_SET::GetCommonClipMode(int& out) {
    for (CQZ_MivoObject* object : objects) {
        if (object->type != OBJECT_TYPE_GROUP) return QUERY_EMPTY;
    }
    return CommonValue<int>(objects, out, &CQZ_MivoObject::GetClipMode, std::nullopt);
}

int SELECTION_SET::GetCommonCutMaterialPreset(CQZ_CutMaterialPresetRecord& out) {
    if (objects.empty()) return QUERY_EMPTY;
    // An object without a preset only empties the name and answers
    // QUERY_EMPTY: objects that all have none agree (on no preset).
    const int first = objects.front()->DescribeCutMaterialPreset(out);
    if (first == QUERY_MIXED) return QUERY_MIXED;
    for (size_t i = 1; i < objects.size(); ++i) {
        // A fresh record for each object, so that one without a preset is
        // not compared with what the previous object left behind.
        std::unique_ptr<CQZ_CutMaterialPresetRecord> local(out.CreateDefault());
        const int answer = objects[i]->DescribeCutMaterialPreset(*local);
        if (answer != first) return QUERY_MIXED;
        if (answer == QUERY_UNIFORM && !out.IsEqual(*local)) return QUERY_MIXED;
    }
    return QUERY_UNIFORM;
}

int SELECTION_SET::GetCommonPen(CQZ_PenRecord*& out) {
    return CommonRecord<CQZ_PenRecord>(objects, out, &CQZ_MivoObject::GetPen,
                                       [](const CQZ_PenRecord& a, const CQZ_PenRecord& b) {
                                           return a.GetUniqueId() != b.GetUniqueId();
                                       });
}

int SELECTION_SET::GetCommonGradient(CQZ_MivoGradient*& out) {
    return CommonRecord<CQZ_MivoGradient>(
        objects, out, &CQZ_MivoObject::GetGradient,
        [](const CQZ_MivoGradient& a, const CQZ_MivoGradient& b) { return !a.Equals(b); });
}

int SELECTION_SET::GetCommonPatternFill(CQZ_PatternFillRecord*& out) {
    out = nullptr;
    if (objects.empty()) return QUERY_EMPTY;
    // The answer of QueryPatternFill only says whether there is a fill.
    objects.front()->QueryPatternFill(out);
    const bool firstHasFill = out != nullptr;
    for (size_t i = 1; i < objects.size(); ++i) {
        CQZ_PatternFillRecord* fill = nullptr;
        objects[i]->QueryPatternFill(fill);
        if ((fill != nullptr) != firstHasFill) {
            if (out == nullptr) out = fill;
            return QUERY_MIXED;
        }
        if (fill != nullptr && fill != out && out->IsDifferent(*fill)) return QUERY_MIXED;
    }
    return QUERY_UNIFORM;
}

bool SELECTION_SET::GetKeepAspectRatio() {
    mixed = false;
    if (objects.empty()) return true;
    const bool first = objects.front()->GetKeepAspectRatio();
    for (size_t i = 1; i < objects.size(); ++i) {
        if (objects[i]->GetKeepAspectRatio() != first) {
            mixed = true;
            break;
        }
    }
    return first;
}

int SELECTION_SET::GetCommonRotateType() {
    if (objects.empty()) return 0;
    const int first = objects.front()->GetRotateType();
    for (size_t i = 1; i < objects.size(); ++i) {
        if (objects[i]->GetRotateType() != first) return 2;
    }
    return first;
}

DASH_PATTERN* SELECTION_SET::GetCommonCustomStroke() {
    if (objects.empty()) return nullptr;
    DASH_PATTERN* first = objects.front()->GetCustomStroke();
    for (size_t i = 1; i < objects.size(); ++i) {
        if (objects[i]->GetCustomStroke() != first) return nullptr;
    }
    return first;
}
