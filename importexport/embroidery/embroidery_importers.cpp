/*
 * Turns a stitch file into a folder of stroked shapes. ImportFile makes the folder, binds a table
 * of plain callbacks to the importer and hands it to ReadDesign, which each format overrides to
 * pick its reader. While the reader runs, its drawing calls come back through that table: a shape
 * is begun, coloured, given points and ended, with currentShape, container and pointCounter
 * carrying the state between calls. The container must therefore be set before the read starts. A
 * failed read discards the folder; a good one is flipped where the format needs it.
 */
#include "importexport/embroidery/embroidery_importers.h"

#include "foundation/files/file_path.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "importexport/embroidery/pes_reader.h"
#include "importexport/embroidery/stitch_readers.h"
#include "importexport/framework/import_job.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/transform_flags.h"

namespace {

constexpr double kInternalUnitsPerInch = 96.0;
constexpr double kEmbroideryStrokeWidth = 0.8;
constexpr double kEmbroideryStrokeMiter = 0.1;

CQZ_MivoObjectImporterDst& Importer(void* user) {
    return *static_cast<CQZ_MivoObjectImporterDst*>(user);
}

// The lambdas capture nothing, so they convert to plain function pointers and find the importer
// through `user`. That pointer must be stored as a CQZ_MivoObjectImporterDst*, the exact type
// Importer casts back to; the parameter type converts derived importers first.
void BindSink(EMBROIDERY_PATH_SINK& sink, CQZ_MivoObjectImporterDst* importer) {
    sink.user = importer;
    sink.BeginShape = [](void* user) { Importer(user).BeginShape(); };
    sink.EndShape = [](void* user) { Importer(user).EndShape(); };
    sink.SetColor = [](std::uint32_t color, void* user) { Importer(user).SetColor(color); };
    sink.MoveTo = [](double x, double y, void* user) { Importer(user).MoveTo(x, y); };
    sink.LineTo = [](double x, double y, void* user) { Importer(user).LineTo(x, y); };
    sink.CurveTo = [](double x1, double y1, double x2, double y2, double x3, double y3, void* user) {
        Importer(user).CurveTo(x1, y1, x2, y2, x3, y3);
    };
}

// Runs a pattern reader with the sink as its context's callbacks.
bool ReadPattern(bool (*read)(EMBROIDERY_READER&, const CQZ_FilePath&), EMBROIDERY_PATH_SINK& sink,
                 const CQZ_FilePath& path) {
    EMBROIDERY_READER reader;
    // Copies just the callback part; the reader's own pattern, file and status keep their fresh
    // values. The reader dies on return, so nothing may hold on to its pattern afterwards.
    static_cast<EMBROIDERY_PATH_SINK&>(reader) = sink;
    return read(reader, path);
}

// Inside this template the parameter name hides the Importer function above.
template <class Importer>
std::unique_ptr<CQZ_MivoObjectImporter> Make() {
    return std::make_unique<Importer>();
}

}  // namespace

CQZ_MivoObjectImporterDst::CQZ_MivoObjectImporterDst() {
    scale = 72.0;
}

CQZ_MivoObject* CQZ_MivoObjectImporterDst::ImportFile(const CQZ_FilePath& path, std::uint32_t) {
    title.Assign(path.GetFileName(FILE_NAME_NO_EXTENSION));
    currentShape = nullptr;
    scale = kInternalUnitsPerInch / 25.4;
    EMBROIDERY_PATH_SINK sink;
    BindSink(sink, this);
    auto* folder = new CQZ_MivoObjectGroupFolder;
    folder->name.Assign(path.GetFileName(FILE_NAME_WHOLE));
    created.push_back(folder);
    container = folder;
    // BeginShape adds shapes to the container during this call. On failure the folder leaves
    // `created` before it is deleted, and the two pointers are cleared, so none of them is left
    // dangling.
    if (!ReadDesign(sink, path)) {
        created.pop_back();
        container = nullptr;
        currentShape = nullptr;
        delete folder;
        return nullptr;
    }
    folder->ApplyIdentityPathTransform(TRANSFORM_NONE);
    // A y factor of -1 turns an upward axis into a downward one; the PES importer overrides
    // Mirrored to skip this.
    if (Mirrored()) folder->Scale(1.0, -1.0, TRANSFORM_COMMIT);
    folder->EditRare().sourcePath.Assign(path);
    currentShape = nullptr;
    return folder;
}

