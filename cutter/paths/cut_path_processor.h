#pragma once
// CUT_PATH_PROCESSOR: prepares design objects for cutting without changing
// them. It welds overlapping objects that carry the weld flag into one
// outline, crops everything to the cutting area and turns custom strokes into
// dash objects; every input object then has a cut object that stands in for
// it (itself, a weld result, a cropped copy or a dash object) or none.
//
// Each processor keeps what it made, and which input it stands for, in its own
// store: nothing is written on the design objects, so processors of the job
// list, the mat view, the exporters and the printer (on its worker thread) may
// prepare the same page side by side, and clearing one never frees what
// another hands out. Results stay valid until this processor's next
// ProcessCutPaths or clear; the input objects must outlive them.
//
// The job list registers the replacement objects of its tile jobs here too,
// keyed by the job's serial number (never reused), and drops them with the job.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cutter/paths/cut_shape_operations.h"
#include "geometry/math/box_2d.h"
#include "model/object/attachment_flags.h"
#include "platform/core/flag_enum.h"

class CQZ_LogFile;
class CQZ_MivoObject;
class CQZ_MivoObjectDash;
struct PAGE_DATA;

// The serial number of a cut job: unique for the life of the process; 0 is
// no job.
using CUT_JOB_ID = std::uint64_t;
constexpr CUT_JOB_ID kNoCutJob = 0;
CUT_JOB_ID NewCutJobId();

// The options of ProcessCutPaths, laid out as the processor's part from the
// cutting area to the include-images switch.
struct CUT_PATH_OPTIONS {
    double x0 = 0.0, x1 = 12.0, y0 = 0.0, y1 = 12.0;  // the cutting area, inches
    double simplifyThreshold = 0.2;                   // carried for the callers
    std::uint8_t simplify = 0;                        // handed to the weld union
    std::uint8_t weldPass = 1;
    std::uint8_t cropPass = 1;
    std::uint8_t dashPass = 1;
    std::uint8_t includeImages = 0;  // read by the job list

    // The cutting area from a box on the page (PROJECT_DOCUMENT::CutAreaOnPage).
    void SetArea(const BOX_2D& area) {
        x0 = area.x0;
        x1 = area.x1;
        y0 = area.y0;
        y1 = area.y1;
    }
};

// Flags of CollectCutPathObjects.
enum CUT_COLLECT_FLAGS : int {
    CUT_COLLECT_ALL = 0,
    CUT_COLLECT_SKIP_IMAGES = 1,
    CUT_COLLECT_SKIP_PRINTCUT_CUT = 2,
    CUT_COLLECT_SKIP_PRINTCUT_PRINT = 4,
    CUT_COLLECT_SELECTED_ONLY = 8,
};
template <>
inline constexpr bool kIsFlagEnum<CUT_COLLECT_FLAGS> = true;

// What the processor made for one object (an input or an object it made).
struct CUT_PATH_RESULT {
    CQZ_MivoObject* weldResult = nullptr;  // the union standing for its cluster
    bool weldedAlone = false;              // a weld object that overlaps no other
    CQZ_MivoObject* cropResult = nullptr;
    bool outside = false;                  // its outline leaves the cutting area
    BOX_2D testedBounds{0.0, 0.0, 0.0, 0.0};  // the node bounds of that test
    CQZ_MivoObjectDash* dash = nullptr;
};

struct CUT_PATH_PROCESSOR {
    CUT_PATH_PROCESSOR();
    ~CUT_PATH_PROCESSOR();
    CUT_PATH_PROCESSOR(const CUT_PATH_PROCESSOR&) = delete;
    CUT_PATH_PROCESSOR& operator=(const CUT_PATH_PROCESSOR&) = delete;

    // The page's cut objects (visible objects with paths, not print-only).
    void AddPageObjects(PAGE_DATA* page);
    // The same, then the page's visible images; nothing without a page.
    void AddPageObjectsAndImages(PAGE_DATA* page);
    // Every visible result whose cut type is not a print part, then every
    // visible image.
    void CollectVisibleResults(std::vector<CQZ_MivoObject*>& out);

