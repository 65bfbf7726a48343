/*
 * Turns the events of a DXF reader into a tree of shapes. ImportFile binds the reader's callbacks
 * to this object, and path events build up an outline in `currentShape` while new objects go to
 * `container`, which is the root folder or, inside a block that has drawn something, that block's
 * group. Inserts place transformed clones of block groups, so a block has to be read before an
 * insert can find it. Hatch loops drawn by other entities too are settled by handle when a block
 * ends and again after reading. Only then is the tree scaled to the drawing's units, its segments
 * joined and its y axis flipped, so everything before works in drawing units with y up.
 */
#include "importexport/importers/dxf_importer.h"

#include "importexport/importers/dxf_geometry.h"

#include <algorithm>
#include <cmath>

#include "foundation/files/file_path.h"
#include "foundation/system/color.h"
#include "geometry/math/matrix.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/clone_flags.h"
#include "model/object/color_values.h"
#include "model/object/copy_flags.h"
#include "model/object/transform_flags.h"
#include "shapeops/object_segment_join.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Handle length of a quarter circle of radius 1, which is 4/3 tan(pi/8).
constexpr double kHandleFactor = 0.5522847498;
// A full turn takes 32 such pieces.
constexpr double kArcPieceAngle = 0.19634954084936207;  // pi / 16
// In drawing units, since polylines are closed before the units are applied.
constexpr double kCloseSnap = 0.01;
// Inserts nest at most this deep; beyond it, and beyond the copy budget,
// an insert adds nothing.
constexpr int kMaxBlockDepth = 16;
// Counts groups as well as shapes, because it is compared with sums from CountObjects.
constexpr std::size_t kMaxCopiedObjects = 100000;

// `user` must be the pointer BindCallbacks stored. Events then go through the virtual methods, so
// a derived importer's overrides receive them.
CQZ_MivoObjectImporterDxf& Importer(void* user) {
    return *static_cast<CQZ_MivoObjectImporterDxf*>(user);
}

CQZ_Color Black() {
    return MakeRgbColor(0, 0, 0);
}

// Counts the object itself too: a group of two shapes is 3.
std::size_t CountObjects(const CQZ_MivoObject* object) {
    std::size_t count = 1;
    for (const CQZ_MivoObject* child : object->children) count += CountObjects(child);
    return count;
}

// Only objects without children get the matrix. Applying it to a group as well as its children
// would risk moving the same points twice.
void TransformLeaves(CQZ_MivoObject* object, const MATRIX_3X3& matrix) {
    if (object->children.empty()) {
        object->TransformPaths(matrix, TRANSFORM_SAVE_NODES);
        return;
    }
    for (CQZ_MivoObject* child : object->children) TransformLeaves(child, matrix);
}

// Row-vector matrices (p' = p M): these compose left to right.
MATRIX_3X3 Translation(double x, double y) {
    MATRIX_3X3 m = MATRIX_3X3::Identity();
    m.m[2][0] = x;
    m.m[2][1] = y;
    return m;
}
MATRIX_3X3 Scaling(double x, double y) {
    MATRIX_3X3 m = MATRIX_3X3::Identity();
    m.m[0][0] = x;
    m.m[1][1] = y;
    return m;
}
// Turns counter-clockwise with y up: at 90 degrees the point (1, 0) becomes (0, 1).
MATRIX_3X3 Rotation(double degrees) {
    const double a = degrees * kPi / 180.0;
    MATRIX_3X3 m = MATRIX_3X3::Identity();
    m.m[0][0] = std::cos(a);
    m.m[0][1] = std::sin(a);
    m.m[1][0] = -std::sin(a);
    m.m[1][1] = std::cos(a);
    return m;
}
// A point goes through `first` and then `second`; swapping them changes the result wherever a
// shift meets a scaling or a turn.
MATRIX_3X3 Then(const MATRIX_3X3& first, const MATRIX_3X3& second) {
    MATRIX_3X3 out;
    MultiplyMatrices3x3(first, second, out);
    return out;
}

