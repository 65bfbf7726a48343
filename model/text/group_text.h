#pragma once
// CQZ_MivoObjectGroupText: a text on the mat, a group whose children are its
// glyphs, one per character in reading order. The text owns the glyphs, the
// cursor and selection, the justification and line spacing; it places the
// glyphs in lines (straight text) and aligns the lines. Vertical, arched
// and path texts derive from it and replace the placing and editing
// operations.
//
// Units: glyph metrics, the origin, the line spacing and the widths the
// operations answer are inches; glyph positions (their transform's
// translation) and the caret are internal units. The layout computes in the
// text's own frame; the text's transform is shown on every glyph after every
// change, together with the glyph's own placement, rotation and path
// rotation matrices.
//
// Children are glyphs only: a text refuses any other child.
#include <cstdint>
#include <vector>

#include "model/group/group.h"
#include "model/text/glyph.h"
#include "model/text/text_justify_format.h"
#include "model/text/text_line_cache.h"
#include "platform/core/flag_enum.h"

class CQZ_UndoAction;
struct GLYPH_ATTRIBUTES;

// Which layout a text has.
enum TEXT_KIND : std::int32_t {
    TEXT_KIND_STRAIGHT = 0,
    TEXT_KIND_VERTICAL = 1,
    TEXT_KIND_PATH = 2,
    TEXT_KIND_ARCH = 3,
};

// Flags of CQZ_MivoObjectGroupText::DeleteAtCursor.
enum TEXT_DELETE_FLAGS : int {
    TEXT_DELETE_NONE = 0,
    TEXT_DELETE_BACKSPACE = 1,  // the glyph before the cursor, else the one after it
};
template <>
inline constexpr bool kIsFlagEnum<TEXT_DELETE_FLAGS> = true;

// Flags of the range setters (SetFontSize, SetFontWidth).
enum TEXT_SETTER_FLAGS : int {
    TEXT_SETTER_NONE = 0,
    TEXT_SETTER_NO_JUSTIFY = 2,  // the lines are not aligned again
};
template <>
inline constexpr bool kIsFlagEnum<TEXT_SETTER_FLAGS> = true;

// A caret line, internal units.
struct TEXT_CARET {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

class CQZ_MivoObjectGroupText : public CQZ_MivoObjectGroup {
public:
    CQZ_MivoObjectGroupText();
    ~CQZ_MivoObjectGroupText() override;

    // --- Layout (straight text) -----------------------------------------------------
    virtual int GetJustification() { return justification; }
    virtual void SetJustification(int value);
    // Aligns every line by the justification; left clears the offsets.
    virtual void ApplyJustification();
    virtual void JustifyLine(const std::vector<CQZ_MivoObjectGlyph*>& line, double lineWidth,
                             double target, int how);
    // Full justification: spreads letters and spaces (fill methods 0 and 1)
    // or hands the line to the two fill methods below.
    virtual void DistributeLine(const std::vector<CQZ_MivoObjectGlyph*>& line, double lineWidth,
                                double target);
    virtual void StretchLineWidths(const std::vector<CQZ_MivoObjectGlyph*>& line, double lineWidth,
                                   double target);
    virtual void ScaleLineSizes(const std::vector<CQZ_MivoObjectGlyph*>& line, double lineWidth,
                                double target);
    virtual double GetLongestLineWidth();
    // The summed heights of the lines first .. last; stops at a missing line.
    virtual double GetLinesHeight(int first, int last);
    virtual double GetLineHeight(int line) { return GetLinesHeight(line, line); }
    // Stacks the lines from `first` on; line 1 never moves.
    virtual void LayoutLines(int first);
    virtual const TEXT_JUSTIFY_FORMAT& GetJustifyFormat() { return justifyFormat; }
    virtual void SetJustifyFormat(const TEXT_JUSTIFY_FORMAT& format);
    void SetLineSpacing(double spacing);
    // The glyph codes; n <= 0 means all; with replace, codes up to 32 or
    // above 125 become '_'.
    void GetText(std::u16string& out, int n, bool replace);
    // The name becomes the first eight glyph codes, replaced as GetText does.
    void NameFromGlyphs();

