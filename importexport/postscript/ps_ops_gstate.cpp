// Graphics state, line parameter and colour operators. The PostScript colour
// operators set both colours; the Illustrator ones (in the Illustrator
// dictionary) set one of them.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_gstate.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_graphics_ops.h"
#include "importexport/postscript/ps_standard_dicts.h"
#include "importexport/postscript/ps_values.h"

// Each operator here takes its operands from the interpreter's operand stack, reads or changes the
// current graphics state, and returns false through the error helpers when an operand is missing
// or unsuitable. The state is looked up afresh by CurrentPsState, because gsave and grestore
// change which one is current. Colour setters turn their operands into RGB and pass through
// SetPsColor, which drops the kept CMYK values and the pattern, so KeepPsCmyk has to run after it.
// The current-value operators push numbers or copies, so that a program does not get hold of the
// state's own objects.
CQZ_PostscriptVM_Object_GState* CurrentPsState(POSTSCRIPT_INTERPRETER* context) {
    return CurrentGraphicsState(context->graphicsStates);
}

// Fills the array from its end, since the last operand is on top: for "0.1 0.2 0.3 setrgbcolor"
// values becomes 0.1, 0.2, 0.3. On failure the operands already popped are not put back and values
// may be partly written, so callers use it only after true.
bool PopPsNumbers(POSTSCRIPT_INTERPRETER* context, double* values, int count) {
    bool numbers = true;
    for (int i = count - 1; i >= 0; --i) {
        PsHeld operand = PopPsOperand(context);
        if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
        // A wrong type is only noted here and the popping goes on, so a missing operand further
        // down is reported as stack underflow in preference to the type error.
        if (!IsPsNumber(operand.get())) numbers = false;
        values[i] = operand->GetReal();
    }
    return numbers ? true : FailPs(context, PS_ERROR_TYPE_CHECK);
}

// Sets one or both colours by exclusion. A target of None passes both tests and would set both
// colours, so callers have to filter it out first, as the SetPs functions below do.
void SetPsColor(CQZ_PostscriptVM_Object_GState* state, PsColorTarget target, const double rgb[3]) {
    if (target != PsColorTarget::Stroke) std::copy(rgb, rgb + 3, state->fillColor);
    if (target != PsColorTarget::Fill) std::copy(rgb, rgb + 3, state->strokeColor);
    // The kept CMYK values describe the colour being replaced. The flag is cleared even when only
    // one of the two colours changes.
    state->cmykKept = 0;
    // A plain colour ends the use of the pattern. The pointer is cleared right after the release,
    // so nothing later can use or release the old object through it.
    ReleaseObject(state->pattern);
    state->pattern = nullptr;
}

namespace {

// Keeps the four components as they were given, beside the RGB made from them. Call it after
// SetPsColor, which would otherwise reset the flag set here.
void KeepPsCmyk(CQZ_PostscriptVM_Object_GState* state, const double cmyk[4]) {
    std::copy(cmyk, cmyk + 4, state->cmykColor);
    state->cmykKept = 1;
}

}  // namespace

// The operand is popped and checked even when the target is None, so the operand stack ends up the
// same whether or not a colour is set. A grey of 0.5 becomes the RGB triple 0.5, 0.5, 0.5.
bool SetPsGray(POSTSCRIPT_INTERPRETER* context, PsColorTarget target) {
    double gray;
    if (!PopPsNumbers(context, &gray, 1)) return false;
    const double rgb[3] = {gray, gray, gray};
    if (target != PsColorTarget::None) SetPsColor(CurrentPsState(context), target, rgb);
    return true;
}

bool SetPsRgb(POSTSCRIPT_INTERPRETER* context, PsColorTarget target) {
    double rgb[3];
    if (!PopPsNumbers(context, rgb, 3)) return false;
    if (target != PsColorTarget::None) SetPsColor(CurrentPsState(context), target, rgb);
    return true;
}