void BindCallbacks(DXF_READER_CALLBACKS& cb, CQZ_MivoObjectImporterDxf* importer) {
    cb.user = importer;
    cb.header = [](const DXF_HEADER& h, void* u) { Importer(u).OnHeader(h); };
    cb.blockBegin = [](const DXF_BLOCK& b, void* u) { Importer(u).BeginBlock(b); };
    cb.blockEnd = [](void* u) { Importer(u).EndBlock(); };
    cb.insert = [](const DXF_INSERT& i, void* u) { Importer(u).Insert(i); };
    cb.moveTo = [](double x, double y, void* u) { Importer(u).MoveTo(x, y); };
    cb.lineTo = [](double x, double y, void* u) { Importer(u).LineTo(x, y); };
    cb.curveTo = [](double x1, double y1, double x2, double y2, double x3, double y3, void* u) {
        Importer(u).CurveTo(x1, y1, x2, y2, x3, y3);
    };
    // The reader says whether the arc runs counter-clockwise while AddArc asks whether it runs
    // clockwise, hence the negation.
    cb.arc = [](double cx, double cy, double r, double s, double e, bool ccw, bool finish, void* u) {
        Importer(u).AddArc(cx, cy, r, s, e, !ccw, finish);
    };
    cb.circle = [](double cx, double cy, double r, void* u) { Importer(u).AddCircle(cx, cy, r); };
    cb.ellipse = [](const DXF_ELLIPSE& e, void* u) { Importer(u).AddEllipse(e); };
    cb.beginPolyline = [](void* u) { Importer(u).BeginPolyline(); };
    cb.endPolyline = [](bool closed, void* u) { Importer(u).EndPolyline(closed); };
    cb.text = [](void* u) { Importer(u).AddText(); };
    cb.multiLineText = [](void* u) { Importer(u).AddMultiLineText(); };
    cb.leader = [](const DXF_LEADER& l, void* u) { Importer(u).AddLeader(l); };
    cb.dimensionStyle = [](const DXF_DIMENSION_STYLE& s, void* u) { Importer(u).AddDimStyle(s); };
    cb.entityHandle = [](const std::string& h, void* u) { Importer(u).SetEntityHandle(h); };
    cb.beginFill = [](void* u) { Importer(u).BeginFill(); };
    cb.loopSources = [](const std::vector<std::string>& h, void* u) { Importer(u).SetLoopSources(h); };
    cb.endFill = [](void* u) { Importer(u).EndFill(); };
}

// Folds only A to Z; other letters must match exactly.
bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
        if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// The map keeps its keys sorted, so the kinds appear in name order, whatever their order in the
// drawing.
std::u16string DxfLeftOutMessage(const std::map<std::string, std::size_t>& leftOut) {
    if (leftOut.empty()) return u"";
    std::string text = "Not imported:";
    const char* separator = " ";
    for (const auto& [kind, count] : leftOut) {
        text += separator + std::to_string(count) + " " + kind;
        separator = ", ";
    }
    text += ".";
    // Entity names are ASCII in every DXF version; anything else is dropped.
    std::u16string wide;
    // Control characters are dropped too, so a line break inside an entity name cannot split the
    // message.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) wide += static_cast<char16_t>(c);
    return wide;
}

std::u16string DxfImportStatusMessage(std::int32_t status) {
    switch (status) {
        case DXF_READ_OK: return u"";
        case DXF_READ_DWG:
            return u"DWG drawings cannot be imported. Save the drawing as a DXF file in the "
                   u"program that made it, and import that file.";
        case DXF_READ_COUNT_TOO_LARGE:
            return u"The DXF file is damaged: it declares more points than it holds.";
        default: return u"The DXF file could not be read.";
    }
}

CQZ_MivoObjectImporterDxf::CQZ_MivoObjectImporterDxf() = default;

CQZ_MivoObjectImporterDxf::~CQZ_MivoObjectImporterDxf() {
    ClearBlocks();
}

// Deletes the block groups themselves. What inserts placed in the drawing are clones, which do not
// depend on them.
void CQZ_MivoObjectImporterDxf::ClearBlocks() {
    for (auto& [name, group] : blocks) delete group;
    blocks.clear();
    blockDepth_.clear();
}

void CQZ_MivoObjectImporterDxf::AppendToContainer(CQZ_MivoObject* object) {
    if (container != nullptr) container->AddChild(object);
}

