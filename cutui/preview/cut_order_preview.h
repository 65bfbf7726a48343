#pragma once
// CQZ_MivoControlCutPathSorterPreview: the Cut Order dialog's picture of a
// job's paths in flat grey, over which the dialog plays the cut order one
// entry at a time: the travel move to the entry and its paths in a colour
// that tells how far the step has come (phase 1: half the move and the
// paths light green; 2: the whole move and the paths green; 3: the paths
// green; 4: the paths red; otherwise black). A clean copy of the grey
// picture lets every step start afresh. The paths and moves are drawn with
// the objects' fit, into the drawing area (5 % of the width inside every
// side).
#include <cstdint>
#include <vector>

#include "model/render/preview_content.h"
#include "ui/controls/control.h"
#include "ui/draw/draw_surface.h"

struct PROJECT_DOCUMENT;
class BEZIER_PATH;
class CQZ_MivoCutObjectSorterEntry;
class CQZ_MivoObject;

inline constexpr char16_t kCutOrderPreviewClassName[] = u"WNDCLASS_MIVO_CUTSORT_PREVIEW";

// Colours of the steps (COLORREF).
inline constexpr std::uint32_t kCutOrderLightGreen = 0x88FF88;
inline constexpr std::uint32_t kCutOrderGreen = 0x00FF00;
inline constexpr std::uint32_t kCutOrderRed = 0x0000FF;
inline constexpr std::uint32_t kCutOrderBlack = 0x000000;

// What the preview reads of the dialog that plays the order.
class CQZ_MivoCutOrderPreviewHost {
public:
    virtual ~CQZ_MivoCutOrderPreviewHost() = default;
    // 0 while no animation runs.
    virtual int GetAnimationState() = 0;
    // Its origin point starts the first move.
    virtual PROJECT_DOCUMENT* GetPreviewDocument() = 0;
};

class CQZ_MivoControlCutPathSorterPreview : public CQZ_Control {
public:
    explicit CQZ_MivoControlCutPathSorterPreview(CQZ_MivoCutOrderPreviewHost* host);
    ~CQZ_MivoControlCutPathSorterPreview() override;

    // The client size becomes the drawn size; both surfaces white.
    bool OnAttached() override;
    virtual bool PaintToWindow();
    // Takes the objects (not owned; null for none) and draws them grey.
    virtual bool SetObjects(std::vector<CQZ_MivoObject*>* list, std::uint32_t flags);
    virtual void DrawObjects(std::uint32_t flags);
    // The entry at a phase of the animation, with its members when compound:
    // 1 and 2 the move from the entry cut before it (null: from the origin),
    // half and whole, in light green and green; 3 green; 4 red; else black.
    void DrawSorterEntry(CQZ_MivoCutObjectSorterEntry* entry,
                         CQZ_MivoCutObjectSorterEntry* previous, int phase);
    // The straight move from the start of one entry (the origin for none)
    // to the start of the other, or its first half.
    void DrawMove(CQZ_MivoCutObjectSorterEntry* from, CQZ_MivoCutObjectSorterEntry* to,
                  std::uint32_t colour, int half);
    void DrawEntryPaths(const BEZIER_PATH* path, std::uint32_t colour);
    // The clean grey picture back onto the picture surface.
    void RestoreBackground();

    // The drawing area for the drawn size.
    platform::RECT DrawingArea() const;
    void ClientSize(int& clientWidth, int& clientHeight);

    DRAW_SURFACE picture{};
    DRAW_SURFACE cleanCopy{};
    int drawnWidth = 0;
    int drawnHeight = 0;
    PREVIEW_CONTENT renderList;
    CQZ_MivoCutOrderPreviewHost* host = nullptr;
    std::vector<CQZ_MivoObject*>* objects = nullptr;
    // The client size of a preview without a window (tests).
    int offscreenWidth = 0;
    int offscreenHeight = 0;

private:
    void SetupSurfaces(int width, int height);
    void DrawEntryTree(CQZ_MivoCutObjectSorterEntry* entry, std::uint32_t colour);
};
