#pragma once
// What the path object and the group classes ask of a text laid along a path.
// The text on a path (CQZ_MivoObjectGroupTextPath) implements it beside its
// object base; tests use a recording fake.
class CQZ_MivoObject;

class CQZ_PathText {
public:
    virtual ~CQZ_PathText() = default;

    // Places every glyph along the path again (the path changed).
    virtual void Relayout() = 0;
    // The length along the path at which the text starts; false for a
    // negative length.
    virtual bool SetStartLength(double length) = 0;
    // Takes the glyphs that a project reader held back until the path was
    // attached, and places them.
    virtual void AdoptHeldGlyphs() = 0;
};

// The text on a path behind an object, or null when the object is not one.
CQZ_PathText* AsPathText(CQZ_MivoObject* object);