bool CQZ_MivoObjectImporterDst::ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path) {
    return ReadPattern(ReadDstFile, sink, path);
}
bool CQZ_MivoObjectImporterExp::ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path) {
    return ReadPattern(ReadExpFile, sink, path);
}
bool CQZ_MivoObjectImporterHus::ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path) {
    return ReadPattern(ReadHusFile, sink, path);
}
bool CQZ_MivoObjectImporterJef::ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path) {
    return ReadPattern(ReadJefFile, sink, path);
}
bool CQZ_MivoObjectImporterSew::ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path) {
    return ReadPattern(ReadSewFile, sink, path);
}
bool CQZ_MivoObjectImporterVip::ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path) {
    return ReadPattern(ReadVipFile, sink, path);
}
bool CQZ_MivoObjectImporterXxx::ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path) {
    return ReadPattern(ReadXxxFile, sink, path);
}
bool CQZ_MivoObjectImporterPes::ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path) {
    // PES has its own reader type, so it cannot go through ReadPattern, but it takes the same
    // callbacks.
    PES_READER reader;
    static_cast<EMBROIDERY_PATH_SINK&>(reader) = sink;
    return ReadPesFile(reader, path);
}

void CQZ_MivoObjectImporterDst::CommitPath() {
    if (currentShape == nullptr) return;
    currentShape->outline.EndCurrentPath(END_PATH_DETECT_CLOSED);
}

// A block made of moves alone still begins a shape, which then has no path. It is found here, when
// the next block begins, and is taken from its parent before deletion. A shape without a path list
// of its own is kept.
void CQZ_MivoObjectImporterDst::BeginShape() {
    // The shape of a block that drew nothing goes; the last one stays.
    if (currentShape != nullptr && currentShape->GetOwnPathList() != nullptr &&
        currentShape->GetOwnPathList()->paths.empty()) {
        currentShape->RemoveFromParent();
        delete currentShape;
    }
    currentShape = new CQZ_MivoObjectShape;
    container->AddChild(currentShape);
}

void CQZ_MivoObjectImporterDst::SetColor(std::uint32_t color) {
    if (currentShape == nullptr) return;
    currentShape->SetStrokeColor(ColorFromColorRef(color));
}

// The position is dropped and the next LineTo opens a path at its own end point. After MoveTo(0,
// 0), LineTo(1, 0) and LineTo(2, 0) the path runs from x = 96 to x = 192. Several moves in a row
// thus leave no stray points.
void CQZ_MivoObjectImporterDst::MoveTo(double, double) {
    pointCounter = 0;
}

void CQZ_MivoObjectImporterDst::LineTo(double x, double y) {
    if (currentShape == nullptr) return;
    const double px = x * kInternalUnitsPerInch, py = y * kInternalUnitsPerInch;
    CQZ_MivoPathList& outline = currentShape->outline;
    if (pointCounter < 1) {
        outline.MoveTo(px, py, END_PATH_DETECT_CLOSED);
    } else {
        // A block's last stitch comes twice: its repeat adds no point.
        const BEZIER_PATH* path = outline.currentPath;
        const PATH_NODE* last = path != nullptr && !path->nodes.empty() ? path->nodes.back() : nullptr;
        // Exact comparison suits the repeat, because the same coordinates pass through the same
        // arithmetic twice. A stitch of zero length is dropped the same way.
        if (last == nullptr || last->x != px || last->y != py) outline.LineTo(px, py);
    }
    ++pointCounter;
}

void CQZ_MivoObjectImporterDst::CurveTo(double, double, double, double, double, double) {}

// currentShape stays set, since BeginShape still has to check whether it drew anything.
void CQZ_MivoObjectImporterDst::EndShape() {
    if (currentShape == nullptr) return;
    CommitPath();
    currentShape->SetStrokeWidth(kEmbroideryStrokeWidth);
    currentShape->SetStrokeMiter(kEmbroideryStrokeMiter);
}

// What is registered is a maker function per format, so an importer object exists only once its
// maker is called.
void InstallEmbroideryImporters() {
    SetImporterMaker(IMPORTER_DST, Make<CQZ_MivoObjectImporterDst>);
    SetImporterMaker(IMPORTER_EXP, Make<CQZ_MivoObjectImporterExp>);
    SetImporterMaker(IMPORTER_HUS, Make<CQZ_MivoObjectImporterHus>);
    SetImporterMaker(IMPORTER_JEF, Make<CQZ_MivoObjectImporterJef>);
    SetImporterMaker(IMPORTER_PES, Make<CQZ_MivoObjectImporterPes>);
    SetImporterMaker(IMPORTER_SEW, Make<CQZ_MivoObjectImporterSew>);
    SetImporterMaker(IMPORTER_VIP, Make<CQZ_MivoObjectImporterVip>);
    SetImporterMaker(IMPORTER_XXX, Make<CQZ_MivoObjectImporterXxx>);
}
