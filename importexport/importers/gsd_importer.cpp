/*
 * Builds drawing objects from the callbacks of the GSD reader and returns them as one object tree.
 * ImportFile loads the bytes, wires the callbacks to this importer and gathers the objects in a
 * folder. Shape callbacks add to the paths of currentObject, which a begin-object callback opens
 * and which is dropped if it stays empty, while texts and pictures become objects of their own in
 * the container. Path coordinates are multiplied by scale; text and picture positions and sizes go
 * in as inches.
 */
#include "importexport/importers/gsd_importer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "importexport/importers/design_file_bytes.h"
#include "importexport/importers/gsd_file.h"
#include "model/group/group_folder.h"
#include "model/kinds/image.h"
#include "model/object/color_values.h"
#include "model/object/transform_flags.h"
#include "model/text/font_info.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"

namespace {

// Handle length of a cubic that approximates a quarter of a unit circle, 4/3 * (sqrt(2) - 1).
constexpr double kEllipseHandle = 0.5522847498;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kQuarterTurn = 1.5707963267948966;

// The reader passes its user pointer through untouched; ImportFile sets it to the importer.
CQZ_MivoObjectImporterGsd& GsdSink(void* user) {
    return *static_cast<CQZ_MivoObjectImporterGsd*>(user);
}

}  // namespace

CQZ_MivoObjectImporterGsd::~CQZ_MivoObjectImporterGsd() = default;

// Does nothing without an open path, so an end that follows no drawing is harmless. The bounds are
// updated after the path has ended.
void CQZ_MivoObjectImporterGsd::EndPathWith(int endFlags) {
    CQZ_MivoPathList* list = GetCurrentPathList();
    if (list == nullptr || list->currentPath == nullptr) return;
    list->EndCurrentPath(static_cast<END_PATH_FLAGS>(endFlags));
    currentObject->UpdatePathBounds();
}

void CQZ_MivoObjectImporterGsd::LineTo(double x, double y) {
    if (CQZ_MivoPathList* list = GetCurrentPathList()) list->LineTo(x * scale, y * scale);
}

void CQZ_MivoObjectImporterGsd::EndPath() {
    EndPathWith(END_PATH_DETECT_CLOSED);
}

void CQZ_MivoObjectImporterGsd::ClosePath() {
    EndPathWith(END_PATH_CLOSE);
}

void CQZ_MivoObjectImporterGsd::DropEmptyObject() {
    // A path the object left open belongs to it.
    CommitPath();
    CQZ_MivoPathList* list = GetCurrentPathList();
    // An object with at least one path is kept and stays current.
    if (list == nullptr || !list->paths.empty()) return;
    CQZ_MivoObject* empty = currentObject;
    // Cleared before the delete, so that no later callback reaches the deleted object.
    currentObject = nullptr;
    empty->RemoveFromParent();
    delete empty;
}

// The previous object is settled first, because BeginObject replaces the current one that
// DropEmptyObject looks at.
void CQZ_MivoObjectImporterGsd::BeginNextObject() {
    DropEmptyObject();
    BeginObject();
}

void CQZ_MivoObjectImporterGsd::SetObjectStrokeColor(std::uint32_t color) {
    if (currentObject != nullptr) currentObject->SetStrokeColor(ColorFromColorRef(color));
}

void CQZ_MivoObjectImporterGsd::SetObjectFillColor(std::uint32_t color) {
    if (currentObject != nullptr) currentObject->SetFillColor(ColorFromColorRef(color));
}

void CQZ_MivoObjectImporterGsd::AddEllipse(double cx, double cy, double rx, double ry) {
    // Finishes a path left open, so that the ellipse does not run on from it.
    CommitPath();
    CQZ_MivoPathList* list = GetCurrentPathList();
    if (list == nullptr) return;
    cx *= scale;
    cy *= scale;
    rx *= scale;
    ry *= scale;
    // Four quarter curves, from the leftmost point over the top, the right and the bottom back to
    // the start. A radius of 10 gives handles of about 5.52.
    const double kx = kEllipseHandle * rx, ky = kEllipseHandle * ry;
    BEZIER_PATH* path = list->MoveTo(cx - rx, cy, END_PATH_NONE);
    if (path == nullptr) return;
    path->CurveTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    path->CurveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    path->CurveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    path->CurveTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    EndPathWith(END_PATH_CLOSE);
}

