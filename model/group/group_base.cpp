/*
 * Carries questions and changes on a container down to its children. Getters hand a member
 * function and an equality test to the merging helpers, and the returned code tells whether the
 * result speaks for the whole group. Setters hand the same arguments to the children, so a nested
 * container repeats the walk one level down. Some setters also store the value in the group; of
 * these only the fill alpha is read back here. Style and shadow type take a side path when one of
 * exactly two children is a text on a path. The setters that call RefreshChildren do so last, once
 * the children hold the new value.
 */
#include "model/group/group_base.h"

#include "foundation/prefs/rhinestone_settings.h"
#include "model/group/group_merge.h"
#include "model/group/path_text.h"
#include "model/object/cut_material_preset_record.h"
#include "model/object/lattice_settings.h"
#include "model/object/line_fill_settings_record.h"
#include "model/object/pattern_fill_record.h"
#include "model/object/pen_record.h"
#include "model/render/gradient.h"

using group_merge::MergeQuery;
using group_merge::MergeRecordQuery;
using group_merge::PassToAll;
using group_merge::PassToAny;
using group_merge::PassToChildren;
using group_merge::SameColour;
using group_merge::SameValue;

namespace {

// Equality is what Equals reports, not the address, so two children with separate gradient objects
// can still give one answer.
bool SameGradient(const CQZ_MivoGradient& a, const CQZ_MivoGradient& b) {
    return a.Equals(b);
}

// The unique id alone decides: records with the same id count as one pen even if their other
// fields differ.
bool SamePen(const CQZ_PenRecord& a, const CQZ_PenRecord& b) {
    return a.GetUniqueId() == b.GetUniqueId();
}

// IsDifferent answers the opposite question, hence the negation: the merge expects true for a
// match.
bool SamePatternFill(const CQZ_PatternFillRecord& a, const CQZ_PatternFillRecord& b) {
    return !a.IsDifferent(b);
}

// A text laid along a path (held with its path in a group path).
bool IsTextOnPath(CQZ_MivoObject* object) {
    return AsPathText(object) != nullptr;
}

}  // namespace

CQZ_MivoObjectGroup_Base::~CQZ_MivoObjectGroup_Base() {
    for (CQZ_MivoObject* child : children) {
        // The parent link goes first so that nothing in the child's destructor can follow it back
        // into a half-destroyed group. The derived part of the group is already gone here, so a
        // virtual call through that link would no longer reach its overrides.
        child->SetParent(nullptr);
        delete child;
    }
    // The pointers dangle after the loop, and the base class that holds the vector is destroyed
    // next. Emptying it keeps that destructor from meeting them.
    children.clear();
}

// Each child exchanges its own fill and stroke; nothing moves from one child to another.
void CQZ_MivoObjectGroup_Base::SwapFillAndStroke() {
    PassToChildren(children, &CQZ_MivoObject::SwapFillAndStroke);
}

// Callers must look at the returned code before using `colour`: with mixed children no single
// colour stands for the group.
int CQZ_MivoObjectGroup_Base::GetFillColor(CQZ_Color& colour) {
    return MergeQuery(children, colour, &CQZ_MivoObject::GetFillColor, SameColour);
}

void CQZ_MivoObjectGroup_Base::SetFillColor(const CQZ_Color& colour) {
    PassToChildren(children, &CQZ_MivoObject::SetFillColor, colour);
}

int CQZ_MivoObjectGroup_Base::GetFillType(int& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetFillType, SameValue<int>);
}

void CQZ_MivoObjectGroup_Base::SetFillType(int newType) {
    PassToChildren(children, &CQZ_MivoObject::SetFillType, newType);
}

int CQZ_MivoObjectGroup_Base::GetStrokeColor(CQZ_Color& colour) {
    return MergeQuery(children, colour, &CQZ_MivoObject::GetStrokeColor, SameColour);
}

void CQZ_MivoObjectGroup_Base::SetStrokeColor(const CQZ_Color& colour) {
    PassToChildren(children, &CQZ_MivoObject::SetStrokeColor, colour);
}

int CQZ_MivoObjectGroup_Base::GetStrokeType(int& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetStrokeType, SameValue<int>);
}

void CQZ_MivoObjectGroup_Base::SetStrokeType(int newType) {
    PassToChildren(children, &CQZ_MivoObject::SetStrokeType, newType);
}

// MergeRecordQuery is the pointer form of the merge: the getter yields a record pointer while
// SameGradient takes references, so the records themselves are compared.
int CQZ_MivoObjectGroup_Base::GetGradient(CQZ_MivoGradient*& result) {
    return MergeRecordQuery(children, result, &CQZ_MivoObject::GetGradient, SameGradient);
}

