#pragma once
// The PDF interpreter's own graphics-state stack, beside the one the caller
// keeps through the SaveState and RestoreState callbacks: the transparency
// group and soft-mask bookkeeping that decides when BeginSoftMask and
// EndSoftMask fire, and the ExtGState dictionary of the `gs` operator.
//
// Groups and soft masks are referenced from state entries and from each other;
// the stack owns them all and releases them with the reader.

#include <cstdint>
#include <memory>
#include <vector>

#include "importexport/pdf/pdf_color_space.h"
#include "importexport/pdf/pdf_text_object.h"

namespace PoDoFo {
class PdfObject;
class PdfMemDocument;
}  // namespace PoDoFo

struct PDF_PAGE_READER;
struct PDF_SOFT_MASK;

struct PDF_TRANSPARENCY_GROUP {
    std::vector<PDF_TRANSPARENCY_GROUP*> childGroups;  // not owned
    bool isolated = false;                             // "I"
    bool knockout = false;                             // "K"
    bool transparency = false;                         // "S" is "Transparency"
    PDF_PAGE_READER* reader = nullptr;
    PDF_SOFT_MASK* softMask = nullptr;  // the mask the group was created for
};

enum class PdfSoftMaskKind : int32_t { Luminosity = 1, Alpha = 2 };

struct PDF_SOFT_MASK {
    PdfSoftMaskKind kind = PdfSoftMaskKind::Luminosity;
    PDF_TRANSPARENCY_GROUP* group = nullptr;
    PDF_PAGE_READER* reader = nullptr;
    // The mask form's category dictionaries pushed while its content runs.
    const PoDoFo::PdfObject* xobjectResources = nullptr;
    const PoDoFo::PdfObject* extGStateResources = nullptr;
};

struct PDF_GRAPHICS_STATE {
    PDF_TRANSPARENCY_GROUP* rootGroup = nullptr;     // made while no group was current
    PDF_SOFT_MASK* softMask = nullptr;               // active in this state
    PDF_TRANSPARENCY_GROUP* currentGroup = nullptr;  // what content drawn here belongs to
    int32_t blendMode = 0;                           // 0 Normal .. 11 Exclusion
    PDF_PAGE_READER* reader = nullptr;
    // The spaces `CS` and `cs` selected, with their colours.
    PDF_COLOR_SPACE strokeSpace;
    PDF_COLOR_SPACE fillSpace;
    // User space to the page's default space: every `cm` and form matrix in
    // force (patterns are placed in the default space).
    double ctm[6] = {1, 0, 0, 1, 0, 0};
    // The text state (it belongs to the graphics state) as it was when a
    // push saved this entry: the pop that comes back to it restores it.
    PDF_TEXT_STATE text;
    const PoDoFo::PdfObject* font = nullptr;
    int32_t fontSize = 12;
};

// r = first, then second (row vectors: p x first x second).
void MultiplyPdfMatrix(const double first[6], const double second[6], double result[6]);
// False (result untouched) for a matrix without an inverse.
bool InvertPdfMatrix(const double matrix[6], double result[6]);

struct PDF_STATE_STACK {
    PDF_GRAPHICS_STATE* current = nullptr;
    std::vector<std::unique_ptr<PDF_GRAPHICS_STATE>> entries;  // bottom first
    PDF_PAGE_READER* reader = nullptr;
    // Every group and mask made while the page ran.
    std::vector<std::unique_ptr<PDF_TRANSPARENCY_GROUP>> groups;
    std::vector<std::unique_ptr<PDF_SOFT_MASK>> masks;
};

// The current entry; a default one is appended when there is none.
PDF_GRAPHICS_STATE* CurrentGraphicsState(PDF_STATE_STACK& stack);
// `q`: a copy of the current entry becomes the new current one.
void PushGraphicsState(PDF_STATE_STACK& stack);
// `Q`: drops the top entry (never the bottom one: with one entry or none the
// current entry is cleared instead) and calls EndSoftMask when the dropped
// entry's soft mask is not the restored entry's.
void PopGraphicsState(PDF_STATE_STACK& stack);
// Deletes every entry, group and mask.
void ClearGraphicsStates(PDF_STATE_STACK& stack);
void CopyGraphicsState(PDF_GRAPHICS_STATE& destination, const PDF_GRAPHICS_STATE& source);

// The `gs` operator: blend mode, alphas and soft mask of an ExtGState
// dictionary. False when the soft mask's form cannot run.
bool ApplyExtGState(PDF_PAGE_READER& reader, const PoDoFo::PdfObject* extGState,
                    PoDoFo::PdfMemDocument* document);

// A new soft mask with its group, attached to the state; calls BeginSoftMask.
PDF_SOFT_MASK* BeginSoftMaskGroup(PDF_GRAPHICS_STATE& state, PdfSoftMaskKind kind);
// Reads a soft-mask dictionary and runs its "G" form through the interpreter.
bool LoadSoftMask(PDF_SOFT_MASK& mask, const PoDoFo::PdfObject* maskDictionary,
                  PoDoFo::PdfMemDocument* document);

PDF_TRANSPARENCY_GROUP* CreateTransparencyGroup(PDF_PAGE_READER& reader);
bool LoadGroupAttributes(PDF_TRANSPARENCY_GROUP& group, const PoDoFo::PdfObject* groupDictionary,
                         PoDoFo::PdfMemDocument* document);
// Forgets a group made by CreateTransparencyGroup that nothing refers to.
void DeleteTransparencyGroup(PDF_TRANSPARENCY_GROUP* group);

// The blend mode of a "BM" name, or -1 for a name that is none.
int32_t PdfBlendModeFromName(const char* name);
