#pragma once
// PAGE_DATA: one page of a project document: its name, colour and id, the
// root object whose children are the page's layers, and the print-and-cut
// registration marks. A page belongs to the document that made it; the
// document's page list owns it.
#include <cstdint>
#include <memory>

#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"
#include "model/document/root.h"

struct PROJECT_DOCUMENT;

// Registration-mark kinds of a page ("regmark": "n", "r", "a").
enum CQZ_RegistrationMarkKind : int32_t {
    REGISTRATION_MARKS_NONE = 0,
    REGISTRATION_MARKS_DISTANCES = 1,  // left, right, top, bottom
    REGISTRATION_MARKS_CORNERS = 2,    // top left, top right, bottom right, bottom left
};

struct PAGE_DATA {
    // A page for the document, named "Page %d" with the document's next page
    // number and coloured from its page colour table; it takes the next page
    // id. The caller appends it to the document.
    explicit PAGE_DATA(PROJECT_DOCUMENT* owner);
    ~PAGE_DATA();
    PAGE_DATA(const PAGE_DATA&) = delete;
    PAGE_DATA& operator=(const PAGE_DATA&) = delete;

    // A new empty root, the default name and the next page colour.
    void CreateRoot();

    CQZ_String name;  // "name"
    CQZ_Color color;  // "color"
    std::unique_ptr<CQZ_MivoObjectRoot> root;
    int32_t registrationMarkKind = REGISTRATION_MARKS_NONE;
    double markDistances[4] = {0.0, 0.0, 0.0, 0.0};  // "rreg_l", "rreg_r", "rreg_t", "rreg_b"
    double markCorners[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};  // "areg_tlx" ...
    int32_t layerColorIndex = 0;
    int32_t id;  // "id"; undo items address pages by it
    PROJECT_DOCUMENT* document;
    bool canvas = false;  // "canvas"
    bool guides;          // "guides"
};

// Whether new pages show their guides; the main window's view options set it.
bool GetShowGuidesSetting();
void SetShowGuidesSetting(bool show);
