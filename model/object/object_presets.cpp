// What kind of object this is for the cutter, the stroke check and editing;
// the cut material preset and tool data an object carries; its options,
// preset sizes and em values; and the hiding of sub-layers.
#include <string_view>

#include "model/kinds/path_object.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/cut_material_preset_record.h"
#include "model/object/tool_data_record.h"

// Answers for a single object whether it can be cut, stroked, filled or converted, and keeps its
// preset, tool data and options. Many of these values sit in a record that is read through Rare(),
// even while rare_ is null, and written through EditRare(). The width and height setters therefore
// compare first and call EditRare() only for a new value. The query methods hand the value out by
// reference and return a state beside it. Setting a preset can also switch the object between
// cutting and drawing.
bool CQZ_MivoObject::HasChildObjects() {
    return false;
}

bool CQZ_MivoObject::HasEditableNodes() {
    return true;
}

// An object that serves as the path of a text is neither cut nor drawn.
bool CQZ_MivoObject::CanBeCut() {
    if (Rare().pathObject || !visible || cutDrawType == CUT_DRAW_TYPE_PRINTCUT_PRINT) {
        return false;
    }
    // One path with a segment, that is with two nodes or more, is enough; paths of a single node
    // do not count.
    for (const BEZIER_PATH* path : GetPathList(PATH_LIST_ALL)->paths) {
        if (path->nodes.size() >= 2) {
            return true;
        }
    }
    return false;
}

// The printed part of a print-and-cut object is a candidate here, though CanBeCut() refuses it. No
// path is looked at, so an object without nodes qualifies too.
bool CQZ_MivoObject::IsStrokeCheckCandidate() {
    return !Rare().pathObject && visible && cutDrawType != CUT_DRAW_TYPE_PRINTCUT_CUT &&
           cutDrawType != CUT_DRAW_TYPE_COLORLAYERKEY_CUT;
}

// Tests the kind of stroke and not its width, and needs at least one path in the style list.
bool CQZ_MivoObject::HasVisibleStroke() {
    return !Rare().pathObject && visible && !GetPathList(PATH_LIST_STYLE)->paths.empty() &&
           strokeType != 0;
}

bool CQZ_MivoObject::HasVisibleFill() {
    return !Rare().pathObject && visible && !GetPathList(PATH_LIST_STYLE)->paths.empty() &&
           fillType != 0;
}

// Names the types that refuse, so a type added later is convertible unless it is listed here.
bool CQZ_MivoObject::IsPathConvertible() {
    return type != OBJECT_TYPE_RHINESTONE && type != OBJECT_TYPE_IMAGE &&
           type != OBJECT_TYPE_PIERCE;
}

// --- Cut material preset and tool data -------------------------------------------

CQZ_CutMaterialPresetRecord* CQZ_MivoObject::GetCutMaterialPreset() {
    // The object keeps ownership. The pointer is null without a preset and dangles once
    // SetCutMaterialPreset(nullptr) has dropped the record.
    return Rare().cutMaterialPreset.get();
}

// Without a preset, ClearName() is the one call made on the output record, so callers should go by
// the returned state.
int CQZ_MivoObject::DescribeCutMaterialPreset(CQZ_CutMaterialPresetRecord& out) {
    if (!Rare().cutMaterialPreset) {
        out.ClearName();
        return QUERY_EMPTY;
    }
    out.CopyFrom(*Rare().cutMaterialPreset);
    return QUERY_UNIFORM;
}

bool CQZ_MivoObject::SetCutMaterialPreset(const CQZ_CutMaterialPresetRecord* preset) {
    if (preset == nullptr) {
        if (Rare().cutMaterialPreset) {
            if (rare_) rare_->cutMaterialPreset.reset();
            MarkModified();
        }
        return true;
    }
    if (!Rare().cutMaterialPreset) EditRare().cutMaterialPreset.reset(preset->CreateDefault());
    // The comparison must come before CopyFrom() below, after which the two records would no
    // longer show a difference.
    if (!Rare().cutMaterialPreset->IsEqual(*preset)) MarkModified();
    if (preset->GetAction() == PRESET_ACTION_CUT) ChangeDrawToCut();
    if (preset->GetAction() == PRESET_ACTION_DRAW) ChangeToDraw();
    // The preset may be this object's own.
    if (preset != Rare().cutMaterialPreset.get()) Rare().cutMaterialPreset->CopyFrom(*preset);
    return true;
}

// Walks the whole subtree, children first, and refreshes the presets that IsEqual() matches. The
// record passed in is skipped when an object owns it, so it is not copied onto itself. The owner
// is only tested for null and passed down.
void CQZ_MivoObject::UpdateCutMaterialPreset(const CQZ_MivoObject* presetOwner,
                                             const CQZ_CutMaterialPresetRecord* preset) {
    if (presetOwner == nullptr || preset == nullptr) return;
    for (CQZ_MivoObject* child : children) child->UpdateCutMaterialPreset(presetOwner, preset);
    if (Rare().cutMaterialPreset && Rare().cutMaterialPreset.get() != preset &&
        Rare().cutMaterialPreset->IsEqual(*preset)) {
        Rare().cutMaterialPreset->CopyFrom(*preset);
    }
}

