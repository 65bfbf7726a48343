#pragma once
// The required preview of a publishing item: a 240 x 240 picture of a font's
// sample letters, a design, or (for a collection) a grid of the batch's other
// items; a raster picture is its own preview at its own size.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/kinds/picture.h"
#include "platform/winsys/gdi/win_types.h"

class CQZ_MivoObject;
struct FONT_INFO;

// Side of a rendered preview, in pixels.
constexpr int kPublishPreviewSide = 240;
// The characters of a font's sample grid.
inline constexpr char16_t kFontSampleCharacters[] = u"abcdefABCDEF1234";

// Cell `index` (row by row from the top) of a grid of `count` cells over the
// preview: n = ceil(sqrt(count)) columns and rows of 240 / n pixels, each
// edge the previous whole-pixel edge plus the cell size, truncated.
platform::RECT PublishGridCell(int count, int index);

// The design drawn into (8, 8)-(232, 232) of a white 240 x 240 picture of
// 32 bits; the caller owns it.
std::unique_ptr<CQZ_Image> RenderObjectThumbnail(CQZ_MivoObject* design);

// The font's sample grid as PNG bytes (white when no sample glyph loads);
// false only when the picture cannot be made.
bool RenderFontSamplePng(const FONT_INFO* font, std::vector<std::uint8_t>& png);
