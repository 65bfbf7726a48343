/*
 * Builds the machine picture from five SVG drawings and places it around the mat. A layout call
 * goes through Arrange, which records the mat's size, has LoadParts make and line up the parts as
 * a horizontal machine, then moves or turns them as a group and sets offsetX and offsetY to where
 * the mat begins. LoadParts clones drawings that ImportArtwork keeps, so stretching never touches
 * the originals. Drawing and measuring read the parts the last layout left, so a layout has to
 * come first. When parts are missing, the null checks make the drawing calls do nothing and
 * GetLength return 0.
 */
#include "cutui/preview/cut_preview_machine.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "importexport/framework/import_flags.h"
#include "importexport/svg/svg_importer.h"
#include "model/document/project_document.h"
#include "model/object/clone_flags.h"
#include "model/object/copy_flags.h"
#include "model/object/object.h"
#include "model/render/render_flags.h"
#include "platform/resources/embedded_artwork.h"
#include "ui/draw/draw_surface.h"

std::span<const EmbeddedArtwork> CutterArtwork();

namespace {

constexpr double kPixelsPerInch = 96.0;
constexpr int kFirstArtworkId = 582;
constexpr std::size_t kMaxArtworkText = 4u << 20;
// Front pieces are filled, drawn with their children and see the shared
// opacity; the back piece is also stroked.
constexpr RENDER_FLAGS kFrontRenderFlags = RENDER_FILL | RENDER_CHILDREN | RENDER_DISPLAY_OPACITY;
constexpr RENDER_FLAGS kBackRenderFlags = RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN;
constexpr double kSeeThroughOpacity = 0.4;

// Thousandths of an inch as inches, the way the document's sizes are read.
double MachineThousandthsToInches(std::int32_t value) {
    // The whole inches are split off by integer division, so only the remainder is a fraction:
    // 12500 gives 0.5 + 12 = 12.5.
    return (value % 1000) / 1000.0 + value / 1000;
}

int PrimaryOriginCorner() {
    // Having no cutter counts as corner 0, which Arrange treats as its own case.
    const CQZ_CutterRecord* cutter = GetPrimaryCutter();
    return cutter != nullptr ? cutter->GetOriginCorner() : 0;
}

// Borrowed pointers to the parts that are moved and turned as one group; the parts array keeps
// ownership.
struct PART_SELECTION {
    std::vector<CQZ_MivoObject*> objects;
    // Left, top, right, bottom in inches.
    double Left() const { return Bound(0); }
    double Top() const { return Bound(1); }
    double Bound(int which) const {
        double value = 0.0;
        bool first = true;
        for (CQZ_MivoObject* object : objects) {
            const BOX_2D& box = object->GetBounds();
            const double v[4] = {box.x0, box.y0, box.x1, box.y1};
            // Indexes 0 and 1 are the left and top edges and take the smallest value, 2 and 3 the
            // largest. The first object sets the value, since starting from 0 would pin the result
            // there. An empty selection gives 0.
            value = first ? v[which]
                          : (which < 2 ? std::min(value, v[which]) : std::max(value, v[which]));
            first = false;
        }
        return value / kPixelsPerInch;
    }
    void MoveTopLeftTo(double x, double y) {
        if (objects.empty()) return;
        // Both distances are fixed before the loop, because moving the first object already
        // changes what Left and Top return. They are in inches, as Bound has divided by 96.
        const double dx = x - Left(), dy = y - Top();
        for (CQZ_MivoObject* object : objects) object->Translate(dx, dy, TRANSFORM_COMMIT);
    }
    void TurnAboutCentre() {
        if (objects.empty()) return;
        // One centre, taken before anything turns, serves as the pivot of all the parts. With a
        // pivot of its own, each part would turn in place and the row would fall apart.
        const double cx = (Bound(0) + Bound(2)) / 2.0, cy = (Bound(1) + Bound(3)) / 2.0;
        for (CQZ_MivoObject* object : objects) {
            object->SetPivot(cx, cy);
            object->Rotate(90.0, 90.0, TRANSFORM_COMMIT);
        }
    }
};

}  // namespace

// --- The empty picture -------------------------------------------------------------

