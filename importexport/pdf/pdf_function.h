#pragma once
// PDF function objects as the page interpreter needs them: exponential and
// stitching functions evaluate as PDF defines them, a sampled function passes
// its input through, and a PostScript calculator function runs on each
// input it is given (its results for the input 1 are kept when it is loaded).
//
// Function dictionaries are outside input: tables are bounded (a dictionary
// with more intervals or values than they hold yields no function), stitching
// functions that contain themselves are refused and nesting is bounded, and
// the calculator runs in memory with a bounded stack and step count.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace PoDoFo {
class PdfObject;
class PdfMemDocument;
}  // namespace PoDoFo

struct PDF_PAGE_READER;

constexpr int32_t kMaxPdfFunctionIntervals = 16;
constexpr int32_t kMaxPdfFunctionValues = 32;
// Stitching functions nested deeper than this yield no function.
constexpr int32_t kMaxPdfFunctionNesting = 8;
// A stitching function with more segments than this yields no function.
constexpr int32_t kMaxPdfStitchingSegments = 256;

struct PdfFunctionInterval {
    double min = 0;
    double max = 1;
};

class CQZ_PDFParser_Function {
public:
    explicit CQZ_PDFParser_Function(PDF_PAGE_READER* reader) : reader_(reader) {}
    virtual ~CQZ_PDFParser_Function() = default;
    CQZ_PDFParser_Function(const CQZ_PDFParser_Function&) = delete;
    CQZ_PDFParser_Function& operator=(const CQZ_PDFParser_Function&) = delete;

    virtual int GetFunctionType() const = 0;
    virtual void Evaluate(const double* input, std::vector<double>& output) const = 0;
    // Reads "Domain" and "Range"; false when either has more intervals than
    // the tables hold.
    virtual bool Load(const PoDoFo::PdfObject* dictionary, PoDoFo::PdfMemDocument* document);

    int32_t inputCount = 0;   // Domain intervals read
    int32_t outputCount = 0;  // Range intervals, or an exponential's C0 length
    PdfFunctionInterval domain[kMaxPdfFunctionIntervals];
    PdfFunctionInterval range[kMaxPdfFunctionIntervals];
    bool hasRange = false;

protected:
    // Clips x to the first Domain interval.
    double ClipToDomain(double x) const;
    PDF_PAGE_READER* reader_;
};

class CQZ_PDFParser_FunctionSampled : public CQZ_PDFParser_Function {
public:
    using CQZ_PDFParser_Function::CQZ_PDFParser_Function;
    int GetFunctionType() const override { return 0; }
    // The samples are not read: the single input passes through.
    void Evaluate(const double* input, std::vector<double>& output) const override;
};

class CQZ_PDFParser_FunctionExponential : public CQZ_PDFParser_Function {
public:
    using CQZ_PDFParser_Function::CQZ_PDFParser_Function;
    int GetFunctionType() const override { return 2; }
    void Evaluate(const double* input, std::vector<double>& output) const override;
    bool Load(const PoDoFo::PdfObject* dictionary, PoDoFo::PdfMemDocument* document) override;

    double c0[kMaxPdfFunctionValues] = {0};
    double c1[kMaxPdfFunctionValues] = {1};
    double exponent = 1;
};

class CQZ_PDFParser_FunctionStitching : public CQZ_PDFParser_Function {
public:
    using CQZ_PDFParser_Function::CQZ_PDFParser_Function;
    ~CQZ_PDFParser_FunctionStitching() override;
    int GetFunctionType() const override { return 3; }
    // A segment without a function gives no output.
    void Evaluate(const double* input, std::vector<double>& output) const override;
    bool Load(const PoDoFo::PdfObject* dictionary, PoDoFo::PdfMemDocument* document) override;

    int32_t segmentCount = 0;
    std::vector<CQZ_PDFParser_Function*> functions;  // owned; an entry may be null
    std::vector<double> bounds;                      // k + 1: Domain start .. Domain end
    std::vector<double> encode;                      // 2k
    std::vector<double> slopes;                      // k

    // The function dictionaries being built, outermost first (set by the
    // factory before Load).
    std::vector<const PoDoFo::PdfObject*> building;
};

class CQZ_PDFParser_FunctionPostscript : public CQZ_PDFParser_Function {
public:
    using CQZ_PDFParser_Function::CQZ_PDFParser_Function;
    int GetFunctionType() const override { return 4; }
    // Runs the program on the input: the values it leaves on top of its
    // stack, one per "Range" interval, clipped to them (nothing when the
    // program fails).
    void Evaluate(const double* input, std::vector<double>& output) const override;
    // Runs the calculator program (with or without its braces) once on the
    // input 1 and keeps what is left on its stack. False for a null text or a
    // program that fails (an unknown operator, an empty or overfull stack, a
    // run past its step bound).
    virtual bool LoadProgram(const PoDoFo::PdfObject* dictionary, PoDoFo::PdfMemDocument* document,
                             const char* text, std::size_t length);

    std::vector<double> results;  // of the input 1
    std::string program;
};

// The function of a dictionary, or null (no usable "FunctionType", a type
// other than 0, 2, 3 and 4, or a dictionary the tables cannot hold). The
// caller owns the result.
CQZ_PDFParser_Function* CreatePdfFunction(const PoDoFo::PdfObject* dictionary,
                                          PoDoFo::PdfMemDocument* document,
                                          PDF_PAGE_READER* reader);

// The calculator's bounds.
constexpr std::size_t kMaxPdfCalculatorStack = 100;
constexpr std::size_t kMaxPdfCalculatorSteps = 100000;
constexpr std::size_t kMaxPdfCalculatorProgram = 65536;

// Runs a calculator program (the text between the outer braces, or with
// them) on the given inputs. False, with `stack` undefined, when it fails.
bool RunPdfCalculator(const char* text, std::size_t length, const std::vector<double>& inputs,
                      std::vector<double>& stack);
