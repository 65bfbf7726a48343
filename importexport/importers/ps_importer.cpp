// The PostScript importer's run: the interpreter's callbacks bound to the
// importer, the file read through the outside-file guard, and the placement
// of the finished drawing.
#include "importexport/importers/ps_importer.h"

#include <cstdio>

#include "foundation/files/file_path.h"
#include "importexport/framework/import_job.h"
#include "importexport/importers/design_file_bytes.h"
#include "importexport/importers/ps_glyphs.h"
#include "importexport/importers/ps_importer_rules.h"
#include "importexport/postscript/ps_gradient.h"
#include "importexport/postscript/ps_image.h"
#include "model/group/group.h"
#include "model/object/transform_flags.h"

namespace {

// The cast back from void* is valid because Run stores its own this pointer, of exactly this
// class, in userData.
CQZ_MivoObjectImporterPs* Self(void* user) {
    return static_cast<CQZ_MivoObjectImporterPs*>(user);
}

// Points are row vectors here, with the translation in the third row: x' = a*x + c*y + e and y' =
// b*x + d*y + f.
MATRIX_3X3 RowMatrix(double a, double b, double c, double d, double e, double f) {
    return MATRIX_3X3{{{a, b, 0}, {c, d, 0}, {e, f, 1}}};
}

}  // namespace

// The empty text for PS_ERROR_NONE matters: Run takes an empty message as leave to report a lesser
// note. A code without a case of its own gets the general text at the end.
std::u16string PostscriptImportStatusMessage(std::int32_t status) {
    switch (status) {
    case PS_ERROR_NONE: return u"";
    case PS_ERROR_NOT_POSTSCRIPT: return u"The file is not a PostScript file.";
    case PS_ERROR_PDF_FILE: return u"The file holds a PDF document, not PostScript.";
    case PS_ERROR_LIMIT_CHECK:
        return u"The PostScript program needed more time or memory than an import may take. "
               u"Only what it drew before it was stopped was imported.";
    case PS_ERROR_CANCELLED: return u"The import was cancelled.";
    case PS_ERROR_INPUT_TOO_LONG:
    case PS_ERROR_INPUT_TRUNCATED:
    case PS_ERROR_BINARY_SECTION:
        return u"The PostScript file is damaged or cut short. Only what could be read was "
               u"imported.";
    case kPostScriptImportUnreadable: return u"The file could not be read.";
    default:
        return u"The PostScript program stopped with an error. Only what it drew before the "
               u"error was imported.";
    }
}

CQZ_MivoObjectImporterPs::CQZ_MivoObjectImporterPs() = default;
CQZ_MivoObjectImporterPs::~CQZ_MivoObjectImporterPs() = default;

// Accepts every path without opening it, so a file of the wrong kind is reported only by the
// import itself, through status and message.
bool CQZ_MivoObjectImporterPs::Probe(const CQZ_FilePath&) {
    return true;
}

CQZ_MivoObject* CQZ_MivoObjectImporterPs::ImportFile(const CQZ_FilePath& path,
                                                     std::uint32_t importFlags) {
    flags = importFlags;
    std::vector<std::uint8_t> bytes;
    // An empty path returns null with no error status and no message, unlike a failed read, which
    // sets both.
    if (path.GetPathUtf8().empty()) {
        status = PS_ERROR_NONE;
        message.clear();
        return nullptr;
    }
    if (!ReadDesignFileBytes(path, bytes)) {
        status = kPostScriptImportUnreadable;
        message = PostscriptImportStatusMessage(status);
        return nullptr;
    }
    CQZ_MivoObject* group =
        ImportBytes(bytes, CQZ_String(path.GetFileName(FILE_NAME_WHOLE)), importFlags);
    // The source path is recorded only here, so a group made directly by ImportBytes does not get
    // one from this class's shown steps.
    if (group) group->EditRare().sourcePath.Assign(path);
    return group;
}

CQZ_MivoObject* CQZ_MivoObjectImporterPs::ImportBytes(const std::vector<std::uint8_t>& bytes,
                                                      const CQZ_String& name,
                                                      std::uint32_t importFlags) {
    flags = importFlags;
    // fmemopen refuses an empty buffer; one line feed reads as an empty
    // file. A stream opened for reading never writes into its buffer.
    char lineFeed[] = "\n";
    // The stream reads the caller's bytes in place, so they must stay unchanged until Run has
    // returned and the stream is closed.
    void* buffer =
        bytes.empty() ? static_cast<void*>(lineFeed) : const_cast<std::uint8_t*>(bytes.data());
    FILE* stream = fmemopen(buffer, bytes.empty() ? 1 : bytes.size(), "rb");
    if (!stream) {
        status = kPostScriptImportUnreadable;
        message = PostscriptImportStatusMessage(status);
        return nullptr;
    }
    CQZ_MivoObject* group = Run(stream, name);
    std::fclose(stream);
    return group;
}