    // The object that stands for the object when cutting, or null (below).
    // With a job, the replacement registered for it (or for its origin job)
    // comes first. CUT_OBJECT_DETACH is accepted and changes nothing: the
    // processor keeps every object it made until it is cleared.
    CQZ_MivoObject* GetCutObject(CQZ_MivoObject* object, CUT_OBJECT_FLAGS flags,
                                 CUT_JOB_ID job = kNoCutJob,
                                 CUT_JOB_ID originJob = kNoCutJob) const;
    // What this processor made for the object; null when nothing.
    const CUT_PATH_RESULT* FindResult(const CQZ_MivoObject* object) const;

    // A replacement for the object in one job (owned here); null removes it.
    void SetJobReplacement(CQZ_MivoObject* object, CUT_JOB_ID job,
                           std::unique_ptr<CQZ_MivoObject> replacement);
    // Deletes every replacement of the job.
    void DropJobReplacements(CUT_JOB_ID job);
    size_t CountJobReplacements() const { return jobReplacements.size(); }

    // The shape operations used; the installed ones when null.
    CQZ_CutShapeOperations* Operations() const;

    std::vector<CQZ_MivoObject*> inputObjects;  // not owned, no adjacent duplicates
    std::vector<CQZ_MivoObject*> results;       // the cut objects, in input order
    std::vector<CQZ_MivoObject*> images;        // visible images of the page, not owned
    std::vector<std::unique_ptr<CQZ_MivoObject>> weldResults;
    std::vector<std::unique_ptr<CQZ_MivoObject>> cropGroups;
    std::vector<std::unique_ptr<CQZ_MivoObjectDash>> dashObjects;
    std::vector<std::unique_ptr<CQZ_MivoObjectDash>> detachedDashObjects;  // taken into results
    double x0 = 0.0, x1 = 12.0, y0 = 0.0, y1 = 12.0;
    double simplifyThreshold = 0.2;
    std::uint8_t simplify = 0;
    std::uint8_t weldPass = 1;
    std::uint8_t cropPass = 1;
    std::uint8_t dashPass = 1;
    std::uint8_t includeImages = 0;
    CQZ_LogFile* log = nullptr;
    CQZ_CutShapeOperations* shapeOperations = nullptr;

    // Per object: what the passes made; cleared by ClearCutPathResults.
    std::unordered_map<const CQZ_MivoObject*, CUT_PATH_RESULT> objectResults;
    // Per object the processor made: the object it was made from.
    std::unordered_map<const CQZ_MivoObject*, CQZ_MivoObject*> madeFrom;
    std::map<std::pair<CUT_JOB_ID, const CQZ_MivoObject*>, std::unique_ptr<CQZ_MivoObject>>
        jobReplacements;
};

// Back to the defaults: empty lists and store, no log.
void InitCutPathProcessor(CUT_PATH_PROCESSOR& processor);
// Every clear, then the lists emptied.
void DestroyCutPathProcessor(CUT_PATH_PROCESSOR& processor);
// Appends the objects; when the list held objects before, adjacent duplicates
// are then removed from the whole list.
void AddCutPathObjects(CUT_PATH_PROCESSOR& processor, const std::vector<CQZ_MivoObject*>& objects);
void ProcessCutPaths(CUT_PATH_PROCESSOR& processor, const CUT_PATH_OPTIONS& options);
// Appends the visible results (CUT_COLLECT_* flags); clip paths and masks
// are always taken.
void CollectCutPathObjects(CUT_PATH_PROCESSOR& processor, std::vector<CQZ_MivoObject*>& out,
                           CUT_COLLECT_FLAGS flags);
// Deletes the weld results.
void ClearCutPathWorkObjects(CUT_PATH_PROCESSOR& processor);
// Deletes the crop groups.
void ClearCutPathWorkGroups(CUT_PATH_PROCESSOR& processor);
// Deletes the dash objects, detached or not.
void ClearCutPathLists(CUT_PATH_PROCESSOR& processor);
// Forgets what the passes made for every object, and every job replacement.
void ClearCutPathResults(CUT_PATH_PROCESSOR& processor);
