// The page's layers: the colours they take in turn, paint-order numbers and
// the clip-mode questions.
#include "model/document/page_data.h"
#include "model/object/color_values.h"

namespace {

struct RgbBytes {
    uint8_t red, green, blue;
};

constexpr RgbBytes kLayerColors[kLayerColorCount] = {
    {0xDD, 0x00, 0x00}, {0x00, 0xDD, 0x00}, {0x00, 0x00, 0xDD}, {0xDD, 0x00, 0xDD},
    {0x00, 0xDD, 0xDD}, {0xDD, 0xDD, 0x00}, {0xFF, 0x96, 0x70}, {0xB4, 0xD9, 0x8C},
    {0x6E, 0x96, 0xCF}, {0x8F, 0x6E, 0xB0}, {0xED, 0x85, 0xB5}, {0xE9, 0x55, 0x41},
    {0x7E, 0xBE, 0x33}, {0x00, 0x5D, 0x49}, {0xE1, 0x00, 0x7A}, {0xB9, 0xA3, 0x88},
    {0x4C, 0x2B, 0x11},
};

bool HasClipMode(CQZ_MivoObject* object, int wanted) {
    if (object == nullptr) {
        return false;
    }
    // The children are asked before the object itself, and the first match ends the search, so a
    // group answers yes when anything at any depth below it has the wanted mode.
    for (CQZ_MivoObject* child : object->children) {
        if (HasClipMode(child, wanted)) return true;
    }
    int mode = CLIP_MODE_NONE;
    object->GetClipMode(mode);
    return mode == wanted;
}

}  // namespace

CQZ_Color GetLayerColor(int index) {
    const RgbBytes& c =
        kLayerColors[((index % kLayerColorCount) + kLayerColorCount) % kLayerColorCount];
    return MakeRgbColor(c.red / 255.0, c.green / 255.0, c.blue / 255.0);
}

void PAGE_DATA::RenumberObjects() {
    if (!root) {
        numberedRoot = nullptr;
        return;
    }
    nextPaintOrder = 1;
    NumberSubtree(root.get());
    numberedRoot = root.get();
    // The stamp is taken after numbering and compared together with the root pointer, so either a
    // replaced root or a later list change makes the numbers stale.
    numberedAtChange = CHILD_LIST::Changes();
}

void PAGE_DATA::RenumberObjectsIfChanged() {
    if (!NumbersCurrent()) RenumberObjects();
}

bool PAGE_DATA::NumbersCurrent() const {
    return root && numberedRoot == root.get() && numberedAtChange == CHILD_LIST::Changes();
}

void PAGE_DATA::NumberSubtree(CQZ_MivoObject* object) {
    // Depth first, each object before its children; a stack rather than
    // recursion, however deep the groups nest.
    std::vector<CQZ_MivoObject*> pending{object};
    while (!pending.empty()) {
        CQZ_MivoObject* next = pending.back();
        pending.pop_back();
        next->paintOrder = nextPaintOrder++;
        // Children are pushed in reverse so that the first one is popped next. A root holding A
        // (with a1, a2) and B is numbered root 1, A 2, a1 3, a2 4, B 5.
        pending.insert(pending.end(), next->children.rbegin(), next->children.rend());
    }
}

bool PAGE_DATA::HasClipModeM(CQZ_MivoObject* object) {
    return HasClipMode(object, CLIP_MODE_MASK);
}

bool PAGE_DATA::HasClipModeP(CQZ_MivoObject* object) {
    return HasClipMode(object, CLIP_MODE_PATH);
}
