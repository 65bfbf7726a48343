// The Illustrator procedure set as native operators. The colour operators
// and the "v"/"y" curves serve several names and tell them apart by their
// registered text; a copy made by Clone has no text.
#include <algorithm>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_graphics_ops.h"
#include "importexport/postscript/ps_gstate.h"
#include "importexport/postscript/ps_matrix.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_operator_table.h"
#include "importexport/postscript/ps_standard_dicts.h"

namespace {

// Pops `count` operands, reading each as an integer and ignoring it.
bool DiscardPsAiIntegers(POSTSCRIPT_INTERPRETER* context, int count) {
    // Operands leave from the top of the stack down, and a shortage shows only when it is reached:
    // with nine wanted and four present, the four are already gone when the underflow is reported.
    // Only underflow is reported here; the type of an operand is not checked.
    for (int i = 0; i < count; ++i) {
        PsHeld operand = PopPsOperand(context);
        if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
        (void)operand->GetInt();
    }
    return true;
}

// Serves the names "XR", "D", "A", "Ap", "Ar", "O" and "R". Their operand has to leave the stack,
// or the next operator would take it for one of its own, but its value is not kept.
bool PsAiIgnoreOne(POSTSCRIPT_INTERPRETER* context) {
    return DiscardPsAiIntegers(context, 1);
}

// "XI": a matrix array under twelve numbers, all kept in `imageParams`; the
// picture's data follow as comments and are skipped with them.
bool PsAiImage(POSTSCRIPT_INTERPRETER* context) {
    // The numbers wait in a local array until the matrix has passed its checks, so an "XI" that
    // fails leaves `imageParams` as it was.
    double numbers[12];
    // The number written last is on top, so the array fills from its end: in "[...] 1 2 ... 12 XI"
    // the 12 lands in numbers[11] and the 1 in numbers[0].
    for (int i = 11; i >= 0; --i) {
        PsHeld operand = PopPsOperand(context);
        if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
        numbers[i] = operand->GetReal();
    }
    // The matrix was pushed before the numbers, so it can be reached only once all twelve are
    // popped.
    PsHeld matrix = PopPsOperand(context);
    if (!matrix) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // This test has to come before the cast below, which does not check what it is given. Both
    // plain and packed arrays pass.
    if (matrix->typeCode != PS_TYPE_ARRAY && matrix->typeCode != PS_TYPE_PACKED_ARRAY) {
        return FailPs(context, PS_ERROR_TYPE_CHECK);
    }
    auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(matrix.get());
    // Six elements are needed for the matrix. A longer array is accepted too, and only a shorter
    // one is a range error.
    if (array->GetLength() < 6) return FailPs(context, PS_ERROR_RANGE_CHECK);
    MATRIX_3X3 values;
    ReadMatrixArray(array, values);
    // From here nothing can fail. Slots 0 to 11 take the numbers in the order they were written.
    std::copy(numbers, numbers + 12, context->imageParams);
    // Flattens the first two columns row by row, so that the six values go to slots 12 to 17:
    // m[0][0] to slot 12, m[0][1] to 13, and so on to m[2][1] in 17. `imageParams` therefore needs
    // room for at least eighteen values.
    const double elements[6] = {values.m[0][0], values.m[0][1], values.m[1][0],
                                values.m[1][1], values.m[2][0], values.m[2][1]};
    std::copy(elements, elements + 6, context->imageParams + 12);
    return true;
}

// "Lb" takes nine operands and keeps none of them; its partner "LB" runs PsNoEffect.
bool PsAiLayerBegin(POSTSCRIPT_INTERPRETER* context) {
    return DiscardPsAiIntegers(context, 9);
}

bool PsAiLayerName(POSTSCRIPT_INTERPRETER* context) {
    // The operand is popped before its type is known, so it is consumed even when the type check
    // fails. The name itself is not stored.
    PsHeld operand = PopPsOperand(context);
    if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    return operand->typeCode == PS_TYPE_STRING ? true : FailPs(context, PS_ERROR_TYPE_CHECK);
}

bool PsAiCompoundBegin(POSTSCRIPT_INTERPRETER* context) {
    // Sets the count instead of raising it, so groups do not nest: after "*u *u" it is still 1,
    // and the first "*U" brings it back to 0.
    CurrentPsState(context)->path.compoundCount = 1;
    return true;
}

bool PsAiCompoundEnd(POSTSCRIPT_INTERPRETER* context) {
    CurrentPsState(context)->path.compoundCount = 0;
    return true;
}

// This and the seven functions below differ only in the flags they hand to PaintPsPath. In the
// names they serve, the lower-case letter adds PS_PAINT_CLOSE to what its capital does: "F" fills,
// "f" closes and fills; "N" passes no flag, "n" only the closing one.
bool PsAiNoPaint(POSTSCRIPT_INTERPRETER* context) {
    return PaintPsPath(context, 0);
}
bool PsAiCloseNoPaint(POSTSCRIPT_INTERPRETER* context) {
    return PaintPsPath(context, PS_PAINT_CLOSE);
}
bool PsAiFill(POSTSCRIPT_INTERPRETER* context) {
    return PaintPsPath(context, PS_PAINT_FILL);
}
bool PsAiCloseFill(POSTSCRIPT_INTERPRETER* context) {
    return PaintPsPath(context, PS_PAINT_CLOSE | PS_PAINT_FILL);
}
bool PsAiStroke(POSTSCRIPT_INTERPRETER* context) {
    return PaintPsPath(context, PS_PAINT_STROKE);
}
bool PsAiCloseStroke(POSTSCRIPT_INTERPRETER* context) {
    return PaintPsPath(context, PS_PAINT_CLOSE | PS_PAINT_STROKE);
}
bool PsAiFillStroke(POSTSCRIPT_INTERPRETER* context) {
    return PaintPsPath(context, PS_PAINT_FILL | PS_PAINT_STROKE);
}
bool PsAiCloseFillStroke(POSTSCRIPT_INTERPRETER* context) {
    return PaintPsPath(context, PS_PAINT_CLOSE | PS_PAINT_FILL | PS_PAINT_STROKE);
}

// The colour an Illustrator colour operator sets, by its registered name.
PsColorTarget AiColorTarget(const std::string& text, const char* fillName, const char* strokeName) {
    // The comparison minds case, as case is all that separates the two names: "g" gives Fill and
    // "G" gives Stroke. Text that is neither, such as the empty text of a clone, gives None.
    if (text == fillName) return PsColorTarget::Fill;
    if (text == strokeName) return PsColorTarget::Stroke;
    return PsColorTarget::None;
}

}  // namespace

