// The operator table of systemdict: one class per name, registered in the
// table's order.
#include "importexport/postscript/ps_operator_table.h"

#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_standard_dicts.h"
#include "importexport/postscript/ps_values.h"

#define PS_OPERATOR_CLASS(Class, behaviour) \
    class Class final : public CQZ_PostscriptVM_Object_OperatorWith<Class, behaviour> {};

PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CountExecStack, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ExecStack, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Start, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetScreen, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetColorScreen, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentColorScreen, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ExecForm, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ErasePage, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_FlattenPath, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ReversePath, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_StrokePath, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_PathForAll, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_InitClip, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_AnnotatePage, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_FontDirectory, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_StandardEncoding, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Flush, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Equal, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Stack, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_EqualEqual, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_PStack, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ShowPage, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CopyPage, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_NullDevice, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetHalftone, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_UFill, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_UeoFill, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetFont, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Show, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_StringWidth, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CloseFile, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_FlushFile, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ResetFile, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Run, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Print, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Echo, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_RenderBands, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ResourceForAll, PsDiscardFour)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_WidthShow, PsDiscardFour)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetCacheParams, PsDiscardFour)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_BandDevice, PsDiscardFour)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_FrameDevice, PsDiscardFour)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Clear, PsClear)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ClearToMark, PsClearToMark)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Copy, PsCopy)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Count, PsCount)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CountToMark, PsCountToMark)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Dup, PsDup)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Exch, PsExch)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Index, PsIndex)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Mark, PsMark)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Pop, PsPop)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Roll, PsRoll)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Abs, PsAbs)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Add, PsAdd)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Atan, PsAtan)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Ceiling, PsCeiling)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Cos, PsCos)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Div, PsDiv)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Exp, PsExp)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Floor, PsFloor)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_IDiv, PsIDiv)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Ln, PsLn)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Log, PsLog)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Mod, PsMod)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Mul, PsMul)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Neg, PsNeg)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Rand, PsRand)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Round, PsRound)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_RRand, PsRand)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Sin, PsSin)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Sqrt, PsSqrt)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SRand, PsSrand)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Sub, PsSub)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Truncate, PsTruncate)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_And, PsAnd)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_BitShift, PsBitShift)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Eq, PsEq)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_False, PsFalse)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Ge, PsGe)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Gt, PsGt)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Le, PsLe)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Lt, PsLt)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Ne, PsNe)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Not, PsNot)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Or, PsOr)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_True, PsTrue)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Xor, PsXor)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Exec, PsExec)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_If, PsIf)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_IfElse, PsIfElse)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_For, PsFor)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Repeat, PsRepeat)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Loop, PsLoop)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Exit, PsExit)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Stop, PsStop)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Stopped, PsStopped)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Quit, PsQuit)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Token, PsRead)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_File, PsFile)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Read, PsRead)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Write, PsDiscardTwo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ReadHexString, PsDiscardTwo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_WriteHexString, PsDiscardTwo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ReadString, PsReadString)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_WriteString, PsDiscardTwo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ReadLine, PsReadLine)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_BytesAvailable, PsFilePosition)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentFile, PsCurrentFile)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Filter, PsFilter)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_FilePosition, PsFilePosition)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_KShow, PsDiscardTwo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CharPath, PsDiscardTwo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CShow, PsDiscardTwo)

#undef PS_OPERATOR_CLASS

