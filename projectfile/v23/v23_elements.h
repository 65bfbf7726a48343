#pragma once
// The element bodies of project files of versions 2 and 3: the appearance
// attribute set, the transform, the two outline forms, the rhinestone,
// lattice and gradient fill elements, the image, shape, object, group,
// glyph and text elements, and the object lists. Each is a free function
// told the version's form; the version classes call them from their element
// operations. Readers take the load context (largest ids, score conversion,
// pending owners and selections, missing fonts) and writers the save
// context (picture references, full members) of the CQZ_MivoMesk they are
// given; layer attributes and fonts go through its virtual operations.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"
#include "geometry/math/matrix.h"
#include "projectfile/base/mesk.h"

class CQZ_MivoGradient;
class CQZ_MivoObjectHiliteBox;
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
// The attribute names of the nine matrix values, row by row.
inline constexpr const char* kMatrixAttributes[9] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
// Each value as " name=\"value\"".
void WriteMatrixAttributes(CQZ_XmlWriter& writer, const char* const (&names)[9],
                           const MATRIX_3X3& matrix);
// Each value present replaces the matrix's (an empty one gives 0).
void ReadMatrixAttributes(const CQZ_XmlElement& element, const char* const (&names)[9],
                          MATRIX_3X3& matrix);
void WriteTransformV23(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
bool ReadTransformV23(CQZ_MivoObject* object, const CQZ_XmlElement& element);
// "outlines" with one "pt" element per node.
void WritePathListV23(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
bool ReadPathListV23(CQZ_MivoObject* object, const CQZ_XmlElement& element);
// "path_list" with each path's nodes in one "pts" text.
void WritePathList3(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
// False when the element has no child elements.
bool ReadPathList3(CQZ_MivoObject* object, const CQZ_XmlElement& element);
// The outline of the layout: "path_list" on object pages, else "outlines".
void WriteOutlineV23(const MESK_V23_FORM& form, CQZ_MivoObject* object, CQZ_XmlWriter& writer);
// "transform" and the outline of the layout into the object; the other
// outline form is skipped. False for any other name.
bool ReadGeometryElement(const MESK_V23_FORM& form, CQZ_MivoObject* object,
                         const std::u16string& name, const CQZ_XmlElement& child);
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

// --- Objects, groups and shapes (object_elements.cpp, shape_element.cpp) -----------
// One stored layer entry while its objects are read: each object of the
// layer's list takes its name, colour and flags.
struct LAYER_SETTINGS {
    CQZ_String name;
    CQZ_Color colour{};
    bool visible = true;
    bool locked = false;
};

// Member references ("obj", "obj_group") read by the group readers.
using MESK_MEMBER_IDS = std::vector<std::int32_t>;

// Nesting deeper than this is not read: the deeper objects are refused.
inline constexpr int kMaxObjectDepth = 256;

void WriteObjectShapeV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* shape,
                         CQZ_XmlWriter& writer);
// Always true.
bool ReadObjectShapeV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* shape,
                        const CQZ_XmlElement& element);

// The element of any object, by its type.
void WriteObjectV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                    CQZ_XmlWriter& writer);
// "object" or "object_group".
void WriteObjectElementV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                           CQZ_XmlWriter& writer);
// "group", or "group_path" for a group of kind 1 outside object pages.
void WriteGroupV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* group,
                   CQZ_XmlWriter& writer);
// The "group_path" element of object pages.
void WriteGroupPath3(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* groupPath,
                     CQZ_XmlWriter& writer);
void WriteGroupFolder3(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* folder,
                       CQZ_XmlWriter& writer);
// The page root of the layered pages of version 3.
void WriteRootV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* root,
                  CQZ_XmlWriter& writer);

// The object's own reader by its type; false when the object is to be
// dropped (also for nesting beyond kMaxObjectDepth).
bool ReadObjectByTypeV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                         const CQZ_XmlElement& element);
bool ReadObjectElementV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                          const CQZ_XmlElement& element);
bool ReadGroupV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* group,
                  const CQZ_XmlElement& element);
bool ReadGroupFolder3(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* folder,
                      const CQZ_XmlElement& element);
