#pragma once
// POSTSCRIPT_INTERPRETER: the context of the small PostScript interpreter
// that reads PostScript, EPS and AI files and the calculator functions of PDF
// files. A caller keeps one, prepares it with InitPostscriptInterpreter, fills
// `userData` and the callbacks, runs it and frees it with
// FreePostscriptInterpreter (also after a failed run). It learns what the
// program painted through the callbacks, why a run failed through
// `errorCode`, and a calculator's results from `operandStack`.
//
// Input is hostile: every context has a budget (live objects, stack depths,
// nesting of execution); a program that exceeds it ends with
// PS_ERROR_LIMIT_CHECK instead of exhausting memory or the native stack. A
// context is used by one thread at a time; contexts on different threads
// share nothing.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "geometry/math/matrix.h"
#include "importexport/postscript/ps_graphics_states.h"
#include "importexport/postscript/ps_reader.h"
#include "importexport/postscript/ps_stack.h"

class CQZ_PostscriptVM_Account;
class CQZ_PostscriptBinaryImageDecoder;
class CQZ_PostscriptGlyphSource;
class CQZ_PostscriptVM_Object_Dict;
class CQZ_PostscriptParser_Gradient;
class CQZ_PostscriptParser_Image;
struct POSTSCRIPT_PATH;
struct DSC_HEADER;

// Values of `errorCode`.
enum : int32_t {
    PS_ERROR_NONE = 0,
    PS_ERROR_TYPE_CHECK = 2,       // wrong operand type; "]" or ">>" without its mark
    PS_ERROR_STACK_UNDERFLOW = 3,  // an operand is missing; the reader yielded nothing
    PS_ERROR_RANGE_CHECK = 6,
    PS_ERROR_UNDEFINED = 7,
    PS_ERROR_QUIT = 8,
    PS_ERROR_EXIT = 9,
    PS_ERROR_STOP = 10,
    PS_ERROR_NOT_POSTSCRIPT = 11,   // no "%!PS-Adobe" in the file
    PS_ERROR_PDF_FILE = 12,         // no "%!PS-Adobe", but "%PDF-"
    PS_ERROR_LIMIT_CHECK = 13,      // the program exceeded the context's budget
    PS_ERROR_BINARY_SECTION = 14,   // a "%%BeginBinary:" image that does not decode
    PS_ERROR_INPUT_TOO_LONG = 15,   // a line or a token longer than the limits
    PS_ERROR_INPUT_TRUNCATED = 16,  // the file ended inside a string, procedure or other token
    PS_ERROR_CANCELLED = 17,        // the caller set `cancelRequested`
};

// The budget of one context. The defaults leave room for large artwork (an
// image string costs one object per character) while keeping a hostile
// program well inside the memory of a desktop machine; the stacks allow far
// more than the 500 operands and 250 nested executions that printers take.
struct POSTSCRIPT_LIMITS {
    int32_t executionDepth = 1000;  // nested execution steps
    // Execution steps and loop passes of one context: a program that never
    // ends ("{} loop") stops here instead of hanging its caller.
    int64_t operations = 20000000;
    int32_t operandStackDepth = 100000;
    int32_t dictStackDepth = 10000;
    int32_t fileStackDepth = 1000;
    // States saved by "gsave" and not restored: each holds a copy of the
    // path and colour space.
    int32_t graphicsStateDepth = 10000;
    int64_t liveObjects = 8000000;
    // The reader: characters of one line, of one token that spans lines
    // (a string, a binary section...), and tokens nested in tokens.
    int32_t lineLength = 1 << 24;
    int32_t tokenLength = 1 << 23;
    int32_t tokenNesting = 1000;
};

// The most fonts "definefont" keeps for one context.
inline constexpr size_t kMaxPostscriptFonts = 4096;
// The most bytes of font programs one context keeps.
inline constexpr int64_t kMaxPostscriptFontProgramBytes = int64_t{32} << 20;

