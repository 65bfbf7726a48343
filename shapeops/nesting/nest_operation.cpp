// The nesting operation: candidates and hulls, one run (orders, angles, the
// NFP stage and placement) and applying the placements to the document.
#include "shapeops/nesting/nest_operation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "foundation/system/classic_random.h"
#include "foundation/system/color.h"
#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/text/group_text.h"
#include "shapeops/group_operations.h"
#include "shapeops/nesting/convex_minkowski.h"
#include "shapeops/nesting/nest_outline.h"
#include "shapeops/object_hull.h"

namespace {

constexpr double kNestUnitsPerInch = 96.0;
// From this fit threshold on parts are nested by concave hulls.
constexpr std::int32_t kConcaveFitThreshold = 20;
constexpr std::int32_t kLoosestConcavity = 90;
// Inches each part polygon grows beyond half the spacing: its cleaning and
// its rounding to the tenth of a path unit may each take up to about a
// tenth of a unit off the outline, which the spacing must not lose.
constexpr double kNestPolygonAllowance = 0.25 / kNestUnitsPerInch;

// Part shapes and previews are drawn as black outlines without fill.
void MakeOutlineOnly(CQZ_MivoObject* object) {
    object->SetFillType(0);
    const CQZ_Color black{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0};
    object->SetStrokeColor(black);
}

// A detached copy of the object's outline and transform for the preview and
// the hull shapes, with its paths at their current positions.
CQZ_MivoObject* CanvasCopy(CQZ_MivoObject* object) {
    CQZ_MivoObject* copy = object->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
    if (copy != nullptr) copy->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return copy;
}

bool HasOutlinePath(CQZ_MivoObject* object) {
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    return list != nullptr && !list->paths.empty();
}

// A text laid on a path or an arch is ungrouped into new outline objects
// (its glyphs are deleted): it is nested, and moved, as one part.
bool IsLaidOutText(CQZ_MivoObject* object) {
    auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(object);
    return text != nullptr &&
           (text->textKind == TEXT_KIND_PATH || text->textKind == TEXT_KIND_ARCH);
}

void CollectNestEndObjects(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out) {
    if (!object->children.empty() && !IsLaidOutText(object)) {
        for (CQZ_MivoObject* child : object->children) CollectNestEndObjects(child, out);
        return;
    }
    if (std::find(out.begin(), out.end(), object) == out.end()) out.push_back(object);
}

// The polygon's points replaced by their convex hull, which holds them.
void KeepConvex(NEST_POLYGON& polygon) {
    ClipperLib::Path path;
    polygon.ToClipperPath(path);
    if (path.size() < 3) return;
    const ClipperLib::Path hull = ConvexHullOf(path);
    if (hull.size() >= 3) polygon.FromClipperPath(hull);
}

}  // namespace

void MoveObjectLikeNestPart(CQZ_MivoObject* object, double degrees, double x, double y) {
    if (object == nullptr) return;
    double shiftX = x / kNestUnitsPerInch, shiftY = y / kNestUnitsPerInch;
    if (degrees != 0.0) {
        // The object turns about its centre c; the part polygon turned about
        // the origin, which is the same turn R followed by a shift of R c - c.
        double cx = 0.0, cy = 0.0;
        object->GetCenter(cx, cy);
        object->SetPivot(cx, cy);
        object->Rotate(-degrees, -degrees, TRANSFORM_COMMIT);
        const double a = degrees * std::numbers::pi / 180.0;
        const double c = std::cos(a), s = std::sin(a);
        shiftX += cx * c - cy * s - cx;
        shiftY += cx * s + cy * c - cy;
    }
    if (shiftX != 0.0 || shiftY != 0.0) object->Translate(shiftX, shiftY, TRANSFORM_COMMIT);
}

CQZ_MivoObjectUtilsNest::~CQZ_MivoObjectUtilsNest() {
    ClearRun();
}

void CQZ_MivoObjectUtilsNest::AddObject(CQZ_MivoObject* object) {
    if (object == nullptr) return;
    sources.push_back(object);
    leaves.push_back(object);
    sourcesChanged = true;
}

