// The text group: construction, copies, the child list and showing the
// glyphs with the text's transform.
#include "model/text/group_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/bounds_rect.h"
#include "model/object/clone_flags.h"
#include "model/object/object_matrix.h"
#include "model/object/transform_flags.h"
#include "model/render/render_flags.h"
#include "model/services/undo_action.h"
#include "model/text/matrix_bits.h"

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
// New texts are drawn as glyph outlines.
constexpr int32_t kTextCutDrawType = 4;
// Render flag with which the glyphs draw their node markers after all.
constexpr uint32_t kRenderGlyphNodes = 0x100;

// Outline and style outline at stored x matrix; bounds from the effective one.
void ShowAt(CQZ_MivoObject& object, SHOWN_OUTLINE& shown, const MATRIX_3X3& matrix) {
    shown.Show(object.outline, matrix);
    if (object.Rare().styleObject) object.Rare().styleObject->outline.ApplyMatrix(matrix);
    // The bounds come last, after both outlines have taken the matrix, so that they describe what
    // is shown now.
    object.CopyBoundsFrom(*object.GetPathList(PATH_LIST_STYLE));
}

// The glyph's own matrices (placement, rotation, path rotation) act in its
// stored frame, before its transform and the text's.
MATRIX_3X3 ShownMatrix(const CQZ_MivoObject& object, const MATRIX_3X3& textMatrix) {
    static constexpr MATRIX_3X3 kIdentities[3] = {MATRIX_3X3::Identity(), MATRIX_3X3::Identity(),
                                                  MATRIX_3X3::Identity()};
    const MATRIX_3X3* work = object.workMatrices.data();
    // Identities (as most glyphs have) multiply to the identity bit for bit.
    if (SameMatrices(work, kIdentities, 3)) {
        // The product with the identity stays in, so this shortcut gives the same bits as the full
        // way below.
        return MatrixProduct(MatrixProduct(MATRIX_3X3::Identity(), object.transform), textMatrix);
    }
    const MATRIX_3X3 own = MatrixProduct(MatrixProduct(work[0], work[1]), work[2]);
    // The left factor acts first, so the text's matrix comes last. A glyph placed at x = 10 in a
    // text scaled by 2 shows at 20; in the reverse order it would show at 10.
    return MatrixProduct(MatrixProduct(own, object.transform), textMatrix);
}

bool SameFrame(const CQZ_MivoObject& a, const CQZ_MivoObject& b) {
    return SameMatrices(&a.transform.Get(), &b.transform.Get()) &&
           SameMatrices(a.workMatrices.data(), b.workMatrices.data(), 3);
}

// The glyph must have a highlight box, as it is used without a test. Glyph and box are shown
// together, so the cell stays with the outline.
void ShowGlyphAt(CQZ_MivoObjectGlyph& glyph, const MATRIX_3X3& textMatrix) {
    const MATRIX_3X3 glyphMatrix = ShownMatrix(glyph, textMatrix);
    ShowAt(glyph, glyph.shownOutline, glyphMatrix);
    CQZ_MivoObjectHiliteBox& box = *glyph.highlightBox;
    // The box mostly has the glyph's matrices: its product is not taken again.
    ShowAt(box, glyph.shownBoxOutline,
           SameFrame(glyph, box) ? glyphMatrix : ShownMatrix(box, textMatrix));
}

}  // namespace

// --- Free helpers ---------------------------------------------------------------------

CQZ_MivoObjectGlyph* AsGlyph(CQZ_MivoObject* object) {
    // The cast below relies on the type field alone, so an object carrying OBJECT_TYPE_GLYPH must
    // really be a CQZ_MivoObjectGlyph.
    if (object == nullptr || object->type != OBJECT_TYPE_GLYPH) return nullptr;
    return static_cast<CQZ_MivoObjectGlyph*>(object);
}

void MoveGlyph(CQZ_MivoObjectGlyph& glyph, double dx, double dy) {
    // A zero move leaves layoutMoved alone, which spares the glyph from being shown again by
    // ShowKeptLines.
    if (dx == 0.0 && dy == 0.0) return;
    // Only the matrix changes here; the shown outline stays behind until ShowGlyphs or
    // ShowKeptLines runs, and both clear layoutMoved.
    glyph.Translate(dx, dy, TRANSFORM_MATRIX_ONLY | TRANSFORM_COMMIT);
    glyph.layoutMoved = true;
}

