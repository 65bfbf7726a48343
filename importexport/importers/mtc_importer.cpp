/*
 * Builds a group of shapes from the callbacks of the MTC reader. ImportFilePage resets the state,
 * connects the callbacks to this object, reads the file and then finishes the group. During the
 * read, BeginNamedShape makes a shape the current object, and the drawing, fill, dash and
 * placement calls that follow act on it, so their order matters. Reader and importer share the
 * extraction folder: pictures are written there first and then turned into pattern fills by path.
 */
#include "importexport/importers/mtc_importer.h"

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/files/program_folders.h"
#include "geometry/math/box_2d.h"
#include "geometry/path/path_list.h"
#include "importexport/framework/import_pattern_fills.h"
#include "importexport/importers/design_file_bytes.h"
#include "importexport/importers/mtc_file.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/color_values.h"
#include "model/object/dash_pattern.h"
#include "model/object/transform_flags.h"
#include "model/services/model_services.h"
#include "model/services/user_stroke_set.h"

namespace {

// The pointer must have been stored as exactly this class, as ImportFilePage does with this; the
// cast from void* cannot adjust a pointer to another base.
CQZ_MivoObjectImporterMtc& MtcSink(void* user) {
    return *static_cast<CQZ_MivoObjectImporterMtc*>(user);
}

// A new folder of this import alone in the program's temporary folder, so
// that no name from the container can reach another import's files or
// anything outside. Empty when none can be made.
std::string MakeExtractFolder() {
    CQZ_FilePath stem;
    if (!MakeTempFilePath(stem, u"mtc-XXXXXX", true)) return {};
    std::string pattern = stem.GetPathUtf8();
    // mkdtemp creates the folder and replaces the six X characters in the string itself, so the
    // same string is then the folder's path.
    if (pattern.empty() || mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

}  // namespace

CQZ_MivoObjectImporterMtc::~CQZ_MivoObjectImporterMtc() = default;

CQZ_MivoObject* CQZ_MivoObjectImporterMtc::ImportFile(const CQZ_FilePath& path,
                                                      std::uint32_t importFlags) {
    return ImportFilePage(path, 0, importFlags);
}

// Reads the header alone. A container whose designs are damaged can therefore report a count here
// and still fail in ImportFilePage.
std::int32_t CQZ_MivoObjectImporterMtc::GetDesignCount(const CQZ_FilePath& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadDesignFileBytes(path, bytes)) return 0;
    MTC_FILE_READER file;
    if (!file.reader.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                                BIT_READER_BORROWED))
        return 0;
    // No folder: counting writes nothing.
    const std::int32_t designs = ReadMtcHeader(file);
    file.reader.CloseFile();
    return designs;
}

// Does nothing before the first shape exists. The values are handed on as they come, without the
// factor 96 that SetDashPattern applies.
void CQZ_MivoObjectImporterMtc::SetObjectPosition(double x, double y) {
    if (currentObject != nullptr) currentObject->SetPosition(x, y);
}

void CQZ_MivoObjectImporterMtc::SetObjectSize(double width, double height) {
    if (currentObject != nullptr) currentObject->SetSize(width, height);
}

void CQZ_MivoObjectImporterMtc::SetObjectRotation(double angle) {
    if (currentObject != nullptr) currentObject->SetRotation(angle);
}

void CQZ_MivoObjectImporterMtc::BeginNamedShape(const std::u16string& name) {
    // Comes before currentObject changes, so that a path still open is finished on the previous
    // shape.
    CommitPath();
    auto* shape = new CQZ_MivoObjectShape;
    shape->name.Assign(name.c_str());
    shape->SetFillType(FILL_TYPE_NONE);
    shape->SetStrokeColor(MakeRgbColor(0, 0, 0));
    currentObject = shape;
    if (currentGroup == nullptr) BeginGroup();
    // The group takes the shape at the front, so the order is reversed: paths A, B, C end up as
    // children C, B, A.
    currentGroup->InsertChild(shape, 0);
}

void CQZ_MivoObjectImporterMtc::EndShapePath(bool close) {
    CQZ_MivoPathList* list = GetCurrentPathList();
    // Covers the end that the reader reports for a path without points, or after nothing was
    // drawn.
    if (list == nullptr || list->currentPath == nullptr) return;
    list->EndCurrentPath(close ? END_PATH_CLOSE : END_PATH_NONE);
    currentObject->UpdatePathBounds();
}

// Replaces the empty fill set by BeginNamedShape. The reader reports the colour before any
// texture, so a pattern that can be made takes its place later.
void CQZ_MivoObjectImporterMtc::SetShapeFill(std::int32_t, std::uint32_t color) {
    if (currentObject == nullptr) return;
    currentObject->SetFillColor(ColorFromColorRef(color));
    currentObject->SetFillType(FILL_TYPE_COLOR);
}

void CQZ_MivoObjectImporterMtc::SetDashPattern(const double* lengths, std::uint32_t count) {
    // Objects never own their pattern: without the user's stroke set there
    // is nothing to point at, and the shape keeps a plain stroke.
    CQZ_UserStrokeSet* set = ModelServices().userStrokeSet;
    if (currentObject == nullptr || set == nullptr || lengths == nullptr || count == 0) return;
    DASH_PATTERN dash;
    // Cuts the count to what DASH_PATTERN can hold before the loop fills its array.
    dash.count = static_cast<std::int32_t>(
        std::min<std::uint32_t>(count, static_cast<std::uint32_t>(kDashPatternMaxLengths)));
    for (std::int32_t i = 0; i < dash.count; ++i) {
        // At scale 96 a length of 0.125 inch becomes 12 units, while 0.005 inch gives 0.48 and is
        // raised to 1.
        const double length = lengths[i] * scale;
        dash.lengths[i] = length >= 1.0 ? length : 1.0;  // NaN too becomes 1
    }
    dash.custom = 1;
    // Looks for an equal pattern first, so shapes with the same dashes share one entry of the set.
    DASH_PATTERN* shared = set->Find(dash);
    if (shared == nullptr) shared = set->Add(dash);
    if (shared != nullptr) currentObject->SetCustomStroke(shared, true);
}

