#pragma once
// What the mat view's redraw asks of the drawing tools, which live above the
// view: the tools derive from this and the view calls them through it.
class CQZ_MatViewTool {
public:
    virtual ~CQZ_MatViewTool() = default;
    // The view copied a new page image into its edit surface.
    virtual void OnViewRedrawn() {}
    // The pen tool forgets the object under the pointer that it highlights
    // (the view scrolled under it); other tools have none.
    virtual void ForgetHoveredObject() {}
};
