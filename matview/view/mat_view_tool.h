#pragma once
// CQZ_MivoToolUI: what the mat view asks of the drawing tools, which live
// above the view: the tools derive from it, the view routes pointer and key
// events to the current one and tells it of new page images, scrolls,
// suspends and resumes. Every operation does nothing (or answers false) here.
#include <cstdint>

#include "platform/winsys/gdi/win_types.h"

class CQZ_MivoControlMatUI;

class CQZ_MivoToolUI {
public:
    explicit CQZ_MivoToolUI(CQZ_MivoControlMatUI* owner = nullptr) : view(owner) {}
    virtual ~CQZ_MivoToolUI() = default;
    CQZ_MivoToolUI(const CQZ_MivoToolUI&) = delete;
    CQZ_MivoToolUI& operator=(const CQZ_MivoToolUI&) = delete;

    // Pointer events: client pixels (the view adds the cursor's hot-spot
    // offset on button-down and double-click) and the window's key flags
    // (MK_*); true when handled.
    virtual bool OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) { return false; }
    virtual bool OnMouseUp(std::int32_t, std::int32_t, std::uint32_t) { return false; }
    virtual bool OnMouseMove(std::int32_t, std::int32_t, std::uint32_t) { return false; }
    virtual bool OnLeftDoubleClick(std::int32_t, std::int32_t, std::uint32_t) { return false; }
    // OnMouseDown then OnMouseUp with the same arguments; false.
    virtual bool OnDoubleClick(std::int32_t x, std::int32_t y, std::uint32_t keys);
    virtual bool OnRightDoubleClick(std::int32_t, std::int32_t, std::uint32_t) { return false; }
    // Wheel, magnify, gesture and rotate events of the generic entries.
    virtual bool OnScrollWheel(std::int32_t, std::int32_t, std::uint32_t) { return false; }
    virtual bool OnScrollWheelEnd(std::int32_t, std::int32_t, std::uint32_t) { return false; }
    virtual bool OnMagnify(std::int32_t, std::int32_t, std::uint32_t) { return false; }
    virtual bool OnMagnifyEnd(std::int32_t, std::int32_t, std::uint32_t) { return false; }
    virtual bool OnGestureBegin(std::int32_t, std::int32_t, std::uint32_t) { return false; }
    virtual bool OnGestureEnd(std::int32_t, std::int32_t, std::uint32_t) { return false; }
    virtual bool OnRotate(std::int32_t, std::int32_t, std::uint32_t) { return false; }
    virtual bool OnRotateEnd(std::int32_t, std::int32_t, std::uint32_t) { return false; }

    // Keys. OnChar answers whether the character was consumed.
    virtual bool OnChar(const platform::MSG&) { return false; }
    virtual void OnBackspace() {}
    virtual bool OnTabKey() { return false; }
    virtual void OnEnter() {}
    // Shift 4, Ctrl 8, Alt 0x1004; the hand and zoom tools push tools here.
    virtual bool OnModifierKeys(std::uint32_t) { return false; }
    // Escape: abandons the current drag and ends it through the view's EndDrag.
    virtual void CancelDrag() {}
    virtual void OnArrowLeft() {}
    virtual void OnArrowRight() {}
    virtual void OnArrowUp() {}
    virtual void OnArrowDown() {}
    // The execute key (virtual key 0x2B).
    virtual void OnExecuteKey() {}
    // The Delete key: the main window deletes the selection, shows the new
    // selection, and the view redraws.
    virtual void OnDeletePressed();
    // Select All: every shown, unlocked object of the current page; the view
    // redraws and the main window hears of the new selection.
    virtual void OnSelectAll();

    // Life on the view's tool stack and around commands.
    virtual void OnDeactivate() {}
    virtual void OnSuspend() {}
    virtual void OnResume() {}
    virtual void ResetState() {}
    virtual void RefreshAfterUndo() {}

    // The view copied a new page image into its edit surface.
    virtual void OnViewRedrawn() {}
    // The pen tool forgets the object under the pointer that it highlights
    // (the view scrolled under it); other tools have none.
    virtual void ForgetHoveredObject() {}
    // Choosing the tool again starts it afresh: the node tool clears its two
    // working values, the pen tool its path.
    virtual void OnChosen() {}

    // What the overlay draws for the crop and distort tools: the grip size
    // in pixels, the active grip (0 none), the distort frame's four corners
    // in inches (x, y pairs; false when the tool has none), and the distort
    // tool taking its frame from the selection.
    virtual std::int32_t GetGripSize() const { return 8; }
    virtual std::int32_t GetActiveGrip() const { return 0; }
    virtual bool GetCornerPoints(double[8]) const { return false; }
    virtual void TakeFrameFromSelection() {}

    // Reference count; the last release runs OnLastRelease.
    void Retain() { ++references; }
    void Release();
    std::int32_t GetReferenceCount() const { return references; }

    CQZ_MivoControlMatUI* view = nullptr;

protected:
    virtual void OnLastRelease() {}

private:
    std::int32_t references = 0;
};

// The name the view's redraw knows the tools by.
using CQZ_MatViewTool = CQZ_MivoToolUI;
