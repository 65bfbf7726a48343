// The operator table of systemdict: one class per name, registered in the
// table's order.
#include "importexport/postscript/ps_operator_table.h"

#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_standard_dicts.h"
#include "importexport/postscript/ps_values.h"

#define PS_OPERATOR_CLASS(Name, behaviour)                                                    \
    class CQZ_PostscriptVM_Object_Operator_##Name final                                       \
        : public CQZ_PostscriptVM_Object_OperatorWith<CQZ_PostscriptVM_Object_Operator_##Name, \
                                                      behaviour> {};

PS_OPERATOR_CLASS(CountExecStack, PsNoEffect)
PS_OPERATOR_CLASS(ExecStack, PsNoEffect)
PS_OPERATOR_CLASS(Start, PsNoEffect)
PS_OPERATOR_CLASS(SetScreen, PsNoEffect)
PS_OPERATOR_CLASS(SetColorScreen, PsNoEffect)
PS_OPERATOR_CLASS(CurrentColorScreen, PsNoEffect)
PS_OPERATOR_CLASS(ExecForm, PsNoEffect)
PS_OPERATOR_CLASS(ErasePage, PsNoEffect)
PS_OPERATOR_CLASS(FlattenPath, PsNoEffect)
PS_OPERATOR_CLASS(ReversePath, PsNoEffect)
PS_OPERATOR_CLASS(StrokePath, PsNoEffect)
PS_OPERATOR_CLASS(PathForAll, PsNoEffect)
PS_OPERATOR_CLASS(InitClip, PsNoEffect)
PS_OPERATOR_CLASS(AnnotatePage, PsNoEffect)
PS_OPERATOR_CLASS(FontDirectory, PsNoEffect)
PS_OPERATOR_CLASS(StandardEncoding, PsNoEffect)
PS_OPERATOR_CLASS(Flush, PsNoEffect)
PS_OPERATOR_CLASS(Equal, PsNoEffect)
PS_OPERATOR_CLASS(Stack, PsNoEffect)
PS_OPERATOR_CLASS(EqualEqual, PsNoEffect)
PS_OPERATOR_CLASS(PStack, PsNoEffect)
PS_OPERATOR_CLASS(ShowPage, PsNoEffect)
PS_OPERATOR_CLASS(CopyPage, PsNoEffect)
PS_OPERATOR_CLASS(NullDevice, PsNoEffect)
PS_OPERATOR_CLASS(SetHalftone, PsDiscardOne)
PS_OPERATOR_CLASS(UFill, PsDiscardOne)
PS_OPERATOR_CLASS(UeoFill, PsDiscardOne)
PS_OPERATOR_CLASS(SetFont, PsDiscardOne)
PS_OPERATOR_CLASS(Show, PsDiscardOne)
PS_OPERATOR_CLASS(StringWidth, PsDiscardOne)
PS_OPERATOR_CLASS(CloseFile, PsDiscardOne)
PS_OPERATOR_CLASS(FlushFile, PsDiscardOne)
PS_OPERATOR_CLASS(ResetFile, PsDiscardOne)
PS_OPERATOR_CLASS(Run, PsDiscardOne)
PS_OPERATOR_CLASS(Print, PsDiscardOne)
PS_OPERATOR_CLASS(Echo, PsDiscardOne)
PS_OPERATOR_CLASS(RenderBands, PsDiscardOne)
PS_OPERATOR_CLASS(ResourceForAll, PsDiscardFour)
PS_OPERATOR_CLASS(WidthShow, PsDiscardFour)
PS_OPERATOR_CLASS(SetCacheParams, PsDiscardFour)
PS_OPERATOR_CLASS(BandDevice, PsDiscardFour)
PS_OPERATOR_CLASS(FrameDevice, PsDiscardFour)
PS_OPERATOR_CLASS(Clear, PsClear)
PS_OPERATOR_CLASS(ClearToMark, PsClearToMark)
PS_OPERATOR_CLASS(Copy, PsCopy)
PS_OPERATOR_CLASS(Count, PsCount)
PS_OPERATOR_CLASS(CountToMark, PsCountToMark)
PS_OPERATOR_CLASS(Dup, PsDup)
PS_OPERATOR_CLASS(Exch, PsExch)
PS_OPERATOR_CLASS(Index, PsIndex)
PS_OPERATOR_CLASS(Mark, PsMark)
PS_OPERATOR_CLASS(Pop, PsPop)
PS_OPERATOR_CLASS(Roll, PsRoll)
PS_OPERATOR_CLASS(Abs, PsAbs)
PS_OPERATOR_CLASS(Add, PsAdd)
PS_OPERATOR_CLASS(Atan, PsAtan)
PS_OPERATOR_CLASS(Ceiling, PsCeiling)
PS_OPERATOR_CLASS(Cos, PsCos)
PS_OPERATOR_CLASS(Div, PsDiv)
PS_OPERATOR_CLASS(Exp, PsExp)
PS_OPERATOR_CLASS(Floor, PsFloor)
PS_OPERATOR_CLASS(IDiv, PsIDiv)
PS_OPERATOR_CLASS(Ln, PsLn)
PS_OPERATOR_CLASS(Log, PsLog)
PS_OPERATOR_CLASS(Mod, PsMod)
PS_OPERATOR_CLASS(Mul, PsMul)
PS_OPERATOR_CLASS(Neg, PsNeg)
PS_OPERATOR_CLASS(Rand, PsRand)
PS_OPERATOR_CLASS(Round, PsRound)
PS_OPERATOR_CLASS(RRand, PsRand)
PS_OPERATOR_CLASS(Sin, PsSin)
PS_OPERATOR_CLASS(Sqrt, PsSqrt)
PS_OPERATOR_CLASS(SRand, PsSrand)
PS_OPERATOR_CLASS(Sub, PsSub)
PS_OPERATOR_CLASS(Truncate, PsTruncate)
PS_OPERATOR_CLASS(And, PsAnd)
PS_OPERATOR_CLASS(BitShift, PsBitShift)
PS_OPERATOR_CLASS(Eq, PsEq)
PS_OPERATOR_CLASS(False, PsFalse)
PS_OPERATOR_CLASS(Ge, PsGe)
PS_OPERATOR_CLASS(Gt, PsGt)
PS_OPERATOR_CLASS(Le, PsLe)
PS_OPERATOR_CLASS(Lt, PsLt)
PS_OPERATOR_CLASS(Ne, PsNe)
PS_OPERATOR_CLASS(Not, PsNot)
PS_OPERATOR_CLASS(Or, PsOr)
PS_OPERATOR_CLASS(True, PsTrue)
PS_OPERATOR_CLASS(Xor, PsXor)
PS_OPERATOR_CLASS(Exec, PsExec)
PS_OPERATOR_CLASS(If, PsIf)
PS_OPERATOR_CLASS(IfElse, PsIfElse)
PS_OPERATOR_CLASS(For, PsFor)
PS_OPERATOR_CLASS(Repeat, PsRepeat)
PS_OPERATOR_CLASS(Loop, PsLoop)
PS_OPERATOR_CLASS(Exit, PsExit)
PS_OPERATOR_CLASS(Stop, PsStop)
PS_OPERATOR_CLASS(Stopped, PsStopped)
PS_OPERATOR_CLASS(Quit, PsQuit)
PS_OPERATOR_CLASS(Token, PsRead)
PS_OPERATOR_CLASS(File, PsFile)
PS_OPERATOR_CLASS(Read, PsRead)
PS_OPERATOR_CLASS(Write, PsDiscardTwo)
PS_OPERATOR_CLASS(ReadHexString, PsDiscardTwo)
PS_OPERATOR_CLASS(WriteHexString, PsDiscardTwo)
PS_OPERATOR_CLASS(ReadString, PsReadString)
PS_OPERATOR_CLASS(WriteString, PsDiscardTwo)
PS_OPERATOR_CLASS(ReadLine, PsReadLine)
PS_OPERATOR_CLASS(BytesAvailable, PsFilePosition)
PS_OPERATOR_CLASS(CurrentFile, PsCurrentFile)
PS_OPERATOR_CLASS(Filter, PsFilter)
PS_OPERATOR_CLASS(FilePosition, PsFilePosition)
PS_OPERATOR_CLASS(KShow, PsDiscardTwo)
PS_OPERATOR_CLASS(CharPath, PsDiscardTwo)
PS_OPERATOR_CLASS(CShow, PsDiscardTwo)

