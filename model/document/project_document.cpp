/*
 * Keeps a project's pages together with the mat, material and cut area they are laid out on. Sizes
 * are stored as whole thousandths of an inch and turned into inches for geometry; the cut area is
 * derived from the mat size and the primary cutter's margins, so it is recomputed when the mat
 * size or orientation is set. The document owns its pages, while the current page is a plain
 * pointer into that list and has to be cleared or repointed whenever its page goes. Mat limits and
 * the document counter are shared by all documents in the process.
 */
#include "model/document/project_document.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "foundation/files/program_folders.h"
#include "geometry/math/saturated_int.h"
#include "geometry/path/path_node.h"
#include "model/document/list_move.h"
#include "model/object/color_values.h"
#include "model/object/object_counters.h"
#include "model/object/transform_flags.h"
#include "model/services/model_services.h"

namespace {

int32_t g_documentCounter = 0;
int32_t g_maxMatWidth = 12000;
int32_t g_maxMatHeight = 5100;

// The colours new pages take in turn.
constexpr uint32_t kPageColors[] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
constexpr int32_t kPageColorCount = sizeof kPageColors / sizeof kPageColors[0];

constexpr char16_t kAutoSaveName[] = u"_mivoauto_%d";

// Thousandths of an inch as inches: the integer part plus the remainder.
double Inches(int32_t thousandths) {
    // The whole inches use integer division and only the remainder is divided as a double: 4250
    // gives 4 + 0.25 = 4.25.
    return thousandths / 1000 + (thousandths % 1000) / 1000.0;
}

CQZ_String AutoSaveFileName(uint32_t processId) {
    CQZ_String fileName;
    fileName.Format(kAutoSaveName, static_cast<int>(processId));
    return fileName;
}

}  // namespace

// The limits are consulted only when a size is next stored; documents already open keep the mat
// they have.
void SetMaxMatSize(int32_t width, int32_t height) {
    g_maxMatWidth = width;
    g_maxMatHeight = height;
}

void GetMaxMatSize(int32_t& width, int32_t& height) {
    width = g_maxMatWidth;
    height = g_maxMatHeight;
}

// Null both without a cutter list and when the list finds none, so callers have to test the
// result.
CQZ_CutterRecord* GetPrimaryCutter() {
    CQZ_CutterList* list = ModelServices().cutterList;
    return list != nullptr ? list->FindFirstCutterOfKind(0) : nullptr;
}

const CQZ_RegistrationMarkSettings* GetPrimaryCutterMarks() {
    const CQZ_CutterRecord* cutter = GetPrimaryCutter();
    return cutter != nullptr ? cutter->GetMarks() : nullptr;
}

PROJECT_DOCUMENT::PROJECT_DOCUMENT() : number(++g_documentCounter) {
    if (CQZ_ProjectNotesFactory makeNotes = ModelServices().projectNotesFactory) {
        notes = makeNotes();
    }
    if (CQZ_UndoManagerFactory makeUndo = ModelServices().undoManagerFactory) {
        undoManager = makeUndo(this);
    }
    // Runs after the notes and undo manager are created and before the auto-save path is made,
    // since Reset deletes whatever file that path names.
    Reset();
    processId = static_cast<uint32_t>(getpid());
    MakeTempFilePath(autoSavePath, AutoSaveFileName(processId).c_str(), true);
    name.Assign(u"Untitled");
}

PROJECT_DOCUMENT::~PROJECT_DOCUMENT() {
    // Pages go first, because node blocks can only be given back once the paths using them are
    // gone.
    DeleteAllPages();
    // The pages' nodes came from the node pool: blocks they emptied go back.
    ReleaseUnusedPathNodeMemory();
    if (!autoSavePath.IsEmpty() && autoSavePath.Exists()) autoSavePath.DeleteFile();
}

void PROJECT_DOCUMENT::SetAutoSaveFolder(const CQZ_FilePath& folder) {
    processId = static_cast<uint32_t>(getpid());
    BuildFilePathInFolder(autoSavePath, AutoSaveFileName(processId).c_str(), folder);
}

