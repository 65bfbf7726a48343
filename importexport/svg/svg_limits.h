#pragma once
// Limits that keep a hostile SVG document from exhausting the stack, the
// memory or the time of the reader. Past one of them reading stops with
// SVG_LIMIT_REACHED and what was read is rendered.
#include <cstddef>
#include <cstdint>

// Open elements, and the depth of every element tree (use copies included):
// the render pass recurses once per level.
inline constexpr int kSvgMaxDepth = 256;
// Elements created in one document, use copies included (ten levels of ten
// use copies would otherwise make ten thousand million).
inline constexpr std::uint64_t kSvgMaxElements = 300000;
// Bytes of document text read from one file after decompression, and the
// size of the file itself.
inline constexpr std::uint64_t kSvgMaxInflatedBytes = 64ULL << 20;
// References followed in one chain (pattern xlink:href).
inline constexpr int kSvgMaxReferenceChain = 64;
// Elements rendered in one render pass. Clip paths, masks and patterns are
// rendered again at every reference, so nested references multiply: a few
// dozen masks each referring twice to the next would otherwise never end.
inline constexpr std::uint64_t kSvgMaxRenderedElements = 8000000;
// Style-sheet rules with complex selectors kept per sheet, the parts of one
// selector, and the node tests all of them may cost in one document (each
// match is bounded by parts times open elements, so this caps the time).
inline constexpr std::size_t kSvgMaxSelectorRules = 4096;
inline constexpr std::size_t kSvgMaxSelectorParts = 32;
inline constexpr std::uint64_t kSvgMaxSelectorWork = 8ULL << 20;
// Attribute text kept for selectors over all open elements.
inline constexpr std::size_t kSvgMaxSelectorAttributeBytes = 4U << 20;
// What ended elements kept for the sibling combinators may hold, and what
// one of them costs beside its name and attributes.
inline constexpr std::size_t kSvgMaxSelectorSiblingBytes = 4U << 20;
inline constexpr std::size_t kSvgSelectorNodeBytes = 64;
// Elements begun before the first style element, kept (with the attributes
// of their open ancestors, within the byte budget) for its rules to reach.
inline constexpr std::size_t kSvgMaxEarlyElements = 256;
inline constexpr std::size_t kSvgMaxEarlyElementBytes = 1U << 20;
// Values kept of one text's or tspan's x, y, dx or dy list (one per letter).
inline constexpr std::size_t kSvgMaxTextPositions = 65536;