void CQZ_MivoObjectUtilsNest::Reset() {
    sources.clear();
    leaves.clear();
    sourcesChanged = true;
    ClearRun();
    partShapes.clear();
    partOutlines.clear();
    previewShapes.clear();
}

void CQZ_MivoObjectUtilsNest::ClearRun() {
    stopRequested.store(false);
    binShape.reset();
    binPolygon.reset();
    unplaced.clear();
    idToShape.clear();
    shapeToPolygon.clear();
    nfpCache.clear();
    for (auto& [shape, entry] : partEntries) delete entry.previewCopy;
    partEntries.clear();
    order = NEST_ORDER{};
}

NEST_PART_ENTRY* CQZ_MivoObjectUtilsNest::FindPartEntry(CQZ_MivoObject* partShape) {
    const auto found = partEntries.find(partShape);
    return found == partEntries.end() ? nullptr : &found->second;
}

bool CQZ_MivoObjectUtilsNest::NeedsPrepare(const NEST_SETTINGS& newSettings) const {
    return !prepared || newSettings.ungroup != preparedUngroup ||
           newSettings.selectionOnly != preparedSelectionOnly;
}

CQZ_MivoObject* CQZ_MivoObjectUtilsNest::MakePartShape(CQZ_MivoObject* object, bool skipEmpty) {
    if (object->children.empty() && !HasOutlinePath(object)) {
        return skipEmpty ? nullptr : CanvasCopy(object);
    }
    // The hull only reads the object's current outline: no copy is needed.
    CQZ_MivoObjectUtilsHull hull;
    hull.AddObject(object, LEAVES_ALL);
    CQZ_MivoObjectShape* shape = nullptr;
    if (settings.fitThreshold >= kConcaveFitThreshold) {
        hull.concavity = std::min(120 - settings.fitThreshold, kLoosestConcavity);
        shape = hull.ConcaveHull();
    } else {
        shape = hull.ConvexHull();
    }
    if (shape != nullptr && shape->outline.paths.empty()) {
        delete shape;
        return nullptr;
    }
    return shape;
}

void CQZ_MivoObjectUtilsNest::PrepareParts(const NEST_SETTINGS& newSettings) {
    settings = newSettings;
    if (settings.ungroup != preparedUngroup) {
        shapeCache.clear();
        outlineCache.clear();
        preparedUngroup = settings.ungroup;
    }
    partShapes.clear();
    partOutlines.clear();
    previewShapes.clear();
    candidates.clear();
    if (settings.ungroup) {
        for (CQZ_MivoObject* leaf : leaves) {
            if (leaf != nullptr) CollectNestEndObjects(leaf, candidates);
        }
    } else {
        candidates = leaves;
    }
    std::erase_if(candidates, [this](CQZ_MivoObject* object) {
        return object == nullptr || !object->IsVisible() ||
               (settings.selectionOnly && !object->IsSelected());
    });
    for (CQZ_MivoObject* candidate : candidates) {
        CQZ_MivoObject* shape = MakePartShape(candidate, true);
        if (shape == nullptr) continue;
        MakeOutlineOnly(shape);
        shapeCache[candidate].reset(shape);
        outlineCache[candidate] = NestOutlineArea(candidate);
    }
    prepared = true;
    preparedSelectionOnly = settings.selectionOnly;
}

double CQZ_MivoObjectUtilsNest::ChooseRotation(const NEST_POLYGON& part) {
    if (settings.rotations <= 0) return 0.0;
    std::vector<int> angles;
    for (int i = 0; i < settings.rotations; ++i) angles.push_back(i * 360 / settings.rotations);
    ClassicRandom& random = ThreadClassicRandom();
    for (std::size_t k = 1; k < angles.size(); ++k) {
        const std::size_t j = static_cast<std::size_t>(random.Next()) % (k + 1);
        std::swap(angles[k], angles[j]);
    }
    const double binWidth = binBounds[2] - binBounds[0];
    const double binHeight = binBounds[3] - binBounds[1];
    for (const int angle : angles) {
        const std::unique_ptr<NEST_POLYGON> turned = part.RotatedCopy(angle);
        double minX, minY, maxX, maxY;
        turned->GetBounds(minX, minY, maxX, maxY);
        if (maxX - minX < binWidth && maxY - minY < binHeight) return angle;
    }
    return 0.0;
}