// `fitTo` is handed on as given, so the children all receive the same box rather than one each.
// What a child's own SetGradient returns is dropped.
bool CQZ_MivoObjectGroup_Base::SetGradient(const CQZ_MivoGradient* source, const BOX_2D* fitTo) {
    PassToChildren(children, &CQZ_MivoObject::SetGradient, source, fitTo);
    return true;
}

// The two points reach the children unconverted; a child's own transform is not taken into account
// at this level.
void CQZ_MivoObjectGroup_Base::UpdateGradient(double x0, double y0, double x1, double y1) {
    PassToChildren(children, &CQZ_MivoObject::UpdateGradient, x0, y0, x1, y1);
}

int CQZ_MivoObjectGroup_Base::GetPen(CQZ_PenRecord*& result) {
    return MergeRecordQuery(children, result, &CQZ_MivoObject::GetPen, SamePen);
}

void CQZ_MivoObjectGroup_Base::SetPen(const CQZ_PenRecord* source) {
    PassToChildren(children, &CQZ_MivoObject::SetPen, source);
}

int CQZ_MivoObjectGroup_Base::GetStrokeWidth(double& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetStrokeWidth, SameValue<double>);
}

// The answer depends on what the children return, unlike the setters here that end in a fixed
// true.
bool CQZ_MivoObjectGroup_Base::SetStrokeWidth(double width) {
    return PassToAll(children, &CQZ_MivoObject::SetStrokeWidth, width);
}

int CQZ_MivoObjectGroup_Base::GetFillAlpha(double& result) {
    const int answer =
        MergeQuery(children, result, &CQZ_MivoObject::GetFillAlpha, SameValue<double>);
    // The code stays QUERY_EMPTY even though a value is supplied. After SetFillAlpha(0.5) on a
    // group without children, this gives 0.5 together with QUERY_EMPTY. As soon as a child has
    // answered, the stored alpha is not consulted.
    if (answer == QUERY_EMPTY) result = fillAlpha;
    return answer;
}

bool CQZ_MivoObjectGroup_Base::SetFillAlpha(double alpha) {
    // Stored before the children are told and whatever they answer, so that an empty group
    // remembers it too.
    fillAlpha = alpha;
    return PassToAll(children, &CQZ_MivoObject::SetFillAlpha, alpha);
}

// There is no fallback as for the fill alpha: SetStrokeAlpha keeps nothing in the group, so
// QUERY_EMPTY comes without a group value.
int CQZ_MivoObjectGroup_Base::GetStrokeAlpha(double& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetStrokeAlpha, SameValue<double>);
}

bool CQZ_MivoObjectGroup_Base::SetStrokeAlpha(double alpha) {
    return PassToAll(children, &CQZ_MivoObject::SetStrokeAlpha, alpha);
}

int CQZ_MivoObjectGroup_Base::GetStrokeCap(int& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetStrokeCap, SameValue<int>);
}

void CQZ_MivoObjectGroup_Base::SetStrokeCap(int cap) {
    PassToChildren(children, &CQZ_MivoObject::SetStrokeCap, cap);
}

int CQZ_MivoObjectGroup_Base::GetStrokeJoin(int& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetStrokeJoin, SameValue<int>);
}

void CQZ_MivoObjectGroup_Base::SetStrokeJoin(int join) {
    PassToChildren(children, &CQZ_MivoObject::SetStrokeJoin, join);
}

int CQZ_MivoObjectGroup_Base::GetStrokeMiter(double& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetStrokeMiter, SameValue<double>);
}

bool CQZ_MivoObjectGroup_Base::SetStrokeMiter(double miter) {
    return PassToAll(children, &CQZ_MivoObject::SetStrokeMiter, miter);
}

int CQZ_MivoObjectGroup_Base::GetCutDrawType(int& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetCutDrawType, SameValue<int>);
}

void CQZ_MivoObjectGroup_Base::SetCutDrawType(int newType) {
    PassToChildren(children, &CQZ_MivoObject::SetCutDrawType, newType);
}

// --- Options, preset sizes and the cut material preset ----------------------------------

int CQZ_MivoObjectGroup_Base::QueryReference(const void*& result) {
    // The merged value is an address, so children agree only when they refer to the very same
    // object; equal contents at two addresses do not count.
    return MergeQuery(children, result, &CQZ_MivoObject::QueryReference, SameValue<const void*>);
}