void CQZ_MivoObjectImporterGsd::AddArcPiece(double cx, double cy, double r, double a0, double a1) {
    CQZ_MivoPathList* list = GetCurrentPathList();
    if (list == nullptr) return;
    // The control points are worked out as if the piece lay evenly about the x axis, from -h to h:
    // p is their distance along the axis, q the distance across it. Turning (p, q) and (p, -q) by
    // the middle angle m gives the two real ones. Sines are subtracted from cy because y runs
    // downward. For a quarter turn tan(h) is 1, and k is the plain handle length.
    const double h = (a1 - a0) * 0.5;
    const double m = a0 + h;
    const double k = kEllipseHandle * std::tan(h);
    const double p = r * (std::cos(h) + k * std::sin(h));
    const double q = r * (k * std::cos(h) - std::sin(h));
    const double sx = cx + r * std::cos(a0), sy = cy - r * std::sin(a0);
    const double c1x = cx + std::cos(m) * p - std::sin(m) * q;
    const double c1y = cy - (std::sin(m) * p + std::cos(m) * q);
    const double c2x = cx + std::cos(m) * p + std::sin(m) * q;
    const double c2y = cy - (std::sin(m) * p - std::cos(m) * q);
    const double ex = cx + r * std::cos(a1), ey = cy - r * std::sin(a1);
    double lastX = 0.0, lastY = 0.0;
    if (list->currentPath != nullptr && !list->currentPath->nodes.empty()) {
        const PATH_NODE* last = list->currentPath->LastNode();
        lastX = last->x;
        lastY = last->y;
    }
    // A piece that starts within one unit of the last node, in both x and y, continues that path;
    // this is how the pieces of one arc join up. One that starts farther away gets a path of its
    // own.
    if (std::fabs(lastX - sx) > 1.0 || std::fabs(lastY - sy) > 1.0) {
        CommitPath();
        list->MoveTo(sx, sy, END_PATH_NONE);
    }
    if (list->currentPath != nullptr) list->currentPath->CurveTo(c1x, c1y, c2x, c2y, ex, ey);
}

void CQZ_MivoObjectImporterGsd::AddArc(double cx, double cy, double rx, double, double start,
                                       double end, double) {
    if (!std::isfinite(start) || !std::isfinite(end)) return;
    // Angles are in radians and the arc runs from start towards growing angles. When start is the
    // larger, it passes through zero: from 5.5 to 0.5 the difference is 5, and the sweep is 2 pi -
    // 5, about 1.28. Equal angles draw nothing.
    double sweep = std::min(std::fabs(end - start), kTwoPi);
    if (start > end) sweep = kTwoPi - sweep;
    cx *= scale;
    cy *= scale;
    const double r = rx * scale;
    // Pieces are at most a quarter turn, so a sweep of 2.0 becomes 1.571 and 0.429. The small
    // limit keeps a rounding remainder from adding a sliver.
    while (sweep > 1e-5) {
        const double piece = std::min(sweep, kQuarterTurn);
        AddArcPiece(cx, cy, r, start, start + piece);
        sweep -= piece;
        start += piece;
    }
    EndPathWith(END_PATH_NONE);
}

void CQZ_MivoObjectImporterGsd::AddText(const GSD_TEXT_RECORD* text) {
    if (text == nullptr || container == nullptr) return;
    // The shape object begun for this text is not needed, since the text gets a group of its own,
    // so it is removed rather than left beside it.
    if (currentObject != nullptr) {
        CQZ_MivoObject* begun = currentObject;
        currentObject = nullptr;
        begun->RemoveFromParent();
        delete begun;
    }
    auto* group = new CQZ_MivoObjectGroupText;
    container->AddChild(group);
    FONT_INFO font;
    font.CreateByName(text->fontName.c_str());
    const double height = text->boxHeight / 25.4;
    group->OpenGlyphBatch();
    for (const char16_t code : text->text) {
        GLYPH_LOAD_REQUEST request;
        request.code = static_cast<std::uint16_t>(code);
        request.font = &font;
        request.size = height;
        auto* glyph = new CQZ_MivoObjectGlyph;
        // The group takes over the glyph when it is inserted; one that cannot be loaded or
        // inserted is still owned here and is deleted, and the text goes on without it.
        if (!LoadGlyphOutline(*glyph, request) || !group->InsertTypedGlyph(glyph, nullptr, 0))
            delete glyph;
    }
    group->CloseGlyphBatch();
    // A text without a position stands at the page's origin.
    const GSD_POINT at = text->vertices.empty() ? GSD_POINT{} : text->vertices.front();
    // Moves up by the box height, as y runs downward: a y of 50.8 mm with a box of 25.4 mm gives 2
    // - 1 = 1 inch.
    group->SetPosition(at.x / 25.4, at.y / 25.4 - height);
}

