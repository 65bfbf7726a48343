/*
 * Holds the state of one job and answers questions about it. The job lists the original objects;
 * whoever needs the shape to cut goes through GetCutObject, which asks the path processor with the
 * job's serial number and that of its origin job. Copies come in two forms: CopyFrom takes chosen
 * parts into an existing job, while CloneCutJob makes a job without owner that still finds its
 * source's replacements. Questions about the following job need the owner and get a negative
 * answer without one.
 */
#include "cutter/jobs/cut_job.h"

#include <algorithm>
#include <cairo.h>

#include "cutter/jobs/cut_job_list.h"
#include "cutter/models/cutter.h"
#include "cutter/paths/object_cut_values.h"
#include "model/kinds/picture.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/pen_record.h"

namespace {

// Fills every pixel with the colour, opaque.
void FillSwatch(CQZ_Image& image, CQZ_Color colour) {
    // Red sits in the lowest byte: red 255, green 128, blue 0 arrive as 0x0080FF and are split
    // into FF, 80 and 00.
    const uint32_t ref = colour.ToColorRef();
    const uint8_t red = ref & 0xFF, green = (ref >> 8) & 0xFF, blue = (ref >> 16) & 0xFF;
    const size_t count = static_cast<size_t>(image.width) * image.height;
    image.bitsPerPixel = 32;
    image.pixels.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        image.pixels[i * 4 + 0] = red;
        image.pixels[i * 4 + 1] = green;
        image.pixels[i * 4 + 2] = blue;
        image.pixels[i * 4 + 3] = 255;
    }
}

// White with a red line from the top left to the bottom right corner.
void DrawNoColourSwatch(CQZ_Image& image) {
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, width, height);
    cairo_stroke(cr);
    cairo_destroy(cr);
    // Cairo may hold drawing back, so the flush must come before the pixel data is read.
    cairo_surface_flush(surface);
    // Cairo's opaque ARGB32 pixels are native-endian words; the picture's
    // are R, G, B, A bytes.
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    image.bitsPerPixel = 32;
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Cairo chooses the stride, so source rows are found through it, while the picture's rows
        // are packed at width * 4 bytes.
        const auto* from =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* to = image.pixels.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, to += 4) {
            // An opaque red word 0xFFFF0000 becomes the bytes FF, 00, 00, FF. Cairo premultiplies
            // by alpha, but the white ground makes every pixel opaque, so nothing has to be
            // divided back.
            to[0] = static_cast<uint8_t>(from[x] >> 16);
            to[1] = static_cast<uint8_t>(from[x] >> 8);
            to[2] = static_cast<uint8_t>(from[x]);
            to[3] = static_cast<uint8_t>(from[x] >> 24);
        }
    }
    // The data pointer belongs to the surface, which therefore has to live until the last row is
    // copied.
    cairo_surface_destroy(surface);
}

}  // namespace

bool SameJobColour(const CQZ_Color& a, const CQZ_Color& b) {
    return a.IsEqual(b);
}

void UnionBoundsRect(BOX_2D& bounds, const BOX_2D& other) {
    bounds.x0 = std::min(bounds.x0, other.x0);
    bounds.y0 = std::min(bounds.y0, other.y0);
    bounds.x1 = std::max(bounds.x1, other.x1);
    bounds.y1 = std::max(bounds.y1, other.y1);
}

// The flag keeps a zeroed start box out of the union: a box from 10 to 20 joined with {0, 0, 0, 0}
// would wrongly reach from 0 to 20.
void AddToBounds(BOX_2D& bounds, bool& found, const BOX_2D& other) {
    if (found) {
        UnionBoundsRect(bounds, other);
    } else {
        bounds = other;
        found = true;
    }
}

bool IsEmptyBounds(const BOX_2D& bounds) {
    return bounds.x1 - bounds.x0 == 0.0 && bounds.y1 - bounds.y0 == 0.0;
}

CUT_JOB::CUT_JOB(std::uint32_t jobType) : type(jobType) {
    colour = CQZ_Color{0, 0, 0, 0, 0, 0, 0, 1.0, 1};
}

// Only a job with an owner drops replacements. A clone shares the path processor pointer but
// leaves it untouched here, so the end of a clone takes nothing from its source.
CUT_JOB::~CUT_JOB() {
    ClearWorkObjects();
    if (cutPaths != nullptr && owner != nullptr) cutPaths->DropJobReplacements(id);
}