bool CQZ_MivoControlCutPreview_Cutter::LayoutForDocument(PROJECT_DOCUMENT*, double, double) {
    return true;
}
bool CQZ_MivoControlCutPreview_Cutter::LayoutForMedia(PROJECT_DOCUMENT*, double, double) {
    return true;
}
void CQZ_MivoControlCutPreview_Cutter::DrawFront(DRAW_SURFACE*) {}
void CQZ_MivoControlCutPreview_Cutter::DrawBack(DRAW_SURFACE*) {}
double CQZ_MivoControlCutPreview_Cutter::GetLength() {
    return 0.0;
}
double CQZ_MivoControlCutPreview_Cutter::GetDepth() {
    return 0.0;
}

// --- A picture of five objects ---------------------------------------------------------

CQZ_MivoControlCutPreview_Hpgl::~CQZ_MivoControlCutPreview_Hpgl() = default;

double CQZ_MivoControlCutPreview_Hpgl::StretchLength(double matLength) {
    // For whole inches, adding 11 before the cut to an integer rounds up to full feet: 12 gives 23
    // / 12, cut to 1, so 13 in the end; 13 gives 24 / 12 = 2, so 25. A length of 0 is raised to 12
    // and gives 13.
    double length = 12.0 * static_cast<int>((matLength + 11.0) / 12.0);
    if (length < 12.0) length = 12.0;
    return length + 1.0;
}

// The parts stay as they are, so with none set Arrange stops at its null check.
bool CQZ_MivoControlCutPreview_Hpgl::LoadParts(PROJECT_DOCUMENT*) {
    return true;
}

// Returns true even when the parts are missing; the offsets then keep their former values.
bool CQZ_MivoControlCutPreview_Hpgl::Arrange(PROJECT_DOCUMENT* document, bool forMedia, double a,
                                             double b) {
    const std::int32_t orientation = document != nullptr ? document->orientation : MAT_VERTICAL;
    if (forMedia) {
        // Has to come before LoadParts, which may take the stretch from W or H. In orientation 1 W
        // is a, in orientation 0 H is a.
        W = orientation == 1 ? a : b;
        H = orientation == 1 ? b : a;
    }
    LoadParts(document);
    PART_SELECTION selection;
    for (int index : {CUT_PREVIEW_LEFT, CUT_PREVIEW_MIDDLE, CUT_PREVIEW_RIGHT, CUT_PREVIEW_BACK,
                      CUT_PREVIEW_HEAD}) {
        CQZ_MivoObject* part = parts[index].get();
        // Locked or hidden parts are left out of the group, so they are neither moved nor turned
        // and do not count towards its edges.
        if (part != nullptr && !part->locked && part->IsVisible())
            selection.objects.push_back(part);
    }
    CQZ_MivoObject* p1 = Part(CUT_PREVIEW_LEFT);
    CQZ_MivoObject* p2 = Part(CUT_PREVIEW_RIGHT);
    CQZ_MivoObject* p3 = Part(CUT_PREVIEW_MIDDLE);
    if (p1 == nullptr || p2 == nullptr || p3 == nullptr) return true;
    const int corner = forMedia ? PrimaryOriginCorner() : 0;
    if (orientation == 1) {
        if (!forMedia) {
            const double matWidth =
                document != nullptr ? MachineThousandthsToInches(document->matWidth) : 0.0;
            const double matHeight =
                document != nullptr ? MachineThousandthsToInches(document->matHeight) : 0.0;
            selection.MoveTopLeftTo(0.0, matWidth - p3->GetHeight());
            // Lines the mat's far end up with the end of the middle piece: with middleEnd at 29
            // and a mat height of 24 the mat begins at 5.
            offsetX = middleEnd - matHeight;
            offsetY = 0.0;
        } else if (corner == 0) {
            // The machine sits at the top left corner and the mat starts below the middle piece,
            // to the right of the left piece.
            offsetY = p3->GetHeight();
            offsetX = p1->GetWidth();
            selection.MoveTopLeftTo(0.0, 0.0);
        } else {
            selection.MoveTopLeftTo(0.0, H - p3->GetHeight());
            offsetX = p1->GetWidth() + 0.5;
            offsetY = 0.0;
        }
    } else if (orientation == 0) {
        // LoadParts set both offsets for the unturned machine. They are saved because offsetX is
        // overwritten below before its old value is used, and because a quarter turn swaps their
        // roles: from offsetX 3 and offsetY 5, the document layout ends with 0 and 3.
        const double heightBeforeTurn = offsetY;
        const double leftOffsetBeforeTurn = offsetX;
        selection.TurnAboutCentre();
        if (!forMedia) {
            const double matWidth =
                document != nullptr ? MachineThousandthsToInches(document->matWidth) : 0.0;
            selection.MoveTopLeftTo(matWidth - p3->GetWidth(), 0.0);
            offsetX = 0.0;
            offsetY = leftOffsetBeforeTurn;
        } else if (corner == 0) {
            selection.MoveTopLeftTo(0.0, 0.0);
            offsetX = heightBeforeTurn;
            offsetY = p3->GetWidth() + p2->GetWidth();
        } else {
            selection.MoveTopLeftTo(W - p3->GetWidth(), 0.0);
            offsetX = 0.0;
            offsetY = p2->GetHeight() + 0.5;
        }
    }
    return true;
}

