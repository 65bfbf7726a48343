#pragma once
// The raster method of the offset: an image object has no outline, so it
// is drawn at its own resolution on white, thresholded and traced through
// the model's bitmap tracer; the traced outline is offset with the other
// sources. The picture stays in memory.
struct OFFSET_SETTINGS;
class CQZ_MivoObject;
class CQZ_MivoObjectShape;

// A new shape in page coordinates (internal units), or null without an
// object, a tracer, or ink at the threshold.
CQZ_MivoObjectShape* TraceImageForOffset(CQZ_MivoObject* image, const OFFSET_SETTINGS& settings);