void CQZ_MivoObjectUtilsNest::BuildPlacementOrder() {
    binPolygon->GetBounds(binBounds[0], binBounds[1], binBounds[2], binBounds[3]);
    // In part id order, then largest first (the most negative signed area);
    // the stable sort keeps parts of equal area in id order so that runs
    // repeat.
    for (const std::unique_ptr<CQZ_MivoObject>& shape : partShapes) {
        order.parts.push_back(shapeToPolygon.at(shape.get()).get());
    }
    std::stable_sort(order.parts.begin(), order.parts.end(),
                     [](const NEST_POLYGON* a, const NEST_POLYGON* b) {
                         return a->PolygonArea() < b->PolygonArea();
                     });
    for (NEST_POLYGON* part : order.parts) order.rotations.push_back(ChooseRotation(*part));
    order.fitness = 0.0;
}

void CQZ_MivoObjectUtilsNest::Run(const NEST_SETTINGS& newSettings) {
    settings = newSettings;
    ClearRun();
    partShapes.clear();
    partOutlines.clear();
    previewShapes.clear();

    for (CQZ_MivoObject* candidate : candidates) {
        CQZ_MivoObject* shape = nullptr;
        CQZ_MivoObject* previewCopy = nullptr;
        const auto cached = shapeCache.find(candidate);
        if (cached != shapeCache.end()) {
            shape = CanvasCopy(cached->second.get());
            previewCopy = shape != nullptr ? CanvasCopy(candidate) : nullptr;
            if (previewCopy != nullptr) MakeOutlineOnly(previewCopy);
        } else {
            shape = MakePartShape(candidate, false);
        }
        if (shape == nullptr) continue;
        MakeOutlineOnly(shape);
        partShapes.emplace_back(shape);
        const auto outline = outlineCache.find(candidate);
        partOutlines.push_back(outline != outlineCache.end() ? outline->second
                                                             : NestOutlineArea(candidate));
        previewShapes.push_back(previewCopy != nullptr ? previewCopy : shape);
        partEntries[shape] = NEST_PART_ENTRY{candidate, previewCopy, 0.0, 0.0, 0};
    }

    if (settings.binObject != nullptr) {
        binShape.reset(CanvasCopy(settings.binObject));
    }
    if (binShape == nullptr) {
        auto* rectangle = new CQZ_MivoObjectShape;
        rectangle->outline.AddRectangle(BOX_2D{0.0, 0.0, kNestUnitsPerInch * settings.binWidth,
                                               kNestUnitsPerInch * settings.binHeight});
        rectangle->ApplyIdentityPathTransform(TRANSFORM_NONE);
        binShape.reset(rectangle);
    }
    binPolygon = std::make_unique<NEST_POLYGON>();
    binPolygon->SetFromObject(binShape.get(), 0.0);
    binPolygon->id = kNestBinId;

    for (std::size_t i = 0; i < partShapes.size(); ++i) {
        CQZ_MivoObject* shape = partShapes[i].get();
        auto polygon = std::make_unique<NEST_POLYGON>();
        if (!polygon->SetFromObject(shape, settings.spacing * 0.5 + kNestPolygonAllowance,
                                    &partOutlines[i])) {
            polygon = std::make_unique<NEST_POLYGON>();
            polygon->AddPointList();
        }
        // A convex hull's polygon is kept convex: its outline grown with
        // round corners, united in, strays a unit of rounding beyond the
        // hull grown with mitred ones at the corners, and the no-fit
        // polygons of convex parts are summed edge by edge.
        if (settings.fitThreshold < kConcaveFitThreshold) KeepConvex(*polygon);
        polygon->id = static_cast<std::int32_t>(i);
        shapeToPolygon[shape] = std::move(polygon);
        idToShape[static_cast<std::int32_t>(i)] = shape;
    }
    binPolygon->RefreshBounds();

    BuildPlacementOrder();

    std::vector<const NEST_POLYGON*> stageOrder(order.parts.begin(), order.parts.end());
    const std::vector<NFP_PAIR> pairs =
        BuildNfpPairs(stageOrder, order.rotations, binPolygon.get(), nfpCache);
    runStage.store(NEST_RUN_NFP);
    const auto stageStart = std::chrono::steady_clock::now();
    ComputeNfps(pairs, nfpCache, stopRequested);
    const auto placementStart = std::chrono::steady_clock::now();
    nfpSeconds = std::chrono::duration<double>(placementStart - stageStart).count();
    runStage.store(NEST_RUN_PLACEMENT);
    if (stopRequested.load()) {
        runStage.store(NEST_RUN_IDLE);
        return;
    }

    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < order.parts.size(); ++i) {
        order.parts[i]->rotation = order.rotations[i];
        ids.push_back(order.parts[i]->id);
    }
    NEST_PLACER placer;
    placer.Init(binPolygon.get(), order.rotations, ids, order.parts, &nfpCache, &stopRequested);
    const std::unique_ptr<std::vector<NEST_RESULT>> results = placer.PlaceParts(order.parts);
    placementSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - placementStart).count();
    runStage.store(NEST_RUN_IDLE);
    // A run stopped during placement keeps nothing: the preview stays and
    // ApplyPlacements moves nothing.
    if (stopRequested.load() || results == nullptr || results->empty()) return;
    const NEST_RESULT& result = results->front();
    order.fitness = result.fitness;
    for (const std::optional<NEST_PLACEMENT>& placement : result.placements) {
        if (!placement) continue;
        const auto found = idToShape.find(placement->id);
        if (found == idToShape.end()) continue;
        CQZ_MivoObject* shape = found->second;
        idToShape.erase(found);
        NEST_PART_ENTRY& entry = partEntries[shape];
        entry.x = placement->x;
        entry.y = placement->y;
        entry.rotation = placement->rotation;
        MoveObjectLikeNestPart(entry.previewCopy != nullptr ? entry.previewCopy : shape,
                               entry.rotation, entry.x, entry.y);
    }
    for (const auto& [id, shape] : idToShape) unplaced.push_back(shape);
}

