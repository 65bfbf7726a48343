#pragma once
// CUT_JOB: one job of a cut: the objects cut in one run of the machine, the
// tool data of both tool holders, the material preset, the colour and name
// shown to the user, the pen of a draw job and the tile the job belongs to.
// The job list (cutter/jobs/cut_job_list.h) makes, owns and orders jobs; the
// cut dialogs work on clones; the device output asks a job for its cut
// objects with per-object tool data.
//
// A job finds the cut objects of its objects in the path processor that
// prepared them (`cutPaths`); the replacements of a tile job are kept there
// under the job's serial number and deleted with the job that made them.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "cutter/paths/cut_path_processor.h"
#include "cutter/presets/cut_material_preset.h"
#include "cutter/settings/tool_data.h"
#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"
#include "geometry/math/box_2d.h"
#include "model/object/attachment_flags.h"
#include "platform/core/flag_enum.h"

class CQZ_MivoCutJobList;
class CQZ_MivoCutter;
class CQZ_MivoObject;
class CQZ_PenRecord;
class CQZ_Image;

// Job types.
enum : std::uint32_t {
    CUT_JOB_TYPE_CUT = 0,
    CUT_JOB_TYPE_DRAW = 1,
};

// Bits of CUT_JOB::flags.
enum : std::int32_t {
    CUT_JOB_COLOR = 0x1,
    CUT_JOB_MATERIAL = 0x2,
    CUT_JOB_CONTINUED = 0x8,  // continued by the next job
    CUT_JOB_MERGED = 0x10,    // the other tool holder's job was merged into it
};

// Parts of CUT_JOB::CopyFrom.
enum CUT_JOB_COPY : std::uint32_t {
    CUT_JOB_COPY_TYPE = 0x1,
    CUT_JOB_COPY_FLAGS = 0x2,
    CUT_JOB_COPY_PEN_SLOT = 0x4,
    CUT_JOB_COPY_COLOR = 0x8,
    CUT_JOB_COPY_MATERIAL_PRESET = 0x10,
    CUT_JOB_COPY_TOOL_DATA = 0x20,
    CUT_JOB_COPY_PEN = 0x40,
    CUT_JOB_COPY_NAME = 0x80,
    CUT_JOB_COPY_ALL_BUT_PEN = 0xBF,
};
template <>
inline constexpr bool kIsFlagEnum<CUT_JOB_COPY> = true;

// Flags of GetCutJobPaths: the CUT_OBJECT_* flags of the cut object lookup,
// and this one.
enum : int {
    CUT_PATHS_WITH_TOOL_DATA = 0x20,  // each cut object gets its own tool data
};

struct CUT_JOB {
    explicit CUT_JOB(std::uint32_t jobType);
    // Deletes the work objects, the pen and preset copies, and the
    // replacements registered for this job.
    ~CUT_JOB();
    CUT_JOB(const CUT_JOB&) = delete;
    CUT_JOB& operator=(const CUT_JOB&) = delete;

    void CopyFrom(const CUT_JOB& source, CUT_JOB_COPY mask);
    // A copy of the pen (its slot is the job's pen slot number); null drops it.
    void SetPen(const CQZ_PenRecord* source);
    // A copy of the preset; null drops it.
    void SetMaterialPreset(const CQZ_MivoCutMaterialPreset* preset);
    // False when no object has non-empty bounds; otherwise their union
    // (internal units) of the objects themselves.
    bool GetBounds(BOX_2D& out) const;
    // The object's cut object in this job: the replacement made for the job
    // (or its origin job) first, then what the path processor made.
    CQZ_MivoObject* GetCutObject(CQZ_MivoObject* object, CUT_OBJECT_FLAGS flags) const;
    void ClearWorkObjects();
    // Removes every object whose cut object is a draw object of the tool
    // number (any with -1), appending it to out when given.
    void ExtractDrawObjects(std::int32_t key, std::vector<CQZ_MivoObject*>* out);
    // The cutter's presets used by the objects and their counts; the null
    // entry counts objects without a preset.
    void CountMaterialPresets(std::map<CQZ_MivoCutMaterialPreset*, int>& counts,
                              CQZ_MivoCutter* cutter) const;
    // Paints the job's colour swatch into the picture (B, G, R, A bytes).
    void DrawSwatch(CQZ_Image& image) const;
    bool IsContinuedByNext() const;
    int CountContinuedJobs() const;

    std::vector<CQZ_MivoObject*> objects;  // not owned
    std::vector<std::unique_ptr<CQZ_MivoObject>> workObjects;
    std::int32_t flags = 0;
    std::int32_t penSlotNumber = 0;
    std::int32_t tileRect[4] = {0, 0, 0, 0};  // left, top, right, bottom; internal units
    std::uint8_t tileJob = 0;
    std::unique_ptr<CQZ_PenRecord> pen;
    std::unique_ptr<CQZ_MivoCutMaterialPreset> materialPreset;
    std::uint32_t type;
    CQZ_String name;
    CQZ_MivoCutterSettingsToolData toolData0{0, TOOL_HOLDER_BLADE, nullptr};
    CQZ_MivoCutterSettingsToolData toolData1{0, TOOL_HOLDER_BLADE, nullptr};
    std::uint32_t strokeGrouped = 0;
    CQZ_Color colour;
    // The job whose replacements this job also finds (by serial number, so a
    // deleted origin is never reached); none by default.
    CUT_JOB_ID originJobId = kNoCutJob;
    CQZ_MivoCutJobList* owner = nullptr;  // null for a clone
    const CUT_JOB_ID id = NewCutJobId();
    // Where the cut objects of the objects are found; none means every object
    // stands for itself.
    CUT_PATH_PROCESSOR* cutPaths = nullptr;
};

// A new job with the source's type, pen slot number, tile, pen, preset, name,
// colour, flags, objects and path processor; no tool data, no owner.
std::unique_ptr<CUT_JOB> CloneCutJob(const CUT_JOB& job);
// Appends the cut object of every object of the job (CUT_OBJECT_* flags and
// CUT_PATHS_WITH_TOOL_DATA).
void GetCutJobPaths(const CUT_JOB& job, std::vector<CQZ_MivoObject*>& out, int flags);
// Widens the bounds by the other's: the smaller x0 and y0, the larger x1, y1.
void UnionBoundsRect(BOX_2D& bounds, const BOX_2D& other);
// The first bounds added are taken as they are (found is then set); later ones
// widen them.
void AddToBounds(BOX_2D& bounds, bool& found, const BOX_2D& other);
// Zero width and zero height.
bool IsEmptyBounds(const BOX_2D& bounds);
// Colours equal in model, master components and opacity.
bool SameJobColour(const CQZ_Color& a, const CQZ_Color& b);
