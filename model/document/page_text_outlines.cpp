// Text to path: the page's selected texts become their glyph outlines.
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "model/text/text_outlines.h"

int PAGE_DATA::ConvertSelectedTexts() {
    int converted = 0;
    for (CQZ_MivoObject* object : SelectedObjects()) {
        // A text on a path is replaced whole: its path goes with it.
        if (TextOfObject(object) == nullptr || object->parent == nullptr) continue;
        CQZ_MivoObject* outlines = CreateTextOutlines(TextOfObject(object), false);
        CQZ_MivoObject* parent = object->parent;
        selection->Remove(object);
        if (!parent->ReplaceChild(object, outlines)) {
            delete outlines;
            selection->Add(object, false, false);
            continue;
        }
        delete object;
        selection->Add(outlines, false, false);
        ++converted;
    }
    if (converted > 0) RenumberObjects();
    return converted;
}
