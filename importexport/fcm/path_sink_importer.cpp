/*
 * Builds shapes, dots and pictures from a reader's events. Path events go to the outline of the
 * current object, and every coordinate is multiplied by the scale the derived importer set
 * beforehand. MoveTo, AddDot, EndObject and AddImage first commit the path under way, so a reader
 * need not end its paths itself.
 */
#include "importexport/fcm/path_sink_importer.h"

#include "model/object/color_values.h"
#include <string>

#include "foundation/files/file_path.h"
#include "foundation/files/program_folders.h"
#include "geometry/math/box_2d.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "importexport/framework/import_pattern_fills.h"
#include "model/group/group.h"
#include "model/kinds/image.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "raster/png/image_png.h"

namespace {
// Handle length for a quarter circle of radius 1 drawn as one cubic curve, 4/3 × (√2 − 1).
constexpr double kPathSinkHandleFactor = 0.5522847498;
}

// The groups are not deleted here, since they belong to whoever receives the import.
CQZ_MivoObjectImporterPathSink::~CQZ_MivoObjectImporterPathSink() = default;

CQZ_MivoObjectGroup* CQZ_MivoObjectImporterPathSink::BeginGroup() {
    auto* group = new CQZ_MivoObjectGroup;
    groups.push_back(group);
    currentGroup = group;
    // Keeps later path events out of a shape of the previous group.
    currentObject = nullptr;
    return group;
}

// Null without a current object and also when it is a picture, which is how path events after
// AddImage come to be ignored.
CQZ_MivoPathList* CQZ_MivoObjectImporterPathSink::GetCurrentPathList() {
    auto* shape = dynamic_cast<CQZ_MivoObjectShape*>(currentObject);
    return shape ? &shape->outline : nullptr;
}

// Harmless to call when no path is under way, so callers need not check. The bounds are refreshed
// here, once per path, and not at every point.
void CQZ_MivoObjectImporterPathSink::CommitPath() {
    CQZ_MivoPathList* list = GetCurrentPathList();
    if (list == nullptr || list->currentPath == nullptr) return;
    list->EndCurrentPath(END_PATH_DETECT_CLOSED);
    currentObject->UpdatePathBounds();
}

// Does not commit a path of the previous shape, so EndObject has to come first.
void CQZ_MivoObjectImporterPathSink::BeginObject() {
    auto* shape = new CQZ_MivoObjectShape;
    shape->SetFillType(FILL_TYPE_NONE);
    shape->SetStrokeColor(MakeRgbColor(0, 0, 0));
    currentObject = shape;
    if (currentGroup != nullptr) {
        currentGroup->AddChild(shape);
    } else {
        // Without a group the shape would have no owner.
        BeginGroup()->AddChild(shape);
    }
}

void CQZ_MivoObjectImporterPathSink::EndObject() {
    CommitPath();
}

void CQZ_MivoObjectImporterPathSink::MoveTo(double x, double y) {
    CommitPath();
    if (CQZ_MivoPathList* list = GetCurrentPathList())
        list->MoveTo(x * scale, y * scale, END_PATH_NONE);
}

void CQZ_MivoObjectImporterPathSink::LineTo(double x, double y) {
    CQZ_MivoPathList* list = GetCurrentPathList();
    // A line before any MoveTo has no starting point and is dropped.
    if (list == nullptr || list->currentPath == nullptr) return;
    list->LineTo(x * scale, y * scale);
}

void CQZ_MivoObjectImporterPathSink::CurveTo(double x1, double y1, double x2, double y2, double x3,
                                             double y3) {
    CQZ_MivoPathList* list = GetCurrentPathList();
    if (list == nullptr || list->currentPath == nullptr) return;
    list->currentPath->CurveTo(x1 * scale, y1 * scale, x2 * scale, y2 * scale, x3 * scale,
                               y3 * scale);
}

