#pragma once
// The element bodies of project files of versions 2 and 3 that carry an
// object's look and shape: the appearance attribute set, the transform, the
// two outline forms, the rhinestone, lattice and gradient fill elements and
// the image element. Each is a free function told the version's form; the
// version classes call them from their element operations. Readers take the
// load context (largest ids, score conversion) and writers the save context
// (picture references) of the CQZ_MivoMesk they are given.
#include <cstdint>
#include <string>

#include "projectfile/base/mesk.h"

class CQZ_MivoGradient;
struct LATTICE_SETTINGS;

// What tells versions 2 and 3 apart in these elements.
struct MESK_V23_FORM {
    std::int32_t version = 3;  // 2 or 3
    // Version 3 in its object-pages layout: "path_list" outlines instead of
    // "outlines".
    bool objectPages = false;

    bool IsVersion3() const { return version == 3; }
    // Version 3 keeps name, library, visible and locked in the layer
    // attribute set and knows the gradient fill and the colour layer key.
    bool UsesLayerAttributes() const { return version == 3; }
    bool KnowsGradientFill() const { return version == 3; }
    bool KnowsColorLayerKey() const { return version == 3; }
    bool UsesPathList3() const { return version == 3 && objectPages; }
};

// --- Appearance attributes (appearance_elements.cpp) --------------------------------
// Writes " id=..." and the rest into a start tag the caller opened, leaving
// the last value without its closing quote.
void WriteAppearanceV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                        CQZ_XmlWriter& writer);
// Reads every attribute of the set the element has; always true.
bool ReadAppearanceV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                       const CQZ_XmlElement& element);

// The enumeration words of the set; null for a value without a word in the
// version.
const char* FillTypeWord(const MESK_V23_FORM& form, std::int32_t fillType);
const char* CutDrawTypeWord(const MESK_V23_FORM& form, std::int32_t cutDrawType);
// The colour number red + 256 x green + 65536 x blue of an RGB colour.
std::uint32_t MeskColorNumber(const CQZ_Color& color);
CQZ_Color MeskColorFromNumber(std::uint32_t number);

// --- Transform and outlines (path_elements.cpp) -------------------------------------
void WriteTransformV23(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
bool ReadTransformV23(CQZ_MivoObject* object, const CQZ_XmlElement& element);
// "outlines" with one "pt" element per node.
void WritePathListV23(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
bool ReadPathListV23(CQZ_MivoObject* object, const CQZ_XmlElement& element);
// "path_list" with each path's nodes in one "pts" text.
void WritePathList3(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
// False when the element has no child elements.
bool ReadPathList3(CQZ_MivoObject* object, const CQZ_XmlElement& element);
// Parses a "pts" text into the object's outline; the last path begun, or
// null on a syntax error (the nodes read before it stay).
BEZIER_PATH* ParsePathPoints(CQZ_MivoObject* object, const std::u16string& text, std::uint32_t emx,
                             std::uint32_t s, std::uint32_t pathIndex);

// --- Rhinestone, lattice and gradient fill (fill_elements.cpp) ----------------------
void WriteRhinestoneV23(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
// Fills a record made with RHINESTONE_SETTINGS::Init; always true.
bool ReadRhinestoneV23(RHINESTONE_SETTINGS& settings, const CQZ_XmlElement& element);
void WriteLatticeV23(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
// Fills a record holding the readers' defaults; always true.
bool ReadLatticeV23(LATTICE_SETTINGS& settings, const CQZ_XmlElement& element);
void WriteGradientFillV23(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
// Fills a new gradient; its stops become those of the element. Always true.
bool ReadGradientFillV23(CQZ_MivoGradient& gradient, const CQZ_XmlElement& element);

// --- Image (image_element.cpp) ------------------------------------------------------
// The "image" element with its transform and outline children.
void WriteImageV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectImage* image,
                   CQZ_XmlWriter& writer);
// Reads the new form, or the old one (with "img_src"); always true: a
// picture that cannot be had becomes a 1 x 1 placeholder.
bool ReadImageV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectImage* image,
                  const CQZ_XmlElement& element);
bool ReadImageOldV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectImage* image,
                     const CQZ_XmlElement& element);
// Pixels of an old picture form: width x height x depth checked in 64 bits
// and against this cap before anything is made.
inline constexpr std::uint64_t kMaxOldPicturePixels = std::uint64_t{1} << 26;