// The shape is returned unattached, and callers append it afterwards. That order matters:
// EnsureBlockGroup may switch `container` to a new block group here, and appending earlier would
// put a block's first shape in the drawing itself. One handle may collect several shapes, as it
// stays current until the next SetEntityHandle.
CQZ_MivoObjectShape* CQZ_MivoObjectImporterDxf::NewShape() {
    auto* shape = new CQZ_MivoObjectShape;
    shape->SetFillType(FILL_TYPE_NONE);
    shape->SetStrokeColor(Black());
    EnsureBlockGroup();
    if (!entityHandle_.empty()) handleShapes_[entityHandle_].push_back(shape);
    return shape;
}

void CQZ_MivoObjectImporterDxf::SetEntityHandle(const std::string& handle) {
    entityHandle_ = handle;
}

// Until EndFill, the polylines that follow add their paths to this one shape instead of making
// shapes of their own, so a hatch with three loops is one object with three paths.
void CQZ_MivoObjectImporterDxf::BeginFill() {
    CommitPath();
    currentShape = nullptr;
    fillShape_ = NewShape();
    fillShape_->SetFillType(FILL_TYPE_COLOR);
    fillShape_->SetFillColor(Black());
    AppendToContainer(fillShape_);
    loopSources_.clear();
}

// The handles hold for the next polyline only; EndPolyline clears them so that a later loop does
// not inherit them.
void CQZ_MivoObjectImporterDxf::SetLoopSources(const std::vector<std::string>& handles) {
    loopSources_ = handles;
}

void CQZ_MivoObjectImporterDxf::EndFill() {
    CommitPath();
    currentShape = nullptr;
    CQZ_MivoObjectShape* fill = fillShape_;
    fillShape_ = nullptr;
    loopSources_.clear();
    if (fill != nullptr && fill->outline.paths.empty() && fill->parent != nullptr)
        fill->parent->RemoveChild(fill, true, nullptr);
}

