#pragma once
// CQZ_MivoObjectUtilsNest: automatic nesting. The chosen objects become
// parts (each nested by a hull of its outline grown by half the spacing),
// get one of the allowed angles each and are placed, largest first, into a
// rectangular bin the size of the mat. A run works on copies (the part
// shapes) and moves only the preview; ApplyPlacements then moves the
// document objects exactly as their part polygons were moved.
//
// The operation keeps its own sources: it stands below the tool library
// that holds the shared operation base.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "shapeops/nesting/nest_placer.h"
#include "shapeops/nesting/nest_polygon.h"
#include "shapeops/nesting/no_fit_polygon.h"

class CQZ_MivoObject;

struct NEST_SETTINGS {
    std::int32_t fitThreshold = 10;  // 0 to 100; 20 and more: concave hulls
    double spacing = 0.1;            // inches between parts
    std::int32_t rotations = 4;      // number of allowed angles
    std::int32_t populationSize = 10;
    std::int32_t mutationRate = 10;
    bool ungroup = false;  // nest the end objects below the selection
    bool useHoles = false;
    bool useConcave = false;
    bool newPage = false;
    bool selectionOnly = false;
    double binWidth = 1.0;  // inches
    double binHeight = 1.0;
    CQZ_MivoObject* binObject = nullptr;  // the bin's outline instead of the rectangle
    bool changed = false;
};

struct NEST_PART_ENTRY {
    CQZ_MivoObject* source = nullptr;       // the document object
    CQZ_MivoObject* previewCopy = nullptr;  // owned by the operation, or none
    double x = 0.0;                         // placement offset, path units
    double y = 0.0;
    std::int32_t rotation = 0;  // degrees about the path origin
};

struct NEST_ORDER {
    std::vector<NEST_POLYGON*> parts;  // not owned
    std::vector<double> rotations;     // degrees, one per part
    double fitness = 0.0;
};

enum NEST_RUN_STAGE : int { NEST_RUN_IDLE, NEST_RUN_NFP, NEST_RUN_PLACEMENT };

class CQZ_MivoObjectUtilsNest {
public:
    CQZ_MivoObjectUtilsNest() = default;
    CQZ_MivoObjectUtilsNest(const CQZ_MivoObjectUtilsNest&) = delete;
    CQZ_MivoObjectUtilsNest& operator=(const CQZ_MivoObjectUtilsNest&) = delete;
    ~CQZ_MivoObjectUtilsNest();

    // A source; null is ignored.
    void AddObject(CQZ_MivoObject* object);
    // Forgets the sources and the run.
    void Reset();
    // Chooses the candidates and builds their hull shapes (kept across runs
    // until `ungroup` changes).
    void PrepareParts(const NEST_SETTINGS& newSettings);
    // One nesting run; on a worker thread. A run stopped through
    // `stopRequested` leaves no placement and keeps the preview where it was.
    void Run(const NEST_SETTINGS& newSettings);
    // Moves the document objects to the placements of the last run.
    void ApplyPlacements();
    NEST_PART_ENTRY* FindPartEntry(CQZ_MivoObject* partShape);
    // Whether PrepareParts must run again before a run with these settings.
    bool NeedsPrepare(const NEST_SETTINGS& newSettings) const;

    std::vector<CQZ_MivoObject*> sources;
    std::vector<CQZ_MivoObject*> leaves;
    std::int32_t errorCode = 0;
    bool sourcesChanged = true;

    std::map<CQZ_MivoObject*, NEST_PART_ENTRY> partEntries;
    std::map<std::int32_t, CQZ_MivoObject*> idToShape;
    std::map<CQZ_MivoObject*, std::unique_ptr<NEST_POLYGON>> shapeToPolygon;
    std::map<CQZ_MivoObject*, std::unique_ptr<CQZ_MivoObject>> shapeCache;
    // The outline area of each cached object, taken with its hull: a part
    // polygon holds both (the hull's points are truncated to whole units and
    // its curves sampled every few units, so an outline can stand out of it).
    std::map<CQZ_MivoObject*, ClipperLib::Paths> outlineCache;
    NFP_CACHE nfpCache;
    std::unique_ptr<CQZ_MivoObject> binShape;
    std::unique_ptr<NEST_POLYGON> binPolygon;
    NEST_ORDER order;
    double binBounds[4] = {0.0, 0.0, 0.0, 0.0};
    std::vector<CQZ_MivoObject*> candidates;
    // After a run: the part shapes that were not placed, by ascending id.
    std::vector<CQZ_MivoObject*> unplaced;
    std::vector<std::unique_ptr<CQZ_MivoObject>> partShapes;
    // The outline area of each part shape's object, in partShapes order.
    std::vector<ClipperLib::Paths> partOutlines;
    std::vector<CQZ_MivoObject*> previewShapes;
    bool prepared = false;
    bool preparedUngroup = false;
    // Set by the caller's Cancel from another thread; cleared by each run.
    std::atomic<bool> stopRequested{false};
    bool preparedSelectionOnly = false;
    NEST_SETTINGS settings;
    // Where the current run is, for a progress display on another thread.
    std::atomic<NEST_RUN_STAGE> runStage{NEST_RUN_IDLE};
    // Seconds the last run spent in the NFP stage and in placement.
    double nfpSeconds = 0.0;
    double placementSeconds = 0.0;

private:
    void ClearRun();
    // The hull shape of an object (owned by the caller), or none.
    CQZ_MivoObject* MakePartShape(CQZ_MivoObject* object, bool skipEmpty);
    void BuildPlacementOrder();
    double ChooseRotation(const NEST_POLYGON& part);
};

// Moves the object as a part polygon was moved: turned about the path
// origin by `degrees` (as NEST_POLYGON::RotateInPlace), then shifted by
// (x, y) path units.
void MoveObjectLikeNestPart(CQZ_MivoObject* object, double degrees, double x, double y);