// Converts to RGB for painting and, for some targets, keeps the original components as well. The
// operands are consumed for every target, None included.
bool SetPsCmyk(POSTSCRIPT_INTERPRETER* context, PsColorTarget target) {
    double cmyk[4];
    if (!PopPsNumbers(context, cmyk, 4)) return false;
    double rgb[3];
    SetColorFromCmyk(cmyk[0], cmyk[1], cmyk[2], cmyk[3], rgb);
    if (target != PsColorTarget::None) SetPsColor(CurrentPsState(context), target, rgb);
    // The state has a single set of kept CMYK values for its two colours, so they are stored only
    // when both colours were set from them. With Fill or Stroke alone the flag stays cleared by
    // SetPsColor.
    if (target == PsColorTarget::Both) KeepPsCmyk(CurrentPsState(context), cmyk);
    return true;
}

// Sets both colours from components in the named space. The caller supplies at least one, three or
// four values for grey, RGB and CMYK, as no count is passed to check against.
void ApplyColorComponents(CQZ_PostscriptVM_Object_GState* state, const std::string& space,
                          const double* components) {
    double rgb[3];
    if (space == "DeviceGray") {
        rgb[0] = rgb[1] = rgb[2] = components[0];
    } else if (space == "DeviceRGB") {
        std::copy(components, components + 3, rgb);
    } else if (space == "DeviceCMYK") {
        SetColorFromCmyk(components[0], components[1], components[2], components[3], rgb);
    } else {
        // Another space leaves the state wholly as it was: the colours, the kept CMYK values and
        // the pattern all stay.
        return;
    }
    SetPsColor(state, PsColorTarget::Both, rgb);
    // This comes after SetPsColor because that call clears the flag which KeepPsCmyk sets.
    if (space == "DeviceCMYK") KeepPsCmyk(state, components);
}