// A loop is handed over only if each of its source handles drew at least one shape. With sources
// 2A and 2B and only 2A drawn, the loop keeps its own path and 2A stays unfilled. This must run
// before segments are joined, while the recorded shapes and paths are still as they were drawn.
void CQZ_MivoObjectImporterDxf::FillSourcedLoops() {
    std::vector<SourcedLoop> loops = std::move(sourcedLoops_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    sourcedLoops_.clear();
    for (const SourcedLoop& loop : loops) {
        std::vector<CQZ_MivoObjectShape*> shapes;
        bool all = !loop.sources.empty();
        for (const std::string& handle : loop.sources) {
            const auto found = handleShapes_.find(handle);
            if (found == handleShapes_.end() || found->second.empty()) {
                all = false;
                break;
            }
            shapes.insert(shapes.end(), found->second.begin(), found->second.end());
        }
        if (!all) continue;
        // Filling waits until all handles are found, so a loop that fails halfway leaves no shape
        // filled.
        for (CQZ_MivoObjectShape* shape : shapes) {
            shape->SetFillType(FILL_TYPE_COLOR);
            shape->SetFillColor(Black());
        }
        loop.fill->outline.RemovePath(loop.path);
        // A fill with three loops of which two were handed over keeps one path and stays. When the
        // last path goes, the shape is removed with it.
        if (loop.fill->outline.paths.empty() && loop.fill->parent != nullptr)
            loop.fill->parent->RemoveChild(loop.fill, true, nullptr);
    }
    // Handles count within one block or the drawing only, so the next stretch starts with none.
    handleShapes_.clear();
}

// Does nothing outside a block or once the group exists. A block that draws nothing thus gets no
// entry here.
void CQZ_MivoObjectImporterDxf::EnsureBlockGroup() {
    if (!currentBlock || blockGroup != nullptr) return;
    blockGroup = new CQZ_MivoObjectGroup;
    auto [slot, added] = blocks.emplace(currentBlock->name, blockGroup);
    // The name was defined before, and emplace left the old entry alone. The new definition takes
    // its slot and the old group, still owned by the map, is deleted.
    if (!added) {
        delete slot->second;
        slot->second = blockGroup;
    }
    // Depth 1 means a block without inserts; Insert raises it.
    blockDepth_[currentBlock->name] = 1;
    savedContainer = container;
    container = blockGroup;
}

void CQZ_MivoObjectImporterDxf::CommitPath() {
    if (currentShape != nullptr) currentShape->outline.EndCurrentPath(END_PATH_NONE);
}

// Only records the unit. The scaling waits until the whole file is read, and a unit forced by the
// caller wins over the header.
void CQZ_MivoObjectImporterDxf::OnHeader(const DXF_HEADER& header) {
    if (!unitsOverride) units = DxfDrawingUnits(header.variables);
}

// The base point is kept by name because Insert needs it long after `currentBlock` is gone.
void CQZ_MivoObjectImporterDxf::BeginBlock(const DXF_BLOCK& block) {
    currentBlock = std::make_unique<DXF_BLOCK>(block);
    blockBase_[block.name] = {block.baseX, block.baseY};
}

// Loops are settled here so that later inserts clone the group with its final fills.
// `savedContainer` is null if the block made no group, and then `container` was not switched and
// stays as it is.
void CQZ_MivoObjectImporterDxf::EndBlock() {
    CommitPath();
    FillSourcedLoops();
    currentShape = nullptr;
    currentBlock.reset();
    blockGroup = nullptr;
    if (savedContainer != nullptr) {
        container = savedContainer;
        savedContainer = nullptr;
    }
}

// Places one clone of the block's group for each cell of the insert's grid. An insert of an
// unknown block adds nothing.
void CQZ_MivoObjectImporterDxf::Insert(const DXF_INSERT& insert) {
    const auto found = blocks.find(insert.blockName);
    if (found == blocks.end() || found->second == nullptr) return;
    // A block never inserts itself, and nesting stays shallow.
    if (currentBlock && currentBlock->name == insert.blockName) return;
    // A block of plain shapes has depth 1 and one that inserts it has depth 2. A block that has
    // reached 16 can no longer be inserted.
    const int depth = blockDepth_[insert.blockName];
    if (depth >= kMaxBlockDepth) return;
    CQZ_MivoObject* group = found->second;
    const std::size_t perCopy = CountObjects(group);
    // Zero or negative counts mean a single row or column, so a plain insert still places one
    // copy.
    const int columns = std::clamp(insert.columns, 1, 1000);
    const int rows = std::clamp(insert.rows, 1, 1000);
    const POINT_2D base = blockBase_[insert.blockName];
    // Must come before the first append, so that an insert that opens a block lands in that
    // block's group. It can delete only an older group with the current block's name, and the
    // check above has ruled out that this is the group about to be cloned.
    EnsureBlockGroup();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // With 3 objects a copy, 33333 copies make 99999 and the next would exceed the budget,
            // so the grid ends there. Copies already placed stay.
            if (copiedObjects_ + perCopy > kMaxCopiedObjects) return;
            // Placed as the drawing says: from the block's base point, scaled,
            // shifted to its cell of the grid, turned, moved to the insertion point.
            MATRIX_3X3 m = Then(Translation(-base.x, -base.y), Scaling(insert.scaleX, insert.scaleY));
            // The cell shift comes after scaling, so the spacing is not scaled, and before
            // turning, so the grid turns with the insert. With base (1, 0), scale 2, column 1,
            // spacing 10, angle 90 and insertion point (100, 50), the point (3, 0) goes to (2, 0),
            // (4, 0), (14, 0), (0, 14) and finally (100, 64).
            m = Then(m, Translation(column * insert.columnSpacing, row * insert.rowSpacing));
            m = Then(Then(m, Rotation(insert.angleDegrees)), Translation(insert.x, insert.y));
            CQZ_MivoObject* copy = group->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
            if (copy == nullptr) return;
            copiedObjects_ += perCopy;
            TransformLeaves(copy, m);
            // The block being defined nests one level deeper than the deepest block it inserts:
            // inserting blocks of depth 1 and 3 gives it depth 4.
            if (currentBlock) {
                int& own = blockDepth_[currentBlock->name];
                own = std::max(own, depth + 1);
            }
            AppendToContainer(copy);
        }
    }
}

