#pragma once
// The colour space a content stream selected with `CS` or `cs`, with the
// colour last set in it. Every colour reaches the callbacks as RGB whatever
// the space: device spaces convert directly, ICC-based spaces through their
// profile (Little CMS), Indexed spaces through their palette, Separation
// spaces at full tint through their tint transform or Lab alternate, DeviceN
// spaces through the process colours their colourants name.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/color.h"

namespace PoDoFo {
class PdfObject;
class PdfMemDocument;
class PdfVariant;
}  // namespace PoDoFo

struct PDF_PAGE_READER;
struct ICC_TRANSFORM;

enum PdfColorFamily : int32_t {
    PDF_FAMILY_NONE = 0,
    PDF_FAMILY_DEVICE = 1,
    PDF_FAMILY_ICC = 2,
    PDF_FAMILY_SPECIAL = 3
};
enum PdfColorModel : int32_t {
    PDF_MODEL_NONE = 0,
    PDF_MODEL_GRAY = 1,
    PDF_MODEL_RGB = 2,
    PDF_MODEL_CMYK = 3
};
enum PdfSpecialKind : int32_t {
    PDF_KIND_NONE = 0,
    PDF_KIND_PATTERN = 1,
    PDF_KIND_INDEXED = 2,
    PDF_KIND_SEPARATION = 3,
    PDF_KIND_DEVICEN = 4
};
constexpr int32_t kPdfIccFlagIcc = 4;
constexpr int32_t kPdfIccFlagLab = 3;
enum PdfColorSide : int32_t { PDF_SIDE_STROKE = 1, PDF_SIDE_FILL = 2 };

// An Indexed palette holds at most this many entries.
constexpr int32_t kMaxPdfPaletteEntries = 256;

struct PDF_COLORANT {
    std::string name;
    CQZ_Color color{0, 0, 0, 0, 0, 0, 0, 1.0, COLOR_MODEL_RGB};
};

// Sets the colourant's colour from a name of KEY=VALUE pairs in percent
// ("C=0 M=100 Y=50 K=0", "R=100 G=0 B=50").
void ParseColorantName(PDF_COLORANT& colorant, const std::string& name);

struct PDF_COLOR_SPACE {
    PDF_COLOR_SPACE() = default;
    PDF_COLOR_SPACE(const PDF_COLOR_SPACE& other) { *this = other; }
    PDF_COLOR_SPACE& operator=(const PDF_COLOR_SPACE& other);

    int32_t family = PDF_FAMILY_NONE;
    int32_t model = PDF_MODEL_NONE;
    int32_t iccFlag = 0;
    int32_t kind = PDF_KIND_NONE;
    std::unique_ptr<PDF_COLOR_SPACE> base;      // the Alternate of an ICC-based space
    std::map<int32_t, PDF_COLORANT> colorants;  // DeviceN components that are no process colour
    CQZ_Color color{0, 0, 0, 0, 0, 0, 0, 1.0, COLOR_MODEL_RGB};
    CQZ_Color labColor{0, 0, 0, 0, 0, 0, 0, 1.0, COLOR_MODEL_RGB};
    std::vector<int32_t> colorantKinds;  // 0 C, 1 M, 2 Y, 3 K, 4 other
    double whitePoint[3] = {0, 0, 0};
    double blackPoint[3] = {0, 0, 0};
    double labRange[4] = {-100, 100, -100, 100};
    std::vector<uint32_t> palette;       // 0x00BBGGRR
    int32_t componentCount = 0;          // N of an ICC profile
    std::shared_ptr<ICC_TRANSFORM> icc;  // shared by copies
    int32_t side = PDF_SIDE_FILL;
    PDF_PAGE_READER* reader = nullptr;
    std::string colorantName;  // of a Separation space
};

PDF_COLOR_SPACE* InitColorSpace(PDF_COLOR_SPACE* record, PDF_PAGE_READER* reader, int32_t side);
void FreeColorSpace(PDF_COLOR_SPACE* record);
// A deep copy (the base space too); the ICC transform is shared.
void CopyColorSpace(PDF_COLOR_SPACE* destination, const PDF_COLOR_SPACE* source);

// False for a space that is not understood; the record then reports the
// colour it holds.
bool LoadColorSpace(PDF_COLOR_SPACE* record, const PoDoFo::PdfObject* value,
                    PoDoFo::PdfMemDocument* document);
bool LoadNamedColorSpace(PDF_COLOR_SPACE* record, const std::string& name,
                         PoDoFo::PdfMemDocument* document);

// The colour operators (`SC`, `SCN`, `sc`, `scn`). `operands` is the
// operator's operand list, the last one on top; the setters take what they
// use from its end. Each reports the colour on the record's side.
bool SetColorFromOperands(PDF_COLOR_SPACE* record, std::vector<PoDoFo::PdfVariant>& operands,
                          PoDoFo::PdfMemDocument* document);
bool SetDeviceColorFromOperands(PDF_COLOR_SPACE* record, std::vector<PoDoFo::PdfVariant>& operands);
// Through the profile; a space whose profile could not be opened reads its
// operands in its Alternate space when it has one.
bool SetIccColorFromOperands(PDF_COLOR_SPACE* record, std::vector<PoDoFo::PdfVariant>& operands);
// Sets the colour through the base space of an ICC-based space.
bool SetAlternateColorFromOperands(PDF_COLOR_SPACE* record,
                                   std::vector<PoDoFo::PdfVariant>& operands);
bool SetIndexedColorFromOperands(PDF_COLOR_SPACE* record,
                                 std::vector<PoDoFo::PdfVariant>& operands);
bool SetPatternColorFromOperands(PDF_COLOR_SPACE* record, std::vector<PoDoFo::PdfVariant>& operands,
                                 PoDoFo::PdfMemDocument* document);
// Reports the record's colour on its side.
void ReportColor(PDF_COLOR_SPACE* record);

// Sets one component of the colour (shading stops).
void SetColorComponent(PDF_COLOR_SPACE* record, double value, int32_t index);