double GlyphX(const CQZ_MivoObjectGlyph& glyph) {
    return glyph.transform.Get().m[2][0];
}

double GlyphY(const CQZ_MivoObjectGlyph& glyph) {
    return glyph.transform.Get().m[2][1];
}

double CellBottomWidth(const CQZ_MivoObjectGlyph& glyph) {
    const CQZ_MivoObjectHiliteBox& box = *glyph.highlightBox;
    // Without both corners the advance stands in, turned from inches into internal units.
    if (!box.bottomLeft || !box.bottomRight) return glyph.advance * kUnits;
    // The distance between the corners holds for a turned cell as well: corners at (0, 0) and (30,
    // 40) give 50.
    return std::hypot(box.bottomRight->x - box.bottomLeft->x,
                      box.bottomRight->y - box.bottomLeft->y);
}

double InkMiddle(const CQZ_MivoObjectGlyph& glyph) {
    const double left = std::fabs(glyph.leftBearing);
    const double right = std::fabs(glyph.rightBearing);
    // With an advance of 10 and bearings of 1 and 3, the ink is 6 wide and its middle lies at 3 +
    // 1 = 4.
    return (glyph.advance - left - right) * 0.5 + left;
}

// --- Construction ---------------------------------------------------------------------

CQZ_MivoObjectGroupText::CQZ_MivoObjectGroupText() {
    type = OBJECT_TYPE_TEXT;
    cutDrawType = kTextCutDrawType;
}

CQZ_MivoObjectGroupText::~CQZ_MivoObjectGroupText() {
    // Whoever moves a held glyph into a child list must also take it out of heldGlyphs, or it
    // would be deleted here while still in use.
    for (CQZ_MivoObjectGlyph* glyph : heldGlyphs) delete glyph;
    heldGlyphs.clear();
    originPath.Clear();
}

double* CQZ_MivoObjectGroupText::InsertionPointX() const {
    if (!page || !page->document) return nullptr;
    return &page->document->textInsertX;
}

double* CQZ_MivoObjectGroupText::InsertionPointY() const {
    if (!page || !page->document) return nullptr;
    return &page->document->textInsertY;
}

void CQZ_MivoObjectGroupText::MoveInsertionPoint(double dx, double dy) const {
    if (double* x = InsertionPointX()) *x += dx;
    if (double* y = InsertionPointY()) *y += dy;
}

void CQZ_MivoObjectGroupText::RangeOf(int& low, int& high) {
    const int count = GlyphCount();
    // Works on clamped copies and leaves the cursor fields as they are. In a text of 5 glyphs, a
    // cursorStart of 7 and a cursorEnd of 2 give low 2 and high 5.
    const int start = std::clamp(cursorStart, 0, count);
    const int end = std::clamp(cursorEnd, 0, count);
    low = std::min(start, end);
    high = std::max(start, end);
}

void CQZ_MivoObjectGroupText::GetCursorRange(int& start, int& end) {
    RangeOf(start, end);
}

std::vector<CQZ_MivoObjectGlyph*> CQZ_MivoObjectGroupText::SetterRange(bool wholeText) {
    int low = 0, high = GlyphCount();
    // The range is half open, so a bare cursor with nothing selected yields an empty list and the
    // setter changes no glyph.
    if (!wholeText) RangeOf(low, high);
    std::vector<CQZ_MivoObjectGlyph*> glyphs;
    for (int i = low; i < high; ++i) glyphs.push_back(GlyphAt(i));
    return glyphs;
}

// --- The child list -------------------------------------------------------------------