void CQZ_MivoObjectImporterDxf::AddDimStyle(const DXF_DIMENSION_STYLE& style) {
    dimensionStyles[style.name] = style;
}

// An unknown name gets the default style, so callers need no check for a missing one.
const DXF_DIMENSION_STYLE& CQZ_MivoObjectImporterDxf::FindDimStyle(const std::string& name) const {
    const auto found = dimensionStyles.find(name);
    return found != dimensionStyles.end() ? found->second : defaultDimensionStyle;
}

// While `inPolyline` is set, LineTo keeps the shape open for further vertices.
void CQZ_MivoObjectImporterDxf::BeginPolyline() {
    inPolyline = true;
    if (fillShape_ != nullptr) {
        currentShape = fillShape_;
        return;
    }
    currentShape = NewShape();
    AppendToContainer(currentShape);
}

void CQZ_MivoObjectImporterDxf::EndPolyline(bool closed) {
    if (currentShape != nullptr) {
        BEZIER_PATH* path = currentShape->outline.currentPath;
        if (closed && path != nullptr && path->nodes.size() > 1) {
            const PATH_NODE* first = path->nodes.front();
            PATH_NODE* last = path->nodes.back();
            // A wide gap gets a closing line: from (10, 0) back to (0, 0). An end at (0.004, 0) is
            // instead moved onto the start, which avoids a tiny extra segment. The stored
            // coordinates move too, to keep both pairs equal.
            if (std::hypot(last->x - first->x, last->y - first->y) > kCloseSnap) {
                path->LineTo(first->x, first->y);
            } else {
                last->x = last->storedX = first->x;
                last->y = last->storedY = first->y;
            }
            path->closed = 1;
        }
        CommitPath();
        // The loop just committed is the outline's last path. It is remembered with its sources,
        // which may be drawn later in the file, so the decision waits for FillSourcedLoops.
        if (currentShape == fillShape_ && !loopSources_.empty() && !currentShape->outline.paths.empty())
            sourcedLoops_.push_back({fillShape_, currentShape->outline.paths.back(), loopSources_});
        loopSources_.clear();
        currentShape = nullptr;
    }
    inPolyline = false;
}

// With a shape already current, this starts another path in it, as the loops of a fill need.
void CQZ_MivoObjectImporterDxf::MoveTo(double x, double y) {
    if (currentShape == nullptr) {
        currentShape = NewShape();
        AppendToContainer(currentShape);
    }
    currentShape->outline.MoveTo(x, y, END_PATH_NONE);
}

void CQZ_MivoObjectImporterDxf::LineTo(double x, double y) {
    if (currentShape == nullptr) {
        currentShape = NewShape();
        AppendToContainer(currentShape);
    }
    currentShape->outline.LineTo(x, y);
    // Outside a polyline, one line is a whole entity, so its shape ends here and the next line
    // gets its own. Lines that touch are connected later by the join in ImportFile.
    if (!inPolyline) {
        CommitPath();
        currentShape = nullptr;
    }
}

// A curve needs a point to start from, so without an open path it is ignored. The shape stays
// current afterwards.
void CQZ_MivoObjectImporterDxf::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (currentShape == nullptr || currentShape->outline.currentPath == nullptr) return;
    currentShape->outline.currentPath->CurveTo(x1, y1, x2, y2, x3, y3);
}

// Four quarter curves, counter-clockwise from the rightmost point. For r = 10 the handles are
// about 5.52 long.
void CQZ_MivoObjectImporterDxf::AddCircle(double cx, double cy, double r) {
    CommitPath();
    CQZ_MivoObjectShape* shape = NewShape();
    AppendToContainer(shape);
    CQZ_MivoPathList& list = shape->outline;
    const double k = kHandleFactor * r;
    list.MoveTo(cx + r, cy, END_PATH_NONE);
    BEZIER_PATH* path = list.currentPath;
    path->CurveTo(cx + r, cy + k, cx + k, cy + r, cx, cy + r);
    path->CurveTo(cx - k, cy + r, cx - r, cy + k, cx - r, cy);
    path->CurveTo(cx - r, cy - k, cx - k, cy - r, cx, cy - r);
    path->CurveTo(cx + k, cy - r, cx + r, cy - k, cx + r, cy);
    path->closed = 1;
    list.EndCurrentPath(END_PATH_NONE);
    currentShape = nullptr;
}

