/*
 * Keeps a private set of cloned design objects and stamps further clones of them onto a page.
 * CopySelection fills the set; Paste and PasteFill clone its members again, so one copy can be
 * pasted many times. The shift and the paste number last from call to call and start over with the
 * next copy. A clone belongs to the code here until a page or folder accepts it, and is deleted
 * when it is refused.
 */
#include "editing/copy/copy_buffer.h"

#include <cmath>
#include <limits>
#include <string>

#include "geometry/math/matrix.h"
#include "model/document/page_data.h"
#include "model/group/group_folder.h"
#include "model/object/object.h"
#include "model/services/selection_set.h"
#include "model/services/undo_action.h"
#include "model/text/font_cache.h"

namespace {

// " (n)" as the name suffix of a paste.
CQZ_String PasteSuffix(int number) {
    const std::string ascii = " (" + std::to_string(number) + ")";
    return CQZ_String(std::u16string(ascii.begin(), ascii.end()));
}

// How many cells of the step fit in the length; none for a step that is not
// positive or a count beyond an int.
int CellCount(double length, double step) {
    // The negated comparison also turns away a NaN step, which a plain "step <= 0.0" would let
    // through.
    if (!(step > 0.0)) return 0;
    const double count = std::trunc(length / step);
    if (!(count > 0.0)) return 0;
    // Converting a double beyond the range of int is undefined, so such a count, infinity
    // included, ends here as 0.
    if (count > static_cast<double>(std::numeric_limits<int>::max())) return 0;
    return static_cast<int>(count);
}

}  // namespace

void DeleteObjectList(std::vector<CQZ_MivoObject*>& objects) {
    for (CQZ_MivoObject* object : objects) delete object;
    objects.clear();
}

bool COPY_BUFFER::CopySelection(CQZ_SelectionSet* selection) {
    offsetX = 0.0;
    offsetY = 0.0;
    if (selection == nullptr) return false;
    // The old content goes before anything is cloned, so a selection that exists but is empty
    // leaves an empty buffer and still returns true.
    Clear();
    const std::vector<CQZ_MivoObject*>& selected = selection->GetObjects();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        CQZ_MivoObject* source = *it;
        CQZ_MivoObject* copy = source->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
        if (copy == nullptr) continue;
        // The clone is held without a parent, so the transforms of the source's ancestors are
        // applied to it; otherwise an object inside a group would lose its place on the page.
        if (source->parent != nullptr) {
            MATRIX_3X3 ancestors = MATRIX_3X3::Identity();
            source->GetAncestorTransform(ancestors);
            copy->ApplyTransform(ancestors, TRANSFORM_COMMIT);
        }
        objects.push_back(copy);
    }
    pasteNumber = 1;
    return true;
}

bool COPY_BUFFER::Paste(PAGE_DATA* page, bool repeat, CQZ_UndoAction* action,
                        FONT_CACHE* fontCache) {
    if (page == nullptr) return false;
    // The shift grows even when the buffer is empty, and pastes in place neither use nor reset it:
    // repeat, repeat, in place, repeat shift by 0.25, 0.5, 0 and 0.75 inches.
    if (repeat) {
        offsetX += kPasteStep;
        offsetY += kPasteStep;
    }
    if (objects.empty()) return true;
    CQZ_SelectionSet* selection = page->selection.get();
    if (selection != nullptr) selection->Clear();
    const CQZ_String suffix = PasteSuffix(pasteNumber);
    for (CQZ_MivoObject* held : objects) {
        CQZ_MivoObject* copy = held->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
        if (copy == nullptr) continue;
        if (repeat) {
            copy->Translate(offsetX, offsetY, TRANSFORM_COMMIT);
        } else {
            copy->ApplyIdentityPathTransform(TRANSFORM_NONE);
        }
        copy->RebuildAllAttachments(REBUILD_NONE);
        // The suffix goes onto the fresh clone, not the held object, so numbers do not pile up:
        // "Star" gives "Star (1)", then "Star (2)".
        copy->name.AppendString(suffix);
        if (!page->AddObject(copy, ADD_OBJECT_NEXT_LAYER_COLOR, nullptr)) {
            delete copy;
            continue;
        }
        // Fonts, selection and undo record follow only once the page has taken the copy, so none
        // of them is given an object that is then deleted.
        if (fontCache != nullptr) fontCache->AddTextFontsInTree(copy);
        if (selection != nullptr) selection->Add(copy, false, false);
        if (action != nullptr) action->RecordAddLayer(copy);
    }
    ++pasteNumber;
    return true;
}

bool COPY_BUFFER::PasteFill(PAGE_DATA* page, const PASTE_FILL_SETTINGS& settings) {
    if (page == nullptr) return false;
    BOX_2D content{0.0, 0.0, 0.0, 0.0};
    UnionObjectBounds(objects, content);
    const double columnStep = (content.x1 - content.x0) + settings.spacing;
    const double rowStep = (content.y1 - content.y0) + settings.spacing;
    // Each step includes one gap, and the gap before the first copy is taken off the area. With
    // content 2.0 wide, spacing 0.1 and an area of 12.0, 11.9 / 2.1 = 5.67 gives 5 columns, the
    // last ending at 10.5.
    const int columns =
        CellCount(settings.areaRight - settings.areaLeft - settings.spacing, columnStep);
    const int rows = CellCount(settings.areaBottom - settings.areaTop - settings.spacing, rowStep);

    auto* folder = new CQZ_MivoObjectGroupFolder;
    folder->name = CQZ_String(u"<Fill>");
    for (CQZ_MivoObject* held : objects) {
        double left = 0.0;
        double top = 0.0;
        held->GetPosition(left, top);
        // The object's offset inside the content box is repeated in each cell, so several held
        // objects keep their arrangement.
        const double offsetLeft = left - content.x0;
        const double offsetTop = top - content.y0;
        double rowPosition = settings.areaTop + settings.spacing;
        for (int row = 0; row < rows; ++row) {
            double columnPosition = settings.areaLeft + settings.spacing;
            for (int column = 0; column < columns; ++column) {
                CQZ_MivoObject* copy = held->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
                if (copy != nullptr) {
                    copy->SetPosition(offsetLeft + columnPosition, offsetTop + rowPosition);
                    if (!folder->AddChild(copy)) delete copy;
                }
                // Advances even when cloning failed, so the later copies stay in their own cells.
                columnPosition += columnStep;
            }
            rowPosition += rowStep;
        }
    }
    if (!page->AddObject(folder, ADD_OBJECT_NONE, nullptr)) delete folder;
    return true;
}

void COPY_BUFFER::Clear() {
    DeleteObjectList(objects);
}

void COPY_BUFFER::Free() {
    Clear();
    objects.shrink_to_fit();
}