void CQZ_MivoObjectUtilsNest::ApplyPlacements() {
    // A cancelled run leaves the page as it was.
    if (stopRequested.load()) return;
    if (settings.ungroup) {
        // The containers broken up here are deleted: their children, which
        // stay, take their places in the source lists, and the next run
        // prepares its parts again.
        std::vector<CQZ_MivoObject*> groups;
        std::vector<CQZ_MivoObject*> remaining;
        for (CQZ_MivoObject* leaf : leaves) {
            if (leaf != nullptr && leaf->parent != nullptr && leaf->HasChildObjects() &&
                !IsLaidOutText(leaf)) {
                groups.push_back(leaf);
                for (CQZ_MivoObject* child : leaf->children) remaining.push_back(child);
            } else {
                remaining.push_back(leaf);
            }
        }
        if (!groups.empty()) {
            const auto dissolved = [&groups](CQZ_MivoObject* object) {
                return std::find(groups.begin(), groups.end(), object) != groups.end();
            };
            leaves = remaining;
            sources = remaining;
            std::erase_if(candidates, dissolved);
            for (CQZ_MivoObject* group : groups) {
                shapeCache.erase(group);
                outlineCache.erase(group);
            }
            sourcesChanged = true;
            prepared = false;
        }
        UngroupObjects(groups);
    }
    for (auto& [shape, entry] : partEntries) {
        if (entry.source == nullptr) continue;
        if (entry.rotation == 0 && entry.x == 0.0 && entry.y == 0.0) continue;
        MoveObjectLikeNestPart(entry.source, entry.rotation, entry.x, entry.y);
    }
}