// Objects, work objects, tile, owner, path processor and origin job are no part of the mask and
// stay as they are in the target.
void CUT_JOB::CopyFrom(const CUT_JOB& source, CUT_JOB_COPY mask) {
    if ((mask & CUT_JOB_COPY_TYPE) != 0) type = source.type;
    if ((mask & CUT_JOB_COPY_FLAGS) != 0) flags = source.flags;
    if ((mask & CUT_JOB_COPY_PEN_SLOT) != 0) penSlotNumber = source.penSlotNumber;
    if ((mask & CUT_JOB_COPY_COLOR) != 0) colour = source.colour;
    if ((mask & CUT_JOB_COPY_MATERIAL_PRESET) != 0) SetMaterialPreset(source.materialPreset.get());
    if ((mask & CUT_JOB_COPY_TOOL_DATA) != 0) {
        toolData0.Assign(source.toolData0);
        toolData1.Assign(source.toolData1);
    }
    if ((mask & CUT_JOB_COPY_PEN) != 0) SetPen(source.pen.get());
    if ((mask & CUT_JOB_COPY_NAME) != 0) name.AssignString(source.name);
}

void CUT_JOB::SetPen(const CQZ_PenRecord* source) {
    if (source == nullptr) {
        pen.reset();
        return;
    }
    // The clone is made before reset deletes the old pen, so passing the job's own pen works too.
    pen.reset(source->Clone());
}

void CUT_JOB::SetMaterialPreset(const CQZ_MivoCutMaterialPreset* preset) {
    if (preset == nullptr) {
        materialPreset.reset();
        return;
    }
    if (!materialPreset) materialPreset = std::make_unique<CQZ_MivoCutMaterialPreset>();
    materialPreset->Assign(*preset);
}

bool CUT_JOB::GetBounds(BOX_2D& out) const {
    bool found = false;
    out = BOX_2D{0, 0, 0, 0};
    for (CQZ_MivoObject* object : objects) {
        const BOX_2D bounds = object->GetBounds();
        if (!IsEmptyBounds(bounds)) AddToBounds(out, found, bounds);
    }
    return found;
}

// Without a path processor the object stands for itself, and only the two print-and-cut skip flags
// are applied here. Null means the object has nothing to cut under this lookup, so callers must
// test for it.
CQZ_MivoObject* CUT_JOB::GetCutObject(CQZ_MivoObject* object, CUT_OBJECT_FLAGS lookup) const {
    if (object == nullptr) return nullptr;
    if (cutPaths != nullptr) return cutPaths->GetCutObject(object, lookup, id, originJobId);
    const int cutType = CutDrawTypeOf(object);
    if ((lookup & CUT_OBJECT_SKIP_PRINTCUT_PRINT) != 0 && cutType == CUT_DRAW_TYPE_PRINTCUT_PRINT) {
        return nullptr;
    }
    if ((lookup & CUT_OBJECT_SKIP_PRINTCUT_CUT) != 0 && cutType == CUT_DRAW_TYPE_PRINTCUT_CUT) {
        return nullptr;
    }
    return object;
}

void CUT_JOB::ClearWorkObjects() {
    workObjects.clear();
}

// The cut object decides, but the original object is what moves to out. Objects without a cut
// object stay in the job, and both lists keep their order.
void CUT_JOB::ExtractDrawObjects(std::int32_t key, std::vector<CQZ_MivoObject*>* out) {
    std::vector<CQZ_MivoObject*> kept;
    for (CQZ_MivoObject* object : objects) {
        CQZ_MivoObject* cut = GetCutObject(object, CUT_OBJECT_NONE);
        if (cut != nullptr && CutDrawTypeOf(cut) == CUT_DRAW_TYPE_DRAW &&
            (key == -1 || ToolIndexOf(cut) == key)) {
            if (out != nullptr) out->push_back(object);
            continue;
        }
        kept.push_back(object);
    }
    objects = std::move(kept);
}

// Counts are keyed by the cutter's own preset pointers, not by the objects' presets. An object
// whose preset the cutter does not know is counted nowhere, not even under null. The map is not
// cleared first, so counts add up over several jobs.
void CUT_JOB::CountMaterialPresets(std::map<CQZ_MivoCutMaterialPreset*, int>& counts,
                                   CQZ_MivoCutter* cutter) const {
    counts.emplace(nullptr, 0);
    for (CQZ_MivoObject* object : objects) {
        CQZ_MivoCutMaterialPreset* own = OwnMaterialPresetOf(object);
        if (own == nullptr) {
            ++counts[nullptr];
            continue;
        }
        if (cutter == nullptr) continue;
        const std::int32_t index = cutter->FindMaterialPresetIndex(own);
        CQZ_MivoCutMaterialPreset* known = index >= 0 ? cutter->GetMaterialPresetAt(index) : nullptr;
        if (known != nullptr) ++counts[known];
    }
}