void PROJECT_DOCUMENT::Reset() {
    nextPageId = 1;
    nextPageNumber = 1;
    pageColorIndex = 0;
    // A failed delete leaves its error in LastFileError.
    if (!autoSavePath.IsEmpty() && autoSavePath.Exists()) autoSavePath.DeleteFile();
    matWidth = 4000;
    matHeight = 3000;
    materialX = materialY = 0;
    materialWidth = 4000;
    materialHeight = 3000;
    orientation = MAT_VERTICAL;
    displayUnits = UNITS_INCHES;
    toolData.ClearToolState();
    cutOrder = CUT_ORDER_SETTINGS{};
    // Needs the mat size set above, and has to precede the text insertion point, which is copied
    // from the fresh cut area corner.
    UpdateCutArea();
    textInsertX = cutAreaLeft;
    textInsertY = cutAreaTop;
    DeleteAllPages();
}

// Lighter than Reset: pages, their counters and the notes are emptied, but mat, material, cut
// order and the auto-save file stay as they are.
void PROJECT_DOCUMENT::ClearForLoad() {
    nextPageId = 1;
    nextPageNumber = 1;
    pageColorIndex = 0;
    DeleteAllPages();
    if (notes) notes->Clear();
}

void PROJECT_DOCUMENT::ResetFileName() {
    filePath.Destroy();
    name.Assign(u"Untitled");
}

bool PROJECT_DOCUMENT::SetFilePath(const CQZ_FilePath& path) {
    filePath.Assign(path);
    filePath.GetFileNameString(name, FILE_NAME_NO_EXTENSION | FILE_NAME_LOCAL_COPY);
    return true;
}

// ------------------------------------------------------------ mat and cut area

bool PROJECT_DOCUMENT::StoreMatSize(int32_t width, int32_t height) {
    // Both sides are checked before anything is stored, so a refused size leaves the document
    // untouched. The bounds are inclusive: with the initial limits 12000 by 5100 is accepted and
    // 12001 by 5100 is not.
    if (width < 1000 || width > g_maxMatWidth || height < 1000 || height > g_maxMatHeight) {
        return false;
    }
    matWidth = width;
    matHeight = height;
    UpdateCutArea();
    // The material follows the mat, so a material size set earlier is overwritten.
    materialWidth = width;
    materialHeight = height;
    return true;
}

bool PROJECT_DOCUMENT::SetMatSize(double width, double height) {
    // Fractions of a thousandth are cut off, not rounded; 12 by 4.5 inches becomes 12000 by 4500.
    return StoreMatSize(SaturatedTruncate(width * 1000.0), SaturatedTruncate(height * 1000.0));
}

bool PROJECT_DOCUMENT::SetMatSizeHW(double height, double width) {
    return SetMatSize(width, height);
}

bool PROJECT_DOCUMENT::SetMatSizeThousandths(int32_t width, int32_t height) {
    return StoreMatSize(width, height);
}

bool PROJECT_DOCUMENT::SetMatSizeThousandthsHW(int32_t height, int32_t width) {
    return StoreMatSize(width, height);
}

void PROJECT_DOCUMENT::UpdateCutArea() {
    const double width = Inches(matWidth);
    const double height = Inches(matHeight);
    CUTTER_MARGINS margins;
    // Without a cutter the margins keep their default-constructed values.
    if (const CQZ_CutterRecord* cutter = GetPrimaryCutter()) margins = cutter->GetMargins();
    // Computed in this order (not as width - margin) so that the rounding is
    // the one stored projects were made with.
    const double roundedWidth = static_cast<int64_t>(width + 0.5);
    const double roundedHeight = static_cast<int64_t>(height + 0.5);
    cutAreaLeft = margins.left;
    // Algebraically this is width - margins.right. For a width of 4.25 and a margin of 0.5 the
    // rounded width is 4, and 4 - (4 - 4.25 + 0.5) gives 3.75.
    cutAreaRight = roundedWidth - (roundedWidth - width + margins.right);
    cutAreaTop = margins.top;
    cutAreaBottom = roundedHeight - (roundedHeight - height + margins.bottom);
}

