/*
 * Declares the calls that build elements in two steps: a Begin function answers the start tag and
 * hands out the element through created, then a Read or Parse function fills in the kinds that
 * need it. An error does not imply that created is null, as a polygon with bad points returns
 * both.
 */
#pragma once
// Start tags of the shapes, text, gradients, stops, patterns, images and
// style elements, and the attributes of their kinds.
#include "importexport/svg/svg_parse_context.h"

// This and the next five read all their geometry at the start tag, so no Read function follows.
int BeginSvgLine(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created);
int BeginSvgRect(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created);
int BeginSvgCircle(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created);
int BeginSvgEllipse(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created);
int BeginSvgPolyline(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created);
int BeginSvgPolygon(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created);
int BeginSvgText(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created);
int BeginSvgTspan(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created);
int BeginSvgImage(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created);
int BeginSvgLinearGradient(SVG_PARSER_STATE& state, SvgAttributes attributes,
                           SVG_ELEMENT** created);
int BeginSvgRadialGradient(SVG_PARSER_STATE& state, SvgAttributes attributes,
                           SVG_ELEMENT** created);
// Success is SVG_NOT_CREATED with a null created, because the stop is stored inside its gradient.
int BeginSvgStop(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created);
int BeginSvgPattern(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created);
int BeginSvgStyleElement(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created);

// Character data of a text element (a new run) and of a tspan (appended).
int SvgTextCharacters(SVG_PARSER_STATE& state, const char* text, int length);
// Without a run to append to this is an error, while SvgTextCharacters ignores letters outside a
// text.
int SvgTspanCharacters(SVG_PARSER_STATE& state, const char* text, int length);

// Own attributes, read after the common ones.
int ReadSvgTextAttributes(SVG_ELEMENT& element, SvgAttributes attributes);
int ReadSvgTspanAttributes(SVG_ELEMENT& element, SvgAttributes attributes);
// Needed even for a tag without attributes, as it also sets the defaults.
int ReadSvgGradientAttributes(SVG_PARSE_CONTEXT& context, SVG_ELEMENT& element,
                              SvgAttributes attributes);
int ReadSvgPatternAttributes(SVG_ELEMENT& element, SvgAttributes attributes);
int ParseSvgImageAttributes(SVG_ELEMENT& element, SvgAttributes attributes);
