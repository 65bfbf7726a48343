#pragma once
// CQZ_MivoCutJobList: turns the objects of one page into the ordered list of
// cut jobs one Cut sends to the machine. The workspace loads the page
// (path processing, colour and material groups); the cut settings edit the
// groups and the copies grid; the Cut command builds the jobs from the
// cutter's tool holders (standard, by colour, by material or both); the cut
// dialogs filter them (selection only, tiles) and count the steps; the device
// output walks them. Jobs are built per tool holder in two staging lists and
// joined at the end, holder 0 first.
//
// The list owns its jobs, its tool-data copies and its path processor, whose
// store holds every object made for the cut (tile crops included); nothing is
// kept on the design objects. The page must outlive the list's use.
#include <cstdint>
#include <memory>
#include <vector>

#include "cutter/jobs/color_groups.h"
#include "cutter/jobs/cut_job.h"
#include "cutter/jobs/material_groups.h"
#include "cutter/paths/cut_path_processor.h"
#include "foundation/files/file_path.h"
#include "geometry/math/box_2d.h"

class CQZ_LogFile;
class CQZ_MivoCutter;
class CQZ_MivoObject;
class CQZ_MivoTilingData;
class CQZ_ToolDataRecord;
struct PAGE_DATA;
struct PROJECT_DOCUMENT;

// Job modes of CUT_JOB_OPTIONS.
enum : std::int32_t {
    CUT_JOB_MODE_SINGLE = 0,    // "s"
    CUT_JOB_MODE_MULTIPLE = 1,  // "m"
};

// The job options the cut dialogs fill from the preferences.
struct CUT_JOB_OPTIONS {
    std::int32_t colourJobMode = CUT_JOB_MODE_SINGLE;    // "cutcolor_j"
    std::int32_t materialJobMode = CUT_JOB_MODE_SINGLE;  // "cutmpreset_j"
    std::int32_t materialJobOrder = 0;                   // "cutmpreset_jo": 0 "n", 1 "p"
    bool byMaterial = false;                             // "cutmpreset"
};

// Whether an object or one of its children carries "z" ids. The object model
// holds no such ids yet; whoever reads them installs the answer.
class CQZ_CutZIdQuery {
public:
    virtual ~CQZ_CutZIdQuery() = default;
    virtual bool HasZIds(CQZ_MivoObject* object) = 0;
};

using CUT_JOB_VECTOR = std::vector<std::unique_ptr<CUT_JOB>>;

class CQZ_MivoCutJobList {
public:
    CQZ_MivoCutJobList();
    ~CQZ_MivoCutJobList();
    CQZ_MivoCutJobList(const CQZ_MivoCutJobList&) = delete;
    CQZ_MivoCutJobList& operator=(const CQZ_MivoCutJobList&) = delete;

    // A copy of the path; null deletes it.
    virtual void SetFilePath(const CQZ_FilePath* path);
    virtual CQZ_FilePath* GetFilePath();

    // Deletes the jobs, everything the path processor made, the groups, the
    // tool-data copies and the file path.
    void Clear();
    // Prepares the page's objects and files them into both group sets.
    void LoadObjects(PROJECT_DOCUMENT* document, PAGE_DATA* page, const CUT_PATH_OPTIONS& options);
    // The number of jobs; 0, keeping the previous jobs, when no colour group
    // is enabled.
    int BuildJobs(const CUT_JOB_OPTIONS& options, CQZ_MivoCutter* cutter);
    bool HasCutPaths();
    // The union of the jobs' bounds (internal units); false when none has any.
    bool GetBounds(BOX_2D& out) const;
    // The union of the jobs' tile rectangles (left, top, right, bottom).
    void GetJobTilesBounds(std::int32_t out[4]) const;
    CUT_JOB* GetPreviousJob(const CUT_JOB* job) const;
    CUT_JOB* GetNextJob(const CUT_JOB* job) const;
    void ComputeCopyCounts();
    void GetCopiesExtent(double& width, double& height) const;
    int CountJobSteps() const;