bool CQZ_MivoObjectGroup_Base::QueryAllFlag(int question) {
    return PassToAll(children, &CQZ_MivoObject::QueryAllFlag, question);
}

int CQZ_MivoObjectGroup_Base::GetOptionA(bool& value) {
    return MergeQuery(children, value, &CQZ_MivoObject::GetOptionA, SameValue<bool>);
}

// The stored copy is not what GetOptionA reports. That getter asks the children, so a child
// changed on its own afterwards shows up there while `optionA` keeps the last value set through
// the group.
void CQZ_MivoObjectGroup_Base::SetOptionA(bool value) {
    optionA = value;
    PassToChildren(children, &CQZ_MivoObject::SetOptionA, value);
}

int CQZ_MivoObjectGroup_Base::GetOptionB(bool& value) {
    return MergeQuery(children, value, &CQZ_MivoObject::GetOptionB, SameValue<bool>);
}

void CQZ_MivoObjectGroup_Base::SetOptionB(bool value) {
    optionB = value;
    PassToChildren(children, &CQZ_MivoObject::SetOptionB, value);
}

int CQZ_MivoObjectGroup_Base::GetWidthMode(int& mode) {
    return MergeQuery(children, mode, &CQZ_MivoObject::GetWidthMode, SameValue<int>);
}

bool CQZ_MivoObjectGroup_Base::SetWidthMode(int mode) {
    return PassToAll(children, &CQZ_MivoObject::SetWidthMode, mode);
}

int CQZ_MivoObjectGroup_Base::GetPresetWidth(double& width) {
    return MergeQuery(children, width, &CQZ_MivoObject::GetPresetWidth, SameValue<double>);
}

bool CQZ_MivoObjectGroup_Base::SetPresetWidth(double width) {
    return PassToAll(children, &CQZ_MivoObject::SetPresetWidth, width);
}

int CQZ_MivoObjectGroup_Base::GetHeightMode(int& mode) {
    return MergeQuery(children, mode, &CQZ_MivoObject::GetHeightMode, SameValue<int>);
}

bool CQZ_MivoObjectGroup_Base::SetHeightMode(int mode) {
    return PassToAll(children, &CQZ_MivoObject::SetHeightMode, mode);
}

int CQZ_MivoObjectGroup_Base::GetPresetHeight(double& height) {
    return MergeQuery(children, height, &CQZ_MivoObject::GetPresetHeight, SameValue<double>);
}

bool CQZ_MivoObjectGroup_Base::SetPresetHeight(double height) {
    return PassToAll(children, &CQZ_MivoObject::SetPresetHeight, height);
}

int CQZ_MivoObjectGroup_Base::GetTextOption(bool& value) {
    return MergeQuery(children, value, &CQZ_MivoObject::GetTextOption, SameValue<bool>);
}

void CQZ_MivoObjectGroup_Base::SetTextOption(bool value) {
    PassToChildren(children, &CQZ_MivoObject::SetTextOption, value);
}

// The first asked child fills `out`; each later one fills a scratch record that is compared with
// it. If three children answer uniform, uniform and mixed, the second passes when its preset is
// equal and the third ends the loop with QUERY_MIXED. `out` then still holds the first child's
// preset, so the code must be checked before it is used.
int CQZ_MivoObjectGroup_Base::DescribeCutMaterialPreset(CQZ_CutMaterialPresetRecord& out) {
    const std::vector<CQZ_MivoObject*> asked = group_merge::AskedChildren(children);
    // Leaves `out` untouched, and keeps front() below from being called on an empty vector.
    if (asked.empty()) return QUERY_EMPTY;
    const int first = asked.front()->DescribeCutMaterialPreset(out);
    // A nested group that is already mixed settles the answer, so its siblings need not be asked.
    if (first == QUERY_MIXED) return QUERY_MIXED;
    for (std::size_t i = 1; i < asked.size(); ++i) {
        // A new record for each child, so nothing left by the previous one enters the comparison.
        // The unique_ptr also frees it on the early return.
        const std::unique_ptr<CQZ_CutMaterialPresetRecord> other(out.CreateDefault());
        const int answer = asked[i]->DescribeCutMaterialPreset(*other);
        // The codes are compared before the presets, so IsEqual runs only for a child that
        // answered like the first.
        if (answer == QUERY_MIXED || answer != first || !out.IsEqual(*other)) return QUERY_MIXED;
    }
    return QUERY_UNIFORM;
}