bool ReadGroupPath3(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* groupPath,
                    const CQZ_XmlElement& element);
// The "id" of an "obj" or "obj_group" reference, appended when present.
void ReadGroupMemberIdV23(MESK_MEMBER_IDS& ids, const CQZ_XmlElement& element);
// Version 2: a new group whose member ids go to the list and, as owners
// waiting for those objects, to the load context (never its own id).
CQZ_MivoObject* ReadGroupWithMembers(CQZ_MivoMesk& mesk, MESK_MEMBER_IDS& ids,
                                     const CQZ_XmlElement& element);
CQZ_MivoObject* ReadGroupPathWithMembers(MESK_MEMBER_IDS& ids, const CQZ_XmlElement& element);
// A new object for an element name of an object page, read; null when the
// read fails (the object is deleted).
CQZ_MivoObject* CreateObjectForElementV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form,
                                          const std::u16string& name,
                                          const CQZ_XmlElement& element);

// --- Layers of version 2 (layers_writer.cpp) ---------------------------------------
// The page root's objects as the "layers" element the layer readers take
// back: a layer per object, a folder as a layer folder, each group naming
// its members by id.
void WriteLayersV2(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* root,
                   CQZ_XmlWriter& writer);

// --- Child lists (child_lists.cpp) --------------------------------------------------
// An "objects" list of an object page, group or folder; always true.
bool ReadObjectList3(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* parent,
                     const CQZ_XmlElement& element);
// The "objects" list of a layer; false at the first object that fails.
bool ReadLayerObjects(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* parent,
                      const CQZ_XmlElement& element, const LAYER_SETTINGS& settings);
// The object of a "layer_folder"'s "objects" list; owned by the caller.
CQZ_MivoObject* ReadLayerFolderObjects(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form,
                                       MESK_MEMBER_IDS& ids, const CQZ_XmlElement& element);
CQZ_MivoObject* ReadLayerFolderGroup(MESK_MEMBER_IDS& ids, const CQZ_XmlElement& element);
// Version 2: the page's "groups" list regroups objects read before.
bool ReadPageGroups(CQZ_MivoMesk& mesk, CQZ_MivoObject* pageRoot, const CQZ_XmlElement& element);

// The attachment children every object reader shares: "rhinestone",
// "lattice", "pattern_fill" and, where `gradient` is set, "gradient_fill",
// each read into a fresh record and handed to the object. False for any
// other name. The "pattern_fill" element is the one of versions 4 to 6.
bool ReadAttachmentElement(CQZ_MivoMesk& mesk, CQZ_MivoObject* object,
                           const std::u16string& name, const CQZ_XmlElement& child,
                           bool gradient);
// The attachment children as written after the outline: "rhinestone",
// "lattice", "pattern_fill" and, with `gradient`, "gradient_fill".
void WriteAttachmentElements(CQZ_MivoMesk& mesk, CQZ_MivoObject* object, CQZ_XmlWriter& writer,
                             bool gradient);
// Lays the object's stones out again from its own settings, when it has any.
void RebuildRhinestone(CQZ_MivoObject* object);

// --- Glyphs and texts (glyph_element.cpp, text_elements.cpp) -----------------------
// The font elements inside glyphs go through the version's WriteFont and
// ReadFont, which know the fonts a face name is looked up in.
void WriteGlyphV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectGlyph* glyph,
                   CQZ_XmlWriter& writer);
// Always true.
bool ReadGlyphV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectGlyph* glyph,
                  const CQZ_XmlElement& element);
// "transform_glypho" into the glyph matrix; absent values stay. True.
bool ReadGlyphTransform(CQZ_MivoObjectGlyph* glyph, const CQZ_XmlElement& element);
bool ReadHiliteBoxV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectHiliteBox* box,
                      const CQZ_XmlElement& element);
// "group_text", "group_text_vert" or "group_text_path" by the text's kind.
void WriteTextV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectGroupText* text,
                  CQZ_XmlWriter& writer);
// False for a text without glyphs (unless it lies on a path or the read
// flags keep empty texts).
bool ReadTextV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectGroupText* text,
                 const CQZ_XmlElement& element);
