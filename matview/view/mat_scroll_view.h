#pragma once
// CQZ_MivoControlMatScrollView: the scrolling frame of the main window in
// which the mat view lies. It holds a plain pane control and asks the main
// window for the mat view whenever its content size is wanted.
#include "ui/controls/control.h"

class CQZ_MatViewHost;

// The pane inside the scroll view; no operations of its own.
class CQZ_MivoControlMatScrollPane : public CQZ_Control {};

class CQZ_MivoControlMatScrollView : public CQZ_Control {
public:
    explicit CQZ_MivoControlMatScrollView(CQZ_MatViewHost* owner) : workspace(owner) {}
    // Detaches and destroys the pane's window and its own (those it made).
    ~CQZ_MivoControlMatScrollView() override;
    // The mat view's content size; 0 x 0 without a main window or a view.
    void GetContentSize(int& width, int& height) override;

    CQZ_MivoControlMatScrollPane pane;
    CQZ_MatViewHost* workspace = nullptr;  // the main window, not owned
};
