#pragma once
// The names of a PDF content stream (`gs`, `sh`, `Do`, fonts, colour spaces,
// patterns) resolved against the resources in force: the page's resource
// dictionary first, then those of every form (and soft-mask form) being run.
// The most recently pushed resources win. The objects belong to the PoDoFo
// document; the stack only points at them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace PoDoFo {
class PdfObject;
class PdfMemDocument;
}  // namespace PoDoFo

struct PDF_PAGE_READER;
struct PDF_IMAGE_XOBJECT;

struct PDF_RESOURCE_STACK {
    // Resource dictionaries: the page's and the indirect "Resources" of forms,
    // each at most once.
    std::vector<const PoDoFo::PdfObject*> resources;
    // Category dictionaries of forms whose "Resources" is a direct dictionary.
    std::vector<const PoDoFo::PdfObject*> shadings;
    std::vector<const PoDoFo::PdfObject*> extGStates;
    std::vector<const PoDoFo::PdfObject*> xobjects;
    std::vector<const PoDoFo::PdfObject*> fonts;
};

struct PDF_FORM_XOBJECT {
    PDF_PAGE_READER* reader = nullptr;
    int32_t formType = 1;
    double boundingBox[4] = {0, 0, 0, 0};  // llx, lly, urx, ury
    bool hasMatrix = false;
    double matrix[6] = {1, 0, 0, 1, 0, 0};  // a b c d e f
    std::vector<char> content;              // the decoded content stream
    bool hasGroup = false;
    std::string subtype;
    const PoDoFo::PdfObject* resources = nullptr;  // its indirect "Resources"
    bool pushedResources = false;                  // they were not in force before the form
    bool pushedXObject = false;
    bool pushedExtGState = false;
    bool pushedFont = false;
    bool pushedShading = false;
};

struct PDF_XOBJECT_RECORDS {
    PDF_IMAGE_XOBJECT* image = nullptr;  // owned; made for an "Image" subtype
    std::unique_ptr<PDF_FORM_XOBJECT> form;
};

// Appends a resource dictionary; null, repeated and non-dictionary objects
// are ignored (false).
bool PushResources(PDF_RESOURCE_STACK& stack, const PoDoFo::PdfObject* object);
void FreeResourceStack(PDF_RESOURCE_STACK& stack);

// The object stored under the name in the category, resolved when it is a
// reference; null when no resources in force hold it.
const PoDoFo::PdfObject* FindShading(PDF_RESOURCE_STACK& stack, const std::string& name,
                                     PoDoFo::PdfMemDocument* document);
const PoDoFo::PdfObject* FindExtGState(PDF_RESOURCE_STACK& stack, const std::string& name,
                                       PoDoFo::PdfMemDocument* document);
const PoDoFo::PdfObject* FindXObject(PDF_RESOURCE_STACK& stack, const std::string& name,
                                     PoDoFo::PdfMemDocument* document);
const PoDoFo::PdfObject* FindColorSpace(PDF_RESOURCE_STACK& stack, const std::string& name,
                                        PoDoFo::PdfMemDocument* document);
const PoDoFo::PdfObject* FindPattern(PDF_RESOURCE_STACK& stack, const std::string& name,
                                     PoDoFo::PdfMemDocument* document);
const PoDoFo::PdfObject* FindFont(PDF_RESOURCE_STACK& stack, const std::string& name,
                                  PoDoFo::PdfMemDocument* document);
// Marked content's property lists ("Properties"), optional content groups among them.
const PoDoFo::PdfObject* FindProperties(PDF_RESOURCE_STACK& stack, const std::string& name,
                                        PoDoFo::PdfMemDocument* document);

// The object a reference names (loading its stream data), or the object itself.
const PoDoFo::PdfObject* ResolvePdfObject(const PoDoFo::PdfObject* object,
                                          PoDoFo::PdfMemDocument* document);
// A dictionary's entry, resolved; null when the object is no dictionary or
// lacks the key.
const PoDoFo::PdfObject* PdfResolvedEntry(const PoDoFo::PdfObject* dictionary, const char* key,
                                          PoDoFo::PdfMemDocument* document);

// Fills the form slot for a "Form" subtype, the image slot for an "Image".
// False for an object that is not a dictionary.
bool ClassifyXObject(PDF_PAGE_READER& reader, const PoDoFo::PdfObject* object,
                     PDF_XOBJECT_RECORDS& records);
// Reads a form's group, box, matrix and resources (pushing them) and decodes
// its content. False when the form cannot run.
bool LoadForm(PDF_FORM_XOBJECT& form, const PoDoFo::PdfObject* object,
              PoDoFo::PdfMemDocument* document);
// Undoes the pushes of LoadForm, so that the page's names mean what they
// meant before the form ran.
void PopFormResources(PDF_FORM_XOBJECT& form);
void FreeXObjectRecords(PDF_XOBJECT_RECORDS& records);

// Pushes a form's "Resources" (an indirect dictionary on the dictionary list,
// a direct one's categories on the category lists) and notes what it pushed.
void PushFormResources(PDF_RESOURCE_STACK& stack, const PoDoFo::PdfObject* formDictionary,
                       PoDoFo::PdfMemDocument* document, PDF_FORM_XOBJECT& pushed);
