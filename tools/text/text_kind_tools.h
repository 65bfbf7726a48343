#pragma once
// The text tools of the other kinds of text, which keep everything of the
// straight text tool but how a click finds or starts a text:
// CQZ_MivoToolUI_TextArch (id 29, text on an arc), CQZ_MivoToolUI_TextVert
// (id 3, vertical text, whose new-text caret lies across the click) and
// CQZ_MivoToolUI_TextPath (id 4), whose click on a plain single-path object
// puts a new text on that object's outline.
#include "tools/text/text_tool.h"

// The arched and vertical tools: one search of the page for the object
// under the click (the selection cleared first).
class CQZ_MivoToolUI_TextArch : public CQZ_MivoToolUI_Text {
public:
    using CQZ_MivoToolUI_Text::CQZ_MivoToolUI_Text;
    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;

protected:
    // A text-on-path group stands for its text.
    CQZ_MivoObjectGroupText* TextOfHit(CQZ_MivoObject* found) override;
};

class CQZ_MivoToolUI_TextVert : public CQZ_MivoToolUI_TextArch {
public:
    using CQZ_MivoToolUI_TextArch::CQZ_MivoToolUI_TextArch;

protected:
    // Horizontal, one text size wide, centred on the click.
    void NewTextCaret(double x, double y, double size, double line[4]) const override;
};

class CQZ_MivoToolUI_TextPath : public CQZ_MivoToolUI_Text {
public:
    using CQZ_MivoToolUI_Text::CQZ_MivoToolUI_Text;
    // A text (or a text-on-path group, or a path carrying a text) takes the
    // caret; a plain single-path object gets a new text on its outline as
    // one "Text on path" step; anything else shows the "Text on path" error.
    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;

protected:
    // A text-on-path group, or a path object carrying a text, stands for
    // that text.
    CQZ_MivoObjectGroupText* TextOfHit(CQZ_MivoObject* found) override;

private:
    // The object becomes a "<Text Path>" group with an empty text on its
    // outline at the point nearest P; the caret goes there.
    void PutTextOn(CQZ_MivoObject* object, double x, double y);
};