    // --- Editing ---------------------------------------------------------------------
    // Plain insertion at the cursor, as copies insert glyphs that already
    // carry their positions and lines. False for null. Within a glyph batch
    // the glyphs are shown once, when the batch closes.
    virtual bool InsertGlyph(CQZ_MivoObjectGlyph* glyph);
    // Glyphs put in by InsertGlyph while a batch is open are shown (and the
    // text's bounds taken) once, when the outermost batch closes: a reader or
    // a copy putting in N glyphs lays the text out once, not N times.
    void OpenGlyphBatch();
    void CloseGlyphBatch();
    // Within a glyph batch: notes that the glyphs want showing and answers
    // true, so the caller leaves showing them (and their bounds) to the batch.
    bool DeferShowing();
    // Typing at the cursor: the selection is replaced (its glyphs go to the
    // action when there is one), the glyph is placed and the lines laid out.
    virtual bool InsertTypedGlyph(CQZ_MivoObjectGlyph* glyph, CQZ_UndoAction* action, int value);
    virtual int SelectAll();
    virtual double GetGlyphLeftAt(double x, double y);
    virtual int SetCursor(int index);
    void SetCursorRange(int start, int end);
    // Removes the selection, or one glyph (TEXT_DELETE_BACKSPACE: before the
    // cursor); answers how many went.
    virtual int DeleteAtCursor(TEXT_DELETE_FLAGS flags, CQZ_UndoAction* action);
    virtual void MoveCursor(int direction);
    virtual void CursorUp(bool toStart);
    virtual void CursorDown(bool toEnd);
    virtual void CollectCursorFonts(GLYPH_ATTRIBUTES& attributes);
    virtual double GetTotalAdvance();
    virtual void RenderSelection(DRAW_SURFACE* surface);
    virtual void SetOrigin(double x, double y);
    // Shows the matrix on every glyph; with store it becomes the transform.
    virtual void ApplyMatrixToGlyphs(const MATRIX_3X3& matrix, bool store);
    virtual CQZ_MivoObjectGlyph* FindGlyphAt(double x, double y);
    virtual TEXT_CARET GetCaret();
    virtual CQZ_MivoObjectGlyph* PlaceCursorAt(double x, double y);
    virtual CQZ_MivoObjectGlyph* ExtendSelectionTo(double x, double y);

    // Range setters: the cursor range, or every glyph with wholeText. Each
    // answers true.
    virtual bool SetFixMode(int mode, bool wholeText);
    virtual bool SetFont(const FONT_INFO* font, void* fontRequest, bool wholeText);
    virtual bool SetFontSize(double size, TEXT_SETTER_FLAGS flags, bool wholeText);
    virtual bool SetFontWidth(double width, TEXT_SETTER_FLAGS flags, bool wholeText);
    virtual bool SetTracking(double factor, bool wholeText);
    virtual bool SetVerticalOffset(double offset, bool wholeText);
    using CQZ_MivoObjectGroup::SetRotation;
    virtual bool SetRotation(double degrees, bool wholeText);
    virtual bool SetSkew(double degrees, bool wholeText);
    using CQZ_MivoObjectGroup::SetRotateType;
    virtual bool SetRotateType(int rotateTypeValue, bool wholeText);

    virtual double GetStartLength() { return 0.0; }
    virtual bool SetStartLength(double /*length*/) { return true; }
    virtual double GetLineSpan(int line);
    // Breaks the lines before words that would pass the width (inches).
    virtual bool WrapToWidth(double width);
    virtual void Relayout() {}
    // The glyph before the cursor end takes the size `glyph` was asked for.
    virtual void ApplySizeFrom(const CQZ_MivoObjectGlyph* glyph);
    virtual void GetCursorRange(int& start, int& end);

    // --- Replaced operations of the object and the group --------------------------------
    CQZ_MivoObject* CreateInstance() override { return new CQZ_MivoObjectGroupText; }
    CQZ_MivoObject* CreateCopy(bool withTransform) override;
    CQZ_MivoObject* Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) override;
    void AfterCopy() override { NameFromGlyphs(); }
    int CopyPropertiesTo(CQZ_MivoObject* target, COPY_FLAGS flags) override;
    int GetTextOption(bool& value) override;
    void SetTextOption(bool value) override;
    void SetSelected(bool select, bool recursive) override;
    // Each run of glyphs in a missing font takes the font chosen for it
    // (through SetFont, fontSource as the font request), or loses the font
    // name when none was chosen.
    void ApplyTextSetting(const FONT_REPLACEMENTS* replacements, void* fontSource) override;
    // Typing without an undo action; anything but a glyph is refused.
    bool AddChild(CQZ_MivoObject* child) override;
    bool InsertChild(CQZ_MivoObject* child, int index) override;
    void ReleaseChildren(bool destroy) override;
    void SetStyle(int newStyle, bool rebuild) override;
    // Fill and stroke colours, cut/draw type, rhinestone and lattice
    // settings go to the text itself and then to every glyph.
    void SetFillColor(const CQZ_Color& colour) override;
    void SetStrokeColor(const CQZ_Color& colour) override;
    void SetCutDrawType(int newType) override;
    bool SetRhinestoneSettings(const RHINESTONE_SETTINGS* settings, bool build) override;
    bool SetLatticeSettings(const LATTICE_SETTINGS* settings, bool build) override;
    // The first glyph's answer; QUERY_EMPTY without glyphs.
    int GetStyle(int& result) override;
    int GetShadowType(int& result) override;
    // transform := transform x M; the glyphs follow when next shown.
    void Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    void SetTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    // Every glyph shows transform x M; TRANSFORM_COMMIT keeps the product.
    void ApplyTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override;
    // BAKE_INTO_TEXT_FRAME: the matrix joins the text's transform; else the
    // object's bake.
    int BakeTransform(const MATRIX_3X3& matrix, BAKE_FLAGS flags) override;
    // The saved frame, stroke widths and glyph gradients come back and the
    // glyphs are shown through the frame again.
    void RestoreTransformState() override;
    bool Render(DRAW_SURFACE* surface, RENDER_FLAGS flags, const CQZ_Color* fillArg,
                const CQZ_Color* strokeArg) override;
    // The glyphs' outlines as paths in one SVG group, handed to the collector
    // or else to the writer; nothing for a welded text with option flags.
    bool ExportSvgStyle(CQZ_SvgElementSink* writer, CQZ_SvgElementSink* collector,
                        uint32_t optionFlags) override;