bool CQZ_MivoControlCutPreview_Hpgl::LayoutForMedia(PROJECT_DOCUMENT* document, double a,
                                                    double b) {
    return Arrange(document, true, a, b);
}

bool CQZ_MivoControlCutPreview_Hpgl::LayoutForDocument(PROJECT_DOCUMENT* document, double a,
                                                       double b) {
    return Arrange(document, false, a, b);
}

void CQZ_MivoControlCutPreview_Hpgl::DrawFront(DRAW_SURFACE* surface) {
    if (surface == nullptr || surface->context == nullptr) return;
    // saveDepth goes up and down with cairo's own save and restore, so the two stay in step on the
    // way out.
    cairo_save(surface->context);
    ++surface->saveDepth;
    for (int index : {CUT_PREVIEW_LEFT, CUT_PREVIEW_RIGHT})
        if (CQZ_MivoObject* part = Part(index))
            part->Render(surface, kFrontRenderFlags, nullptr, nullptr);
    // The display opacity is shared with other drawing, so the old value is put back after the two
    // see-through parts. The head comes after the middle piece and so lies on top of it.
    const double opacity = GetDisplayOpacity();
    SetDisplayOpacity(kSeeThroughOpacity);
    for (int index : {CUT_PREVIEW_MIDDLE, CUT_PREVIEW_HEAD})
        if (CQZ_MivoObject* part = Part(index))
            part->Render(surface, kFrontRenderFlags, nullptr, nullptr);
    SetDisplayOpacity(opacity);
    --surface->saveDepth;
    cairo_restore(surface->context);
}

void CQZ_MivoControlCutPreview_Hpgl::DrawBack(DRAW_SURFACE* surface) {
    if (surface == nullptr || surface->context == nullptr) return;
    if (CQZ_MivoObject* part = Part(CUT_PREVIEW_BACK))
        part->Render(surface, kBackRenderFlags, nullptr, nullptr);
}

double CQZ_MivoControlCutPreview_Hpgl::GetLength() {
    CQZ_MivoObject* p1 = Part(CUT_PREVIEW_LEFT);
    CQZ_MivoObject* p2 = Part(CUT_PREVIEW_RIGHT);
    CQZ_MivoObject* p3 = Part(CUT_PREVIEW_MIDDLE);
    if (p1 == nullptr || p2 == nullptr || p3 == nullptr) return 0.0;
    // The back and head pieces add nothing, as LoadParts places them within the span of the other
    // three.
    return p1->GetWidth() + p3->GetWidth() + p2->GetWidth();
}

double CQZ_MivoControlCutPreview_Hpgl::GetDepth() {
    CQZ_MivoObject* p1 = Part(CUT_PREVIEW_LEFT);
    return p1 != nullptr ? p1->GetHeight() : 0.0;
}

// --- The program's artwork ------------------------------------------------------------------

std::string CutPreviewArtworkText(const std::string& stored) {
    // The bytes 1F 8B open gzip data. The casts matter where char is signed, since 0x8B would then
    // compare as a negative number.
    if (stored.size() < 2 || static_cast<unsigned char>(stored[0]) != 0x1F ||
        static_cast<unsigned char>(stored[1]) != 0x8B)
        return stored;
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header and trailer around the deflate data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
    stream.avail_in = static_cast<uInt>(stored.size());
    std::string text;
    char buffer[16384];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        // Broken data ends the loop here, and the text gathered so far is dropped at the return.
        if (result != Z_OK && result != Z_STREAM_END) break;
        text.append(buffer, sizeof buffer - stream.avail_out);
        // Tested after each block, so the text never grows more than one 16 KiB buffer past the
        // limit. The error code only has to differ from Z_STREAM_END to make the result empty.
        if (text.size() > kMaxArtworkText) {
            result = Z_MEM_ERROR;
            break;
        }
        // All input is used and the buffer has room left, yet the end was not reached: the data is
        // cut short. A full buffer is no such sign, as more output may be waiting.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) result = Z_BUF_ERROR;
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END ? text : std::string();
}