// Draws one cubic from angle a0 to a1, in radians. An open path is continued from where it stands,
// so it must already be at a0; otherwise the piece starts a path there.
void CQZ_MivoObjectImporterDxf::AddArcPiece(double cx, double cy, double r, double a0, double a1) {
    if (currentShape == nullptr) {
        currentShape = NewShape();
        AppendToContainer(currentShape);
        currentShape->outline.MoveTo(cx + r * std::cos(a0), cy + r * std::sin(a0), END_PATH_NONE);
    }
    BEZIER_PATH* path = currentShape->outline.currentPath;
    if (path == nullptr) path = currentShape->outline.MoveTo(cx + r * std::cos(a0), cy + r * std::sin(a0), END_PATH_NONE);
    // The handles are worked out as if the arc's middle lay on the x axis: the start is (r cos a,
    // -r sin a), and going k r along the tangent gives (u, v). By symmetry the other handle is (u,
    // -v). Both are then turned by `mid` and moved to the centre. For a clockwise piece `a` is
    // negative.
    const double a = (a1 - a0) / 2, mid = a0 + a;
    const double k = ArcHandleFactor(a);
    const double u = r * std::cos(a) + k * r * std::sin(a);
    const double v = k * r * std::cos(a) - r * std::sin(a);
    const double c = std::cos(mid), s = std::sin(mid);
    path->CurveTo(cx + u * c - v * s, cy + u * s + v * c, cx + u * c + v * s, cy + u * s - v * c,
                  cx + r * std::cos(a1), cy + r * std::sin(a1));
}

// Angles are in radians. An arc with no sweep draws nothing and makes no shape.
void CQZ_MivoObjectImporterDxf::AddArc(double cx, double cy, double r, double start, double end,
                                       bool clockwise, bool finish) {
    // One NaN or infinity makes the whole sum non-finite, so a single test covers all five values.
    if (!std::isfinite(cx + cy + r + start + end)) return;
    // Makes an arc from 0 to 0 a full turn instead of nothing. From 3 pi/2 to 0 the sweep is pi/2
    // with or without it.
    if (end == 0 && !clockwise) end = 2 * kPi;
    // The sweep is a positive length that may cross angle 0: counter-clockwise from 350 to 10
    // degrees is 20 degrees, and so is clockwise from 10 to 350.
    double sweep = std::fabs(end - start);
    // A clockwise arc (one seen from below) runs down from start to end.
    if (clockwise)
        sweep = start >= end ? start - end : 2 * kPi - (end - start);
    else if (start > end)
        sweep = 2 * kPi - start + end;
    // Angles far outside one turn would take for ever in steps of pi/16.
    sweep = std::min(sweep, 2 * kPi);
    const double direction = clockwise ? -1.0 : 1.0;
    double angle = start;
    // A sweep of 0.5 gives two full pieces and one of about 0.107. The threshold keeps a rounding
    // remainder from adding a sliver at the end.
    while (sweep > 0.00001) {
        const double step = std::min(sweep, kArcPieceAngle);
        const double next = angle + direction * step;
        AddArcPiece(cx, cy, r, angle, next);
        sweep -= step;
        angle = next;
    }
    // Without `finish` the shape stays current, so a following segment can continue the same path.
    if (finish) {
        CommitPath();
        currentShape = nullptr;
    }
}