#undef PS_OPERATOR_CLASS

namespace {

template <typename Operator>
CQZ_PostscriptVM_Object* MakePsOperator() {
    return new Operator;
}

#define PS_ENTRY(text, Name, group) \
    {text, MakePsOperator<CQZ_PostscriptVM_Object_Operator_##Name>, PsOperatorGroup::group}

const PS_OPERATOR_ENTRY kPsSystemOperators[] = {
    PS_ENTRY("clear", Clear, OperandStack),
    PS_ENTRY("cleartomark", ClearToMark, OperandStack),
    PS_ENTRY("copy", Copy, OperandStack),
    PS_ENTRY("count", Count, OperandStack),
    PS_ENTRY("counttomark", CountToMark, OperandStack),
    PS_ENTRY("dup", Dup, OperandStack),
    PS_ENTRY("exch", Exch, OperandStack),
    PS_ENTRY("index", Index, OperandStack),
    PS_ENTRY("mark", Mark, OperandStack),
    PS_ENTRY("pop", Pop, OperandStack),
    PS_ENTRY("roll", Roll, OperandStack),
    PS_ENTRY("abs", Abs, Arithmetic),
    PS_ENTRY("add", Add, Arithmetic),
    PS_ENTRY("atan", Atan, Arithmetic),
    PS_ENTRY("ceiling", Ceiling, Arithmetic),
    PS_ENTRY("cos", Cos, Arithmetic),
    PS_ENTRY("div", Div, Arithmetic),
    PS_ENTRY("exp", Exp, Arithmetic),
    PS_ENTRY("floor", Floor, Arithmetic),
    PS_ENTRY("idiv", IDiv, Arithmetic),
    PS_ENTRY("ln", Ln, Arithmetic),
    PS_ENTRY("log", Log, Arithmetic),
    PS_ENTRY("mod", Mod, Arithmetic),
    PS_ENTRY("mul", Mul, Arithmetic),
    PS_ENTRY("neg", Neg, Arithmetic),
    PS_ENTRY("rand", Rand, Arithmetic),
    PS_ENTRY("round", Round, Arithmetic),
    PS_ENTRY("rrand", RRand, Arithmetic),
    PS_ENTRY("sin", Sin, Arithmetic),
    PS_ENTRY("sqrt", Sqrt, Arithmetic),
    PS_ENTRY("srand", SRand, Arithmetic),
    PS_ENTRY("sub", Sub, Arithmetic),
    PS_ENTRY("truncate", Truncate, Arithmetic),
    PS_ENTRY("token", Token, Files),
    PS_ENTRY("exec", Exec, Control),
    PS_ENTRY("if", If, Control),
    PS_ENTRY("ifelse", IfElse, Control),
    PS_ENTRY("for", For, Control),
    PS_ENTRY("repeat", Repeat, Control),
    PS_ENTRY("loop", Loop, Control),
    PS_ENTRY("exit", Exit, Control),
    PS_ENTRY("stop", Stop, Control),
    PS_ENTRY("break", Stop, Control),
    PS_ENTRY("stopped", Stopped, Control),
    PS_ENTRY("countexecstack", CountExecStack, NoEffect),
    PS_ENTRY("execstack", ExecStack, NoEffect),
    PS_ENTRY("quit", Quit, Control),
    PS_ENTRY("start", Start, NoEffect),
    PS_ENTRY("and", And, Relational),
    PS_ENTRY("bitshift", BitShift, Relational),
    PS_ENTRY("eq", Eq, Relational),
    PS_ENTRY("false", False, Relational),
    PS_ENTRY("ge", Ge, Relational),
    PS_ENTRY("gt", Gt, Relational),
    PS_ENTRY("le", Le, Relational),
    PS_ENTRY("lt", Lt, Relational),
    PS_ENTRY("ne", Ne, Relational),
    PS_ENTRY("not", Not, Relational),
    PS_ENTRY("or", Or, Relational),
    PS_ENTRY("true", True, Relational),
    PS_ENTRY("xor", Xor, Relational),
    PS_ENTRY("setscreen", SetScreen, NoEffect),
    PS_ENTRY("setcolorscreen", SetColorScreen, NoEffect),
    PS_ENTRY("currentcolorscreen", CurrentColorScreen, NoEffect),
    PS_ENTRY("sethalftone", SetHalftone, DiscardOne),
    PS_ENTRY("execform", ExecForm, NoEffect),
    PS_ENTRY("ufill", UFill, DiscardOne),
    PS_ENTRY("uefill", UeoFill, DiscardOne),
    PS_ENTRY("erasepage", ErasePage, NoEffect),
    PS_ENTRY("flattenpath", FlattenPath, NoEffect),
    PS_ENTRY("reversepath", ReversePath, NoEffect),
    PS_ENTRY("strokepath", StrokePath, NoEffect),
    PS_ENTRY("pathforall", PathForAll, NoEffect),
    PS_ENTRY("initclip", InitClip, NoEffect),
    {"languagelevel", nullptr, PsOperatorGroup::Constant},
    PS_ENTRY("annotatepage", AnnotatePage, NoEffect),
    PS_ENTRY("resourceforall", ResourceForAll, DiscardFour),
    PS_ENTRY("setfont", SetFont, DiscardOne),
    PS_ENTRY("show", Show, DiscardOne),
    PS_ENTRY("widthshow", WidthShow, DiscardFour),
    PS_ENTRY("kshow", KShow, Text),
    PS_ENTRY("stringwidth", StringWidth, DiscardOne),
    PS_ENTRY("FontDirectory", FontDirectory, NoEffect),
    PS_ENTRY("StandardEncoding", StandardEncoding, NoEffect),
    PS_ENTRY("setcacheparams", SetCacheParams, DiscardFour),
    PS_ENTRY("charpath", CharPath, Text),
    PS_ENTRY("cshow", CShow, Text),
    PS_ENTRY("file", File, Files),
    PS_ENTRY("closefile", CloseFile, DiscardOne),
    PS_ENTRY("read", Read, Files),
    PS_ENTRY("write", Write, Files),
    PS_ENTRY("readhexstring", ReadHexString, Files),
    PS_ENTRY("writehexstring", WriteHexString, Files),
    PS_ENTRY("readstring", ReadString, Files),
    PS_ENTRY("writestring", WriteString, Files),
    PS_ENTRY("readline", ReadLine, Files),
    PS_ENTRY("bytesavailable", BytesAvailable, Files),
    PS_ENTRY("flush", Flush, NoEffect),
    PS_ENTRY("flushfile", FlushFile, DiscardOne),
    PS_ENTRY("resetfile", ResetFile, DiscardOne),
    PS_ENTRY("run", Run, DiscardOne),
    PS_ENTRY("currentfile", CurrentFile, Files),
    PS_ENTRY("print", Print, DiscardOne),
    PS_ENTRY("=", Equal, NoEffect),
    PS_ENTRY("stack", Stack, NoEffect),
    PS_ENTRY("==", EqualEqual, NoEffect),
    PS_ENTRY("pstack", PStack, NoEffect),
    PS_ENTRY("echo", Echo, DiscardOne),
    PS_ENTRY("filter", Filter, Files),
    PS_ENTRY("fileposition", FilePosition, Files),
    PS_ENTRY("showpage", ShowPage, NoEffect),
    PS_ENTRY("copypage", CopyPage, NoEffect),
    PS_ENTRY("banddevice", BandDevice, DiscardFour),
    PS_ENTRY("framedevice", FrameDevice, DiscardFour),
    PS_ENTRY("nulldevice", NullDevice, NoEffect),
    PS_ENTRY("renderbands", RenderBands, DiscardOne),
};

#undef PS_ENTRY

}  // namespace

const PS_OPERATOR_ENTRY* PostscriptSystemOperators(int32_t* count) {
    *count = static_cast<int32_t>(sizeof(kPsSystemOperators) / sizeof(kPsSystemOperators[0]));
    return kPsSystemOperators;
}

void InstallSystemOperators(CQZ_PostscriptVM_Object_DictSystem* dict) {
    for (const PS_OPERATOR_ENTRY& entry : kPsSystemOperators) {
        CQZ_PostscriptVM_Object* value =
            entry.make ? entry.make() : new CQZ_PostscriptVM_Object_Int(dict->languageLevel);
        dict->InstallEntry(entry.name, value);
    }
}

bool CQZ_PostscriptVM_Object_DictSystem::InstallEntries() {
    InstallSystemOperators(this);
    return true;
}
