/*
 * Resolves the names a PDF content stream uses, and loads and unloads the forms that bring their
 * own. ClassifyXObject makes the form record, LoadForm fills it and pushes its resources,
 * PopFormResources takes them off, and FreeXObjectRecords ends the record's life. The record's
 * flags note what was pushed and the pops rely on them, so nested forms must be popped in reverse
 * order of loading. The stack holds borrowed pointers, good only while the document keeps the
 * objects.
 */
#include "importexport/pdf/pdf_resource_stack.h"

#include <podofo/podofo.h>

#include <algorithm>

#include "importexport/pdf/pdf_graphics_state.h"
#include "importexport/pdf/pdf_image_xobject.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "importexport/pdf/pdf_stream_data.h"

namespace {

// Gives the raw entry, which may still be a reference, or null for a missing key. The object must
// be a non-null dictionary, because GetDictionary throws a PdfError for other types.
const PoDoFo::PdfObject* PdfEntry(const PoDoFo::PdfObject* dictionary, const char* key) {
    return dictionary->GetDictionary().GetKey(PoDoFo::PdfName(key));
}

// The dictionary that `object` is or refers to, or null.
const PoDoFo::PdfObject* PdfResolvedDictionary(const PoDoFo::PdfObject* object,
                                               PoDoFo::PdfMemDocument* document) {
    const PoDoFo::PdfObject* resolved = ResolvePdfObject(object, document);
    return resolved && resolved->IsDictionary() ? resolved : nullptr;
}

// The entry under `name` in a category dictionary (direct or referenced),
// resolved; null when it is not there.
const PoDoFo::PdfObject* PdfNamedEntry(const PoDoFo::PdfObject* category, const std::string& name,
                                       PoDoFo::PdfMemDocument* document) {
    const PoDoFo::PdfObject* dictionary = PdfResolvedDictionary(category, document);
    if (!dictionary) return nullptr;
    const PoDoFo::PdfObject* entry = PdfEntry(dictionary, name.c_str());
    return entry ? ResolvePdfObject(entry, document) : nullptr;
}

// Walks the category list, then the resource dictionaries' category entries,
// the most recently pushed first. A resource dictionary that PoDoFo cannot
// read is passed over.
const PoDoFo::PdfObject* PdfFindResource(PDF_RESOURCE_STACK& stack,
                                         const std::vector<const PoDoFo::PdfObject*>* categoryList,
                                         const char* category, const std::string& name,
                                         PoDoFo::PdfMemDocument* document) {
    // These lists come from forms with direct resources, and a name found here wins over the same
    // name in any resource dictionary. Null means the category has no list.
    if (categoryList) {
        for (auto it = categoryList->rbegin(); it != categoryList->rend(); ++it) {
            if (const PoDoFo::PdfObject* found = PdfNamedEntry(*it, name, document)) return found;
        }
    }
    for (auto it = stack.resources.rbegin(); it != stack.resources.rend(); ++it) {
        // The try sits inside the loop so that an error in one dictionary only moves the search on
        // to the next older one; around the loop it would end the search.
        try {
            const PoDoFo::PdfObject* entry = PdfEntry(*it, category);
            if (!entry) continue;
            if (const PoDoFo::PdfObject* found = PdfNamedEntry(entry, name, document)) return found;
        } catch (const PoDoFo::PdfError&) {
        }
    }
    return nullptr;
}

// Sets the flag only when something was added, because PdfPopCategory removes one item for a set
// flag. An entry that does not resolve to a dictionary changes nothing.
void PdfPushCategory(std::vector<const PoDoFo::PdfObject*>& list, const PoDoFo::PdfObject* entry,
                     PoDoFo::PdfMemDocument* document, bool& pushed) {
    if (!entry) return;
    if (const PoDoFo::PdfObject* dictionary = PdfResolvedDictionary(entry, document)) {
        list.push_back(dictionary);
        pushed = true;
    }
}

void PdfPopCategory(std::vector<const PoDoFo::PdfObject*>& list, bool& pushed) {
    // Takes the last item without checking whose it is, so the order of pops matters. The empty
    // test covers a list that FreeResourceStack cleared while the flag was still set.
    if (pushed && !list.empty()) list.pop_back();
    pushed = false;
}

}  // namespace

// A direct object comes back as it is, even without a document; a reference gives null without
// one. Just one level is followed, so the result is never itself a reference.
const PoDoFo::PdfObject* ResolvePdfObject(const PoDoFo::PdfObject* object,
                                          PoDoFo::PdfMemDocument* document) {
    if (!object || !object->IsReference()) return object;
    if (!document) return nullptr;
    const PoDoFo::PdfObject* resolved = document->GetObjects().GetObject(object->GetReference());
    if (resolved) resolved->DelayedStreamLoad();
    // A reference to a reference names nothing usable.
    return resolved && !resolved->IsReference() ? resolved : nullptr;
}