void CUT_JOB::DrawSwatch(CQZ_Image& image) const {
    if (!image.HasPixels()) return;
    CQZ_MivoObject* deciding = nullptr;
    // Key objects are added to every colour group and say nothing about this one, so the first
    // other object decides. If the job holds key objects only, the last of them is used.
    for (CQZ_MivoObject* object : objects) {
        deciding = object;
        if (CutDrawTypeOf(object) != CUT_DRAW_TYPE_COLORLAYERKEY_CUT) break;
    }
    if (deciding == nullptr) return;
    CQZ_Color colour{};
    if (strokeGrouped == 0) {
        int fill = FILL_TYPE_NONE;
        deciding->GetFillType(fill);
        if (fill == FILL_TYPE_COLOR) {
            deciding->GetFillColor(colour);
            FillSwatch(image, colour);
        } else if (fill == FILL_TYPE_NONE) {
            DrawNoColourSwatch(image);
        }
        // Patterns and gradients leave the swatch as it is.
        return;
    }
    int stroke = STROKE_TYPE_NONE;
    deciding->GetStrokeType(stroke);
    if (stroke == STROKE_TYPE_COLOR || stroke == STROKE_TYPE_PEN) {
        deciding->GetStrokeColor(colour);
        FillSwatch(image, colour);
    } else if (stroke == STROKE_TYPE_NONE) {
        DrawNoColourSwatch(image);
    }
}

bool CUT_JOB::IsContinuedByNext() const {
    if (owner == nullptr) return false;
    const CUT_JOB* next = owner->GetNextJob(this);
    if (next == nullptr || next->type != type) return false;
    // Both jobs need the bit: a marked job followed by an unmarked one ends the run. Colours are
    // compared only when both are colour jobs.
    if ((flags & CUT_JOB_CONTINUED) == 0 || (next->flags & CUT_JOB_CONTINUED) == 0) return false;
    if ((flags & CUT_JOB_COLOR) != 0 && (next->flags & CUT_JOB_COLOR) != 0) {
        return SameJobColour(colour, next->colour);
    }
    return true;
}

// Counts the followers, not the job itself: for three linked jobs the first returns 2, the second
// 1 and the last 0.
int CUT_JOB::CountContinuedJobs() const {
    if ((flags & CUT_JOB_CONTINUED) == 0) return 0;
    int count = 0;
    const CUT_JOB* job = this;
    while (job != nullptr && job->IsContinuedByNext()) {
        ++count;
        // The owner is not null here, because IsContinuedByNext has just returned true for this
        // job.
        job = owner->GetNextJob(job);
    }
    return count;
}

std::unique_ptr<CUT_JOB> CloneCutJob(const CUT_JOB& job) {
    auto clone = std::make_unique<CUT_JOB>(job.type);
    clone->penSlotNumber = job.penSlotNumber;
    std::copy(std::begin(job.tileRect), std::end(job.tileRect), std::begin(clone->tileRect));
    clone->tileJob = job.tileJob;
    clone->SetPen(job.pen.get());
    clone->SetMaterialPreset(job.materialPreset.get());
    clone->name.AssignString(job.name);
    clone->colour = job.colour;
    clone->flags = job.flags;
    clone->objects = job.objects;
    // The clone reads the replacements of the job it was made from.
    clone->cutPaths = job.cutPaths;
    clone->originJobId = job.id;
    return clone;
}

void GetCutJobPaths(const CUT_JOB& job, std::vector<CQZ_MivoObject*>& out, int flags) {
    // The tool data bit belongs to this function alone and is masked out before the rest goes to
    // the lookup.
    const auto lookup = static_cast<CUT_OBJECT_FLAGS>(flags & ~CUT_PATHS_WITH_TOOL_DATA);
    const bool withToolData = (flags & CUT_PATHS_WITH_TOOL_DATA) != 0 && job.owner != nullptr;
    const bool material = (job.flags & CUT_JOB_MATERIAL) != 0;
    std::vector<CQZ_MivoCutJobList::SHARED_TOOL_DATA> made;
    for (CQZ_MivoObject* object : job.objects) {
        CQZ_MivoObject* cut = job.GetCutObject(object, lookup);
        if (cut == nullptr) continue;
        if (withToolData) {
            // The preset is read from the original object, not from its cut object, and only for
            // material jobs. The same list goes into every SharedObjectToolData call of this run,
            // including those for the work objects below.
            cut->SetToolData(job.owner->SharedObjectToolData(
                cut, material ? OwnMaterialPresetOf(object) : nullptr, job, made));
        }
        out.push_back(cut);
    }
    if (!withToolData) return;
    // Work objects get their tool data here but are not appended to out.
    for (const std::unique_ptr<CQZ_MivoObject>& work : job.workObjects) {
        work->SetToolData(job.owner->SharedObjectToolData(
            work.get(), material ? OwnMaterialPresetOf(work.get()) : nullptr, job, made));
    }
}