void CQZ_MivoObjectImporterGsd::AddImageRecord(const GSD_IMAGE_RECORD* record) {
    if (record == nullptr || container == nullptr) return;
    auto image = std::make_unique<CQZ_MivoObjectImage>();
    // If the picture is refused, as an unusable one may be, the image object is freed by its
    // unique_ptr and nothing is added.
    if (!image->SetPicture(record->picture, SET_PICTURE_STORE | SET_PICTURE_STORE_LATER)) return;
    image->SetSize(record->width / 25.4, record->height / 25.4);
    // The record gives the lower left corner already in inches, but the height in millimetres: y 5
    // with a height of 50.8 mm puts the object at 3.
    image->SetPosition(record->x, record->y - record->height / 25.4);
    container->AddChild(image.release());
}

CQZ_MivoObject* CQZ_MivoObjectImporterGsd::ImportFile(const CQZ_FilePath& path, std::uint32_t) {
    imageCounter = 0;
    fileStem = path.GetFileName(FILE_NAME_NO_EXTENSION);
    currentObject = nullptr;
    // The reader reports millimetres: 25.4 of them make 96 internal units.
    scale = 96.0 / 25.4;
    std::vector<std::uint8_t> bytes;
    if (!ReadDesignFileBytes(path, bytes)) return nullptr;

    GSD_FILE_READER file;
    // The lambdas below capture nothing, as they must become plain function pointers; the importer
    // reaches them through this pointer.
    file.user = this;
    file.OnBeginObject = [](void* u) { GsdSink(u).BeginNextObject(); };
    file.OnEndPath = [](void* u) { GsdSink(u).EndPath(); };
    file.OnClosePath = [](void* u) { GsdSink(u).ClosePath(); };
    file.OnFillColor = [](std::uint32_t c, void* u) { GsdSink(u).SetObjectFillColor(c); };
    file.OnStrokeColor = [](std::uint32_t c, void* u) { GsdSink(u).SetObjectStrokeColor(c); };
    file.OnMoveTo = [](double x, double y, void* u) { GsdSink(u).MoveTo(x, y); };
    file.OnLineTo = [](double x, double y, void* u) { GsdSink(u).LineTo(x, y); };
    file.OnCurveTo = [](double x1, double y1, double x2, double y2, double x3, double y3,
                        void* u) { GsdSink(u).CurveTo(x1, y1, x2, y2, x3, y3); };
    file.OnEllipse = [](double cx, double cy, double rx, double ry, void* u) {
        GsdSink(u).AddEllipse(cx, cy, rx, ry);
    };
    file.OnArc = [](double cx, double cy, double rx, double ry, double a0, double a1, double ratio,
                    void* u) { GsdSink(u).AddArc(cx, cy, rx, ry, a0, a1, ratio); };
    file.OnText = [](const GSD_TEXT_RECORD& t, void* u) { GsdSink(u).AddText(&t); };
    file.OnImage = [](const GSD_IMAGE_RECORD& i, void* u) { GsdSink(u).AddImageRecord(&i); };

    auto folder = std::make_unique<CQZ_MivoObjectGroupFolder>();
    const std::u16string name = path.GetFileName(FILE_NAME_WHOLE);
    folder->name.Assign(name.c_str());
    // Both pointers are borrowed from the folder and are cleared again before it is handed out or
    // destroyed.
    container = folder.get();
    currentGroup = folder.get();
    // The reader works on the bytes without owning them, so the vector must live until CloseFile.
    if (file.reader.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                               BIT_READER_BORROWED))
        ReadGsdFile(file);  // a file of another format leaves the folder empty
    file.reader.CloseFile();
    // The last object is dropped too when it drew nothing (a picture
    // leaves the shape begun for it empty).
    DropEmptyObject();
    currentObject = nullptr;
    currentGroup = nullptr;
    container = nullptr;

    folder->ApplyIdentityPathTransform(TRANSFORM_NONE);
    folder->ApplyIdentityTransform(TRANSFORM_BAKE);
    FinishImport(folder.get());
    // A single object is returned without the folder. It has to be detached first, because the
    // folder is destroyed on return, and it takes over the file's name and source path. The caller
    // owns the result in either case.
    if (folder->children.size() == 1) {
        CQZ_MivoObject* only = folder->children.front();
        folder->RemoveChild(only, false, nullptr);
        only->name.Assign(name.c_str());
        only->EditRare().sourcePath.Assign(path);
        return only;
    }
    folder->EditRare().sourcePath.Assign(path);
    return folder.release();
}