// Map from resource category name to its category dictionary (owned).
using RESOURCE_STORE = std::map<std::string, CQZ_PostscriptVM_Object_Dict*>;

struct POSTSCRIPT_INTERPRETER {
    POSTSCRIPT_INTERPRETER() = default;
    POSTSCRIPT_INTERPRETER(const POSTSCRIPT_INTERPRETER&) = delete;
    POSTSCRIPT_INTERPRETER& operator=(const POSTSCRIPT_INTERPRETER&) = delete;

    void* userData = nullptr;
    // Painting callbacks; a null one is skipped. Each gets `userData` last,
    // and what it receives is valid only during the call unless it takes
    // ownership (the gradient of OnSetPaintGradient and OnShadingFill, the
    // bitmap of an image).
    void (*OnSetPaintGradient)(CQZ_PostscriptParser_Gradient* gradient, void* userData) = nullptr;
    void (*OnShadingFill)(CQZ_PostscriptParser_Gradient* gradient, void* userData) = nullptr;
    void (*OnSetColor)(double red, double green, double blue, void* userData) = nullptr;
    void (*OnStrokePath)(POSTSCRIPT_PATH* path, void* userData) = nullptr;
    void (*OnFillPath)(POSTSCRIPT_PATH* path, void* userData) = nullptr;
    void (*OnSpare)(void* userData) = nullptr;            // never called
    void (*OnEndCompoundPath)(void* userData) = nullptr;  // never called
    void (*OnClipPath)(POSTSCRIPT_PATH* path, void* userData) = nullptr;
    void (*OnImage)(CQZ_PostscriptParser_Image* image, void* userData) = nullptr;

    int32_t cacheLimit = 13003;
    CQZ_PostscriptVM_Stack operandStack;
    CQZ_PostscriptVM_Stack fileStack;  // the file an image data procedure reads
    // What "currentfile" gives outside an image data procedure: the
    // program's own input, whose hexadecimal data "readhexstring" takes
    // (one file for the run, so that digits it took and did not use stay
    // for the next read). Null until first asked for; owned.
    CQZ_PostscriptVM_Object* programFile = nullptr;
    CQZ_PostscriptVM_DictStack dictStack;
    POSTSCRIPT_GRAPHICS_STATES graphicsStates;
    CQZ_PostscriptVM_HalftoneStack halftoneStack;
    RESOURCE_STORE resourceStore;
    POSTSCRIPT_READER reader;
    DSC_HEADER* dscHeader = nullptr;  // owned; null until a header was read
    uint8_t globalMode = 0;
    uint8_t packingMode = 0;
    uint8_t running = 0;
    uint8_t stopRequested = 0;
    uint8_t exitRequested = 0;
    int32_t errorCode = PS_ERROR_NONE;

