#include "cutter/sort/cut_sorter_entry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cutter/models/cutter_device_mapping.h"
#include "cutter/output/hpgl_command_builder.h"
#include "cutter/sort/test_outline_budget.h"
#include "foundation/text/log_file.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/object/object.h"

// One entry per path of the job: 152 bytes make a 160-byte heap block.
static_assert(sizeof(CQZ_MivoCutObjectSorterEntry) <= 152, "a sorter entry fits in 152 bytes");

namespace {

// The action commands of each kind of work: one before the tool data, one
// after the material preset.
struct CUT_KIND_ACTIONS {
    int kind;
    void (CQZ_MivoHpglCommandBuilder::*before)();
    void (CQZ_MivoHpglCommandBuilder::*after)();
};

constexpr CUT_KIND_ACTIONS kKindActions[] = {
    {CUT_KIND_CUT, &CQZ_MivoHpglCommandBuilder::AddCutActionCut, nullptr},
    {CUT_KIND_DRAW, &CQZ_MivoHpglCommandBuilder::AddCutActionDraw, nullptr},
    {CUT_KIND_SCORE, nullptr, &CQZ_MivoHpglCommandBuilder::AddCutActionScore},
    {CUT_KIND_FLEXCUT_SUMMA, &CQZ_MivoHpglCommandBuilder::AddCutActionFlexCutSumma, nullptr},
    {CUT_KIND_FLEXCUT_PEXA, &CQZ_MivoHpglCommandBuilder::AddCutActionFlexCutPexa, nullptr},
    {CUT_KIND_CREASING, nullptr, &CQZ_MivoHpglCommandBuilder::AddCutActionCreasing},
};

const CUT_KIND_ACTIONS* ActionsOfKind(int kind) {
    for (const CUT_KIND_ACTIONS& row : kKindActions) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

void SendPath(const BEZIER_PATH* path, CQZ_MivoCutter* cutter,
              CQZ_MivoHpglCommandBuilder* builder) {
    if (path == nullptr || cutter == nullptr) return;
    CQZ_MivoCutterDeviceMapping mapping(*cutter);
    path->SendToDevice(&mapping, builder);
}

// The points an outline answers by walking all its edges before it builds
// its bands.
constexpr std::size_t kPointsBeforeBands = 24;

// Answered to every query of the box indexes.
constexpr BOX_2D kUnsettledBox{INFINITY, INFINITY, -INFINITY, -INFINITY};
// A reach the nodes do not settle, as kept.
constexpr FLOAT_BOX kUnsettledReach{NAN, NAN, NAN, NAN};

}  // namespace

CQZ_MivoCutObjectSorterEntry::CQZ_MivoCutObjectSorterEntry() = default;

CQZ_MivoCutObjectSorterEntry::~CQZ_MivoCutObjectSorterEntry() {
    ReleaseTestOutline();
}

bool CQZ_MivoCutObjectSorterEntry::Contains(CQZ_MivoCutObjectSorterEntry* other) {
    if (other == nullptr || path == nullptr || other->path == nullptr) return false;
    if (!MayContain(*other)) return false;
    if (!path->MayEnclosePath(*other->path)) return false;
    if (!MayHoldByBounds(*other)) return false;
    // Every point of the other's polyline inside this one's, even-odd, as
    // BEZIER_PATH::EnclosesFlattenedPath decides, which marks it as a hole.
    // The boxes of the polylines settle most neighbours without a point test.
    const std::vector<POINT_2D>& points = other->TestOutline();
    TestOutline();
    if (!test->extent.MayHoldAll(other->test->extent)) return false;
    const OUTLINE_BANDS& bands = TestBands();
    std::size_t tested = 0;
    bool inside = true;
    for (const POINT_2D& point : points) {
        ++tested;
        if (!bands.Inside(point.x, point.y)) {
            inside = false;
            break;
        }
    }
    test->pointsTested += tested;
    if (!inside) return false;
    other->path->role = PATH_ROLE_HOLE;
    return true;
}

bool CQZ_MivoCutObjectSorterEntry::MayContain(const CQZ_MivoCutObjectSorterEntry& other) const {
    // Entries without paths are left to Contains: a compound holds by its box.
    if (path == nullptr || other.path == nullptr) return true;
    if (!MayHoldByBounds(other)) return false;
    return !test || !other.test || test->extent.MayHoldAll(other.test->extent);
}

const OUTLINE_BANDS& CQZ_MivoCutObjectSorterEntry::TestBands() {
    TestOutline();
    // Most neighbours are turned down by their first point or two: the
    // bands pay only once the outline has answered a few points.
    if (test->bandsMade) return test->bands;
    if (test->pointsTested < kPointsBeforeBands) {
        test->bands.Attach(test->outline);
    } else {
        test->bands.Build(test->outline);
        test->bandsMade = true;
    }
    return test->bands;
}

const std::vector<POINT_2D>& CQZ_MivoCutObjectSorterEntry::TestOutline() {
    if (!test) {
        test = std::make_unique<TEST_GEOMETRY>();
        if (path != nullptr) {
            path->FlattenForHitTests(test->outline);
            test->extent.Measure(test->outline);
        }
    }
    if (TEST_OUTLINE_BUDGET* budget = TEST_OUTLINE_BUDGET::Current()) budget->Touch(this);
    return test->outline;
}

CUT_SORTER_LIST& CQZ_MivoCutObjectSorterEntry::Members() {
    if (!memberList) {
        memberList = std::make_unique<CUT_SORTER_LIST>();
        memberList->owner = this;
    }
    return *memberList;
}

const std::vector<CQZ_MivoCutObjectSorterEntry*>& CQZ_MivoCutObjectSorterEntry::MemberEntries() {
    static const std::vector<CQZ_MivoCutObjectSorterEntry*> kNone;
    return memberList ? memberList->Entries() : kNone;
}

void CQZ_MivoCutObjectSorterEntry::ReleaseTestOutline() {
    if (!test) return;
    if (test->budget != nullptr) test->budget->Forget(this);
    test.reset();
}

bool CQZ_MivoCutObjectSorterEntry::InsertChild(CQZ_MivoCutObjectSorterEntry* other) {
    if (other == nullptr || !Contains(other)) return false;
    Members().Nest(other, nullptr, true, false);
    return true;
}

bool CQZ_MivoCutObjectSorterEntry::EmitCommands(CQZ_MivoCutter* cutter,
                                                CQZ_MivoHpglCommandBuilder* builder,
                                                CQZ_LogFile* log) {
    // Members before the entry that holds them, walked without recursion so
    // that a deep nest of paths cannot exhaust the stack. Members cut with
    // the log of the entry around them.
    struct FRAME {
        CQZ_MivoCutObjectSorterEntry* entry;
        std::size_t next;
    };
    std::vector<FRAME> stack{{this, 0}};
    while (!stack.empty()) {
        CQZ_MivoCutObjectSorterEntry* entry = stack.back().entry;
        const std::vector<CQZ_MivoCutObjectSorterEntry*>& inner = entry->MemberEntries();
        if (stack.back().next < inner.size()) {
            CQZ_MivoCutObjectSorterEntry* member = inner[stack.back().next++];
            stack.push_back({member, 0});
            continue;
        }
        stack.pop_back();
        entry->EmitOwnCommands(cutter, builder, log);
    }
    return true;
}

void CQZ_MivoCutObjectSorterEntry::EmitOwnCommands(CQZ_MivoCutter* cutter,
                                                   CQZ_MivoHpglCommandBuilder* builder,
                                                   CQZ_LogFile* log) {
    if (builder == nullptr) return;
    builder->SetLog(log);
    if (log != nullptr) log->Printf("GetUSBCommands %d", kind);
    const CUT_KIND_ACTIONS* actions = ActionsOfKind(kind);
    if (actions != nullptr && actions->before != nullptr) (builder->*actions->before)();
    builder->AddToolData(toolData);
    builder->AddMaterialPreset(materialPreset);
    if (actions != nullptr && actions->after != nullptr) (builder->*actions->after)();
    SendPath(path, cutter, builder);
}

bool CQZ_MivoCutObjectSorterEntry::SetPath(BEZIER_PATH* newPath) {
    if (newPath == nullptr) return false;
    ReleaseTestOutline();
    // Out of the indexes under the boxes it was filed under, before they change.
    if (list != nullptr) list->TakeFromIndexes(this);
    path = newPath;
    pathHasStart = GetPathStart(path, pathStart.x, pathStart.y);
    path->GetCurveBounds(path->curveBounds);
    box = path->curveBounds;
    // What hole classification just made of the path, when it is at hand.
    ENCLOSURE_MEMO::KEPT kept;
    ENCLOSURE_MEMO* memo = ENCLOSURE_MEMO::Current();
    const bool memoised = memo != nullptr && memo->Take(path, kept);
    const ENCLOSURE_BOUNDS enclosure =
        memoised && kept.measured ? kept.bounds : MeasureEnclosureBounds(*path);
    cover = FloatBoxAround(enclosure.usable ? enclosure.cover : kUnsettledBox);
    // The reach holds the first anchor, the first node of any path but one
    // that starts with handles: such a reach is left unsettled.
    const bool reachHoldsStart = enclosure.usable && pathHasStart &&
                                 BoxHolds(enclosure.reach, BOX_2D{pathStart.x, pathStart.y,
                                                                  pathStart.x, pathStart.y});
    reach = reachHoldsStart ? FloatBoxWithin(enclosure.reach) : kUnsettledReach;
    if (memoised && kept.flattened) {
        test = std::make_unique<TEST_GEOMETRY>();
        test->outline = std::move(kept.polyline);
        test->extent.Measure(test->outline);
        if (TEST_OUTLINE_BUDGET* budget = TEST_OUTLINE_BUDGET::Current()) budget->Touch(this);
    }
    if (list != nullptr) list->FileInIndexes(this);
    return true;
}

BEZIER_PATH* CQZ_MivoCutObjectSorterEntry::GetStartPath() {
    std::vector<CQZ_MivoCutObjectSorterEntry*> pending{this};
    while (!pending.empty()) {
        CQZ_MivoCutObjectSorterEntry* entry = pending.back();
        pending.pop_back();
        if (entry->path != nullptr) return entry->path;
        const std::vector<CQZ_MivoCutObjectSorterEntry*>& inner = entry->MemberEntries();
        pending.insert(pending.end(), inner.rbegin(), inner.rend());
    }
    return nullptr;
}

bool CQZ_MivoCutObjectSorterEntry::GetStartPoint(double& x, double& y) {
    if (path != nullptr) {
        x = pathStart.x;
        y = pathStart.y;
        return pathHasStart;
    }
    // The first path among the members, depth first, as GetStartPath finds it.
    std::vector<CQZ_MivoCutObjectSorterEntry*> pending{this};
    while (!pending.empty()) {
        CQZ_MivoCutObjectSorterEntry* entry = pending.back();
        pending.pop_back();
        if (entry->path != nullptr) {
            x = entry->pathStart.x;
            y = entry->pathStart.y;
            return entry->pathHasStart;
        }
        const std::vector<CQZ_MivoCutObjectSorterEntry*>& inner = entry->MemberEntries();
        pending.insert(pending.end(), inner.rbegin(), inner.rend());
    }
    return false;
}

void CQZ_MivoCutObjectSorterEntry::MoveInto(CQZ_MivoCutObjectSorterEntry& target) {
    target.kind = kind;
    target.toolData = toolData;
    target.materialPreset = materialPreset;
    target.box = box;
    target.visited = visited;
    if (memberList) target.Members().TakeAllFrom(*memberList);
}

void CQZ_MivoCutObjectSorterEntry::RecomputeBounds() {
    bool any = false;
    BOX_2D unionBox{};
    for (const CQZ_MivoCutObjectSorterEntry* member : MemberEntries()) {
        if (!any) {
            unionBox = member->box;
            any = true;
        } else {
            GrowBoxByBox(unionBox, member->box);
        }
    }
    if (any) SetBox(unionBox);
}

void CQZ_MivoCutObjectSorterEntry::SetBox(const BOX_2D& newBox) {
    if (list != nullptr) list->TakeFromIndexes(this);
    box = newBox;
    if (list != nullptr) list->FileInIndexes(this);
}

void CQZ_MivoCutObjectSorterEntry::GetObjectName(CQZ_String& text) const {
    text.Assign(u"");
    if (path == nullptr || path->ownerList == nullptr) return;
    const auto* object = dynamic_cast<const CQZ_MivoObject*>(path->ownerList->owner);
    if (object != nullptr) text.AssignString(object->name);
}

BOX_2D CQZ_MivoCutObjectSorterEntry::HolderBox() const {
    return path != nullptr ? cover.Box() : box;
}

BOX_2D CQZ_MivoCutObjectSorterEntry::HeldBox() const {
    if (path == nullptr) return box;
    // The reach where it lies inside the box too, which a compound's test
    // reads; otherwise no box is sure.
    const BOX_2D held = ReachBox();
    return IsProperBox(held) && BoxHolds(box, held) ? held : kUnsettledBox;
}

void CQZ_MivoCutObjectSorterEntry::NoteFiledBoxes() {
    if (path != nullptr) filedHeldUnsettled = !IsProperBox(HeldBox());
}

BOX_2D CQZ_MivoCutObjectSorterEntry::FiledHolderBox() const {
    return path != nullptr ? cover.Box() : box;
}

BOX_2D CQZ_MivoCutObjectSorterEntry::FiledHeldBox() const {
    if (path == nullptr) return box;
    return filedHeldUnsettled ? kUnsettledBox : ReachBox();
}

BOX_2D CQZ_MivoCutObjectSorterEntry::ReachBox() const {
    if (std::isnan(reach.x0)) return kUnsettledBox;
    const BOX_2D kept = reach.Box();
    return BOX_2D{std::min(kept.x0, pathStart.x), std::min(kept.y0, pathStart.y),
                  std::max(kept.x1, pathStart.x), std::max(kept.y1, pathStart.y)};
}

bool CQZ_MivoCutObjectSorterEntry::MayHoldByBounds(
    const CQZ_MivoCutObjectSorterEntry& other) const {
    const BOX_2D holder = cover.Box();
    const BOX_2D held = other.ReachBox();
    if (!IsProperBox(holder) || !IsProperBox(held)) return true;
    return BoxHolds(holder, held);
}

bool CQZ_MivoCutObjectSorterEntryCompound::Contains(CQZ_MivoCutObjectSorterEntry* other) {
    if (other == nullptr) return false;
    const BOX_2D& inner = other->box;
    return inner.x0 >= box.x0 && inner.y0 >= box.y0 && inner.x1 <= box.x1 && inner.y1 <= box.y1;
}

bool CQZ_MivoCutObjectSorterEntryCompound::InsertCompound(CQZ_MivoCutObjectSorterEntry* other) {
    if (other == nullptr || other->GetKind() != SORTER_ENTRY_COMPOUND || !Contains(other)) {
        return false;
    }
    Members().Nest(other, nullptr, true, true);
    return true;
}

void CQZ_MivoCutObjectSorterEntryCompound::EmitOwnCommands(CQZ_MivoCutter* cutter,
                                                           CQZ_MivoHpglCommandBuilder* builder,
                                                           CQZ_LogFile* /*log*/) {
    SendPath(path, cutter, builder);
}