    // Filters of the cut dialogs, after BuildJobs.
    void KeepSelectedObjects();
    void DropObjectsWithZIds();
    // Always true.
    bool SplitJobsIntoTiles(const CQZ_MivoTilingData& tiling);
    // The tool data a cut object is cut with in the job.
    std::unique_ptr<CQZ_ToolDataRecord> MakeObjectToolData(CQZ_MivoObject* object,
                                                           const CQZ_MivoCutMaterialPreset* preset,
                                                           const CUT_JOB& job);
    // The records handed out for one job so far: the objects of a job on the
    // same holder with the same preset are cut with equal tool data, so they
    // share one record rather than each carrying a copy.
    struct SHARED_TOOL_DATA {
        bool secondHolder = false;
        const CQZ_MivoCutMaterialPreset* preset = nullptr;
        std::shared_ptr<CQZ_ToolDataRecord> record;
    };
    // MakeObjectToolData's record, taken from `made` when one for the same
    // holder and preset is there, else made and added to it.
    std::shared_ptr<CQZ_ToolDataRecord> SharedObjectToolData(
        CQZ_MivoObject* object, const CQZ_MivoCutMaterialPreset* preset, const CUT_JOB& job,
        std::vector<SHARED_TOOL_DATA>& made);

    std::vector<std::unique_ptr<CQZ_MivoCutterSettingsToolData>> cutToolData;
    std::vector<std::unique_ptr<CQZ_MivoCutterSettingsToolData>> drawToolData;
    std::vector<CQZ_MivoCutterSettingsToolData*> allToolData;  // creation order
    CUT_JOB_VECTOR holder0Jobs;
    CUT_JOB_VECTOR holder1Jobs;
    CUT_JOB_VECTOR holder0Scratch;
    CUT_JOB_VECTOR holder1Scratch;
    CUT_JOB_VECTOR jobs;  // in cutting order
    CUT_PATH_PROCESSOR pathProcessor;
    CQZ_MivoCutByColor::CUT_COLOR_GROUPS colorGroups;
    CQZ_MivoCutByMaterialPreset::CUT_MATERIAL_PRESET_GROUPS materialGroups;
    CQZ_MivoCutter* cutter = nullptr;  // of the last BuildJobs, not owned
    std::unique_ptr<CQZ_FilePath> filePath;
    double materialWidth = 1.0;   // inches
    double materialLength = 1.0;  // inches
    bool copiesEnabled = false;
    int copiesAcross = 1;
    int copiesDown = 1;
    double columnSpacing = 0.1;  // inches
    double rowSpacing = 0.1;     // inches
    bool fitCopies = false;
    bool rotated = false;
    bool cutSelectionOnly = false;
    std::int32_t cutOrigin = 0;  // 1: the cut starts at the origin point (the cut mode's record)
    bool mirrorHorizontally = false;
    bool mirrorVertically = false;
    bool byMaterial = false;
    bool perColorJobs = false;
    bool tilesEnabled = false;
    CQZ_LogFile* log = nullptr;
    CUT_JOB_OPTIONS jobOptions;  // of the last BuildJobs
    CQZ_CutZIdQuery* zIdQuery = nullptr;

private:
    std::unique_ptr<CUT_JOB> NewJob(std::uint32_t type);
    int HolderCount() const;
    // Whether the object is cut with the second holder's tool data.
    bool CutsOnSecondHolder(CQZ_MivoObject* object) const;
    CUT_JOB_VECTOR& HolderList(std::int32_t index);
    void DeleteJobs();
    void ClearToolData();
    void KeepSelectedObjectsIn(CUT_JOB_VECTOR& list);
    void ClearPathProcessor();
    void BuildStandardJobs();
    void BuildMaterialJobs();
    void BuildColorJobs();
    void BuildColorMaterialJobs();
    void DropObjectsOfWrongTool();
    void MergeCutObjectsIntoOneJob();
    void SplitDrawJobsByPen();
    void SplitDrawObjectsByPen(std::int32_t key, CUT_JOB& job, CUT_JOB_VECTOR& out);
    void BuildPenJobs(const std::vector<CQZ_MivoObject*>& objects, CUT_JOB_VECTOR& out);
    void MergeHolderJobs();
    void MakeJobObjectsUnique();
    void OrderJobsByColorGroups();
    // The cutter's preset for a material group, and its job tool.
    CQZ_MivoCutMaterialPreset* CutterPresetFor(const CUT_MATERIAL_GROUP& group) const;
    CQZ_MivoCutterSettingsToolData* MaterialTool(const CUT_MATERIAL_GROUP& group) const;
    void SetUpMaterialJob(CUT_JOB& job, const CUT_MATERIAL_GROUP& group);
    void SetUpColourJob(CUT_JOB& job, const CUT_COLOR_GROUP& group);
};

// Deletes the jobs that yield no cut object, keeping the order of the rest.
void RemoveJobsWithoutCutPaths(CUT_JOB_VECTOR& jobs);