BOX_2D PROJECT_DOCUMENT::MatBoxOnPage(const BOX_2D& onMat) const {
    if (orientation != MAT_VERTICAL) return onMat;
    // On a vertical mat the page's axes are the mat's swapped: a corner at 0.5, 0.25 on the mat
    // lies at 0.25, 0.5 on the page.
    return BOX_2D{onMat.y0, onMat.x0, onMat.y1, onMat.x1};
}

BOX_2D PROJECT_DOCUMENT::CutAreaOnPage() const {
    return MatBoxOnPage(BOX_2D{cutAreaLeft, cutAreaTop, cutAreaRight, cutAreaBottom});
}

void PROJECT_DOCUMENT::SetOrientation(int32_t newOrientation, bool rotateContent) {
    double degrees = 0.0;
    // Decided before the new orientation is stored, as the comparison needs the old one. Setting
    // the same orientation again leaves the angle at 0 and the content unturned.
    if (newOrientation != orientation) degrees = newOrientation == MAT_HORIZONTAL ? 90.0 : -90.0;
    orientation = newOrientation;
    UpdateCutArea();
    if (rotateContent && degrees != 0.0) RotateContent(degrees);
}

// Turns every layer a quarter turn and puts it where it lay on the turned mat.
void PROJECT_DOCUMENT::RotateContent(double degrees) {
    double across = Inches(matWidth);
    double down = Inches(matHeight);
    // The orientation is already the new one here, so these become the page's extents after the
    // turn.
    if (orientation == MAT_VERTICAL) std::swap(across, down);
    for (const auto& page : pages) {
        if (!page->root) continue;
        const std::vector<CQZ_MivoObject*> layers = page->root->children.ToVector();
        for (CQZ_MivoObject* layer : layers) {
            double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
            // Position and size are read before rotating, because the formulas below work from the
            // box the layer had on the old page.
            layer->GetPosition(left, top);
            layer->GetSize(width, height);
            layer->Rotate(degrees, degrees, TRANSFORM_COMMIT);
            if (degrees < 0.0) {
                layer->SetPosition(across - top - height, left);
            } else {
                // On a 4 by 3 inch mat turned to horizontal, down is 3: a layer at 0.5, 1 that is
                // 1 wide and 0.5 high goes to 1, 3 - 0.5 - 1 = 1.5. Turning back uses the other
                // branch with across 3 and returns it to 3 - 1.5 - 1 = 0.5, 1.
                layer->SetPosition(top, down - left - width);
            }
        }
    }
}

void PROJECT_DOCUMENT::GetMaterialSize(double& width, double& height) const {
    width = Inches(materialWidth);
    height = Inches(materialHeight);
    if (orientation == MAT_VERTICAL) std::swap(width, height);
}

void PROJECT_DOCUMENT::GetOriginOffset(double& x, double& y) const {
    // Zeroed first, so a missing cutter or an unknown corner code yields no offset.
    x = y = 0.0;
    const CQZ_CutterRecord* cutter = GetPrimaryCutter();
    if (cutter == nullptr) return;
    const double w = Inches(matWidth);
    const double h = Inches(matHeight);
    // Per corner code: the offset on a horizontal mat, then on a vertical one.
    const double corners[4][2][2] = {
        {{0.0, h}, {0.0, 0.0}},
        {{0.0, 0.0}, {h, 0.0}},
        {{w, h}, {0.0, w}},
        {{w, 0.0}, {h, w}},
    };
    const int32_t corner = cutter->GetOriginCorner();
    if (corner < 0 || corner > 3) return;
    const int column = orientation == MAT_HORIZONTAL ? 0 : 1;
    // For a 4 by 3 inch mat, corner code 1 gives 0, 0 when horizontal and 3, 0 when vertical.
    x = corners[corner][column][0];
    y = corners[corner][column][1];
}

// ------------------------------------------------------------ pages

int PROJECT_DOCUMENT::GetCurrentPageIndex() const {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].get() == currentPage) return static_cast<int>(i);
    }
    // Also the answer when there is no current page, so 0 does not prove that a page exists.
    return 0;
}

