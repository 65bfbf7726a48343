#pragma once
// Thin rules a PostScript file laid on its device's pixels: found while the
// file runs, and kept only where no filled shape shares their pixels.
struct POSTSCRIPT_PATH;
class CQZ_MivoObject;

// True when every run of `path` (device space) is a straight line along a
// device axis whose stroke, `width` wide, lies within one row (across) or
// column (down) of the default device's pixels: a rule the file laid on the
// pixels, as a typesetter snaps its rules, which a device draws as one row.
bool LiesWithinPixelRows(const POSTSCRIPT_PATH& path, double width);

// Drops the mark of such a rule wherever a filled shape under or over it
// has an edge along it, within half a device pixel (`unitsPerPixel` a
// pixel) of its stroke: drawn onto whole pixels, the rule would part from
// that edge.
void KeepRulesOffFills(CQZ_MivoObject* drawing, double unitsPerPixel);