void CQZ_MivoObjectImporterMtc::SetTexturePattern(const MTC_TEXTURE& texture) {
    CQZ_ImportPatternFillMaker* maker = ImportPatternFillMaker();
    if (currentObject == nullptr || maker == nullptr) return;
    IMPORT_PATTERN_PLACEMENT placement;
    placement.rotation = texture.rotation;
    placement.scale = texture.scale;
    placement.offsetX = texture.offsetX;
    placement.offsetY = texture.offsetY;
    CQZ_PatternFillPtr fill = maker->MakePatternFill(texture.picture, placement);
    // The fill type changes only after the object has accepted the pattern; otherwise the shape
    // keeps the plain colour from SetShapeFill.
    if (fill && currentObject->SetPatternFill(fill.get()))
        currentObject->SetFillType(FILL_TYPE_PATTERN);
}

CQZ_MivoObject* CQZ_MivoObjectImporterMtc::ImportFilePage(const CQZ_FilePath& path, int design,
                                                          std::uint32_t) {
    // State from an earlier import is reset, as one importer can be used for several files.
    imageCounter = 0;
    fileStem = path.GetFileName(FILE_NAME_NO_EXTENSION);
    // Internal units for one inch: a point at 2 inches lands at 192.
    scale = 96.0;
    currentObject = nullptr;

    MTC_FILE_READER file;
    file.user = this;
    // Object boundaries build nothing, since each path makes its own shape.
    file.OnObjectStart = [](void*) {};
    file.OnObjectFinish = [](void*) {};
    file.OnBeginNamedPath = [](const std::u16string& n, void* u) { MtcSink(u).BeginNamedShape(n); };
    file.OnPathEnd = [](bool close, void* u) { MtcSink(u).EndShapePath(close); };
    file.OnObjectSize = [](double w, double h, void* u) { MtcSink(u).SetObjectSize(w, h); };
    file.OnObjectPosition = [](double x, double y, void* u) { MtcSink(u).SetObjectPosition(x, y); };
    file.OnObjectRotation = [](double a, void* u) { MtcSink(u).SetObjectRotation(a); };
    file.OnMoveTo = [](double x, double y, void* u) { MtcSink(u).MoveTo(x, y); };
    file.OnLineTo = [](double x, double y, void* u) { MtcSink(u).LineTo(x, y); };
    file.OnCurveTo = [](double x1, double y1, double x2, double y2, double x3, double y3,
                        void* u) { MtcSink(u).CurveTo(x1, y1, x2, y2, x3, y3); };
    file.OnCircle = [](double r, double cx, double cy, void* u) { MtcSink(u).AddDot(r, cx, cy); };
    file.OnPathFill = [](std::int32_t v, std::uint32_t c, void* u) { MtcSink(u).SetShapeFill(v, c); };
    file.OnDashPattern = [](const double* lengths, std::uint32_t count, void* u) {
        MtcSink(u).SetDashPattern(lengths, count);
    };
    file.OnTexture = [](const MTC_TEXTURE& t, void* u) { MtcSink(u).SetTexturePattern(t); };

    // Cleared before anything can fail, so a failed read does not leave the folder of the previous
    // import behind as the result.
    extractFolder.clear();
    std::vector<std::uint8_t> bytes;
    if (!ReadDesignFileBytes(path, bytes) ||
        !file.reader.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                                BIT_READER_BORROWED)) {
        status = MTC_STATUS_UNREADABLE;
        return nullptr;
    }
    // Only a file that was read gets a folder for what it holds.
    extractFolder = MakeExtractFolder();
    // If no folder could be made this is empty: the reader then writes no pictures and reports no
    // textures, and the shapes keep their colours.
    file.extractFolder = extractFolder;
    // Owned here until the end, so the early return for a damaged container also frees the group.
    std::unique_ptr<CQZ_MivoObjectGroup> group(BeginGroup());
    // A design index beyond the container's count is no failure and gives an empty group.
    const bool read = ReadMtcData(file, design);
    file.reader.CloseFile();
    // Finishes the last path while currentObject still points at its shape. The pointers are
    // cleared afterwards because the group is about to be freed or handed to the caller.
    CommitPath();
    currentObject = nullptr;
    currentGroup = nullptr;
    groups.clear();
    status = file.status;
    if (!read) return nullptr;

    group->ApplyIdentityPathTransform(TRANSFORM_NONE);
    group->UpdateBoundsFromChildren(true);
    // Taken before the group is turned over, to put it back in the same place afterwards.
    const BOX_2D bounds = group->GetBounds();
    group->ApplyIdentityTransform(TRANSFORM_BAKE);
    if (!group->children.empty()) {
        // Written with y upward: turned over within its own bounds.
        group->Scale(1.0, -1.0, TRANSFORM_COMMIT);
        // SetPosition is given inches while the bounds are internal units: a left edge at 192
        // becomes 2.
        group->SetPosition(bounds.x0 / 96.0, bounds.y0 / 96.0);
    }
    group->EditRare().sourcePath.Assign(path);
    group->name.Assign(fileStem.c_str());
    return group.release();
}