PAGE_DATA* PROJECT_DOCUMENT::FindPageById(int32_t pageId) const {
    for (const auto& page : pages) {
        if (page && page->id == pageId) return page.get();
    }
    return nullptr;
}

// The new page is moved from only when a slot matches; on false the caller still owns it.
bool PROJECT_DOCUMENT::ReplacePageById(std::unique_ptr<PAGE_DATA>&& newPage, int32_t pageId) {
    if (!newPage) return false;
    for (auto& slot : pages) {
        if (!slot || slot->id != pageId) continue;
        const bool wasCurrent = slot.get() == currentPage;
        std::unique_ptr<PAGE_DATA> old = std::exchange(slot, std::move(newPage));
        // The replaced page lives until the function returns, so the current pointer is moved over
        // before its old target is destroyed.
        if (wasCurrent) currentPage = slot.get();
        return true;
    }
    return false;
}

bool PROJECT_DOCUMENT::DeletePageAt(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size()) || !pages[index]) return false;
    // Cleared before the erase, so the pointer does not dangle while the page is being destroyed.
    currentPage = nullptr;
    pages.erase(pages.begin() + index);
    // The page before the deleted one becomes current, or the new first page when index 0 went:
    // deleting index 2 selects index 1. Deleting the last remaining page leaves the list empty.
    if (!pages.empty()) currentPage = pages[index > 0 ? index - 1 : 0].get();
    CountChange();
    return true;
}

bool PROJECT_DOCUMENT::DeletePage(PAGE_DATA* page, CQZ_UndoAction* action) {
    const auto found = std::find_if(pages.begin(), pages.end(),
                                    [&](const auto& entry) { return entry.get() == page; });
    // Only a page of this document: anything else is not ours to free.
    if (page == nullptr || found == pages.end()) return false;
    // Taken before the erase, which invalidates the iterator; undo needs the old place in the
    // list.
    const auto index = found - pages.begin();
    currentPage = nullptr;
    std::unique_ptr<PAGE_DATA> removed = std::move(*found);
    pages.erase(found);
    // Ownership passes to the undo action, so the page can come back.
    if (action != nullptr) action->RecordDeletePage(std::move(removed), static_cast<int32_t>(index));
    // With no action the page is freed here, before another one becomes current.
    removed.reset();
    if (!pages.empty()) {
        currentPage = pages[index > 0 ? index - 1 : 0].get();
    } else if (action != nullptr) {
        // An edit never leaves a document without a page.
        pages.push_back(std::make_unique<PAGE_DATA>(this));
        currentPage = pages.back().get();
        CountChange();
        // Recorded after the deletion, matching the order in which the two changes happened.
        action->RecordAddPage(currentPage);
    }
    CountChange();
    return true;
}

void PROJECT_DOCUMENT::DeleteAllPages() {
    currentPage = nullptr;
    pages.clear();
}

// The current page is held by address and not by index, so reordering the list leaves it current.
bool PROJECT_DOCUMENT::MovePage(int from, int to) {
    return MoveListEntry(pages, from, to);
}

void PROJECT_DOCUMENT::NotifyAllPages(void* value) {
    for (const auto& page : pages) {
        if (page->root) page->root->NotifyChildren(value, true);
    }
}

void PROJECT_DOCUMENT::ApplyTextSettingToAllPages(const FONT_REPLACEMENTS* replacements,
                                                  void* fontSource) {
    for (const auto& page : pages) {
        if (page->root) page->root->ApplyTextSetting(replacements, fontSource);
    }
}

void PROJECT_DOCUMENT::FormatPageName(CQZ_String& out) const {
    // Does not advance the number: repeated calls give the same name until nextPageNumber changes.
    out.Format(u"Page %d", nextPageNumber);
}

CQZ_Color PROJECT_DOCUMENT::TakeNextPageColor() {
    // An index read from a damaged file starts the table again.
    if (pageColorIndex < 0 || pageColorIndex >= kPageColorCount) pageColorIndex = 0;
    const CQZ_Color colour = ColorFromColorRef(kPageColors[pageColorIndex]);
    pageColorIndex = (pageColorIndex + 1) % kPageColorCount;
    return colour;
}