namespace {

bool PopPsNumber(POSTSCRIPT_INTERPRETER* context, double& value) {
    return PopPsNumbers(context, &value, 1);
}

// A number read as an integer (a real truncated as GetInt does).
bool PopPsInteger(POSTSCRIPT_INTERPRETER* context, int32_t& value) {
    PsHeld operand = PopPsOperand(context);
    if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsNumber(operand.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    value = operand->GetInt();
    return true;
}

// The current colour's components in the current space, from the stroke
// colour; spaces without device components leave their elements null.
CQZ_PostscriptVM_Object_Array* BuildCurrentColorArray(const CQZ_PostscriptVM_Object_GState* state) {
    const std::string space = state->ColorSpaceName();
    // The length follows from the space, not from what is filled in below. The new array is handed
    // to the caller, which pushes it on the operand stack.
    auto* array = new CQZ_PostscriptVM_Object_Array(ColorComponentCount(space));
    const double* rgb = state->strokeColor;
    // An array the budget left short takes nothing.
    auto put = [array](int32_t index, double value) {
        if (index < array->GetLength()) {
            array->SetElement(index, new CQZ_PostscriptVM_Object_Real(value));
        }
    };
    // A one-component space reports the first stroke channel. For a colour set as grey the three
    // channels are equal, so a grey of 0.25 reads back as 0.25.
    if (space == "DeviceGray" || space == "CIEBasedA" || space == "Indexed") {
        put(0, rgb[0]);
    } else if (space == "DeviceRGB" || space == "CIEBasedABC") {
        for (int32_t i = 0; i < 3; ++i) put(i, rgb[i]);
    } else if (space == "DeviceCMYK") {
        double cmyk[4];
        // CMYK is asked of the state instead of being worked out from rgb here, as the state may
        // hold the components that were originally given.
        state->CurrentCmyk(cmyk);
        for (int32_t i = 0; i < 4; ++i) put(i, cmyk[i]);
    }
    return array;
}

// Looks before it pops, so an operand of the wrong type is still on the stack when the error is
// reported. PopPsNumbers differs in this: it consumes what it rejects.
bool PopPsStateOperand(POSTSCRIPT_INTERPRETER* context, PsHeld& held) {
    CQZ_PostscriptVM_Object* top = context->operandStack.Peek(0);
    if (!top) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (top->typeCode != PS_TYPE_GSTATE) return FailPs(context, PS_ERROR_TYPE_CHECK);
    held = PopPsOperand(context);
    return true;
}

}  // namespace

bool PsGState(POSTSCRIPT_INTERPRETER* context) {
    // A clone is pushed and not the current state itself, which goes on changing with the
    // operators that follow.
    context->operandStack.Push(CurrentPsState(context)->Clone());
    return true;
}

// The state object on top is the destination. It is only peeked at, because the filled object is
// also the operator's result and stays where it is.
bool PsCurrentGState(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object* top = context->operandStack.Peek(0);
    if (!top) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (top->typeCode != PS_TYPE_GSTATE) return FailPs(context, PS_ERROR_TYPE_CHECK);
    // CopyGraphicsState copies from the object it is called on into its argument. Here the current
    // state is the source, and in PsSetGState the roles are swapped.
    CurrentPsState(context)->CopyGraphicsState(*static_cast<CQZ_PostscriptVM_Object_GState*>(top));
    return true;
}

bool PsSetGState(POSTSCRIPT_INTERPRETER* context) {
    // Holds the popped state until the function returns, so the source of the copy outlives the
    // copying.
    PsHeld held;
    if (!PopPsStateOperand(context, held)) return false;
    static_cast<CQZ_PostscriptVM_Object_GState*>(held.get())
        ->CopyGraphicsState(*CurrentPsState(context));
    return true;
}

bool PsGSave(POSTSCRIPT_INTERPRETER* context) {
    const size_t depth = context->graphicsStates.graphicsStateStack.size();
    // A limit below 1 counts as 1. With a limit of 32, a save at stack size 31 goes through and
    // one at size 32 fails.
    if (depth >= static_cast<size_t>(std::max(context->limits.graphicsStateDepth, 1))) {
        return FailPs(context, PS_ERROR_LIMIT_CHECK);
    }
    // Copying the path is work in proportion to its points: a loop that
    // saves a growing path ends at the operation budget.
    const CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    // A state may have no clip path, which then adds nothing to the cost. A path of 100 points, a
    // clip path of 4 and 2 dash lengths are charged as 106 operations.
    const int64_t clipPoints = state->clipPath ? state->clipPath->pointCount : 0;
    const auto dashes = static_cast<int64_t>(state->dashLengths.size());
    // The charge is made before the copy, so a save that goes over the budget ends without copying
    // anything.
    if (!CountPostscriptOperations(context, state->path.pointCount + clipPoints + dashes)) {
        return false;
    }
    PushGraphicsStateCopy(context->graphicsStates);
    return true;
}

bool PsGRestore(POSTSCRIPT_INTERPRETER* context) {
    // The result is ignored on purpose of the operator's contract here: a restore with nothing
    // left to restore is not reported as an error.
    PopGraphicsState(context->graphicsStates);
    return true;
}

bool PsGRestoreAll(POSTSCRIPT_INTERPRETER* context) {
    // The pop itself does the work, and the loop ends when it reports that it could not restore
    // another state.
    while (PopGraphicsState(context->graphicsStates)) {
    }
    return true;
}

bool PsInitGraphics(POSTSCRIPT_INTERPRETER* context) {
    CurrentPsState(context)->InitGraphicsState();
    return true;
}

bool PsSetLineWidth(POSTSCRIPT_INTERPRETER* context) {
    double value;
    // The state is touched only after the operand has passed its check, so a failed call keeps the
    // old width. The other line parameter setters follow the same order.
    if (!PopPsNumber(context, value)) return false;
    CurrentPsState(context)->lineWidth = value;
    return true;
}

bool PsSetLineCap(POSTSCRIPT_INTERPRETER* context) {
    int32_t value;
    // Any number is accepted, so a real such as 1.0 works as a cap style, and 1.7 is stored as 1.
    if (!PopPsInteger(context, value)) return false;
    CurrentPsState(context)->lineCap = value;
    return true;
}

bool PsSetLineJoin(POSTSCRIPT_INTERPRETER* context) {
    int32_t value;
    if (!PopPsInteger(context, value)) return false;
    CurrentPsState(context)->lineJoin = value;
    return true;
}

bool PsSetMiterLimit(POSTSCRIPT_INTERPRETER* context) {
    double value;
    if (!PopPsNumber(context, value)) return false;
    CurrentPsState(context)->miterLimit = value;
    return true;
}

bool PsSetFlat(POSTSCRIPT_INTERPRETER* context) {
    double value;
    if (!PopPsNumber(context, value)) return false;
    CurrentPsState(context)->flatness = value;
    return true;
}

// Reads "array offset setdash". The lengths are gathered in a local vector and the state is
// assigned only after every element has passed, so a bad element leaves the earlier dash pattern
// in force.
bool PsSetDash(POSTSCRIPT_INTERPRETER* context) {
    PsHeld offset = PopPsOperand(context);
    if (!offset) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld array = PopPsOperand(context);
    if (!array) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsNumber(offset.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    if (array->typeCode != PS_TYPE_ARRAY && array->typeCode != PS_TYPE_PACKED_ARRAY) {
        return FailPs(context, PS_ERROR_TYPE_CHECK);
    }
    auto* elements = static_cast<CQZ_PostscriptVM_Object_Array*>(array.get());
    const int32_t count = elements->GetLength();
    // The array's length is charged to the operation budget before the loop, so a program cannot
    // repeat large dash arrays without cost.
    if (!CountPostscriptOperations(context, count)) return false;
    std::vector<double> lengths;
    // The sum tells a usable pattern from one without any length. The array [3 0] sums to 3 and is
    // kept whole, while [0 0] and an empty array sum to 0 and both give a solid line.
    double total = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        CQZ_PostscriptVM_Object* element = elements->ElementAt(i);
        if (!element || !IsPsNumber(element)) return FailPs(context, PS_ERROR_TYPE_CHECK);
        const double length = element->GetReal();
        // Written as a negated comparison so that NaN, for which every ordered comparison is
        // false, is refused together with negative lengths. The second test refuses infinity.
        if (!(length >= 0.0) || !std::isfinite(length)) {
            return FailPs(context, PS_ERROR_RANGE_CHECK);
        }
        lengths.push_back(length);
        total += length;
    }
    // All zeros draw no dashes: the line stays solid.
    if (!(total > 0.0)) lengths.clear();
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    state->dashLengths = std::move(lengths);
    state->dashOffset = offset->GetReal();
    return true;
}

bool PsSetStrokeAdjust(POSTSCRIPT_INTERPRETER* context) {
    PsHeld operand = PopPsOperand(context);
    if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // GetInt gives a boolean as zero or nonzero, and the field is normalised to exactly 0 or 1.
    CurrentPsState(context)->strokeAdjust = operand->GetInt() != 0 ? 1 : 0;
    return true;
}

bool PsCurrentLineWidth(POSTSCRIPT_INTERPRETER* context) {
    PushPsReal(context, CurrentPsState(context)->lineWidth);
    return true;
}

bool PsCurrentLineCap(POSTSCRIPT_INTERPRETER* context) {
    // The integer field goes out as a real. PsSetLineCap accepts any number, so the value can be
    // handed straight back to it.
    PushPsReal(context, CurrentPsState(context)->lineCap);
    return true;
}

bool PsCurrentLineJoin(POSTSCRIPT_INTERPRETER* context) {
    PushPsReal(context, CurrentPsState(context)->lineJoin);
    return true;
}

bool PsCurrentMiterLimit(POSTSCRIPT_INTERPRETER* context) {
    PushPsReal(context, CurrentPsState(context)->miterLimit);
    return true;
}

bool PsCurrentFlat(POSTSCRIPT_INTERPRETER* context) {
    PushPsReal(context, CurrentPsState(context)->flatness);
    return true;
}

// Pushes the array first and the offset on top, the order in which PsSetDash takes them, so the
// result can be used to restore the pattern. A solid line gives an empty array. The array is built
// anew, so changing it does not change the state.
bool PsCurrentDash(POSTSCRIPT_INTERPRETER* context) {
    const CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    auto* array = new CQZ_PostscriptVM_Object_Array;
    for (double length : state->dashLengths) array->Append(new CQZ_PostscriptVM_Object_Real(length));
    context->operandStack.Push(array);
    PushPsReal(context, state->dashOffset);
    return true;
}

bool PsCurrentStrokeAdjust(POSTSCRIPT_INTERPRETER* context) {
    PushPsBool(context, CurrentPsState(context)->strokeAdjust != 0);
    return true;
}

bool PsSetGray(POSTSCRIPT_INTERPRETER* context) {
    return SetPsGray(context, PsColorTarget::Both);
}

bool PsSetRgbColor(POSTSCRIPT_INTERPRETER* context) {
    return SetPsRgb(context, PsColorTarget::Both);
}

bool PsSetCmykColor(POSTSCRIPT_INTERPRETER* context) {
    // Both is the target for which SetPsCmyk also keeps the four operands beside the RGB.
    return SetPsCmyk(context, PsColorTarget::Both);
}

bool PsSetHsbColor(POSTSCRIPT_INTERPRETER* context) {
    double hsb[3];
    if (!PopPsNumbers(context, hsb, 3)) return false;
    double rgb[3];
    // Only the RGB result is stored. PsCurrentHsbColor works hue back out of it, so "0.3 0 0.5
    // sethsbcolor" is stored as a plain grey of 0.5 and its hue of 0.3 cannot be recovered.
    SetColorFromHsb(hsb[0], hsb[1], hsb[2], rgb);
    SetPsColor(CurrentPsState(context), PsColorTarget::Both, rgb);
    return true;
}

bool PsCurrentGray(POSTSCRIPT_INTERPRETER* context) {
    const double* rgb = CurrentPsState(context)->strokeColor;
    // The plain mean of the stroke channels: 0.9, 0.3 and 0.0 give 0.4. The fill colour has no
    // part in it, which matters after an operator that set the fill alone.
    PushPsReal(context, (rgb[0] + rgb[1] + rgb[2]) / 3.0);
    return true;
}

bool PsCurrentRgbColor(POSTSCRIPT_INTERPRETER* context) {
    // Pushed in the order red, green, blue, which leaves blue on top, as setrgbcolor expects.
    for (double component : CurrentPsState(context)->strokeColor) PushPsReal(context, component);
    return true;
}

bool PsCurrentHsbColor(POSTSCRIPT_INTERPRETER* context) {
    double hsb[3];
    PsRgbToHsb(CurrentPsState(context)->strokeColor, hsb);
    for (double component : hsb) PushPsReal(context, component);
    return true;
}

bool PsCurrentCmykColor(POSTSCRIPT_INTERPRETER* context) {
    double cmyk[4];
    CurrentPsState(context)->CurrentCmyk(cmyk);
    for (double component : cmyk) PushPsReal(context, component);
    return true;
}

bool PsSetColorSpace(POSTSCRIPT_INTERPRETER* context) {
    // The operand stays held until the return, so the array is still alive while the state reads
    // the space from it.
    PsHeld operand = PopPsOperand(context);
    if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    if (operand->typeCode == PS_TYPE_ARRAY || operand->typeCode == PS_TYPE_PACKED_ARRAY) {
        state->SetColorSpaceByArray(static_cast<CQZ_PostscriptVM_Object_Array*>(operand.get()));
    } else if (operand->typeCode == PS_TYPE_NAME) {
        state->SetColorSpaceByName(operand->GetText());
    } else {
        return FailPs(context, PS_ERROR_TYPE_CHECK);
    }
    return true;
}

// How many operands are taken depends on the current colour space, so setcolorspace has to come
// before the setcolor that relies on it.
bool PsSetColor(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object_GState* state = CurrentPsState(context);
    const std::string space = state->ColorSpaceName();
    if (space == "Pattern") {
        // The pattern and one component; "setpattern" is what installs one.
        for (int i = 0; i < 2; ++i) {
            if (!PopPsOperand(context)) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
        }
        return true;
    }
    // An Indexed colour is a single index, whatever its base space. The count must not go above 4,
    // the size of the array below.
    const int32_t count = space == "Indexed" ? 1 : ColorComponentCount(space);
    double components[4] = {0.0, 0.0, 0.0, 0.0};
    // Filled backwards as in PopPsNumbers. For DeviceRGB the result is red, green, blue and an
    // unused 0.
    for (int32_t i = count - 1; i >= 0; --i) {
        PsHeld operand = PopPsOperand(context);
        if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
        components[i] = operand->GetReal();
    }
    // Spaces other than the three device ones have had their operands consumed by now, but
    // ApplyColorComponents leaves the colour unchanged for them.
    ApplyColorComponents(state, space, components);
    return true;
}

bool PsCurrentColor(POSTSCRIPT_INTERPRETER* context) {
    context->operandStack.Push(BuildCurrentColorArray(CurrentPsState(context)));
    return true;
}

bool PsCurrentColorSpace(POSTSCRIPT_INTERPRETER* context) {
    // The state has to have a colour array at this point. A copy is pushed, so a program that
    // writes into the result does not alter the state's space.
    context->operandStack.Push(CurrentPsState(context)->colorArray->Clone());
    return true;
}

bool PsSetOverprint(POSTSCRIPT_INTERPRETER* context) {
    PsHeld operand = PopPsOperand(context);
    if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // The operand is checked and then dropped; no overprint setting is stored in the state.
    return operand->typeCode == PS_TYPE_BOOLEAN ? true : FailPs(context, PS_ERROR_TYPE_CHECK);
}

bool PsSetTransfer(POSTSCRIPT_INTERPRETER* context) {
    PsHeld operand = PopPsOperand(context);
    if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // The procedure is checked and dropped without being stored, so PsCurrentTransfer does not
    // report it.
    return IsPsProcedure(operand.get()) ? true : FailPs(context, PS_ERROR_TYPE_CHECK);
}

bool PsSetColorTransfer(POSTSCRIPT_INTERPRETER* context) {
    bool procedures = true;
    for (int i = 0; i < 4; ++i) {
        PsHeld operand = PopPsOperand(context);
        if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
        // As in PopPsNumbers, all four operands are popped before a wrong type is reported, so a
        // missing one takes precedence.
        if (!IsPsProcedure(operand.get())) procedures = false;
    }
    return procedures ? true : FailPs(context, PS_ERROR_TYPE_CHECK);
}

bool PsCurrentTransfer(POSTSCRIPT_INTERPRETER* context) {
    // The first entry stands for the single transfer function. Nothing is pushed when that entry
    // is null.
    CQZ_PostscriptVM_Object* transfer = context->graphicsStates.currentTransfer[0];
    if (transfer) context->operandStack.Push(transfer->Clone());
    return true;
}

bool PsCurrentColorTransfer(POSTSCRIPT_INTERPRETER* context) {
    // Entries are pushed in array order, the last on top, and null ones are skipped, so the number
    // of results depends on how many are set.
    for (CQZ_PostscriptVM_Object* transfer : context->graphicsStates.currentTransfer) {
        if (transfer) context->operandStack.Push(transfer->Clone());
    }
    return true;
}

bool PsCurrentScreen(POSTSCRIPT_INTERPRETER* context) {
    // Fixed answers: a frequency of 60, an angle of 0, and a null object in the place of the spot
    // function.
    PushPsInt(context, 60);
    PushPsInt(context, 0);
    context->operandStack.Push(new CQZ_PostscriptVM_Object_Null);
    return true;
}

bool PsCurrentHalftone(POSTSCRIPT_INTERPRETER* context) {
    // The halftone comes from its own stack in the context, not from the graphics state.
    CQZ_PostscriptVM_Object* halftone = context->halftoneStack.currentHalftone;
    if (halftone) context->operandStack.Push(halftone->Clone());
    return true;
}

bool PsCurrentBlackGeneration(POSTSCRIPT_INTERPRETER* context) {
    context->operandStack.Push(CurrentPsState(context)->blackGeneration->Clone());
    return true;
}

bool PsCurrentUndercolorRemoval(POSTSCRIPT_INTERPRETER* context) {
    context->operandStack.Push(CurrentPsState(context)->undercolorRemoval->Clone());
    return true;
}
