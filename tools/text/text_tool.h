#pragma once
// CQZ_MivoToolUI_Text (id 2): writes and edits straight text. A click on
// empty mat sets the text insertion point and shows the caret there (the
// workspace starts a text with the first typed character); a click on a
// text puts the caret into it, a drag across it selects characters and a
// double click selects all of them. The arrow keys move the caret,
// Backspace and Delete remove characters, Return starts a new line, Escape
// returns to the selection tool and Ctrl switches to it while held. It is
// the base of the vertical, path and arched text tools.
#include "tools/base/tool_base.h"

class CQZ_MivoObject;
class CQZ_MivoObjectGroupText;

class CQZ_MivoToolUI_Text : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;

    // Ends editing: hides the caret and removes the selection's empty texts.
    void OnDeactivate() override;
    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    // Drag-selects characters during a character drag, else sets the hover
    // cursor; false.
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    // Selects every character of the text under the pointer.
    bool OnLeftDoubleClick(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    // Ctrl pushes the selection tool (when no temporary tool is pushed).
    bool OnModifierKeys(std::uint32_t mask) override;
    // Every character but carriage return and backspace is typed; consumed.
    bool OnChar(const platform::MSG& message) override;
    void OnEnter() override;
    // Escape: back to the selection tool.
    void CancelDrag() override;
    void OnDeletePressed() override;
    void OnBackspace() override;
    void OnArrowLeft() override;
    void OnArrowRight() override;
    void OnArrowUp() override;
    void OnArrowDown() override;

    // Removes every text without glyphs from the page as one "Delete text"
    // step (none when nothing was removed).
    void RemoveEmptyTexts();

protected:
    // What the search of a double click (and of the arched and vertical
    // tools' press) found: the event point in inches, the text edited before
    // and the object under the point, which became the selection.
    struct CLICK_SEARCH {
        double x = 0, y = 0;
        CQZ_MivoObjectGroupText* edited = nullptr;
        CQZ_MivoObject* found = nullptr;
    };
    // Clears the selection and selects the object under the event point
    // (tolerance 0); false without a page.
    bool SearchClearingSelection(std::int32_t x, std::int32_t y, CLICK_SEARCH& out);
    // The text a found object stands for with this tool: the straight tool
    // takes texts only.
    virtual CQZ_MivoObjectGroupText* TextOfHit(CQZ_MivoObject* found);
    // The text under P (inches), searched in the selection's outlines, the
    // page's objects and the selection's bounds; null when none.
    virtual CQZ_MivoObjectGroupText* FindTextAt(double x, double y);
    // Puts the caret into the text found at P: true when a glyph was hit (a
    // character drag starts), false when only the caret shows.
    // `edited` is the text edited before the press (its editing ends when
    // another text takes over); with selectAlone the text becomes the
    // selection.
    bool PlaceCaretIn(CQZ_MivoObjectGroupText* text, double x, double y,
                      CQZ_MivoObjectGroupText* edited, bool selectAlone);
    // A new insertion point at P with the caret one text size high (or, for
    // the vertical tool, one size wide); false.
    bool StartNewText(double x, double y);
    // The caret line at a new insertion point, internal units.
    virtual void NewTextCaret(double x, double y, double size, double line[4]) const;
    // Every character of the text found by a double click selected and
    // shown; false for none.
    bool SelectAllAt(CQZ_MivoObjectGroupText* text, CQZ_MivoObjectGroupText* edited);
    // The edited text, unless it is `except`, stops being edited: its cursor
    // to the start, its flag off.
    static void FinishEditedText(CQZ_MivoObjectGroupText* edited, CQZ_MivoObjectGroupText* except);
    // Switches to the tool of the text's kind when another is current.
    void SwitchToToolOf(CQZ_MivoObjectGroupText* text);
    // The text drawn over the design (a text on a path after its path), the
    // selection overlay on top, presented.
    void ShowEditedText(CQZ_MivoObjectGroupText* text);
    // The character drag to the pointer.
    void DragSelect();
    // After a cursor move: the caret follows and, unless the format is
    // pinned, typing goes on in the format at the caret.
    void AfterCursorMove(CQZ_MivoObjectGroupText* text);
    void TakeCursorFormat(CQZ_MivoObjectGroupText* text);
    void DeleteCharacters(bool backwards);
    // The single selected text; null without one.
    CQZ_MivoObjectGroupText* SingleText() const;
    // The event point in document inches.
    void EventPoint(std::int32_t x, std::int32_t y, double& dx, double& dy) const;
    std::int32_t CurrentToolId() const;
};