const PoDoFo::PdfObject* PdfResolvedEntry(const PoDoFo::PdfObject* dictionary, const char* key,
                                          PoDoFo::PdfMemDocument* document) {
    if (!dictionary || !dictionary->IsDictionary()) return nullptr;
    const PoDoFo::PdfObject* entry = dictionary->GetDictionary().GetKey(PoDoFo::PdfName(key));
    return entry ? ResolvePdfObject(entry, document) : nullptr;
}

bool PushResources(PDF_RESOURCE_STACK& stack, const PoDoFo::PdfObject* object) {
    if (!object || !object->IsDictionary()) return false;
    // A dictionary already on the stack is refused, so a form sharing the page's resources pushes
    // nothing. PushFormResources stores the false result, which keeps PopFormResources from
    // removing the page's entry.
    if (std::find(stack.resources.begin(), stack.resources.end(), object) != stack.resources.end())
        return false;
    stack.resources.push_back(object);
    return true;
}

void FreeResourceStack(PDF_RESOURCE_STACK& stack) {
    stack.resources.clear();
    stack.shadings.clear();
    stack.extGStates.clear();
    stack.xobjects.clear();
    stack.fonts.clear();
}

const PoDoFo::PdfObject* FindShading(PDF_RESOURCE_STACK& stack, const std::string& name,
                                     PoDoFo::PdfMemDocument* document) {
    return PdfFindResource(stack, &stack.shadings, "Shading", name, document);
}

const PoDoFo::PdfObject* FindExtGState(PDF_RESOURCE_STACK& stack, const std::string& name,
                                       PoDoFo::PdfMemDocument* document) {
    return PdfFindResource(stack, &stack.extGStates, "ExtGState", name, document);
}

const PoDoFo::PdfObject* FindXObject(PDF_RESOURCE_STACK& stack, const std::string& name,
                                     PoDoFo::PdfMemDocument* document) {
    return PdfFindResource(stack, &stack.xobjects, "XObject", name, document);
}

// Colour spaces have no category list, so only the dictionaries in stack.resources are searched.
// FindPattern and FindProperties work the same way.
const PoDoFo::PdfObject* FindColorSpace(PDF_RESOURCE_STACK& stack, const std::string& name,
                                        PoDoFo::PdfMemDocument* document) {
    return PdfFindResource(stack, nullptr, "ColorSpace", name, document);
}

const PoDoFo::PdfObject* FindPattern(PDF_RESOURCE_STACK& stack, const std::string& name,
                                     PoDoFo::PdfMemDocument* document) {
    return PdfFindResource(stack, nullptr, "Pattern", name, document);
}

const PoDoFo::PdfObject* FindFont(PDF_RESOURCE_STACK& stack, const std::string& name,
                                  PoDoFo::PdfMemDocument* document) {
    return PdfFindResource(stack, &stack.fonts, "Font", name, document);
}

const PoDoFo::PdfObject* FindProperties(PDF_RESOURCE_STACK& stack, const std::string& name,
                                        PoDoFo::PdfMemDocument* document) {
    return PdfFindResource(stack, nullptr, "Properties", name, document);
}

// A dictionary with another subtype, or none, still returns true with both slots untouched, so
// callers must test the slots as well as the result.
bool ClassifyXObject(PDF_PAGE_READER& reader, const PoDoFo::PdfObject* object,
                     PDF_XOBJECT_RECORDS& records) {
    if (!object || !object->IsDictionary()) return false;
    const PoDoFo::PdfObject* subtype = PdfEntry(object, "Subtype");
    if (subtype && subtype->IsName() && subtype->GetName().GetName() == "Form") {
        records.form = std::make_unique<PDF_FORM_XOBJECT>();
        records.form->reader = &reader;
    }
    if (subtype && subtype->IsName() && subtype->GetName().GetName() == "Image") {
        records.image = new PDF_IMAGE_XOBJECT;
        InitColorSpace(records.image, &reader, PDF_SIDE_FILL);
    }
    return true;
}

// An indirect dictionary goes on the stack whole, while a direct one is split over the four
// category lists. For example, a direct dictionary with just Font and XObject sets pushedFont and
// pushedXObject and leaves the other flags alone.
void PushFormResources(PDF_RESOURCE_STACK& stack, const PoDoFo::PdfObject* formDictionary,
                       PoDoFo::PdfMemDocument* document, PDF_FORM_XOBJECT& pushed) {
    const PoDoFo::PdfObject* entry = PdfEntry(formDictionary, "Resources");
    if (!entry) return;
    if (entry->IsReference()) {
        const PoDoFo::PdfObject* resources = PdfResolvedDictionary(entry, document);
        if (resources) {
            pushed.pushedResources = PushResources(stack, resources);
            pushed.resources = resources;
        }
        return;
    }
    if (!entry->IsDictionary()) return;
    PdfPushCategory(stack.xobjects, PdfEntry(entry, "XObject"), document, pushed.pushedXObject);
    PdfPushCategory(stack.extGStates, PdfEntry(entry, "ExtGState"), document,
                    pushed.pushedExtGState);
    PdfPushCategory(stack.fonts, PdfEntry(entry, "Font"), document, pushed.pushedFont);
    PdfPushCategory(stack.shadings, PdfEntry(entry, "Shading"), document, pushed.pushedShading);
}

