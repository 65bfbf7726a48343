#pragma once
// The object under a document point as the selection tool finds it: a
// selected object whose outline is hit, else the topmost shown, unlocked
// object of the page whose bounds and outline are hit, else a selected
// object whose bounds hold the point.
class CQZ_MivoObject;
class SELECTION_SET;
struct PAGE_DATA;

// The searches differ in how wide the outline tests are.
enum OBJECT_SEARCH {
    SEARCH_PRESS,    // press, hover and double click
    SEARCH_RELEASE,  // the end of a move or handle drag
};

// x, y in inches; null when nothing is there.
CQZ_MivoObject* FindObjectUnderPoint(PAGE_DATA* page, SELECTION_SET* selection, double x, double y,
                                     OBJECT_SEARCH search);
