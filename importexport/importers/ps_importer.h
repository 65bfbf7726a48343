#pragma once
// The PostScript importer: the drawing sink of the PostScript interpreter for
// PostScript, EPS and Illustrator files. Painted paths become shapes with
// their fill or stroke colour, shadings gradient fills, clipping paths clip
// groups and pictures image objects. Paths arrive in device space (points,
// y up); the finished drawing is scaled to internal units, turned upright
// and moved to the origin in one step.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/text/wide_string.h"
#include "importexport/framework/importer.h"
#include "importexport/postscript/postscript_interpreter.h"

class CQZ_MivoObject;
class CQZ_PostscriptParser_Gradient;
class CQZ_PostscriptParser_Image;
struct POSTSCRIPT_PATH;

// What the importer keeps in the receiver slots of each graphics state.
enum : int {
    PS_IMPORT_SLOT_CLIP_GROUP = 0,
    PS_IMPORT_SLOT_CLIP_FOLDER = 1,
    PS_IMPORT_SLOT_TARGET = 2,
};

// What the finished drawing is scaled by: PostScript points to internal
// units.
inline constexpr double kPostscriptPointsToUnits = 96.0 / 72.0;

// A file that could not be read at all (missing, a folder or device, past
// the size cap); the interpreter's own codes are all below it.
inline constexpr std::int32_t kPostScriptImportUnreadable = 100;

class CQZ_MivoObjectImporterPs : public CQZ_MivoObjectImporter {
public:
    CQZ_MivoObjectImporterPs();
    ~CQZ_MivoObjectImporterPs() override;

    // The drawing as one group named after the file; null when nothing was
    // painted (the status then holds the interpreter's error code).
    CQZ_MivoObject* ImportFile(const CQZ_FilePath& path, std::uint32_t importFlags) override;
    bool Probe(const CQZ_FilePath& path) override;
    // The same import of a file's bytes; `name` names the result.
    CQZ_MivoObject* ImportBytes(const std::vector<std::uint8_t>& bytes, const CQZ_String& name,
                                std::uint32_t importFlags);

    // Point-by-point building of one path in the current shape.
    virtual void ClipPath(POSTSCRIPT_PATH* path);
    virtual void EndShape();
    virtual void MoveTo(double x, double y);
    virtual void LineTo(double x, double y);
    virtual void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    virtual void RMoveTo(double dx, double dy);
    virtual void RLineTo(double dx, double dy);
    virtual void RCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3);
    virtual void CurveFromCurrent(double x2, double y2, double x3, double y3);
    virtual void ClosePath();

    // The interpreter's callbacks.
    virtual void DrawImage(CQZ_PostscriptParser_Image* image);
    virtual void SetShading(CQZ_PostscriptParser_Gradient* shading);
    virtual void ShadingFill(CQZ_PostscriptParser_Gradient* shading);
    virtual void SetColor(double red, double green, double blue);
    virtual void SetColor3(double red, double green, double blue);
    virtual void SetGray3(double gray);
    virtual void SetColor2(double red, double green, double blue);
    virtual void DropShading();
    virtual void SetGray2(double gray);
    virtual void StrokePath(POSTSCRIPT_PATH* path);
    virtual void FillPath(POSTSCRIPT_PATH* path);
    virtual void EndCompound();

    // Every coordinate from the interpreter is multiplied by it.
    double factor = 1.0;
    // The groups the imports made; they belong to the callers.
    std::vector<CQZ_MivoObject*> groups;
    CQZ_MivoObject* currentShape = nullptr;
    CQZ_MivoObject* compoundShape = nullptr;
    POSTSCRIPT_INTERPRETER* interpreter = nullptr;  // during a run only
    std::uint32_t color = 0;                        // 0x00BBGGRR
    std::uint32_t color2 = 0;
    std::uint32_t color3 = 0;
    std::unique_ptr<CQZ_PostscriptParser_Gradient> shading;
    std::uint32_t lastPathId = 0;
    // The budget of each run: a program that loops for ever or floods its
    // stacks ends at it.
    POSTSCRIPT_LIMITS limits;
    // The user's text for why the last import failed or stopped early;
    // empty after a clean run.
    std::u16string message;

private:
    CQZ_MivoObject* Run(FILE* stream, const CQZ_String& name);
    bool BuildShape(POSTSCRIPT_PATH* path, bool closeSubpaths);
    void AttachToClipGroup(CQZ_MivoObject* object);
    // Width, cap, join, miter limit and dashes of the stroke in force.
    void ApplyStrokeParameters(CQZ_MivoObject* shape);
    void FinishPathUnderConstruction();
    void StartShape();
    void PlaceResult(CQZ_MivoObject* group);
    // Clip groups whose clipping path is an upright rectangle, with their
    // mask folders; after the run, those that cut nothing lose the clip.
    std::vector<std::pair<CQZ_MivoObject*, CQZ_MivoObject*>> rectangleClips;
    void DropClipsThatCutNothing();
    void** Slots();
    CQZ_MivoObject* Slot(int index);
};

// Whether the path is one upright rectangle (its corners in any order
// round, closed or not).
bool IsUprightRectanglePath(const POSTSCRIPT_PATH& path);

// The user's text for a status of the PostScript importer; empty for 0.
std::u16string PostscriptImportStatusMessage(std::int32_t status);

// Registers the importer of "*.eps" and "*.ai" files.
void InstallPostscriptImporter();