void CQZ_MivoObjectGroupText::Adopt(CQZ_MivoObjectGlyph* glyph) {
    glyph->SetLayerColor(LayerColor());
    if (glyph->style != style) glyph->SetStyle(style, false);
    // Rhinestone, lattice and stroke settings are handed down only where the text has them; a
    // glyph that brings its own to a text without any keeps them.
    if (Rare().rhinestoneSettings)
        glyph->SetRhinestoneSettings(Rare().rhinestoneSettings.get(), false);
    if (Rare().latticeSettings) glyph->SetLatticeSettings(Rare().latticeSettings.get(), false);
    if (glyph->cutDrawType != cutDrawType) glyph->SetCutDrawType(cutDrawType);
    if (glyph->weld != weld) glyph->SetWeld(weld ? 1 : 0);
    if (Rare().customStroke && glyph->Rare().customStroke != Rare().customStroke) {
        glyph->SetCustomStroke(Rare().customStroke, false);
    }
    glyph->parent = this;
    glyph->SetPage(page);
}

void CQZ_MivoObjectGroupText::PutGlyphAt(CQZ_MivoObjectGlyph* glyph, int index) {
    glyph->parent = this;
    glyph->SetPage(page);
    // An index outside the list is pulled to the nearer end: with 3 glyphs, 9 appends and -1
    // inserts at the front. The kept lines are not dropped here, unlike in InsertChild, so the
    // caller has to bring them up to date.
    const int position = std::clamp(index, 0, GlyphCount());
    children.insert(children.begin() + position, glyph);
    NoteChildPutIn(*glyph);
}

void CQZ_MivoObjectGroupText::RemoveRange(int low, int high, CQZ_UndoAction* action) {
    if (low >= high) return;
    if (action) {
        // Each item notes the glyph's place while it is still in the text.
        for (int i = high - 1; i >= low; --i) action->RecordDeleteGlyph(GlyphAt(i));
    }
    // The pointers are set aside because erasing shifts the child list. Going from the back keeps
    // the lower indexes valid: for the range 2 to 5, child 4 goes first and is removed[2].
    std::vector<CQZ_MivoObject*> removed(children.begin() + low, children.begin() + high);
    for (int i = high - 1; i >= low; --i) {
        children.erase(children.begin() + i);
        NoteChildTakenOut(*removed[static_cast<size_t>(i - low)]);
    }
    for (CQZ_MivoObject* glyph : removed) {
        glyph->parent = nullptr;
        // With an action the glyphs stay alive for its undo items. Without one they are deleted,
        // and only now, when the child list no longer holds them and the group has noted each
        // removal.
        if (!action) delete glyph;
    }
}

std::vector<CQZ_MivoObjectGlyph*> CQZ_MivoObjectGroupText::TakeAllGlyphs() {
    // The kept lines describe glyphs by their index in the child list, so they mean nothing once
    // it is emptied. The caller takes over the glyphs.
    keptLines.Drop();
    std::vector<CQZ_MivoObjectGlyph*> glyphs;
    glyphs.reserve(children.size());
    for (CQZ_MivoObject* child : children) {
        child->parent = nullptr;
        glyphs.push_back(static_cast<CQZ_MivoObjectGlyph*>(child));
    }
    children.clear();
    return glyphs;
}

bool CQZ_MivoObjectGroupText::AddChild(CQZ_MivoObject* child) {
    CQZ_MivoObjectGlyph* glyph = AsGlyph(child);
    if (!glyph) return false;
    // Putting both cursor ends behind the last glyph makes the typing append; a selection left
    // standing would be replaced by the new glyph.
    cursorStart = cursorEnd = GlyphCount();
    return InsertTypedGlyph(glyph, nullptr, 0);
}

bool CQZ_MivoObjectGroupText::InsertChild(CQZ_MivoObject* child, int index) {
    if (!AsGlyph(child)) return false;
    keptLines.Drop();
    return CQZ_MivoObjectGroup::InsertChild(child, index);
}

void CQZ_MivoObjectGroupText::ReleaseChildren(bool destroy) {
    keptLines.Drop();
    if (!destroy) {
        // Each glyph keeps its look on the page without the text.
        MATRIX_3X3 ancestors;
        GetPageTransform(ancestors);
        for (CQZ_MivoObjectGlyph* glyph : TakeAllGlyphs()) {
            // The whole product moves into the glyph's transform, and only then are its own
            // matrices reset. Left in place they would be applied a second time; reset earlier
            // they would be lost.
            glyph->transform = ShownMatrix(*glyph, ancestors);
            // With equal transforms and reset matrices on both, SameFrame holds and the box is
            // shown with the glyph's product.
            glyph->highlightBox->transform = glyph->transform;
            glyph->workMatrices.Reset();
            glyph->highlightBox->workMatrices.Reset();
            ShowGlyphAt(*glyph, MATRIX_3X3::Identity());
        }
        MarkModified();
        TakeBoundsFromChildren();
        UpdateParentLayout();
        return;
    }
    CQZ_MivoObjectGroup::ReleaseChildren(true);
}