// Draws the circle as four cubic quarter arcs, starting at its rightmost point. With a scale of
// 96/2540, a radius of 254 gives r = 9.6 and handles of about 5.3.
void CQZ_MivoObjectImporterPathSink::AddDot(double radius, double cx, double cy) {
    CommitPath();
    CQZ_MivoPathList* list = GetCurrentPathList();
    if (list == nullptr) return;
    const double r = radius * scale;
    const double x = cx * scale;
    const double y = cy * scale;
    const double k = kPathSinkHandleFactor * r;
    list->MoveTo(x + r, y, END_PATH_NONE);
    BEZIER_PATH* path = list->currentPath;
    path->CurveTo(x + r, y + k, x + k, y + r, x, y + r);
    path->CurveTo(x - k, y + r, x - r, y + k, x - r, y);
    path->CurveTo(x - r, y - k, x - k, y - r, x, y - r);
    path->CurveTo(x + k, y - r, x + r, y - k, x + r, y);
    // The last arc ends exactly on the starting point, so the path is marked closed directly and
    // ended without the check for meeting ends.
    path->closed = 1;
    list->EndCurrentPath(END_PATH_NONE);
    currentObject->UpdatePathBounds();
}

bool CQZ_MivoObjectImporterPathSink::MakePictureFile(const char16_t* infix, CQZ_FilePath& file) {
    std::u16string name = fileStem.empty() ? std::u16string(u"image") : fileStem;
    // Both kinds of picture share this counter, and a number is used up even if the picture then
    // fails. With the stem "rose", a gradient and then an image give "rose_grad1.png" and
    // "rose_2.png".
    const std::string number = std::to_string(++imageCounter);
    name += infix;
    name.append(number.begin(), number.end());
    name += u".png";
    return MakeTempFilePath(file, name.c_str(), true);
}

bool CQZ_MivoObjectImporterPathSink::AddGradientFill(const RAW_BITMAP& pixels) {
    CQZ_ImportPatternFillMaker* maker = ImportPatternFillMaker();
    // Checked before the file is made, so no picture is written that nothing could use.
    if (currentObject == nullptr || maker == nullptr) return false;
    CQZ_FilePath file;
    if (!MakePictureFile(u"_grad", file)) return false;
    if (!WritePngFileFromBitmap(pixels, file)) return false;
    CQZ_PatternFillPtr fill = maker->MakePatternFill(file, IMPORT_PATTERN_PLACEMENT{});
    if (!fill || !currentObject->SetPatternFill(fill.get())) return false;
    // Switched last, so a failure at an earlier step leaves the fill type as it was.
    currentObject->SetFillType(FILL_TYPE_PATTERN);
    return true;
}

bool CQZ_MivoObjectImporterPathSink::AddImage(const RAW_BITMAP& pixels, const BOX_2D& rectangle) {
    CQZ_FilePath file;
    if (!MakePictureFile(u"_", file)) return false;
    if (!WritePngFileFromBitmap(pixels, file)) return false;
    auto* image = new CQZ_MivoObjectImage;
    // The image joins the group only after it has loaded; until then it is deleted here on
    // failure, and the current object and its path stay untouched.
    if (!image->LoadFromFile(file, nullptr)) {
        delete image;
        return false;
    }
    // Must precede the change of current object, because a picture has no path list through which
    // the open path could be ended.
    CommitPath();
    currentObject = image;
    if (currentGroup == nullptr) BeginGroup();
    currentGroup->AddChild(image);
    const double x0 = rectangle.x0 * scale, y0 = rectangle.y0 * scale;
    const double x1 = rectangle.x1 * scale, y1 = rectangle.y1 * scale;
    // Scaled units are 96 to the inch, while size and position are given in inches: a scaled width
    // of 192 becomes 2.
    image->SetSize((x1 - x0) / 96.0, (y1 - y0) / 96.0);
    image->SetPosition(x0 / 96.0, y0 / 96.0);
    return true;
}