// Resets the state of the previous run, interprets the stream and places what was drawn. A null
// result means the run failed before anything was added to the group; after a later failure the
// partial drawing is returned, with status and message telling why.
CQZ_MivoObject* CQZ_MivoObjectImporterPs::Run(FILE* stream, const CQZ_String& name) {
    factor = 1.0;
    lastPathId = 0;
    rectangleClips.clear();
    color = 0;
    shading.reset();
    message.clear();
    status = PS_ERROR_NONE;

    POSTSCRIPT_INTERPRETER context;
    context.limits = limits;
    InitPostscriptInterpreter(&context);
    // The member points at a local variable, so it must be set before Slots() is used and cleared
    // on each way out.
    interpreter = &context;
    CQZ_PostscriptFaceGlyphs glyphs;
    context.glyphSource = &glyphs;
    context.userData = this;
    // The callbacks capture nothing; they reach the importer through the user pointer set above.
    context.OnSetPaintGradient = [](CQZ_PostscriptParser_Gradient* g, void* user) {
        Self(user)->SetShading(g);
    };
    context.OnShadingFill = [](CQZ_PostscriptParser_Gradient* g, void* user) {
        Self(user)->ShadingFill(g);
    };
    context.OnSetColor = [](double r, double g, double b, void* user) {
        Self(user)->SetColor(r, g, b);
    };
    context.OnStrokePath = [](POSTSCRIPT_PATH* path, void* user) { Self(user)->StrokePath(path); };
    context.OnFillPath = [](POSTSCRIPT_PATH* path, void* user) { Self(user)->FillPath(path); };
    context.OnSpare = [](void*) {};
    context.OnEndCompoundPath = [](void* user) { Self(user)->EndCompound(); };
    context.OnClipPath = [](POSTSCRIPT_PATH* path, void* user) { Self(user)->ClipPath(path); };
    context.OnImage = [](CQZ_PostscriptParser_Image* image, void* user) {
        Self(user)->DrawImage(image);
    };
    currentShape = nullptr;
    compoundShape = nullptr;

    auto* group = new CQZ_MivoObjectGroup;
    groups.push_back(group);
    // The new group becomes the target in the interpreter's slots before the program runs.
    Slots()[PS_IMPORT_SLOT_TARGET] = group;

    const bool ran = RunPostscriptFile(&context, stream, 0);
    // A run can return true and still leave an error code, so both are checked.
    if (!ran || context.errorCode != PS_ERROR_NONE) {
        status = context.errorCode;
        message = PostscriptImportStatusMessage(status);
    }
    // One message is kept, in order of weight: an error, then further pages, then pictures left
    // out. The last two leave status as it is.
    if (message.empty() && context.morePages) {
        message = u"The file has more than one page: only its first page was imported.";
    }
    if (message.empty() && context.undecodedImages > 0) {
        message =
            u"Some pictures in the file were left out: their coding cannot be read, or "
            u"they are larger than a picture may be.";
    }
    // These members outlive the run, while the group may be deleted just below.
    currentShape = compoundShape = nullptr;
    shading.reset();
    // Both conditions are needed: a program that runs through but draws nothing still gives an
    // empty group, not null.
    if (!ran && group->children.empty()) {
        FreePostscriptInterpreter(&context);
        interpreter = nullptr;
        groups.pop_back();
        delete group;
        return nullptr;
    }
    PlaceResult(group);
    group->name = name;
    group->StoreAltName(name);
    FreePostscriptInterpreter(&context);
    interpreter = nullptr;
    return group;
}

// Scales the drawing, moves its bounds to the origin and turns it upright. Scaled bounds of (100,
// 200) to (400, 600) move to (0, 0) to (300, 400); then y becomes 400 - y, so the top edge at 400
// lands on 0. The layout is updated after each transform, before bounds are read again.
void CQZ_MivoObjectImporterPs::PlaceResult(CQZ_MivoObject* group) {
    group->ApplyIdentityPathTransform(TRANSFORM_COMMIT);
    group->UpdateLayout();
    if (group->children.empty()) return;
    // Points to internal units, the bounds to the origin, then PostScript's
    // y axis turned down in place.
    group->ApplyTransform(RowMatrix(kPostscriptPointsToUnits, 0, 0, kPostscriptPointsToUnits, 0, 0), TRANSFORM_COMMIT);
    group->UpdateLayout();
    // Strokes are in units already: only now do they compare with outlines.
    DropClipsThatCutNothing();
    // Bounds are measured after the clips are dropped, so the placement follows what remains.
    group->UpdateLayout();
    BOX_2D box = group->GetBounds();
    group->ApplyTransform(RowMatrix(1, 0, 0, 1, -box.x0, -box.y0), TRANSFORM_COMMIT);
    group->UpdateLayout();
    box = group->GetBounds();
    // Mapping y to y0 + y1 - y swaps the two edges of the box, which therefore stays where it is.
    group->ApplyTransform(RowMatrix(1, 0, 0, -1, 0, box.y0 + box.y1), TRANSFORM_COMMIT);
    group->UpdateLayout();
    KeepRulesOffFills(group, kPostscriptPointsToUnits);
}

// The slots belong to the current interpreter, so they are meant for use during Run, while that
// pointer is set.
void** CQZ_MivoObjectImporterPs::Slots() {
    return PostscriptReceiverSlots(interpreter);
}

// Gives null when there is no slot array; the index itself must be a valid slot number.
CQZ_MivoObject* CQZ_MivoObjectImporterPs::Slot(int index) {
    void** slots = Slots();
    return slots ? static_cast<CQZ_MivoObject*>(slots[index]) : nullptr;
}

// The maker builds a new importer on each call, so two imports made through it share no member
// state.
void InstallPostscriptImporter() {
    SetImporterMaker(IMPORTER_POSTSCRIPT, []() -> std::unique_ptr<CQZ_MivoObjectImporter> {
        return std::make_unique<CQZ_MivoObjectImporterPs>();
    });
}