// The fixed true does not tell whether a child took the preset.
bool CQZ_MivoObjectGroup_Base::SetCutMaterialPreset(const CQZ_CutMaterialPresetRecord* preset) {
    PassToChildren(children, &CQZ_MivoObject::SetCutMaterialPreset, preset);
    return true;
}

void CQZ_MivoObjectGroup_Base::ChangeDrawToCut() {
    PassToChildren(children, &CQZ_MivoObject::ChangeDrawToCut);
}

void CQZ_MivoObjectGroup_Base::ChangeToDraw() {
    PassToChildren(children, &CQZ_MivoObject::ChangeToDraw);
}

// --- Outline edits --------------------------------------------------------------------------

void CQZ_MivoObjectGroup_Base::ReversePaths() {
    PassToChildren(children, &CQZ_MivoObject::ReversePaths);
}

void CQZ_MivoObjectGroup_Base::CloseOpenPaths() {
    PassToChildren(children, &CQZ_MivoObject::CloseOpenPaths);
}

// Each child gets the call by itself, with no word of its siblings.
void CQZ_MivoObjectGroup_Base::RemoveInnerPaths() {
    PassToChildren(children, &CQZ_MivoObject::RemoveInnerPaths);
}

// --- Style and keys -------------------------------------------------------------------------

CQZ_MivoObject* CQZ_MivoObjectGroup_Base::TextOnPathOfPair() {
    // Anything but exactly two children is no pair, whatever they are. The loop tests both, so the
    // order of text and path does not matter; if both were texts on a path, the first would be
    // taken.
    if (children.size() != 2) return nullptr;
    for (CQZ_MivoObject* child : children) {
        if (IsTextOnPath(child)) return child;
    }
    return nullptr;
}

// The transform is copied before the call because SetTransform takes a reference and may write the
// member while still reading its argument. The call is virtual, so the container kind's own way of
// handing the transform down is used.
void CQZ_MivoObjectGroup_Base::RefreshChildren() {
    const MATRIX_3X3 current = transform;
    SetTransform(current, TRANSFORM_NONE);
}

// A group of three with one text on a path is not a pair, so all three take the style. Unlike
// SetShadowType, this does not refresh the children afterwards.
void CQZ_MivoObjectGroup_Base::SetStyle(int newStyle, bool rebuild) {
    if (CQZ_MivoObject* text = TextOnPathOfPair()) {
        text->SetStyle(newStyle, rebuild);
    } else {
        PassToChildren(children, &CQZ_MivoObject::SetStyle, newStyle, rebuild);
    }
}

int CQZ_MivoObjectGroup_Base::GetStyle(int& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetStyle, SameValue<int>);
}

bool CQZ_MivoObjectGroup_Base::SetShadowSize(double inches) {
    PassToChildren(children, &CQZ_MivoObject::SetShadowSize, inches);
    // Has to follow the setter above: the children take the transform again with the new size in
    // place.
    RefreshChildren();
    return true;
}

int CQZ_MivoObjectGroup_Base::GetShadowSize(double& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetShadowSize, SameValue<double>);
}

int CQZ_MivoObjectGroup_Base::GetStyleAmount(double& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetStyleAmount, SameValue<double>);
}

bool CQZ_MivoObjectGroup_Base::SetStyleAmount(double amount) {
    PassToChildren(children, &CQZ_MivoObject::SetStyleAmount, amount);
    RefreshChildren();
    return true;
}

int CQZ_MivoObjectGroup_Base::GetShadowType(int& result) {
    return MergeQuery(children, result, &CQZ_MivoObject::GetShadowType, SameValue<int>);
}

// Both branches end in the refresh, so the path of a pair takes the group's transform again
// although its shadow type was not set.
void CQZ_MivoObjectGroup_Base::SetShadowType(int newType, bool rebuild) {
    if (CQZ_MivoObject* text = TextOnPathOfPair()) {
        text->SetShadowType(newType, rebuild);
    } else {
        PassToChildren(children, &CQZ_MivoObject::SetShadowType, newType, rebuild);
    }
    RefreshChildren();
}

int CQZ_MivoObjectGroup_Base::GetFillRule(int& rule) {
    return MergeQuery(children, rule, &CQZ_MivoObject::GetFillRule, SameValue<int>);
}

void CQZ_MivoObjectGroup_Base::SetFillRule(int rule) {
    PassToChildren(children, &CQZ_MivoObject::SetFillRule, rule);
}

int CQZ_MivoObjectGroup_Base::GetBlendMode(int& mode) {
    return MergeQuery(children, mode, &CQZ_MivoObject::GetBlendMode, SameValue<int>);
}

