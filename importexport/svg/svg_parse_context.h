#pragma once
// The parse context of the SVG reader: the element tree, the id table, the
// state of the expat parse and the second context that resolves forward
// references of use elements.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "importexport/svg/svg_element.h"
#include "importexport/svg/svg_id_table.h"
#include "importexport/svg/svg_number.h"
#include "importexport/svg/svg_style_sheet.h"

struct SVG_PARSER_STATE;
struct XML_ParserStruct;

// A row of the element table.
struct SVG_ELEMENT_HANDLER {
    const char* name;
    // Creates the element, if any (null: a kind whose reading is not built;
    // its subtree is skipped).
    int (*begin)(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created);
    int (*characters)(SVG_PARSER_STATE& state, const char* text, int length);
};

// One open known element.
struct SVG_PARSE_FRAME {
    const SVG_ELEMENT_HANDLER* row = nullptr;
    SVG_ELEMENT* currentParent = nullptr;  // where new elements are appended
    SVG_ELEMENT* currentText = nullptr;
    SVG_ELEMENT* currentChunk = nullptr;
    SVG_ELEMENT* currentTspan = nullptr;
};

struct SVG_PARSER_STATE {
    SVG_PARSE_CONTEXT* context = nullptr;
    XML_ParserStruct* parser = nullptr;   // only during a parse
    int unknownDepth = 0;                 // above 0 inside a skipped element
    std::vector<SVG_PARSE_FRAME> frames;  // newest last
    int status = 0;
    int styleTextMode = 0;  // 0 none, 1 CDATA of a style element, 2 style text
    std::unique_ptr<SVG_STYLE_SHEET> cdataSheet;  // from the first CDATA section of a style
    SVG_STYLE_SHEET textSheet;
    std::string currentElementName;  // the last start tag, of any length
    // Every open element, skipped ones too, for the sheets' selectors.
    std::vector<SVG_SELECTOR_NODE> selectorPath;
    std::size_t selectorAttributeBytes = 0;  // of the attributes selectorPath holds
    std::size_t selectorSiblingBytes = 0;    // of the ended siblings it keeps
    // The elements begun before the first style element (the root among
    // them), each with the open elements as its selectors saw them: the
    // sheet's rules reach them when the style element ends.
    struct EARLY_ELEMENT {
        SVG_ELEMENT* element = nullptr;
        std::vector<SVG_SELECTOR_NODE> path;
    };
    std::vector<EARLY_ELEMENT> earlyElements;
    std::size_t earlyElementBytes = 0;
    int earlyStage = 0;  // 0 keeping them, 1 in the first style element, 2 done
};

struct SVG_PARSE_CONTEXT {
    std::unique_ptr<SVG_ELEMENT> root;
    SVG_ID_TABLE idTable;
    SVG_PARSER_STATE state;
    int preparsed = 0;
    std::unique_ptr<SVG_PARSE_CONTEXT> second;  // forward references of use
    const char* memorySource = nullptr;
    int memoryLength = 0;
    std::FILE* streamSource = nullptr;
    // What the limits count; once a limit is passed, reading stops for good.
    std::uint64_t elementCount = 0;
    std::uint64_t bytesRead = 0;
    bool limitReached = false;
};

int InitSvgParseContext(SVG_PARSE_CONTEXT& context);
void FreeSvgParseContext(SVG_PARSE_CONTEXT& context);
int EnsureSvgSecondContext(SVG_PARSE_CONTEXT& context);

// Reads an open file (plain or gzip-compressed) into the context, without
// rendering; the stream's position is not used (it is read from its start
// through a duplicate of its descriptor).
int SvgParseStream(SVG_PARSE_CONTEXT& context, std::FILE* stream);
int SvgParseBuffer(SVG_PARSE_CONTEXT& context, const char* text, int length);
int SvgParseBegin(SVG_PARSER_STATE& state);
int SvgParseEnd(SVG_PARSER_STATE& state);

// Reads the whole source again into the second context (once); 3 without
// a source.
int PreparseSvgDocument(SVG_PARSE_CONTEXT& context);

// Counts one more element against the document's limit; false (and reading
// stopped) past it.
bool ReserveSvgElement(SVG_PARSE_CONTEXT& context);
// The same for `count` things that cost as much as an element each.
bool ReserveSvgElements(SVG_PARSE_CONTEXT& context, std::uint64_t count);
// Marks the limit passed and stops the running parse, if any.
void StopSvgParseAtLimit(SVG_PARSE_CONTEXT& context);

// Allocates an element of the kind, appends it to the top frame's current
// parent and returns it (null with the status: 1 out of memory, 1002 for the
// kinds never created and for an element outside any svg root, 8 past a
// limit).
SVG_ELEMENT* CreateSvgElement(SVG_PARSER_STATE& state, int kind, int* status);

// A new frame for the row, a copy of the top one (all null for the first);
// 1 when out of memory.
int PushSvgParseFrame(SVG_PARSER_STATE& state, const SVG_ELEMENT_HANDLER* row);

// Collapses runs of spaces and tabs into one space and drops line feeds.
std::string CollapseSvgCharacterData(const char* text, int length);