    // --- Helpers of the kinds ------------------------------------------------------------
    int GlyphCount() const { return static_cast<int>(children.size()); }
    // Every child of a text is a glyph.
    CQZ_MivoObjectGlyph* GlyphAt(int index) const {
        return static_cast<CQZ_MivoObjectGlyph*>(children[static_cast<size_t>(index)]);
    }
    // The clamped range, smaller index first.
    void RangeOf(int& low, int& high);
    // The glyphs a range setter walks.
    std::vector<CQZ_MivoObjectGlyph*> SetterRange(bool wholeText);
    // The text's transform shown on every glyph (with the glyphs' own
    // matrices), the bounds brought up to date once.
    void ShowGlyphs();
    // The later glyphs of the glyph's line move right by dx (inches).
    void ShiftRestOfLine(int index, double dx);
    // RemoveRange, PutGlyphAt and TakeAllGlyphs for the helpers of the kinds.
    void RemoveGlyphs(int low, int high, CQZ_UndoAction* action);
    void PutGlyph(CQZ_MivoObjectGlyph* glyph, int index) { PutGlyphAt(glyph, index); }
    std::vector<CQZ_MivoObjectGlyph*> TakeAll() { return TakeAllGlyphs(); }
    // The text insertion point of the document the text's page belongs to, or
    // null for a text on no page (the current document may be another one).
    double* InsertionPointX() const;
    double* InsertionPointY() const;
    // Moves that insertion point (inches); nothing without one.
    void MoveInsertionPoint(double dx, double dy) const;

    // --- The record -------------------------------------------------------------------
    double originX = 0.0, originY = 0.0;  // where the text was placed, inches
    int32_t cursorStart = 0;              // where the caret is
    int32_t cursorEnd = 0;                // the other end of the selection
    TEXT_CARET storedCaret;               // used while the text has no glyph
    TEXT_JUSTIFY_FORMAT justifyFormat;
    BEZIER_PATH originPath;           // a node per origin set
    std::uint8_t selectionShown = 0;  // the selection is highlighted
    bool editing = false;             // the text tool is editing this text
    int32_t justification = 0;        // TEXT_JUSTIFICATION, "justify"
    double lineSpacing = 0;           // "lspace", inches
    int32_t textKind = TEXT_KIND_STRAIGHT;
    // Glyphs read for a text on a path, waiting for the path. Owned here
    // until adopted.
    std::vector<CQZ_MivoObjectGlyph*> heldGlyphs;
    int32_t runningGlyphFirst = 0, runningGlyphEnd = 1;  // the glyph the char-size fill resizes

protected:
    // Gives a new glyph the text's appearance and settings and makes the text
    // its parent; it is not in the child list yet.
    void Adopt(CQZ_MivoObjectGlyph* glyph);
    // Takes the glyphs [low, high) out: into undo items (last glyph first)
    // when there is an action, else destroyed.
    void RemoveRange(int low, int high, CQZ_UndoAction* action);
    // Puts the glyph into the child list at the index, unplaced.
    void PutGlyphAt(CQZ_MivoObjectGlyph* glyph, int index);
    // The caret from the first glyph, kept for when the text has no glyph.
    void StoreCaretFromFirstGlyph();
    // LayoutLines, ApplyJustification (unless skipped) and ShowGlyphs.
    void FinishEdit(int firstLine, bool justify);
    // After a keystroke's edit at child `from`: the kept lines are taken
    // again, the changed ones aligned, the lines stacked from `firstLine`
    // until one that neither changed nor moved, and the moved glyphs shown;
    // laterLinesMoved says that the edit moved every glyph after it. The
    // fills that resize glyphs lay the whole text out instead (aligning
    // first with alignFirst).
    void FinishTyping(int from, int firstLine, bool laterLinesMoved, bool alignFirst);
    // The bounds from the shown glyphs (empty without), then the parents'.
    void TakeGlyphBounds();
    // The caret of a one-line text: the start of the glyph at the cursor, or
    // the end of the last glyph; the stored caret without glyphs.
    TEXT_CARET CaretAtGlyphEdges();
    // Removes the selection, or the glyph before (TEXT_DELETE_BACKSPACE) or
    // after the cursor, for the kinds that set glyphs by font size; the
    // cursor goes to the first removed index and the insertion point's y
    // drops by the removed font sizes for a selection and for backspace.
    // Answers how many glyphs went.
    int RemoveAtCursorBySize(TEXT_DELETE_FLAGS flags, CQZ_UndoAction* action, double& removedSizes);
    // Glyphs are taken out of the child list without being destroyed.
    std::vector<CQZ_MivoObjectGlyph*> TakeAllGlyphs();

private:
    // Origin, hidden selection, names and transform of a copy.
    void CopyTextFieldsTo(CQZ_MivoObjectGroupText& copy);
    // A line's glyphs and width, for aligning.
    struct LINE_TO_ALIGN {
        std::vector<CQZ_MivoObjectGlyph*> glyphs;
        double width;
    };
    // The full justification fills that resize glyphs as they align.
    bool AlignmentResizes() const;
    // The width the lines align to: the longest line's, or the width of full
    // justification (which becomes the longest line's in that width mode).
    double AlignmentTarget(double longest);
    // JustifyLine for each line, with the glyphs set aside.
    void AlignAside(const std::vector<LINE_TO_ALIGN>& work, double target);
    // ApplyJustification for the kept lines that changed, or for all of them
    // when the width they align to changed.
    void AlignKeptLines();
    // LayoutLines from `first` over the kept lines, stopping after a line
    // that neither changed nor moved.
    // StackKeptLines for a line grown at its end under the top it was last
    // placed under: places only the new glyphs when its heights stay.
    bool StackGrownLine(TEXT_KEPT_LINE& kept, double spacing, double& bottom);
    void StackKeptLines(int first);
    // ShowGlyphs for the glyphs of the kept lines that changed or moved; the
    // bounds from the lines' boxes, measured again for those lines only.
    void ShowKeptLines();