void CQZ_MivoObjectImporterDxf::AddEllipse(const DXF_ELLIPSE& ellipse) {
    // Drawn along its axes, the major axis in its own direction, from the
    // start to the end parameter in quarter-turn pieces.
    const double mx = ellipse.majorX, my = ellipse.majorY;
    // The minor axis is the major one turned a quarter counter-clockwise and shortened by the
    // ratio: (4, 0) with ratio 0.5 gives (0, 2).
    const double nx = -my * ellipse.ratio, ny = mx * ellipse.ratio;
    double start = ellipse.startParameter, end = ellipse.endParameter;
    if (!std::isfinite(start + end + mx + my + ellipse.ratio + ellipse.centerX + ellipse.centerY)) return;
    double sweep = end - start;
    // Only a range from 0 to 2 pi counts as whole and is marked closed below.
    const bool whole = std::fabs(end - 2 * kPi) < 1e-10 && std::fabs(start) < 1e-10;
    // A range that passes the zero parameter gets a turn added: from 3 pi/2 to pi/2 is -pi, which
    // becomes pi.
    if (whole || sweep <= 0) sweep = whole ? 2 * kPi : sweep + 2 * kPi;
    sweep = std::clamp(sweep, 0.0, 2 * kPi);
    CommitPath();
    currentShape = NewShape();
    AppendToContainer(currentShape);
    auto at = [&](double t) {
        return POINT_2D{ellipse.centerX + mx * std::cos(t) + nx * std::sin(t),
                         ellipse.centerY + my * std::cos(t) + ny * std::sin(t)};
    };
    // The tangent at t, for a unit of parameter.
    auto tangent = [&](double t) {
        return POINT_2D{-mx * std::sin(t) + nx * std::cos(t), -my * std::sin(t) + ny * std::cos(t)};
    };
    const POINT_2D first = at(start);
    BEZIER_PATH* path = currentShape->outline.MoveTo(first.x, first.y, END_PATH_NONE);
    // The small deduction keeps rounding from turning an exact quarter turn into two pieces. A
    // whole ellipse takes four.
    const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / (kPi / 2) - 1e-9)));
    const double step = sweep / pieces;
    // Scales the tangents to handle lengths. For a quarter turn it is about 0.5523, the same as
    // `kHandleFactor`, and it holds for ellipses because they are stretched circles and Bezier
    // curves stretch along.
    const double h = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < pieces; ++i) {
        const double t0 = start + step * i, t1 = t0 + step;
        const POINT_2D p0 = at(t0), p1 = at(t1), d0 = tangent(t0), d1 = tangent(t1);
        path->CurveTo(p0.x + h * d0.x, p0.y + h * d0.y, p1.x - h * d1.x, p1.y - h * d1.y, p1.x, p1.y);
    }
    if (whole) path->closed = 1;
    CommitPath();
    currentShape = nullptr;
}

// The line and its optional arrow head are kept together in a group. Fewer than two vertices draw
// nothing.
void CQZ_MivoObjectImporterDxf::AddLeader(const DXF_LEADER& leader) {
    if (leader.vertices.size() < 2) return;
    CommitPath();
    const DXF_DIMENSION_STYLE& style = FindDimStyle(leader.styleName);
    auto* group = new CQZ_MivoObjectGroup;
    auto* line = new CQZ_MivoObjectShape;
    line->SetFillType(FILL_TYPE_NONE);
    line->SetStrokeType(STROKE_TYPE_COLOR);
    line->SetStrokeColor(Black());
    line->outline.MoveTo(leader.vertices[0].x, leader.vertices[0].y, END_PATH_NONE);
    for (size_t i = 1; i < leader.vertices.size(); ++i) line->outline.LineTo(leader.vertices[i].x, leader.vertices[i].y);
    line->outline.EndCurrentPath(END_PATH_NONE);
    group->AddChild(line);
    if (leader.arrowHead) {
        const POINT_2D tip = leader.vertices[leader.vertices.size() - 2];
        const POINT_2D from = leader.vertices.back();
        const double e = std::atan2(tip.y - from.y, tip.x - from.x);
        const double l = style.arrowSize / std::cos(0.65);
        auto* arrow = new CQZ_MivoObjectShape;
        arrow->SetFillType(FILL_TYPE_COLOR);
        arrow->SetFillColor(Black());
        arrow->SetStrokeType(STROKE_TYPE_NONE);
        arrow->outline.MoveTo(tip.x, tip.y, END_PATH_NONE);
        arrow->outline.LineTo(tip.x - l * std::cos(e + 0.165), tip.y - l * std::sin(e + 0.165));
        arrow->outline.LineTo(tip.x - l * std::cos(e - 0.165), tip.y - l * std::sin(e - 0.165));
        arrow->outline.LineTo(tip.x, tip.y);
        arrow->outline.EndCurrentPath(END_PATH_CLOSE);
        group->AddChild(arrow);
    }
    AppendToContainer(group);
    currentShape = nullptr;
}