// --- Showing --------------------------------------------------------------------------

void CQZ_MivoObjectGroupText::ShowGlyphs() {
    ApplyMatrixToGlyphs(transform, false);
}

void CQZ_MivoObjectGroupText::ApplyMatrixToGlyphs(const MATRIX_3X3& matrix, bool store) {
    keptLines.Drop();
    if (store) transform = matrix;
    for (CQZ_MivoObject* child : children) {
        auto* glyph = static_cast<CQZ_MivoObjectGlyph*>(child);
        // Without store the glyphs show a matrix that the text does not keep, and the next
        // ShowGlyphs brings them back to the stored transform.
        ShowGlyphAt(*glyph, matrix);
        glyph->layoutMoved = false;
    }
    TakeGlyphBounds();
}

void CQZ_MivoObjectGroupText::ShowKeptLines() {
    if (children.empty()) {
        TakeGlyphBounds();
        return;
    }
    // The old boxes are kept to find out at the end whether the parents need a new layout at all.
    const BOX_2D oldOutline = outlineBounds, oldBounds = bounds;
    std::vector<TEXT_KEPT_LINE>& lines = keptLines.Lines();
    for (size_t k = keptLines.TouchedBegin(); k < keptLines.TouchedEnd(); ++k) {
        TEXT_KEPT_LINE& kept = lines[k];
        if (kept.changed || kept.moved || !kept.boxesKnown) {
            // Grown at its end only: the glyphs before stand as measured (the
            // last of them measured again, as it may have been spaced).
            const bool grown =
                kept.appendedFrom > kept.line.first && kept.boxesKnown && !kept.showAll;
            // For a line starting at child 10 and ending before 16, with new glyphs from 14,
            // measuring starts at 13. The boxes already cover 10 to 12, so they are added to, not
            // begun again.
            const int from = grown ? kept.appendedFrom - 1 : kept.line.first;
            if (!grown) kept.boxes = CHILD_BOXES{};
            // No child has index -1, so the next pass does not take the line for a grown one
            // unless new glyphs are appended.
            kept.appendedFrom = -1;
            for (int i = from; i < kept.line.end; ++i) {
                CQZ_MivoObjectGlyph& glyph = *GlyphAt(i);
                // A glyph that did not move is measured but not shown again; its outline still
                // carries the right matrix unless the whole line is marked with showAll.
                if (glyph.layoutMoved || kept.showAll) ShowGlyphAt(glyph, transform);
                glyph.layoutMoved = false;
                MeasureChild(glyph, kept.boxes);
            }
            kept.boxesKnown = true;
            kept.changed = kept.moved = kept.showAll = false;
        }
    }
    const CHILD_BOXES all = keptLines.UnionAfterShowing();
    outlineBounds = all.any ? all.outlineBounds : kEmptyRect;
    bounds = all.any ? all.bounds : kEmptyRect;
    // These two fields record that the bounds belong to the present children, as they were put
    // together here from the lines' boxes and not by TakeBoundsFromChildren.
    childBoundsStale = false;
    childrenMeasured = children.size();
    keptLines.NoteShown(*this);
    if (!SameRect(oldOutline, outlineBounds) || !SameRect(oldBounds, bounds)) UpdateParentLayout();
}

void CQZ_MivoObjectGroupText::TakeGlyphBounds() {
    if (children.empty()) {
        bounds = outlineBounds = BOX_2D{0.0, 0.0, 0.0, 0.0};
    } else {
        TakeBoundsFromChildren();
    }
    UpdateParentLayout();
}