    // The lines between keystrokes; dropped by every other change.
    TEXT_LINE_CACHE keptLines;

protected:
    // What the close of a batch that put glyphs in does: ShowGlyphs, or a
    // kind's own layout.
    virtual void LayOutAfterBatch();

private:
    int glyphBatch = 0;
    bool batchShowPending = false;
    // Glyphs typed at the end while a batch is open (an import or a paste
    // building a text) are laid out once when it closes: the glyph count and
    // line the next one starts at, the advance along that line before the
    // last glyph (or whether that was a new line), and the last new line
    // typed, for the caret.
    bool batchTypingPending = false;
    int batchEndCount = -1;
    int batchEndLine = 1;
    double batchEndAdvance = 0.0;
    bool batchEndAfterNewLine = false;
    CQZ_MivoObjectGlyph* batchLastNewLine = nullptr;
};

// Holds a glyph batch of the text open for its life.
class TEXT_GLYPH_BATCH {
public:
    explicit TEXT_GLYPH_BATCH(CQZ_MivoObjectGroupText& text) : text_(text) {
        text_.OpenGlyphBatch();
    }
    ~TEXT_GLYPH_BATCH() { text_.CloseGlyphBatch(); }
    TEXT_GLYPH_BATCH(const TEXT_GLYPH_BATCH&) = delete;
    TEXT_GLYPH_BATCH& operator=(const TEXT_GLYPH_BATCH&) = delete;

private:
    CQZ_MivoObjectGroupText& text_;
};

// The glyph of a child, or null when it is not one.
CQZ_MivoObjectGlyph* AsGlyph(CQZ_MivoObject* object);
// Moves a glyph (and its cell) by (dx, dy) inches in its transform only.
void MoveGlyph(CQZ_MivoObjectGlyph& glyph, double dx, double dy);
// The glyph's position: its transform's translation, internal units.
double GlyphX(const CQZ_MivoObjectGlyph& glyph);
double GlyphY(const CQZ_MivoObjectGlyph& glyph);
// The length of the bottom edge of the glyph's cell, internal units.
double CellBottomWidth(const CQZ_MivoObjectGlyph& glyph);
// The middle of the glyph's ink from its origin, inches.
double InkMiddle(const CQZ_MivoObjectGlyph& glyph);
// The caret lines at a glyph's start and end (its cell's left and right
// edges; for vertical glyphs the top and bottom edges narrowed to the font
// size and centred), internal units.
TEXT_CARET GlyphLeadingEdge(const CQZ_MivoObjectGlyph& glyph);
TEXT_CARET GlyphTrailingEdge(const CQZ_MivoObjectGlyph& glyph);