void CQZ_MivoObjectGroup_Base::SetBlendMode(int mode) {
    PassToChildren(children, &CQZ_MivoObject::SetBlendMode, mode);
}

int CQZ_MivoObjectGroup_Base::GetWeld(uint8_t& value) {
    return MergeQuery(children, value, &CQZ_MivoObject::GetWeld, SameValue<uint8_t>);
}

// Only the low byte decides the group's own flag: 2 sets it, while 256 (0x100) has a zero low byte
// and clears it. The children receive the number unmasked.
void CQZ_MivoObjectGroup_Base::SetWeld(int value) {
    weld = (value & 0xff) != 0;
    PassToChildren(children, &CQZ_MivoObject::SetWeld, value);
}

int CQZ_MivoObjectGroup_Base::GetToolIndex(int& index) {
    return MergeQuery(children, index, &CQZ_MivoObject::GetToolIndex, SameValue<int>);
}

// No range check is made, and the result is 0 for whatever index is given.
int CQZ_MivoObjectGroup_Base::SetToolIndex(int index) {
    toolIndex = index;
    PassToChildren(children, &CQZ_MivoObject::SetToolIndex, index);
    return 0;
}

// --- Attachments ------------------------------------------------------------------------------

void CQZ_MivoObjectGroup_Base::SetCustomStroke(DASH_PATTERN* pattern, bool build) {
    PassToChildren(children, &CQZ_MivoObject::SetCustomStroke, pattern, build);
    RefreshChildren();
}

// Called for its effect as well as its answer: the walk must go on after the first true, or later
// children would be left without their dash objects.
bool CQZ_MivoObjectGroup_Base::BuildDashObjects(std::vector<CQZ_MivoObject*>* separate) {
    return PassToAny(children, &CQZ_MivoObject::BuildDashObjects, separate);
}

bool CQZ_MivoObjectGroup_Base::HasRhinestoneObject() {
    return PassToAny(children, &CQZ_MivoObject::HasRhinestoneObject);
}

// `build` goes to the children unchanged; the group itself stores no settings. The same holds for
// the lattice, line fill and pierce setters below.
bool CQZ_MivoObjectGroup_Base::SetRhinestoneSettings(const RHINESTONE_SETTINGS* settings,
                                                     bool build) {
    PassToChildren(children, &CQZ_MivoObject::SetRhinestoneSettings, settings, build);
    return true;
}

void CQZ_MivoObjectGroup_Base::RebuildRhinestones(REBUILD_FLAGS flags) {
    PassToChildren(children, &CQZ_MivoObject::RebuildRhinestones, flags);
}

bool CQZ_MivoObjectGroup_Base::SetLatticeSettings(const LATTICE_SETTINGS* settings, bool build) {
    PassToChildren(children, &CQZ_MivoObject::SetLatticeSettings, settings, build);
    return true;
}

void CQZ_MivoObjectGroup_Base::RebuildLattice() {
    PassToChildren(children, &CQZ_MivoObject::RebuildLattice);
}

// `extra` is not interpreted here. The same pointer goes to child after child, so it has to suit
// them all.
bool CQZ_MivoObjectGroup_Base::SetLineFillSettings(const CQZ_LineFillSettingsRecord* settings,
                                                   bool build, void* extra) {
    PassToChildren(children, &CQZ_MivoObject::SetLineFillSettings, settings, build, extra);
    return true;
}

void CQZ_MivoObjectGroup_Base::RebuildLineFill() {
    PassToChildren(children, &CQZ_MivoObject::RebuildLineFill);
}

// The interval travels as a pointer, so the double behind it must stay valid until the last child
// has been called.
bool CQZ_MivoObjectGroup_Base::SetPierceSettings(const double* interval, bool build) {
    PassToChildren(children, &CQZ_MivoObject::SetPierceSettings, interval, build);
    return true;
}

void CQZ_MivoObjectGroup_Base::RebuildPierce() {
    PassToChildren(children, &CQZ_MivoObject::RebuildPierce);
}

bool CQZ_MivoObjectGroup_Base::SetPatternFill(const CQZ_PatternFillRecord* fill) {
    PassToChildren(children, &CQZ_MivoObject::SetPatternFill, fill);
    return true;
}

// Children with separate fill records agree as long as IsDifferent finds nothing between them.
int CQZ_MivoObjectGroup_Base::QueryPatternFill(CQZ_PatternFillRecord*& result) {
    return MergeRecordQuery(children, result, &CQZ_MivoObject::QueryPatternFill, SamePatternFill);
}