// Defines an operator class that needs no code of its own: the behaviour function is a template
// argument of the base, which also receives the class itself. It suits only behaviours that need
// nothing but the context; one that depends on the registered name needs a hand-written class like
// those further down.
#define PS_AI_CLASS(Class, behaviour) \
    class Class final : public CQZ_PostscriptVM_Object_OperatorWith<Class, behaviour> {};

// One behaviour may stand behind several classes: PsAiIgnoreOne backs seven of these, and
// PsNoEffect two.
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiLayerBegin, PsAiLayerBegin)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiLayerEnd, PsNoEffect)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiLayerName, PsAiLayerName)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiSetFillRule, PsAiIgnoreOne)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiWindingOrder, PsAiIgnoreOne)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiImage, PsAiImage)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiCurveTo, PsCurveTo)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiLineTo, PsLineTo)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiClosePath, PsClosePath)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiCompoundPathGroup, PsAiCompoundBegin)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiCompoundPathUngroup, PsAiCompoundEnd)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiPaintNoFillNoStroke, PsAiNoPaint)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiPaintClosePathNoFillNoStroke, PsAiCloseNoPaint)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiPaintFill, PsAiFill)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiPaintClosePathFill, PsAiCloseFill)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiPaintStroke, PsAiStroke)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiPaintClosePathStroke, PsAiCloseStroke)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiPaintFillStroke, PsAiFillStroke)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiPaintClosePathFillStroke, PsAiCloseFillStroke)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiLocked, PsAiIgnoreOne)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiShowCenter, PsAiIgnoreOne)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiResolution, PsAiIgnoreOne)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiNonPrintingObjects, PsNoEffect)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiFillOverprint, PsAiIgnoreOne)
PS_AI_CLASS(CQZ_PostscriptVM_Object_Operator_AiStrokeOverprint, PsAiIgnoreOne)

#undef PS_AI_CLASS

// The classes that read their own text.
class CQZ_PostscriptVM_Object_Operator_AiCurveInsert final
    : public CQZ_PostscriptVM_Object_Operator {
public:
    CQZ_PostscriptVM_Object* Clone() override {
        return new CQZ_PostscriptVM_Object_Operator_AiCurveInsert;
    }
    bool Execute(POSTSCRIPT_INTERPRETER* context) override {
        // The flag is true for "y" and "Y" and false for "v" and "V". Case makes no difference
        // here, unlike in the colour operators.
        return PsCurveInsert(context, text == "y" || text == "Y");
    }
};

class CQZ_PostscriptVM_Object_Operator_AiSetGray final : public CQZ_PostscriptVM_Object_Operator {
public:
    CQZ_PostscriptVM_Object* Clone() override {
        return new CQZ_PostscriptVM_Object_Operator_AiSetGray;
    }
    bool Execute(POSTSCRIPT_INTERPRETER* context) override {
        // The text read here is the name that InstallEntry gave the object, so the object must be
        // installed before it runs.
        return SetPsGray(context, AiColorTarget(text, "g", "G"));
    }
};