void CQZ_MivoObjectGroupText::SetTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    // The flags act separately. TRANSFORM_COMMIT with TRANSFORM_MATRIX_ONLY stores without
    // showing, TRANSFORM_COMMIT alone does both, and no flag at all shows the matrix without
    // storing it.
    if ((flags & TRANSFORM_COMMIT) != 0) transform = matrix;
    if ((flags & TRANSFORM_MATRIX_ONLY) != 0) return;
    ApplyMatrixToGlyphs(matrix, false);
}

void CQZ_MivoObjectGroupText::FinishEdit(int firstLine, bool justify) {
    LayoutLines(firstLine);
    if (justify) ApplyJustification();
    // Showing comes last because the steps before it change where the glyphs stand, and their
    // outlines and the text's bounds have to follow.
    ShowGlyphs();
}

void CQZ_MivoObjectGroupText::FinishTyping(int from, int firstLine, bool laterLinesMoved,
                                           bool alignFirst) {
    // Fills that resize glyphs can change widths and heights in the whole text, so the kept lines
    // are no help and everything is laid out. alignFirst decides whether the lines are stacked by
    // the heights after or before the resizing.
    if (AlignmentResizes()) {
        if (alignFirst) ApplyJustification();
        LayoutLines(firstLine);
        if (!alignFirst) ApplyJustification();
        ShowGlyphs();
        return;
    }
    // Aligning moves outlines and stacking moves positions: either order.
    keptLines.Retake(*this, from, laterLinesMoved);
    AlignKeptLines();
    StackKeptLines(firstLine);
    ShowKeptLines();
}

bool CQZ_MivoObjectGroupText::Render(DRAW_SURFACE* surface, RENDER_FLAGS flags,
                                     const CQZ_Color* fillArg, const CQZ_Color* strokeArg) {
    // Drawn before the glyphs, so that the highlight lies beneath them.
    RenderSelection(surface);
    RENDER_FLAGS glyphFlags = WithoutFlags(flags, RENDER_NODES);
    // RENDER_NODES by itself is taken away from the glyphs, while kRenderGlyphNodes sets it for
    // them even if the caller did not.
    if ((flags & kRenderGlyphNodes) != 0) glyphFlags |= RENDER_NODES;
    return CQZ_MivoObjectGroup::Render(surface, glyphFlags, fillArg, strokeArg);
}

// --- Object operations ----------------------------------------------------------------

void CQZ_MivoObjectGroupText::CopyTextFieldsTo(CQZ_MivoObjectGroupText& copy) {
    copy.originX = originX;
    copy.originY = originY;
    copy.selectionShown = 0;
}

CQZ_MivoObject* CQZ_MivoObjectGroupText::CreateCopy(bool withTransform) {
    // CreateInstance is virtual, so a derived kind copies into its own class; what it returns must
    // be a CQZ_MivoObjectGroupText for this cast to hold.
    auto* copy = static_cast<CQZ_MivoObjectGroupText*>(CreateInstance());
    CopyTextFieldsTo(*copy);
    copy->name.AssignString(name);
    copy->StoreAltName(GlyphFields().altName);
    // Set before the batch closes, because closing it shows the glyphs through the copy's
    // transform.
    copy->transform = transform;
    {
        // The inner braces matter: the batch closes where they end, so the glyphs are shown once
        // and before the copy is returned.
        TEXT_GLYPH_BATCH batch(*copy);
        for (CQZ_MivoObject* child : children) {
            if (auto* glyph = AsGlyph(child->CreateCopy(withTransform))) copy->InsertGlyph(glyph);
        }
    }
    if (withTransform) copy->transform = transform;
    return copy;
}

CQZ_MivoObject* CQZ_MivoObjectGroupText::Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) {
    auto* copy = static_cast<CQZ_MivoObjectGroupText*>(CreateInstance());
    if ((flags & CLONE_KEEP_ID) != 0) copy->id = id;
    CopyTextFieldsTo(*copy);
    // The properties are copied while the copy has no glyphs yet, so the text setters called there
    // have nothing to lay out.
    CopyPropertiesTo(copy, propertyFlags);
    {
        TEXT_GLYPH_BATCH batch(*copy);
        for (CQZ_MivoObject* child : children) {
            if (auto* glyph = AsGlyph(child->Clone(flags, propertyFlags))) copy->InsertGlyph(glyph);
        }
    }
    // Comes after the batch has closed, as closing it takes bounds from the glyphs and would
    // overwrite the ones copied here.
    if ((flags & CLONE_OUTLINE) != 0) {
        copy->transform = transform;
        copy->bounds = bounds;
        copy->outlineBounds = outlineBounds;
    }
    return copy;
}