// Only a drawn object is switched, so the print-and-cut types keep their part; ChangeToDraw() in
// contrast replaces whatever type is set.
void CQZ_MivoObject::ChangeDrawToCut() {
    if (cutDrawType == CUT_DRAW_TYPE_DRAW) SetCutDrawType(CUT_DRAW_TYPE_CUT);
}

void CQZ_MivoObject::ChangeToDraw() {
    if (cutDrawType != CUT_DRAW_TYPE_DRAW) SetCutDrawType(CUT_DRAW_TYPE_DRAW);
}

CQZ_ToolDataRecord* CQZ_MivoObject::GetToolData() {
    return toolData.get();
}

// The record is shared: ClearToolData() gives up the references in this subtree, and the record
// lives on while another holder remains.
void CQZ_MivoObject::SetToolData(std::shared_ptr<CQZ_ToolDataRecord> record) {
    toolData = std::move(record);
}

void CQZ_MivoObject::ClearToolData() {
    toolData.reset();
    for (CQZ_MivoObject* child : children) child->ClearToolData();
}

// --- Options and preset sizes --------------------------------------------------------

const void* CQZ_MivoObject::GetReference(bool* flag) {
    if (flag != nullptr) *flag = optionA;
    return Rare().reference;
}

int CQZ_MivoObject::QueryReference(const void*& result) {
    result = Rare().reference;
    return QUERY_UNIFORM;
}

bool CQZ_MivoObject::QueryAllFlag(int /*question*/) {
    return true;
}

int CQZ_MivoObject::GetOptionA(bool& value) {
    value = optionA;
    return QUERY_UNIFORM;
}

void CQZ_MivoObject::SetOptionA(bool value) {
    optionA = value;
}

int CQZ_MivoObject::GetOptionB(bool& value) {
    value = optionB;
    return QUERY_UNIFORM;
}

void CQZ_MivoObject::SetOptionB(bool value) {
    optionB = value;
}

int CQZ_MivoObject::GetWidthMode(int& mode) {
    mode = Rare().widthMode;
    return QUERY_UNIFORM;
}

// Mode 1 takes the present width as the preset width. An object of zero width gets the mode but
// keeps its earlier preset width, because SetPresetWidth() refuses 0.
bool CQZ_MivoObject::SetWidthMode(int mode) {
    if (mode != Rare().widthMode) EditRare().widthMode = mode;
    if (mode == 1) SetPresetWidth(GetWidth());
    return true;
}

int CQZ_MivoObject::GetPresetWidth(double& width) {
    width = Rare().presetWidth;
    return QUERY_UNIFORM;
}

bool CQZ_MivoObject::SetPresetWidth(double width) {
    // Written as a negation so that NaN is refused as well; a test for width <= 0 would let it
    // through.
    if (!(width > 0.0)) return false;
    if (width != Rare().presetWidth) EditRare().presetWidth = width;
    return true;
}

int CQZ_MivoObject::GetHeightMode(int& mode) {
    mode = Rare().heightMode;
    return QUERY_UNIFORM;
}

// Works as SetWidthMode() does, with mode 1 taking the present height.
bool CQZ_MivoObject::SetHeightMode(int mode) {
    if (mode != Rare().heightMode) EditRare().heightMode = mode;
    if (mode == 1) SetPresetHeight(GetHeight());
    return true;
}

int CQZ_MivoObject::GetPresetHeight(double& height) {
    height = Rare().presetHeight;
    return QUERY_UNIFORM;
}

bool CQZ_MivoObject::SetPresetHeight(double height) {
    if (!(height > 0.0)) return false;
    if (height != Rare().presetHeight) EditRare().presetHeight = height;
    return true;
}

int CQZ_MivoObject::GetTextOption(bool& value) {
    value = false;
    return QUERY_UNIFORM;
}

void CQZ_MivoObject::SetTextOption(bool /*value*/) {}

// Changes nothing in this object but must pass the call on, or objects nested below it would not
// be reached.
void CQZ_MivoObject::ApplyTextSetting(const FONT_REPLACEMENTS* replacements, void* fontSource) {
    for (CQZ_MivoObject* child : children) child->ApplyTextSetting(replacements, fontSource);
}

// --- Em values and sub-layers ----------------------------------------------------------

void CQZ_MivoObject::SetEmOriginX(double x) {
    EditRare().emOrigin.x = x;
}

void CQZ_MivoObject::SetEmOriginY(double y) {
    EditRare().emOrigin.y = y;
}

// Looks at direct children only and compares the full name, case included: "Piece" is hidden,
// "piece" and "Piece 1" are not. The result is false whatever was hidden.
bool CQZ_MivoObject::HidePieceLayers() {
    static const std::u16string_view kHidden[] = {u"Pieces", u"Piece", u"Embellishments",
                                                  u"Embellishment"};
    for (CQZ_MivoObject* child : children) {
        for (const std::u16string_view name : kHidden) {
            if (child->name.view() == name) {
                child->SetVisible(false);
                break;
            }
        }
    }
    return false;
}