std::string CutPreviewBuiltInArtwork(int resourceId) {
    // The order has to match CUT_PREVIEW_PART, since id minus 582 is the index in both: 584 gives
    // 2, the middle piece.
    static constexpr std::string_view kNames[CUT_PREVIEW_PART_COUNT] = {
        "machine_left.svg", "machine_right.svg", "machine_middle.svg", "machine_back.svg",
        "machine_head.svg"};
    const int index = resourceId - kFirstArtworkId;
    if (index < 0 || index >= CUT_PREVIEW_PART_COUNT) return {};
    for (const EmbeddedArtwork& art : CutterArtwork())
        if (kNames[index] == art.name)
            return std::string(reinterpret_cast<const char*>(art.bytes), art.size);
    return {};
}

CQZ_MivoControlCutPreview_Dovrin::CQZ_MivoControlCutPreview_Dovrin(CutPreviewArtworkSource source)
    : source(source) {}

CQZ_MivoControlCutPreview_Dovrin::~CQZ_MivoControlCutPreview_Dovrin() = default;

bool CQZ_MivoControlCutPreview_Dovrin::ImportArtwork() {
    // The import keeps all five parts or none, so the first one answers for the rest. The flag is
    // set before the work, so a failed import is remembered and not tried again by this object.
    if (importTried) return imported[0] != nullptr;
    importTried = true;
    ++imports;
    CQZ_MivoObjectImporterSvg importer;
    for (int i = 0; i < CUT_PREVIEW_PART_COUNT; ++i) {
        const std::string text =
            source != nullptr ? CutPreviewArtworkText(source(kFirstArtworkId + i)) : std::string();
        if (!text.empty() && text.size() < static_cast<std::size_t>(INT32_MAX))
            imported[i].reset(importer.ImportMemory(text.data(), static_cast<int>(text.size()),
                                                    IMPORT_SVG_UNIT_72));
        if (imported[i] == nullptr) {
            // A picture with a part missing would be misleading: none at all.
            for (auto& part : imported) part.reset();
            return false;
        }
    }
    return true;
}

bool CQZ_MivoControlCutPreview_Dovrin::LoadParts(PROJECT_DOCUMENT* document) {
    // The old parts go first, so a failed load leaves none behind to be drawn.
    for (auto& part : parts) part.reset();
    if (!ImportArtwork()) return false;
    for (int i = 0; i < CUT_PREVIEW_PART_COUNT; ++i)
        parts[i].reset(imported[i]->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    for (const auto& part : parts)
        if (part == nullptr) {
            for (auto& p : parts) p.reset();
            return false;
        }
    const bool vertical = document == nullptr || document->orientation != 0;
    // In orientations 0 and 1 a media layout stretches to a either way, because Arrange swaps W
    // and H along with this choice.
    const double stretch = StretchLength(vertical ? W : H);
    CQZ_MivoObject* p1 = Part(CUT_PREVIEW_LEFT);
    CQZ_MivoObject* p2 = Part(CUT_PREVIEW_RIGHT);
    CQZ_MivoObject* p3 = Part(CUT_PREVIEW_MIDDLE);
    CQZ_MivoObject* p4 = Part(CUT_PREVIEW_BACK);
    CQZ_MivoObject* p5 = Part(CUT_PREVIEW_HEAD);
    middleStart = p1->GetWidth() + p1->GetLeft();
    // Lets the width change alone; the height, used below for offsetY and the head, should not
    // grow with the mat.
    p3->SetKeepAspectRatio(false);
    p3->SetWidth(stretch);
    p3->SetPosition(middleStart, p1->GetTop() + 0.6);
    offsetX = p1->GetWidth();
    offsetY = p3->GetHeight();
    // Read after the stretch, because the right piece and the head hang on this edge. With the
    // left piece from 0 to 4 and a stretch of 25, the middle runs from 4 to 29; a head 2 wide then
    // starts at 25.5.
    middleEnd = p3->GetWidth() + middleStart;
    p2->SetPosition(middleEnd, p1->GetTop());
    p5->SetPosition(middleEnd - p5->GetWidth() - 1.5,
                    p3->GetTop() + p3->GetHeight() / 2.0 - p5->GetHeight() / 2.0);
    p4->SetKeepAspectRatio(false);
    p4->SetWidth(stretch);
    p4->SetPosition(middleStart, p1->GetTop());
    return true;
}