int CQZ_MivoObjectGroupText::CopyPropertiesTo(CQZ_MivoObject* target, COPY_FLAGS flags) {
    // The group's answer is returned as it is; the text settings below are added for a text target
    // and do not affect it.
    const int result = CQZ_MivoObjectGroup::CopyPropertiesTo(target, flags);
    if (target && target->type == OBJECT_TYPE_TEXT) {
        if (auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(target)) {
            text->SetJustifyFormat(justifyFormat);
            text->SetJustification(justification);
            text->SetLineSpacing(lineSpacing);
        }
    }
    return result;
}

int CQZ_MivoObjectGroupText::GetTextOption(bool& value) {
    if (textKind != TEXT_KIND_STRAIGHT) {
        value = false;
        return 0;
    }
    return CQZ_MivoObjectGroup::GetTextOption(value);
}

void CQZ_MivoObjectGroupText::SetTextOption(bool value) {
    // For the other kinds false is stored whatever is asked, which agrees with what GetTextOption
    // answers for them.
    CQZ_MivoObjectGroup::SetTextOption(textKind == TEXT_KIND_STRAIGHT && value);
}

void CQZ_MivoObjectGroupText::SetSelected(bool select, bool recursive) {
    CQZ_MivoObjectGroup::SetSelected(select, recursive);
    // Deselecting also collapses the selection to the start, so a later edit does not work on an
    // old range.
    if (!select) cursorStart = cursorEnd = 0;
}

void CQZ_MivoObjectGroupText::SetStyle(int newStyle, bool rebuild) {
    style = newStyle;
    for (CQZ_MivoObject* child : children) child->SetStyle(newStyle, rebuild);
    // The glyphs' outlines may have been rebuilt by SetStyle, so the text's transform is shown on
    // them again and the bounds are taken anew.
    ShowGlyphs();
}

void CQZ_MivoObjectGroupText::SetOrigin(double x, double y) {
    originX = x;
    originY = y;
    if (originPath.nodes.empty()) {
        originPath.MoveTo(x, y);
    } else {
        originPath.LineTo(x, y);
    }
}

namespace {

// Whether a glyph's code may stand in a name: letters of every script do
// ("Grüße" names its layer "Grüße"); spaces, controls and the halves of
// characters outside the basic plane do not.
bool IsNameCharacter(char16_t code) {
    if (code <= 32 || code == 127) return false;
    // This range holds the second block of control codes and, at its end, the no-break space.
    if (code >= 0x80 && code <= 0xA0) return false;
    return code < 0xD800 || code > 0xDFFF;
}

}  // namespace

void CQZ_MivoObjectGroupText::GetText(std::u16string& out, int n, bool replace) {
    out.clear();
    const int count = GlyphCount();
    // With 5 glyphs, an n of 0 or 9 takes all 5 and an n of 3 takes the first 3.
    const int take = n <= 0 || n >= count ? count : n;
    for (int i = 0; i < take; ++i) {
        const char16_t code = GlyphAt(i)->code;
        out.push_back(replace && !IsNameCharacter(code) ? u'_' : code);
    }
}

void CQZ_MivoObjectGroupText::NameFromGlyphs() {
    // How many glyphs of a text name it.
    constexpr int kNameLength = 8;
    std::u16string text;
    // A text reading "Happy Birthday" is named "Happy_Bi": eight codes, with the space replaced.
    GetText(text, kNameLength, true);
    name.Assign(text);
}

double CQZ_MivoObjectGroupText::GetTotalAdvance() {
    double total = 0.0;
    // Adds up the glyphs of all lines, so for a text of several lines this is not the width of the
    // widest one.
    for (int i = 0; i < GlyphCount(); ++i) total += GlyphAt(i)->advance;
    return total;
}