CQZ_MivoObject* CQZ_MivoObjectImporterDxf::ImportDwg(const CQZ_FilePath&, std::uint32_t) {
    // No DWG reader is available: the import answers nothing and says why.
    status = DXF_READ_DWG;
    return nullptr;
}

// The caller gets the finished tree, or null for a DWG drawing or a failed count with nothing read
// before it. A drawing without entities gives an empty folder. `status` can be non-zero even when
// a tree is returned.
CQZ_MivoObject* CQZ_MivoObjectImporterDxf::ImportFile(const CQZ_FilePath& path, std::uint32_t importFlags) {
    status = 0;
    const std::u16string name = path.GetFileName(FILE_NAME_WHOLE);
    const std::u16string stem = path.GetFileName(FILE_NAME_NO_EXTENSION);
    // For "plan.dwg" the stem is "plan" and the rest after the dot is "dwg". The size test keeps
    // substr within the name when there is no extension.
    const std::u16string extension = name.size() > stem.size() + 1 ? name.substr(stem.size() + 1) : u"";
    if (EqualsIgnoringAsciiCase(extension, u"dwg")) return ImportDwg(path, importFlags);
    // Clears what an earlier import may have left half done, such as an open block or pointers to
    // its shapes. `units` and `unitsOverride` stay, as the caller may have set them.
    currentShape = nullptr;
    blockGroup = nullptr;
    savedContainer = nullptr;
    currentBlock.reset();
    inPolyline = false;
    copiedObjects_ = 0;
    message.clear();
    entityHandle_.clear();
    handleShapes_.clear();
    fillShape_ = nullptr;
    sourcedLoops_.clear();
    auto* root = new CQZ_MivoObjectGroupFolder;
    root->name.Assign(name);
    container = root;
    CQZ_DxfReader reader;
    BindCallbacks(reader.callbacks, this);
    const bool read = ReadDxfFile(reader, path);
    // The reader can also recognise a DWG by itself when the extension says otherwise; the result
    // is then the same as for ImportDwg.
    if (!read && reader.status == DXF_READ_DWG) {
        status = reader.status;
        container = nullptr;
        delete root;
        ClearBlocks();
        return nullptr;
    }
    // Other failures keep what was read so far and only record the status.
    if (!read) status = reader.status;
    CommitPath();
    currentShape = nullptr;
    FillSourcedLoops();
    // A block left open by a damaged file gives its container back.
    if (savedContainer != nullptr) container = savedContainer;
    message = DxfLeftOutMessage(reader.leftOut);
    const double factor = DxfUnitsFactor(units);
    if (factor != 1.0) {
        root->Scale(factor, factor, TRANSFORM_COMMIT);
        root->ApplyIdentityTransform(TRANSFORM_BAKE);
    }
    CQZ_MivoObjectUtilsPathSegmentJoin join;
    // Walks a copy of the child list, so the loop does not depend on the folder's own list staying
    // unchanged.
    for (CQZ_MivoObject* child : std::vector<CQZ_MivoObject*>(root->children.begin(), root->children.end()))
        join.AddObject(child, LEAVES_ALL);
    join.JoinSegments();
    // DXF has y pointing up: (3, 5) becomes (3, -5).
    root->Scale(1.0, -1.0, TRANSFORM_COMMIT);
    container = nullptr;
    // A drawing whose reading stopped at a count it cannot hold keeps what came
    // before; with nothing before, the import fails with its status.
    if (status == DXF_READ_COUNT_TOO_LARGE && root->children.empty()) {
        delete root;
        ClearBlocks();
        return nullptr;
    }
    if (root->children.size() == 1) {
        CQZ_MivoObject* only = root->children.front();
        // Detached without being deleted, which must happen before the folder goes, so a lone
        // object is returned directly under the file's name.
        root->RemoveChild(only, false, nullptr);
        delete root;
        only->name.Assign(name);
        only->EditRare().sourcePath.Assign(path);
        return only;
    }
    root->EditRare().sourcePath.Assign(path);
    return root;
}