class CQZ_PostscriptVM_Object_Operator_AiSetCmykColor final
    : public CQZ_PostscriptVM_Object_Operator {
public:
    CQZ_PostscriptVM_Object* Clone() override {
        return new CQZ_PostscriptVM_Object_Operator_AiSetCmykColor;
    }
    bool Execute(POSTSCRIPT_INTERPRETER* context) override {
        return SetPsCmyk(context, AiColorTarget(text, "k", "K"));
    }
};

class CQZ_PostscriptVM_Object_Operator_AiSetRgbColor final
    : public CQZ_PostscriptVM_Object_Operator {
public:
    CQZ_PostscriptVM_Object* Clone() override {
        return new CQZ_PostscriptVM_Object_Operator_AiSetRgbColor;
    }
    bool Execute(POSTSCRIPT_INTERPRETER* context) override {
        // The two names differ only in their second letter: "Xa" selects Fill and "XA" Stroke.
        return SetPsRgb(context, AiColorTarget(text, "Xa", "XA"));
    }
};

namespace {

// A constructor has no address to put in a table, so each class gets a small function that has
// one.
template <typename Class>
CQZ_PostscriptVM_Object* MakePsAiOperator() {
    return new Class;
}

// A null `make` marks a name that is served by the system operator of the same name.
struct PS_AI_ENTRY {
    const char* name;
    CQZ_PostscriptVM_Object* (*make)();
};

}  // namespace

bool CQZ_PostscriptVM_Object_DictAi::InstallEntries() {
// The short class name is pasted onto the common prefix, so AiLayerBegin stands for
// CQZ_PostscriptVM_Object_Operator_AiLayerBegin.
#define PS_AI(name, Class) \
    { name, MakePsAiOperator<CQZ_PostscriptVM_Object_Operator_##Class> }
#define PS_SYS(name) \
    { name, nullptr }
    // The table holds only names and function pointers, so it can be shared by all dictionaries of
    // this class; the operators themselves are made anew at each installation. Names are
    // case-sensitive and no two are equal, so every row gets its own entry.
    static const PS_AI_ENTRY kEntries[] = {
        PS_AI("Lb", AiLayerBegin),
        PS_AI("LB", AiLayerEnd),
        PS_AI("Ln", AiLayerName),
        PS_SYS("w"),
        PS_SYS("j"),
        PS_SYS("J"),
        PS_SYS("M"),
        PS_SYS("d"),
        PS_SYS("i"),
        PS_AI("XR", AiSetFillRule),
        PS_AI("D", AiWindingOrder),
        PS_AI("XI", AiImage),
        PS_AI("c", AiCurveTo),
        PS_AI("C", AiCurveTo),
        PS_AI("l", AiLineTo),
        PS_AI("L", AiLineTo),
        PS_SYS("m"),
        PS_AI("v", AiCurveInsert),
        PS_AI("V", AiCurveInsert),
        PS_AI("y", AiCurveInsert),
        PS_AI("Y", AiCurveInsert),
        PS_AI("h", AiClosePath),
        PS_AI("H", AiClosePath),
        PS_AI("*u", AiCompoundPathGroup),
        PS_AI("*U", AiCompoundPathUngroup),
        PS_AI("N", AiPaintNoFillNoStroke),
        PS_AI("n", AiPaintClosePathNoFillNoStroke),
        PS_AI("F", AiPaintFill),
        PS_AI("f", AiPaintClosePathFill),
        PS_AI("S", AiPaintStroke),
        PS_AI("s", AiPaintClosePathStroke),
        PS_AI("B", AiPaintFillStroke),
        PS_AI("b", AiPaintClosePathFillStroke),
        PS_AI("A", AiLocked),
        PS_AI("Ap", AiShowCenter),
        PS_AI("Ar", AiResolution),
        PS_AI("k", AiSetCmykColor),
        PS_AI("K", AiSetCmykColor),
        PS_AI("g", AiSetGray),
        PS_AI("G", AiSetGray),
        PS_AI("Xa", AiSetRgbColor),
        PS_AI("XA", AiSetRgbColor),
        PS_AI("Np", AiNonPrintingObjects),
        PS_AI("O", AiFillOverprint),
        PS_AI("R", AiStrokeOverprint),
    };
#undef PS_AI
#undef PS_SYS
    // Each row makes its own object, even where rows share a class. "k" and "K" need that, because
    // the text set by InstallEntry is the only thing that tells the two objects apart.
    for (const PS_AI_ENTRY& entry : kEntries) {
        InstallEntry(entry.name, entry.make ? entry.make() : MakeSystemPsOperator(entry.name));
    }
    return true;
}