// The form's reader must be set and have a current graphics state, and the object must be a
// dictionary. If only the content fails to decode, the resources are already pushed, so
// PopFormResources is needed after a false result too.
bool LoadForm(PDF_FORM_XOBJECT& form, const PoDoFo::PdfObject* object,
              PoDoFo::PdfMemDocument* document) {
    PDF_GRAPHICS_STATE& state = *CurrentGraphicsState(form.reader->StateStack);
    form.resources = nullptr;
    if (const PoDoFo::PdfObject* type = PdfEntry(object, "FormType"); type && type->IsNumber())
        form.formType = static_cast<int32_t>(type->GetNumber());
    if (const PoDoFo::PdfObject* subtype = PdfEntry(object, "Subtype");
        subtype && subtype->IsName())
        form.subtype = subtype->GetName().GetName();

    if (const PoDoFo::PdfObject* groupEntry = PdfEntry(object, "Group")) {
        form.hasGroup = true;
        if (groupEntry->IsReference()) {
            if (const PoDoFo::PdfObject* groupDictionary =
                    PdfResolvedDictionary(groupEntry, document)) {
                PDF_TRANSPARENCY_GROUP* group = CreateTransparencyGroup(*form.reader);
                // The attributes are read before the group joins the current group's children, so
                // a failed group can be deleted without leaving a dangling pointer in that list.
                if (!LoadGroupAttributes(*group, groupDictionary, document)) {
                    DeleteTransparencyGroup(group);
                    return false;
                }
                if (state.currentGroup) {
                    state.currentGroup->childGroups.push_back(group);
                    state.currentGroup = group;
                }
            }
        }
    }

    const PoDoFo::PdfObject* box = PdfEntry(object, "BBox");
    if (!box) return false;
    // A box of another size, or an element that is not a number, leaves the old values, zero in a
    // new form. PoDoFo types integers and reals separately, hence both tests; GetReal reads
    // either.
    if (box->IsArray() && box->GetArray().size() == 4) {
        for (int i = 0; i < 4; ++i) {
            const PoDoFo::PdfObject& value = box->GetArray()[i];
            if (value.IsReal() || value.IsNumber()) form.boundingBox[i] = value.GetReal();
        }
    }
    if (const PoDoFo::PdfObject* matrix = PdfEntry(object, "Matrix");
        matrix && matrix->IsArray() && matrix->GetArray().size() == 6) {
        // The values are collected aside and copied only when all six are finite numbers, so a bad
        // one cannot leave half a matrix. With 2 0 0 2 10 and then a name, the loop stops after i
        // = 5 and a new form keeps the identity.
        bool usable = true;
        double values[6];
        for (int i = 0; i < 6 && usable; ++i) {
            const PoDoFo::PdfObject& value = matrix->GetArray()[i];
            usable = (value.IsReal() || value.IsNumber()) && std::isfinite(value.GetReal());
            if (usable) values[i] = value.GetReal();
        }
        if (usable) {
            form.hasMatrix = true;
            std::copy(values, values + 6, form.matrix);
        }
    }

    PushFormResources(form.reader->ResourceStack, object, document, form);

    // Bytes left from an earlier load would come before the new content and let an empty stream
    // pass the test below.
    form.content.clear();
    return AppendDecodedStream(object, form.content) && !form.content.empty();
}

// The resource dictionary goes only if this form pushed it and it is on top. All the flags are
// cleared, so a second call does nothing.
void PopFormResources(PDF_FORM_XOBJECT& form) {
    PDF_RESOURCE_STACK& stack = form.reader->ResourceStack;
    // A form's own resources are not the page's: once it has run they go.
    if (form.pushedResources && !stack.resources.empty() &&
        stack.resources.back() == form.resources)
        stack.resources.pop_back();
    form.pushedResources = false;
    PdfPopCategory(stack.xobjects, form.pushedXObject);
    PdfPopCategory(stack.extGStates, form.pushedExtGState);
    PdfPopCategory(stack.fonts, form.pushedFont);
    PdfPopCategory(stack.shadings, form.pushedShading);
}

// PopFormResources must run first, since the push flags are lost with the form. Both slots end up
// null, so freeing twice is harmless.
void FreeXObjectRecords(PDF_XOBJECT_RECORDS& records) {
    records.form.reset();
    delete records.image;
    records.image = nullptr;
}