namespace {

template <typename Operator>
CQZ_PostscriptVM_Object* MakePsOperator() {
    return new Operator;
}

#define PS_ENTRY(text, Class, group) \
    { text, MakePsOperator<Class>, PsOperatorGroup::group }

const PS_OPERATOR_ENTRY kPsSystemOperators[] = {
    PS_ENTRY("clear", CQZ_PostscriptVM_Object_Operator_Clear, OperandStack),
    PS_ENTRY("cleartomark", CQZ_PostscriptVM_Object_Operator_ClearToMark, OperandStack),
    PS_ENTRY("copy", CQZ_PostscriptVM_Object_Operator_Copy, OperandStack),
    PS_ENTRY("count", CQZ_PostscriptVM_Object_Operator_Count, OperandStack),
    PS_ENTRY("counttomark", CQZ_PostscriptVM_Object_Operator_CountToMark, OperandStack),
    PS_ENTRY("dup", CQZ_PostscriptVM_Object_Operator_Dup, OperandStack),
    PS_ENTRY("exch", CQZ_PostscriptVM_Object_Operator_Exch, OperandStack),
    PS_ENTRY("index", CQZ_PostscriptVM_Object_Operator_Index, OperandStack),
    PS_ENTRY("mark", CQZ_PostscriptVM_Object_Operator_Mark, OperandStack),
    PS_ENTRY("pop", CQZ_PostscriptVM_Object_Operator_Pop, OperandStack),
    PS_ENTRY("roll", CQZ_PostscriptVM_Object_Operator_Roll, OperandStack),
    PS_ENTRY("abs", CQZ_PostscriptVM_Object_Operator_Abs, Arithmetic),
    PS_ENTRY("add", CQZ_PostscriptVM_Object_Operator_Add, Arithmetic),
    PS_ENTRY("atan", CQZ_PostscriptVM_Object_Operator_Atan, Arithmetic),
    PS_ENTRY("ceiling", CQZ_PostscriptVM_Object_Operator_Ceiling, Arithmetic),
    PS_ENTRY("cos", CQZ_PostscriptVM_Object_Operator_Cos, Arithmetic),
    PS_ENTRY("div", CQZ_PostscriptVM_Object_Operator_Div, Arithmetic),
    PS_ENTRY("exp", CQZ_PostscriptVM_Object_Operator_Exp, Arithmetic),
    PS_ENTRY("floor", CQZ_PostscriptVM_Object_Operator_Floor, Arithmetic),
    PS_ENTRY("idiv", CQZ_PostscriptVM_Object_Operator_IDiv, Arithmetic),
    PS_ENTRY("ln", CQZ_PostscriptVM_Object_Operator_Ln, Arithmetic),
    PS_ENTRY("log", CQZ_PostscriptVM_Object_Operator_Log, Arithmetic),
    PS_ENTRY("mod", CQZ_PostscriptVM_Object_Operator_Mod, Arithmetic),
    PS_ENTRY("mul", CQZ_PostscriptVM_Object_Operator_Mul, Arithmetic),
    PS_ENTRY("neg", CQZ_PostscriptVM_Object_Operator_Neg, Arithmetic),
    PS_ENTRY("rand", CQZ_PostscriptVM_Object_Operator_Rand, Arithmetic),
    PS_ENTRY("round", CQZ_PostscriptVM_Object_Operator_Round, Arithmetic),
    PS_ENTRY("rrand", CQZ_PostscriptVM_Object_Operator_RRand, Arithmetic),
    PS_ENTRY("sin", CQZ_PostscriptVM_Object_Operator_Sin, Arithmetic),
    PS_ENTRY("sqrt", CQZ_PostscriptVM_Object_Operator_Sqrt, Arithmetic),
    PS_ENTRY("srand", CQZ_PostscriptVM_Object_Operator_SRand, Arithmetic),
    PS_ENTRY("sub", CQZ_PostscriptVM_Object_Operator_Sub, Arithmetic),
    PS_ENTRY("truncate", CQZ_PostscriptVM_Object_Operator_Truncate, Arithmetic),
    PS_ENTRY("token", CQZ_PostscriptVM_Object_Operator_Token, Files),
    PS_ENTRY("exec", CQZ_PostscriptVM_Object_Operator_Exec, Control),
    PS_ENTRY("if", CQZ_PostscriptVM_Object_Operator_If, Control),
    PS_ENTRY("ifelse", CQZ_PostscriptVM_Object_Operator_IfElse, Control),
    PS_ENTRY("for", CQZ_PostscriptVM_Object_Operator_For, Control),
    PS_ENTRY("repeat", CQZ_PostscriptVM_Object_Operator_Repeat, Control),
    PS_ENTRY("loop", CQZ_PostscriptVM_Object_Operator_Loop, Control),
    PS_ENTRY("exit", CQZ_PostscriptVM_Object_Operator_Exit, Control),
    PS_ENTRY("stop", CQZ_PostscriptVM_Object_Operator_Stop, Control),
    PS_ENTRY("break", CQZ_PostscriptVM_Object_Operator_Stop, Control),
    PS_ENTRY("stopped", CQZ_PostscriptVM_Object_Operator_Stopped, Control),
    PS_ENTRY("countexecstack", CQZ_PostscriptVM_Object_Operator_CountExecStack, NoEffect),
    PS_ENTRY("execstack", CQZ_PostscriptVM_Object_Operator_ExecStack, NoEffect),
    PS_ENTRY("quit", CQZ_PostscriptVM_Object_Operator_Quit, Control),
    PS_ENTRY("start", CQZ_PostscriptVM_Object_Operator_Start, NoEffect),
    PS_ENTRY("and", CQZ_PostscriptVM_Object_Operator_And, Relational),
    PS_ENTRY("bitshift", CQZ_PostscriptVM_Object_Operator_BitShift, Relational),
    PS_ENTRY("eq", CQZ_PostscriptVM_Object_Operator_Eq, Relational),
    PS_ENTRY("false", CQZ_PostscriptVM_Object_Operator_False, Relational),
    PS_ENTRY("ge", CQZ_PostscriptVM_Object_Operator_Ge, Relational),
    PS_ENTRY("gt", CQZ_PostscriptVM_Object_Operator_Gt, Relational),
    PS_ENTRY("le", CQZ_PostscriptVM_Object_Operator_Le, Relational),
    PS_ENTRY("lt", CQZ_PostscriptVM_Object_Operator_Lt, Relational),
    PS_ENTRY("ne", CQZ_PostscriptVM_Object_Operator_Ne, Relational),
    PS_ENTRY("not", CQZ_PostscriptVM_Object_Operator_Not, Relational),
    PS_ENTRY("or", CQZ_PostscriptVM_Object_Operator_Or, Relational),
    PS_ENTRY("true", CQZ_PostscriptVM_Object_Operator_True, Relational),
    PS_ENTRY("xor", CQZ_PostscriptVM_Object_Operator_Xor, Relational),
    PS_ENTRY("setscreen", CQZ_PostscriptVM_Object_Operator_SetScreen, NoEffect),
    PS_ENTRY("setcolorscreen", CQZ_PostscriptVM_Object_Operator_SetColorScreen, NoEffect),
    PS_ENTRY("currentcolorscreen", CQZ_PostscriptVM_Object_Operator_CurrentColorScreen, NoEffect),
    PS_ENTRY("sethalftone", CQZ_PostscriptVM_Object_Operator_SetHalftone, DiscardOne),
    PS_ENTRY("execform", CQZ_PostscriptVM_Object_Operator_ExecForm, NoEffect),
    PS_ENTRY("ufill", CQZ_PostscriptVM_Object_Operator_UFill, DiscardOne),
    PS_ENTRY("uefill", CQZ_PostscriptVM_Object_Operator_UeoFill, DiscardOne),
    PS_ENTRY("erasepage", CQZ_PostscriptVM_Object_Operator_ErasePage, NoEffect),
    PS_ENTRY("flattenpath", CQZ_PostscriptVM_Object_Operator_FlattenPath, NoEffect),
    PS_ENTRY("reversepath", CQZ_PostscriptVM_Object_Operator_ReversePath, NoEffect),
    PS_ENTRY("strokepath", CQZ_PostscriptVM_Object_Operator_StrokePath, NoEffect),
    PS_ENTRY("pathforall", CQZ_PostscriptVM_Object_Operator_PathForAll, NoEffect),
    PS_ENTRY("initclip", CQZ_PostscriptVM_Object_Operator_InitClip, NoEffect),
    {"languagelevel", nullptr, PsOperatorGroup::Constant},
    PS_ENTRY("annotatepage", CQZ_PostscriptVM_Object_Operator_AnnotatePage, NoEffect),
    PS_ENTRY("resourceforall", CQZ_PostscriptVM_Object_Operator_ResourceForAll, DiscardFour),
    PS_ENTRY("setfont", CQZ_PostscriptVM_Object_Operator_SetFont, DiscardOne),
    PS_ENTRY("show", CQZ_PostscriptVM_Object_Operator_Show, DiscardOne),
    PS_ENTRY("widthshow", CQZ_PostscriptVM_Object_Operator_WidthShow, DiscardFour),
    PS_ENTRY("kshow", CQZ_PostscriptVM_Object_Operator_KShow, Text),
    PS_ENTRY("stringwidth", CQZ_PostscriptVM_Object_Operator_StringWidth, DiscardOne),
    PS_ENTRY("FontDirectory", CQZ_PostscriptVM_Object_Operator_FontDirectory, NoEffect),
    PS_ENTRY("StandardEncoding", CQZ_PostscriptVM_Object_Operator_StandardEncoding, NoEffect),
    PS_ENTRY("setcacheparams", CQZ_PostscriptVM_Object_Operator_SetCacheParams, DiscardFour),
    PS_ENTRY("charpath", CQZ_PostscriptVM_Object_Operator_CharPath, Text),
    PS_ENTRY("cshow", CQZ_PostscriptVM_Object_Operator_CShow, Text),
    PS_ENTRY("file", CQZ_PostscriptVM_Object_Operator_File, Files),
    PS_ENTRY("closefile", CQZ_PostscriptVM_Object_Operator_CloseFile, DiscardOne),
    PS_ENTRY("read", CQZ_PostscriptVM_Object_Operator_Read, Files),
    PS_ENTRY("write", CQZ_PostscriptVM_Object_Operator_Write, Files),
    PS_ENTRY("readhexstring", CQZ_PostscriptVM_Object_Operator_ReadHexString, Files),
    PS_ENTRY("writehexstring", CQZ_PostscriptVM_Object_Operator_WriteHexString, Files),
    PS_ENTRY("readstring", CQZ_PostscriptVM_Object_Operator_ReadString, Files),
    PS_ENTRY("writestring", CQZ_PostscriptVM_Object_Operator_WriteString, Files),
    PS_ENTRY("readline", CQZ_PostscriptVM_Object_Operator_ReadLine, Files),
    PS_ENTRY("bytesavailable", CQZ_PostscriptVM_Object_Operator_BytesAvailable, Files),
    PS_ENTRY("flush", CQZ_PostscriptVM_Object_Operator_Flush, NoEffect),
    PS_ENTRY("flushfile", CQZ_PostscriptVM_Object_Operator_FlushFile, DiscardOne),
    PS_ENTRY("resetfile", CQZ_PostscriptVM_Object_Operator_ResetFile, DiscardOne),
    PS_ENTRY("run", CQZ_PostscriptVM_Object_Operator_Run, DiscardOne),
    PS_ENTRY("currentfile", CQZ_PostscriptVM_Object_Operator_CurrentFile, Files),
    PS_ENTRY("print", CQZ_PostscriptVM_Object_Operator_Print, DiscardOne),
    PS_ENTRY("=", CQZ_PostscriptVM_Object_Operator_Equal, NoEffect),
    PS_ENTRY("stack", CQZ_PostscriptVM_Object_Operator_Stack, NoEffect),
    PS_ENTRY("==", CQZ_PostscriptVM_Object_Operator_EqualEqual, NoEffect),
    PS_ENTRY("pstack", CQZ_PostscriptVM_Object_Operator_PStack, NoEffect),
    PS_ENTRY("echo", CQZ_PostscriptVM_Object_Operator_Echo, DiscardOne),
    PS_ENTRY("filter", CQZ_PostscriptVM_Object_Operator_Filter, Files),
    PS_ENTRY("fileposition", CQZ_PostscriptVM_Object_Operator_FilePosition, Files),
    PS_ENTRY("showpage", CQZ_PostscriptVM_Object_Operator_ShowPage, NoEffect),
    PS_ENTRY("copypage", CQZ_PostscriptVM_Object_Operator_CopyPage, NoEffect),
    PS_ENTRY("banddevice", CQZ_PostscriptVM_Object_Operator_BandDevice, DiscardFour),
    PS_ENTRY("framedevice", CQZ_PostscriptVM_Object_Operator_FrameDevice, DiscardFour),
    PS_ENTRY("nulldevice", CQZ_PostscriptVM_Object_Operator_NullDevice, NoEffect),
    PS_ENTRY("renderbands", CQZ_PostscriptVM_Object_Operator_RenderBands, DiscardOne),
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