    // The budget (read by InitPostscriptInterpreter) and what counts against it.
    POSTSCRIPT_LIMITS limits;
    int32_t executionDepth = 0;
    int64_t operationCount = 0;
    // Another thread may set this to end the run (PS_ERROR_CANCELLED); the
    // run loop and every looping operator look at it.
    std::atomic<bool> cancelRequested{false};
    // Set once the budget was exceeded or the run cancelled: nothing executes
    // any more.
    uint8_t limitExceeded = 0;
    CQZ_PostscriptVM_Account* account = nullptr;
    // What the running loop reads from (the reader for a file), for the
    // document sections; null outside a run.
    CQZ_PostscriptTokenSource* tokenSource = nullptr;
    // Turns "%%BeginBinary:" image data into images; without one such a
    // section fails with PS_ERROR_BINARY_SECTION. Not owned.
    CQZ_PostscriptBinaryImageDecoder* binaryImageDecoder = nullptr;
    // Finds the glyphs of shown text; without one text paints nothing. Not
    // owned.
    CQZ_PostscriptGlyphSource* glyphSource = nullptr;
    // The fonts "definefont" defined, by key (counted references).
    std::map<std::string, CQZ_PostscriptVM_Object*> fontDirectory;
    // The Type 1 programs the file carried, by FontName, and their bytes in
    // all (held below kMaxPostscriptFontProgramBytes).
    std::map<std::string, std::vector<uint8_t>> fontPrograms;
    int64_t fontProgramBytes = 0;
    // Pictures the run met but could not decode (a filter or sample size
    // the interpreter does not read, a picture past the size cap), so that
    // the caller can say the import is incomplete.
    int32_t undecodedImages = 0;
    // The pages of the file ("%%Page:" outside embedded documents): the run
    // ends at the start of the second, which sets `morePages`, so a
    // multi-page file gives its first page alone.
    int32_t pagesSeen = 0;
    int32_t embeddedDocuments = 0;
    uint8_t morePages = 0;
    // A file without page comments ends its pages with "showpage": after
    // the first, the run goes on (its trailer may still fail) with the
    // callbacks below held here, so that nothing more reaches the
    // receiver; painting then sets `morePages`. The run's end puts them back.
    struct HELD_RECEIVER {
        void* userData = nullptr;
        void (*OnSetPaintGradient)(CQZ_PostscriptParser_Gradient*, void*) = nullptr;
        void (*OnShadingFill)(CQZ_PostscriptParser_Gradient*, void*) = nullptr;
        void (*OnSetColor)(double, double, double, void*) = nullptr;
        void (*OnStrokePath)(POSTSCRIPT_PATH*, void*) = nullptr;
        void (*OnFillPath)(POSTSCRIPT_PATH*, void*) = nullptr;
        void (*OnClipPath)(POSTSCRIPT_PATH*, void*) = nullptr;
        void (*OnImage)(CQZ_PostscriptParser_Image*, void*) = nullptr;
    } heldReceiver;
    uint8_t firstPageShown = 0;
    // The operands of the last Illustrator "XI": twelve numbers, then the
    // six values of its matrix. Nothing reads them.
    double imageParams[18] = {};
};

// Prepares a context: no callbacks, empty stacks, one graphics state, an
// empty resource store, a fresh account, the standard image decoding.
// Answers the context.
POSTSCRIPT_INTERPRETER* InitPostscriptInterpreter(POSTSCRIPT_INTERPRETER* context);

// Runs one file, a stream opened for binary reading (not closed here).
// flags bit 0: a bare program (a PDF calculator function): no header check,
// reading starts at the stream's position. Otherwise the stream must hold
// "%!PS-Adobe" (errorCode 11, or 12 for a PDF file) and its header comments
// are read first. True when the run ended normally, or on a failed step
// without an error code; a run stopped before the end of the file by its
// input (cut short, too long) fails with the reader's code.
bool RunPostscriptFile(POSTSCRIPT_INTERPRETER* context, FILE* file, int32_t flags);

// The receiver's three values of the current graphics state (its clip
// group, clip folder and target, say): "gsave" copies them with the state,
// "grestore" drops them, "setgstate" takes those of the state it copies. The
// interpreter never reads them. Null for a context without states.
void** PostscriptReceiverSlots(POSTSCRIPT_INTERPRETER* context);
// The current transformation matrix (user space to device space); the
// identity for a context without states.
MATRIX_3X3 PostscriptCurrentMatrix(POSTSCRIPT_INTERPRETER* context);

// The line parameters a stroke takes from the current graphics state,
// lengths in device space (user lengths times the matrix's mean scale).
struct POSTSCRIPT_STROKE {
    double width = 1.0;
    int32_t cap = 0;   // 0 butt, 1 round, 2 square
    int32_t join = 0;  // 0 miter, 1 round, 2 bevel
    double miterLimit = 10.0;
    std::vector<double> dashes;  // empty for a solid line
};
POSTSCRIPT_STROKE PostscriptCurrentStroke(POSTSCRIPT_INTERPRETER* context);

// Releases everything the context holds; call once after the last run.
void FreePostscriptInterpreter(POSTSCRIPT_INTERPRETER* context);
