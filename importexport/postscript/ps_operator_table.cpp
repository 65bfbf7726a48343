// The operator table of systemdict: one class per name, registered in the
// table's order.
#include "importexport/postscript/ps_operator_table.h"

#include <cstring>
#include <utility>

#include "importexport/postscript/ps_graphics_ops.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_page.h"
#include "importexport/postscript/ps_resources.h"
#include "importexport/postscript/ps_standard_dicts.h"
#include "importexport/postscript/ps_values.h"

// Defines the PostScript operators that systemdict starts with and builds the objects that stand
// for them. A macro turns each operator into its own class over a behaviour type, and a constant
// table then ties each PostScript name to a factory function for such a class and to a group.
// Installing the dictionary walks that table in order and stores a newly made object under every
// name, with a language-level integer for the one row that has no factory. MakeSystemPsOperator
// uses the same table to turn a few short names into the matching operators, and
// PostscriptSystemOperators lends the table itself to callers for reading.
#define PS_OPERATOR_CLASS(Class, behaviour) \
    class Class final : public CQZ_PostscriptVM_Object_OperatorWith<Class, behaviour> {};

// Each line only creates a type; nothing can be looked up by name until a table row further down
// mentions the class. The order of these lines is therefore free, while the order of the table
// rows is the order of installation. A behaviour may serve several classes: IneoFill and InFill
// both use PsInFill, SetUserParams and SetPageDevice both use PsTakeParameterDict, and StatusDict
// and SystemDict both use PsSystemDict. Changing such a behaviour changes every operator that
// names it, so search this list for other users before editing one.
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_GState, PsGState)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentGState, PsCurrentGState)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetGState, PsSetGState)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_GSave, PsGSave)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_GRestore, PsGRestore)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_GRestoreAll, PsGRestoreAll)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_InitGraphics, PsInitGraphics)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetLineWidth, PsSetLineWidth)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentLineWidth, PsCurrentLineWidth)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetLineCap, PsSetLineCap)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentLineCap, PsCurrentLineCap)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetLineJoin, PsSetLineJoin)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentLineJoin, PsCurrentLineJoin)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetMiterLimit, PsSetMiterLimit)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentMiterLimit, PsCurrentMiterLimit)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetDash, PsSetDash)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentDash, PsCurrentDash)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetFlat, PsSetFlat)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentFlat, PsCurrentFlat)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetGray, PsSetGray)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentGray, PsCurrentGray)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetHsbColor, PsSetHsbColor)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentHsbColor, PsCurrentHsbColor)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetRgbColor, PsSetRgbColor)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentRgbColor, PsCurrentRgbColor)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentScreen, PsCurrentScreen)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetTransfer, PsSetTransfer)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentTransfer, PsCurrentTransfer)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetCmykColor, PsSetCmykColor)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentCmykColor, PsCurrentCmykColor)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetColor, PsSetColor)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentColor, PsCurrentColor)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetColorSpace, PsSetColorSpace)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentColorSpace, PsCurrentColorSpace)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetStrokeAdjust, PsSetStrokeAdjust)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentStrokeAdjust, PsCurrentStrokeAdjust)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentColorTransfer, PsCurrentColorTransfer)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetColorTransfer, PsSetColorTransfer)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentHalftone, PsCurrentHalftone)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentBlackGeneration, PsCurrentBlackGeneration)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentUndercolorRemoval,
                  PsCurrentUndercolorRemoval)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Stroke, PsStroke)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Fill, PsFill)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_IneoFill, PsInFill)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_InFill, PsInFill)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_EoFill, PsEoFill)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_MakePattern, PsMakePattern)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetPattern, PsSetPattern)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ShFill, PsShFill)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ColorImage, PsColorImage)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Image, PsImage)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ImageMask, PsImageMask)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Matrix, PsMatrix)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_InitMatrix, PsInitMatrix)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_IdentMatrix, PsIdentMatrix)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_DefaultMatrix, PsDefaultMatrix)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentMatrix, PsCurrentMatrix)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetMatrix, PsSetMatrix)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Translate, PsTranslate)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Scale, PsScale)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Rotate, PsRotate)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Concat, PsConcat)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ConcatMatrix, PsConcatMatrix)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Transform, PsTransform)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_DTransform, PsDTransform)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ITransform, PsITransform)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_IDTransform, PsIDTransform)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_InvertMatrix, PsInvertMatrix)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_NewPath, PsNewPath)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Arc, PsArc)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ArcN, PsArcN)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ArcT, PsArcT)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ArcTo, PsArcTo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ClosePath, PsClosePath)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentPoint, PsCurrentPoint)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurveTo, PsCurveTo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_LineTo, PsLineTo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_MoveTo, PsMoveTo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_RCurveTo, PsRCurveTo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_RMoveTo, PsRMoveTo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_RLineTo, PsRLineTo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ClipPath, PsClipPath)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_PathBBox, PsPathBBox)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Clip, PsClip)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_EoClip, PsClip)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetOverprint, PsSetOverprint)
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
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_FontDirectory, PsGlobalFontDirectory)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_StandardEncoding, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Flush, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Equal, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Stack, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_EqualEqual, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_PStack, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ShowPage, PsShowPage)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CopyPage, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_NullDevice, PsNoEffect)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetHalftone, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_UFill, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_UeoFill, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetFont, PsSetFont)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Show, PsShow)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_StringWidth, PsStringWidth)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_IsoLatin1Encoding, PsIsoLatin1Encoding)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CloseFile, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_FlushFile, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ResetFile, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Run, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Print, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Echo, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_RenderBands, PsDiscardOne)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_WidthShow, PsWidthShow)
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
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ReadHexString, PsReadHexString)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_WriteHexString, PsDiscardTwo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ReadString, PsReadString)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_WriteString, PsDiscardTwo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ReadLine, PsReadLine)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_BytesAvailable, PsFilePosition)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentFile, PsCurrentFile)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Eexec, PsEexec)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Filter, PsFilter)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Status, PsStatus)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_FilePosition, PsFilePosition)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_KShow, PsDiscardTwo)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CharPath, PsCharPath)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CShow, PsDiscardTwo)

PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_GCheck, PsGCheck)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Array, PsArray)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_GetInterval, PsGetInterval)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_PutInterval, PsPutInterval)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ALoad, PsALoad)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_AStore, PsAStore)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetPacking, PsSetPacking)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentPacking, PsCurrentPacking)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Begin, PsBegin)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentDict, PsCurrentDict)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CountDictStack, PsCountDictStack)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Def, PsDef)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Dict, PsDict)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_DictStack, PsDictStack)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_End, PsEnd)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ErrorDict, PsErrorDict)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ForAll, PsForAll)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_InternalDict, PsInternalDict)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_GlobalDict, PsGlobalDict)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Get, PsGet)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Known, PsKnown)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Length, PsLength)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Load, PsLoad)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_MaxLength, PsMaxLength)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Put, PsPut)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Store, PsStore)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SystemDict, PsSystemDict)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_UserDict, PsUserDict)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Where, PsWhere)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_StatusDict, PsSystemDict)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetUserParams, PsTakeParameterDict)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_GlobalFontDirectory, PsGlobalFontDirectory)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetPageDevice, PsTakeParameterDict)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentPageDevice, PsCurrentPageDevice)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentSystemParams, PsCurrentSystemParams)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Undef, PsUndef)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_String, PsString)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_AnchorSearch, PsAnchorSearch)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Search, PsSearch)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Type, PsType)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CvLit, PsCvLit)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CvX, PsCvX)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_XCheck, PsXCheck)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ExecuteOnly, PsExecuteOnly)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_NoAccess, PsNoAccess)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ReadOnly, PsReadOnly)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_RCheck, PsRCheck)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_WCheck, PsWCheck)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CvI, PsCvI)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CvN, PsCvN)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CvR, PsCvR)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CvRS, PsCvRS)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CvS, PsCvS)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Save, PsSave)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Restore, PsRestore)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_VmStatus, PsVmStatus)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Bind, PsBind)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Null, PsNull)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_UserTime, PsUserTime)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_Version, PsVersion)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentGlobal, PsCurrentGlobal)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetGlobal, PsSetGlobal)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_DefineFont, PsDefineFont)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_FindFont, PsFindFont)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_ScaleFont, PsScaleFont)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_MakeFont, PsMakeFont)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CurrentFont, PsCurrentFont)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_AShow, PsAShow)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_AWidthShow, PsAWidthShow)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_CacheStatus, PsCacheStatus)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetCacheLimit, PsSetCacheLimit)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetCacheDevice, PsSetCacheDevice)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_SetCacheDevice2, PsSetCacheDevice2)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_XShow, PsXShow)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_XYShow, PsXYShow)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_YShow, PsYShow)
PS_OPERATOR_CLASS(CQZ_PostscriptVM_Object_Operator_FontMatrixKludge, PsFontMatrixKludge)

#undef PS_OPERATOR_CLASS

namespace {

// Gives every operator class a plain function with one common signature, taking nothing and
// returning a base pointer. A constructor has no address that could be stored in a table, but an
// instance of this template has, so rows for unrelated classes can all hold the same kind of
// function pointer. The class must be complete, default constructible and convertible to
// CQZ_PostscriptVM_Object; if it is not, the error appears when the table row is compiled and not
// while a document is running.
template <typename Operator>
CQZ_PostscriptVM_Object* MakePsOperator() {
    // Every call allocates another object, so two names that share a class, or two dictionaries
    // filled from the same table, never end up sharing one operator object through this function.
    // The pointer is raw and no copy of it is kept here, so the code that called the factory is
    // responsible for handing it on. Construction takes no arguments, which means an operator
    // cannot learn from here which name it was made for.
    return new Operator;
}

// Builds one row as a braced list in the order name, factory, group, and that order has to match
// the fields of PS_OPERATOR_ENTRY. Naming MakePsOperator with the class, without calling it,
// stores the function's address, so no operator is created when the table is set up. The group is
// written without its scope in the rows, and the macro adds PsOperatorGroup:: in front; a misspelt
// group therefore fails to compile. The separating comma belongs to the row and not to the macro.
#define PS_ENTRY(text, Class, group) \
    { text, MakePsOperator<Class>, PsOperatorGroup::group }

// The single source for operator names in this code: installation, the short-name lookup and the
// count are all derived from it, and the array takes its length from its rows, so adding or
// removing a row needs no other number changed. Row order is the order in which
// InstallSystemOperators calls InstallEntry. Names are matched by exact bytes, so the capitals in
// FontDirectory or ISOLatin1Encoding are part of the name. Keep names unique: the short-name
// lookup stops at the first match, whereas installation would pass both rows to InstallEntry.
const PS_OPERATOR_ENTRY kPsSystemOperators[] = {
    PS_ENTRY("clear", CQZ_PostscriptVM_Object_Operator_Clear, OperandStack),
    PS_ENTRY("cleartomark", CQZ_PostscriptVM_Object_Operator_ClearToMark, OperandStack),
    PS_ENTRY("copy", CQZ_PostscriptVM_Object_Operator_Copy, OperandStack),
    PS_ENTRY("count", CQZ_PostscriptVM_Object_Operator_Count, OperandStack),
    PS_ENTRY("counttomark", CQZ_PostscriptVM_Object_Operator_CountToMark, OperandStack),
    PS_ENTRY("dup", CQZ_PostscriptVM_Object_Operator_Dup, OperandStack),
    PS_ENTRY("exch", CQZ_PostscriptVM_Object_Operator_Exch, OperandStack),
    PS_ENTRY("gcheck", CQZ_PostscriptVM_Object_Operator_GCheck, Conversion),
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
    PS_ENTRY("array", CQZ_PostscriptVM_Object_Operator_Array, Composite),
    PS_ENTRY("getinterval", CQZ_PostscriptVM_Object_Operator_GetInterval, Composite),
    PS_ENTRY("putinterval", CQZ_PostscriptVM_Object_Operator_PutInterval, Composite),
    PS_ENTRY("aload", CQZ_PostscriptVM_Object_Operator_ALoad, Composite),
    PS_ENTRY("astore", CQZ_PostscriptVM_Object_Operator_AStore, Composite),
    PS_ENTRY("setpacking", CQZ_PostscriptVM_Object_Operator_SetPacking, Composite),
    PS_ENTRY("currentpacking", CQZ_PostscriptVM_Object_Operator_CurrentPacking, Composite),
    PS_ENTRY("begin", CQZ_PostscriptVM_Object_Operator_Begin, Dictionaries),
    PS_ENTRY("currentdict", CQZ_PostscriptVM_Object_Operator_CurrentDict, Dictionaries),
    PS_ENTRY("countdictstack", CQZ_PostscriptVM_Object_Operator_CountDictStack, Dictionaries),
    PS_ENTRY("def", CQZ_PostscriptVM_Object_Operator_Def, Dictionaries),
    PS_ENTRY("dict", CQZ_PostscriptVM_Object_Operator_Dict, Dictionaries),
    PS_ENTRY("dictstack", CQZ_PostscriptVM_Object_Operator_DictStack, Dictionaries),
    PS_ENTRY("end", CQZ_PostscriptVM_Object_Operator_End, Dictionaries),
    PS_ENTRY("$error", CQZ_PostscriptVM_Object_Operator_ErrorDict, Dictionaries),
    PS_ENTRY("errordict", CQZ_PostscriptVM_Object_Operator_ErrorDict, Dictionaries),
    PS_ENTRY("forall", CQZ_PostscriptVM_Object_Operator_ForAll, Composite),
    PS_ENTRY("internaldict", CQZ_PostscriptVM_Object_Operator_InternalDict, Dictionaries),
    PS_ENTRY("globaldict", CQZ_PostscriptVM_Object_Operator_GlobalDict, Dictionaries),
    PS_ENTRY("shareddict", CQZ_PostscriptVM_Object_Operator_GlobalDict, Dictionaries),
    PS_ENTRY("get", CQZ_PostscriptVM_Object_Operator_Get, Composite),
    PS_ENTRY("known", CQZ_PostscriptVM_Object_Operator_Known, Dictionaries),
    PS_ENTRY("length", CQZ_PostscriptVM_Object_Operator_Length, Composite),
    PS_ENTRY("load", CQZ_PostscriptVM_Object_Operator_Load, Dictionaries),
    PS_ENTRY("maxlength", CQZ_PostscriptVM_Object_Operator_MaxLength, Dictionaries),
    PS_ENTRY("put", CQZ_PostscriptVM_Object_Operator_Put, Composite),
    PS_ENTRY("store", CQZ_PostscriptVM_Object_Operator_Store, Dictionaries),
    PS_ENTRY("systemdict", CQZ_PostscriptVM_Object_Operator_SystemDict, Dictionaries),
    PS_ENTRY("userdict", CQZ_PostscriptVM_Object_Operator_UserDict, Dictionaries),
    PS_ENTRY("where", CQZ_PostscriptVM_Object_Operator_Where, Dictionaries),
    PS_ENTRY("statusdict", CQZ_PostscriptVM_Object_Operator_StatusDict, Dictionaries),
    PS_ENTRY("setuserparams", CQZ_PostscriptVM_Object_Operator_SetUserParams, Dictionaries),
    PS_ENTRY("SharedFontDirectory", CQZ_PostscriptVM_Object_Operator_GlobalFontDirectory,
             Dictionaries),
    PS_ENTRY("GlobalFontDirectory", CQZ_PostscriptVM_Object_Operator_GlobalFontDirectory,
             Dictionaries),
    PS_ENTRY("setpagedevice", CQZ_PostscriptVM_Object_Operator_SetPageDevice, Dictionaries),
    PS_ENTRY("currentpagedevice", CQZ_PostscriptVM_Object_Operator_CurrentPageDevice, Dictionaries),
    PS_ENTRY("currentsystemparams", CQZ_PostscriptVM_Object_Operator_CurrentSystemParams,
             Dictionaries),
    PS_ENTRY("undef", CQZ_PostscriptVM_Object_Operator_Undef, Dictionaries),
    PS_ENTRY("string", CQZ_PostscriptVM_Object_Operator_String, Composite),
    PS_ENTRY("anchorsearch", CQZ_PostscriptVM_Object_Operator_AnchorSearch, Composite),
    PS_ENTRY("search", CQZ_PostscriptVM_Object_Operator_Search, Composite),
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
    PS_ENTRY("type", CQZ_PostscriptVM_Object_Operator_Type, Conversion),
    PS_ENTRY("cvlit", CQZ_PostscriptVM_Object_Operator_CvLit, Conversion),
    PS_ENTRY("cvx", CQZ_PostscriptVM_Object_Operator_CvX, Conversion),
    PS_ENTRY("xcheck", CQZ_PostscriptVM_Object_Operator_XCheck, Conversion),
    PS_ENTRY("executeonly", CQZ_PostscriptVM_Object_Operator_ExecuteOnly, Conversion),
    PS_ENTRY("noaccess", CQZ_PostscriptVM_Object_Operator_NoAccess, Conversion),
    PS_ENTRY("readonly", CQZ_PostscriptVM_Object_Operator_ReadOnly, Conversion),
    PS_ENTRY("rcheck", CQZ_PostscriptVM_Object_Operator_RCheck, Conversion),
    PS_ENTRY("wcheck", CQZ_PostscriptVM_Object_Operator_WCheck, Conversion),
    PS_ENTRY("cvi", CQZ_PostscriptVM_Object_Operator_CvI, Conversion),
    PS_ENTRY("cvn", CQZ_PostscriptVM_Object_Operator_CvN, Conversion),
    PS_ENTRY("cvr", CQZ_PostscriptVM_Object_Operator_CvR, Conversion),
    PS_ENTRY("cvrs", CQZ_PostscriptVM_Object_Operator_CvRS, Conversion),
    PS_ENTRY("cvs", CQZ_PostscriptVM_Object_Operator_CvS, Conversion),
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
    PS_ENTRY("save", CQZ_PostscriptVM_Object_Operator_Save, VirtualMemory),
    PS_ENTRY("restore", CQZ_PostscriptVM_Object_Operator_Restore, VirtualMemory),
    PS_ENTRY("vmstatus", CQZ_PostscriptVM_Object_Operator_VmStatus, VirtualMemory),
    PS_ENTRY("bind", CQZ_PostscriptVM_Object_Operator_Bind, Miscellaneous),
    PS_ENTRY("null", CQZ_PostscriptVM_Object_Operator_Null, Miscellaneous),
    PS_ENTRY("usertime", CQZ_PostscriptVM_Object_Operator_UserTime, Miscellaneous),
    PS_ENTRY("version", CQZ_PostscriptVM_Object_Operator_Version, Miscellaneous),
    PS_ENTRY("gstate", CQZ_PostscriptVM_Object_Operator_GState, GraphicsState),
    PS_ENTRY("currentgstate", CQZ_PostscriptVM_Object_Operator_CurrentGState, GraphicsState),
    PS_ENTRY("setgstate", CQZ_PostscriptVM_Object_Operator_SetGState, GraphicsState),
    PS_ENTRY("gsave", CQZ_PostscriptVM_Object_Operator_GSave, GraphicsState),
    PS_ENTRY("grestore", CQZ_PostscriptVM_Object_Operator_GRestore, GraphicsState),
    PS_ENTRY("grestoreall", CQZ_PostscriptVM_Object_Operator_GRestoreAll, GraphicsState),
    PS_ENTRY("initgraphics", CQZ_PostscriptVM_Object_Operator_InitGraphics, GraphicsState),
    PS_ENTRY("setlinewidth", CQZ_PostscriptVM_Object_Operator_SetLineWidth, GraphicsState),
    PS_ENTRY("currentlinewidth", CQZ_PostscriptVM_Object_Operator_CurrentLineWidth, GraphicsState),
    PS_ENTRY("setlinecap", CQZ_PostscriptVM_Object_Operator_SetLineCap, GraphicsState),
    PS_ENTRY("currentlinecap", CQZ_PostscriptVM_Object_Operator_CurrentLineCap, GraphicsState),
    PS_ENTRY("setlinejoin", CQZ_PostscriptVM_Object_Operator_SetLineJoin, GraphicsState),
    PS_ENTRY("currentlinejoin", CQZ_PostscriptVM_Object_Operator_CurrentLineJoin, GraphicsState),
    PS_ENTRY("setmiterlimit", CQZ_PostscriptVM_Object_Operator_SetMiterLimit, GraphicsState),
    PS_ENTRY("currentmiterlimit", CQZ_PostscriptVM_Object_Operator_CurrentMiterLimit,
             GraphicsState),
    PS_ENTRY("setdash", CQZ_PostscriptVM_Object_Operator_SetDash, GraphicsState),
    PS_ENTRY("currentdash", CQZ_PostscriptVM_Object_Operator_CurrentDash, GraphicsState),
    PS_ENTRY("setflat", CQZ_PostscriptVM_Object_Operator_SetFlat, GraphicsState),
    PS_ENTRY("currentflat", CQZ_PostscriptVM_Object_Operator_CurrentFlat, GraphicsState),
    PS_ENTRY("setgray", CQZ_PostscriptVM_Object_Operator_SetGray, Colour),
    PS_ENTRY("currentgray", CQZ_PostscriptVM_Object_Operator_CurrentGray, Colour),
    PS_ENTRY("sethsbcolor", CQZ_PostscriptVM_Object_Operator_SetHsbColor, Colour),
    PS_ENTRY("currenthsbcolor", CQZ_PostscriptVM_Object_Operator_CurrentHsbColor, Colour),
    PS_ENTRY("setrgbcolor", CQZ_PostscriptVM_Object_Operator_SetRgbColor, Colour),
    PS_ENTRY("currentrgbcolor", CQZ_PostscriptVM_Object_Operator_CurrentRgbColor, Colour),
    PS_ENTRY("setscreen", CQZ_PostscriptVM_Object_Operator_SetScreen, NoEffect),
    PS_ENTRY("currentscreen", CQZ_PostscriptVM_Object_Operator_CurrentScreen, Colour),
    PS_ENTRY("settransfer", CQZ_PostscriptVM_Object_Operator_SetTransfer, Colour),
    PS_ENTRY("currenttransfer", CQZ_PostscriptVM_Object_Operator_CurrentTransfer, Colour),
    PS_ENTRY("setcmykcolor", CQZ_PostscriptVM_Object_Operator_SetCmykColor, Colour),
    PS_ENTRY("currentcmykcolor", CQZ_PostscriptVM_Object_Operator_CurrentCmykColor, Colour),
    PS_ENTRY("setcolor", CQZ_PostscriptVM_Object_Operator_SetColor, Colour),
    PS_ENTRY("currentcolor", CQZ_PostscriptVM_Object_Operator_CurrentColor, Colour),
    PS_ENTRY("setcolorspace", CQZ_PostscriptVM_Object_Operator_SetColorSpace, Colour),
    PS_ENTRY("currentcolorspace", CQZ_PostscriptVM_Object_Operator_CurrentColorSpace, Colour),
    PS_ENTRY("setstrokeadjust", CQZ_PostscriptVM_Object_Operator_SetStrokeAdjust, GraphicsState),
    PS_ENTRY("currentstrokeadjust", CQZ_PostscriptVM_Object_Operator_CurrentStrokeAdjust,
             GraphicsState),
    PS_ENTRY("currentcolortransfer", CQZ_PostscriptVM_Object_Operator_CurrentColorTransfer, Colour),
    PS_ENTRY("setcolortransfer", CQZ_PostscriptVM_Object_Operator_SetColorTransfer, Colour),
    PS_ENTRY("setcolorscreen", CQZ_PostscriptVM_Object_Operator_SetColorScreen, NoEffect),
    PS_ENTRY("currentcolorscreen", CQZ_PostscriptVM_Object_Operator_CurrentColorScreen, NoEffect),
    PS_ENTRY("sethalftone", CQZ_PostscriptVM_Object_Operator_SetHalftone, DiscardOne),
    PS_ENTRY("currenthalftone", CQZ_PostscriptVM_Object_Operator_CurrentHalftone, Colour),
    PS_ENTRY("currentblackgeneration", CQZ_PostscriptVM_Object_Operator_CurrentBlackGeneration,
             Colour),
    PS_ENTRY("currentundercolorremoval", CQZ_PostscriptVM_Object_Operator_CurrentUndercolorRemoval,
             Colour),
    PS_ENTRY("makepattern", CQZ_PostscriptVM_Object_Operator_MakePattern, Patterns),
    PS_ENTRY("setpattern", CQZ_PostscriptVM_Object_Operator_SetPattern, Patterns),
    PS_ENTRY("execform", CQZ_PostscriptVM_Object_Operator_ExecForm, NoEffect),
    PS_ENTRY("stroke", CQZ_PostscriptVM_Object_Operator_Stroke, Painting),
    PS_ENTRY("fill", CQZ_PostscriptVM_Object_Operator_Fill, Painting),
    PS_ENTRY("ufill", CQZ_PostscriptVM_Object_Operator_UFill, DiscardOne),
    PS_ENTRY("uefill", CQZ_PostscriptVM_Object_Operator_UeoFill, DiscardOne),
    PS_ENTRY("shfill", CQZ_PostscriptVM_Object_Operator_ShFill, Shading),
    PS_ENTRY("ineofill", CQZ_PostscriptVM_Object_Operator_IneoFill, Painting),
    PS_ENTRY("infill", CQZ_PostscriptVM_Object_Operator_InFill, Painting),
    PS_ENTRY("eofill", CQZ_PostscriptVM_Object_Operator_EoFill, Painting),
    PS_ENTRY("colorimage", CQZ_PostscriptVM_Object_Operator_ColorImage, Images),
    PS_ENTRY("image", CQZ_PostscriptVM_Object_Operator_Image, Images),
    PS_ENTRY("imagemask", CQZ_PostscriptVM_Object_Operator_ImageMask, Images),
    PS_ENTRY("erasepage", CQZ_PostscriptVM_Object_Operator_ErasePage, NoEffect),
    PS_ENTRY("matrix", CQZ_PostscriptVM_Object_Operator_Matrix, Matrices),
    PS_ENTRY("initmatrix", CQZ_PostscriptVM_Object_Operator_InitMatrix, Matrices),
    PS_ENTRY("identmatrix", CQZ_PostscriptVM_Object_Operator_IdentMatrix, Matrices),
    PS_ENTRY("defaultmatrix", CQZ_PostscriptVM_Object_Operator_DefaultMatrix, Matrices),
    PS_ENTRY("currentmatrix", CQZ_PostscriptVM_Object_Operator_CurrentMatrix, Matrices),
    PS_ENTRY("setmatrix", CQZ_PostscriptVM_Object_Operator_SetMatrix, Matrices),
    PS_ENTRY("translate", CQZ_PostscriptVM_Object_Operator_Translate, Matrices),
    PS_ENTRY("scale", CQZ_PostscriptVM_Object_Operator_Scale, Matrices),
    PS_ENTRY("rotate", CQZ_PostscriptVM_Object_Operator_Rotate, Matrices),
    PS_ENTRY("concat", CQZ_PostscriptVM_Object_Operator_Concat, Matrices),
    PS_ENTRY("concatmatrix", CQZ_PostscriptVM_Object_Operator_ConcatMatrix, Matrices),
    PS_ENTRY("transform", CQZ_PostscriptVM_Object_Operator_Transform, Matrices),
    PS_ENTRY("dtransform", CQZ_PostscriptVM_Object_Operator_DTransform, Matrices),
    PS_ENTRY("itransform", CQZ_PostscriptVM_Object_Operator_ITransform, Matrices),
    PS_ENTRY("idtransform", CQZ_PostscriptVM_Object_Operator_IDTransform, Matrices),
    PS_ENTRY("invertmatrix", CQZ_PostscriptVM_Object_Operator_InvertMatrix, Matrices),
    PS_ENTRY("newpath", CQZ_PostscriptVM_Object_Operator_NewPath, PathConstruction),
    PS_ENTRY("arc", CQZ_PostscriptVM_Object_Operator_Arc, PathConstruction),
    PS_ENTRY("arcn", CQZ_PostscriptVM_Object_Operator_ArcN, PathConstruction),
    PS_ENTRY("arct", CQZ_PostscriptVM_Object_Operator_ArcT, PathConstruction),
    PS_ENTRY("arcto", CQZ_PostscriptVM_Object_Operator_ArcTo, PathConstruction),
    PS_ENTRY("closepath", CQZ_PostscriptVM_Object_Operator_ClosePath, PathConstruction),
    PS_ENTRY("currentpoint", CQZ_PostscriptVM_Object_Operator_CurrentPoint, PathConstruction),
    PS_ENTRY("curveto", CQZ_PostscriptVM_Object_Operator_CurveTo, PathConstruction),
    PS_ENTRY("flattenpath", CQZ_PostscriptVM_Object_Operator_FlattenPath, NoEffect),
    PS_ENTRY("lineto", CQZ_PostscriptVM_Object_Operator_LineTo, PathConstruction),
    PS_ENTRY("moveto", CQZ_PostscriptVM_Object_Operator_MoveTo, PathConstruction),
    PS_ENTRY("reversepath", CQZ_PostscriptVM_Object_Operator_ReversePath, NoEffect),
    PS_ENTRY("rcurveto", CQZ_PostscriptVM_Object_Operator_RCurveTo, PathConstruction),
    PS_ENTRY("rmoveto", CQZ_PostscriptVM_Object_Operator_RMoveTo, PathConstruction),
    PS_ENTRY("rlineto", CQZ_PostscriptVM_Object_Operator_RLineTo, PathConstruction),
    PS_ENTRY("strokepath", CQZ_PostscriptVM_Object_Operator_StrokePath, NoEffect),
    PS_ENTRY("clippath", CQZ_PostscriptVM_Object_Operator_ClipPath, PathConstruction),
    PS_ENTRY("pathbbox", CQZ_PostscriptVM_Object_Operator_PathBBox, PathConstruction),
    PS_ENTRY("pathforall", CQZ_PostscriptVM_Object_Operator_PathForAll, NoEffect),
    PS_ENTRY("initclip", CQZ_PostscriptVM_Object_Operator_InitClip, NoEffect),
    PS_ENTRY("clip", CQZ_PostscriptVM_Object_Operator_Clip, PathConstruction),
    PS_ENTRY("eoclip", CQZ_PostscriptVM_Object_Operator_EoClip, PathConstruction),
    PS_ENTRY("setoverprint", CQZ_PostscriptVM_Object_Operator_SetOverprint, GraphicsState),
    {"languagelevel", nullptr, PsOperatorGroup::Constant},
    PS_ENTRY("currentglobal", CQZ_PostscriptVM_Object_Operator_CurrentGlobal, VirtualMemory),
    PS_ENTRY("setglobal", CQZ_PostscriptVM_Object_Operator_SetGlobal, VirtualMemory),
    PS_ENTRY("annotatepage", CQZ_PostscriptVM_Object_Operator_AnnotatePage, NoEffect),
    PS_ENTRY("findresource", CQZ_PostscriptVM_Object_Operator_FindResource, Resources),
    PS_ENTRY("defineresource", CQZ_PostscriptVM_Object_Operator_DefineResource, Resources),
    PS_ENTRY("undefineresource", CQZ_PostscriptVM_Object_Operator_UndefineResource, Resources),
    PS_ENTRY("resourceforall", CQZ_PostscriptVM_Object_Operator_ResourceForAll, DiscardFour),
    PS_ENTRY("resourcestatus", CQZ_PostscriptVM_Object_Operator_ResourceStatus, Resources),
    PS_ENTRY("definefont", CQZ_PostscriptVM_Object_Operator_DefineFont, Text),
    PS_ENTRY("findfont", CQZ_PostscriptVM_Object_Operator_FindFont, Text),
    PS_ENTRY("scalefont", CQZ_PostscriptVM_Object_Operator_ScaleFont, Text),
    PS_ENTRY("makefont", CQZ_PostscriptVM_Object_Operator_MakeFont, Text),
    PS_ENTRY("setfont", CQZ_PostscriptVM_Object_Operator_SetFont, DiscardOne),
    PS_ENTRY("currentfont", CQZ_PostscriptVM_Object_Operator_CurrentFont, Text),
    PS_ENTRY("show", CQZ_PostscriptVM_Object_Operator_Show, DiscardOne),
    PS_ENTRY("ashow", CQZ_PostscriptVM_Object_Operator_AShow, Text),
    PS_ENTRY("widthshow", CQZ_PostscriptVM_Object_Operator_WidthShow, DiscardFour),
    PS_ENTRY("awidthshow", CQZ_PostscriptVM_Object_Operator_AWidthShow, Text),
    PS_ENTRY("kshow", CQZ_PostscriptVM_Object_Operator_KShow, Text),
    PS_ENTRY("stringwidth", CQZ_PostscriptVM_Object_Operator_StringWidth, Text),
    PS_ENTRY("FontDirectory", CQZ_PostscriptVM_Object_Operator_FontDirectory, Dictionaries),
    PS_ENTRY("StandardEncoding", CQZ_PostscriptVM_Object_Operator_StandardEncoding, NoEffect),
    // Font re-encoding procedures (graphviz's, for one) copy it.
    PS_ENTRY("ISOLatin1Encoding", CQZ_PostscriptVM_Object_Operator_IsoLatin1Encoding, Text),
    PS_ENTRY("cachestatus", CQZ_PostscriptVM_Object_Operator_CacheStatus, Text),
    PS_ENTRY("setcachelimit", CQZ_PostscriptVM_Object_Operator_SetCacheLimit, Text),
    PS_ENTRY("setcacheparams", CQZ_PostscriptVM_Object_Operator_SetCacheParams, DiscardFour),
    PS_ENTRY("setcachedevice", CQZ_PostscriptVM_Object_Operator_SetCacheDevice, Text),
    PS_ENTRY("setcachedevice2", CQZ_PostscriptVM_Object_Operator_SetCacheDevice2, Text),
    PS_ENTRY("charpath", CQZ_PostscriptVM_Object_Operator_CharPath, Text),
    PS_ENTRY("xshow", CQZ_PostscriptVM_Object_Operator_XShow, Text),
    PS_ENTRY("xyshow", CQZ_PostscriptVM_Object_Operator_XYShow, Text),
    PS_ENTRY("yshow", CQZ_PostscriptVM_Object_Operator_YShow, Text),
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
    // Image procedures ask whether their data file is still open before
    // flushing it; without it the run would end at the first picture.
    PS_ENTRY("status", CQZ_PostscriptVM_Object_Operator_Status, Files),
    PS_ENTRY("flush", CQZ_PostscriptVM_Object_Operator_Flush, NoEffect),
    PS_ENTRY("flushfile", CQZ_PostscriptVM_Object_Operator_FlushFile, DiscardOne),
    PS_ENTRY("resetfile", CQZ_PostscriptVM_Object_Operator_ResetFile, DiscardOne),
    PS_ENTRY("run", CQZ_PostscriptVM_Object_Operator_Run, DiscardOne),
    PS_ENTRY("currentfile", CQZ_PostscriptVM_Object_Operator_CurrentFile, Files),
    PS_ENTRY("eexec", CQZ_PostscriptVM_Object_Operator_Eexec, Files),
    PS_ENTRY("print", CQZ_PostscriptVM_Object_Operator_Print, DiscardOne),
    PS_ENTRY("=", CQZ_PostscriptVM_Object_Operator_Equal, DiscardOne),
    PS_ENTRY("stack", CQZ_PostscriptVM_Object_Operator_Stack, NoEffect),
    PS_ENTRY("==", CQZ_PostscriptVM_Object_Operator_EqualEqual, DiscardOne),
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
    PS_ENTRY("fontmatrixkludge", CQZ_PostscriptVM_Object_Operator_FontMatrixKludge, Text),
};

#undef PS_ENTRY

}  // namespace

// Lends the whole table to a caller without creating any operator. The array has no terminating
// row, so the returned pointer can be walked only together with the count. The count is written
// unconditionally, which means the argument must point to a valid integer even if the caller wants
// only the rows. The rows include languagelevel, so a caller that wants to run the factories has
// to skip or handle a null one. The division works because kPsSystemOperators is a real array
// here: with 10 rows of 24 bytes each it would be 240 / 24 = 10.
const PS_OPERATOR_ENTRY* PostscriptSystemOperators(int32_t* count) {
    *count = static_cast<int32_t>(sizeof(kPsSystemOperators) / sizeof(kPsSystemOperators[0]));
    // The array decays to a pointer to its first row. It has static storage, so the pointer stays
    // valid after the call and must not be freed, and the rows are const, so a caller can read
    // them but cannot change what later installations will create.
    return kPsSystemOperators;
}

// Makes the operator for a short name by translating it into a systemdict name and running that
// row's factory, so the short name gets exactly the class the long one has. Given "J", the pairs
// for "w" and "j" are passed over, the third pair gives "setlinecap", and the table scan returns a
// new object of the SetLineCap class. A name without a pair, such as "Q", yields a plain
// CQZ_PostscriptVM_Object_Operator. The argument must be a non-null, terminated string because it
// goes straight to strcmp. Each call returns a new object, and no pointer to it is kept here.
CQZ_PostscriptVM_Object* MakeSystemPsOperator(const char* aiName) {
    // The pairs hold names and not factories, so a change to a table row, for instance giving
    // setdash another class, reaches "d" without an edit here. The price is that the second string
    // must match a table name exactly: a misspelling still compiles and sends that short name to
    // the plain operator at the end. Case separates different operators in this list, "j" for the
    // line join from "J" for the line cap, and "m" for moveto from "M" for the miter limit, so
    // names must not be folded to one case before the lookup.
    static const std::pair<const char*, const char*> kShared[] = {
        {"w", "setlinewidth"}, {"j", "setlinejoin"}, {"J", "setlinecap"}, {"M", "setmiterlimit"},
        {"d", "setdash"},      {"i", "setflat"},     {"m", "moveto"},
    };
    // The list is static, so it is not rebuilt on each call, and the structured binding by
    // reference avoids copying the pairs. A linear search is enough for seven pairs, and since the
    // first strings all differ, the order of the pairs has no influence on the result.
    for (const auto& [ai, system] : kShared) {
        // Compares the characters and not the pointers, since the caller's string is normally at a
        // different address from the literal in the list. The whole name has to match: "mm" does
        // not match "m", and an empty name matches no pair, so both end at the fallback.
        if (std::strcmp(ai, aiName) != 0) continue;
        // Reached for at most one pair per call, because the first strings are distinct. If the
        // scan finds no row with the long name, the outer loop simply continues through the
        // remaining pairs, none of which can match, and the function leaves through the fallback.
        // Renaming a row such as setflat therefore also requires changing its pair above; nothing
        // reports the mismatch.
        for (const PS_OPERATOR_ENTRY& entry : kPsSystemOperators) {
            // The factory is tested before the name so that a row without one can never be called
            // through a null pointer. In the present table that is languagelevel, which none of
            // the pairs refers to, so the test matters once somebody adds a pair that does. The
            // first row with the right name wins and ends both loops at once.
            if (entry.make && std::strcmp(entry.name, system) == 0) return entry.make();
        }
    }
    // The fallback keeps the result non-null: an unknown short name gives an object of the general
    // operator class and not an error value. A caller therefore cannot detect an unknown name by
    // testing for null. The same line also serves a pair whose long name has no usable row in the
    // table.
    return new CQZ_PostscriptVM_Object_Operator;
}

// Fills one system dictionary from the table, making a separate set of objects for every call, so
// two dictionaries do not share operators through this function. The dictionary must not be null,
// and its languageLevel must already hold its final value, because the number is copied into an
// object while the table is being walked. A later change to languageLevel does not reach the entry
// installed here. Calling it again for the same dictionary would create all objects once more and
// pass every name to InstallEntry a second time.
void InstallSystemOperators(CQZ_PostscriptVM_Object_DictSystem* dict) {
    // Runs from the first row to the last without skipping any, so each table name leads to
    // exactly one InstallEntry call, in table order. Groups play no part: a row labelled NoEffect
    // or DiscardOne is installed just like the others, which means a program that uses such a name
    // still finds an entry for it.
    for (const PS_OPERATOR_ENTRY& entry : kPsSystemOperators) {
        // A null factory means a constant, and the only constant this line knows is the language
        // level: with languageLevel at 2, the name languagelevel receives an integer object made
        // from 2. Any further row with a null factory would receive that same number, so another
        // constant needs a way to choose its value here and not just a new row. Both branches give
        // a pointer to a new object; the integer pointer converts to the common base type because
        // the factory already returns that type.
        CQZ_PostscriptVM_Object* value =
            entry.make ? entry.make() : new CQZ_PostscriptVM_Object_Int(dict->languageLevel);
        // The object is handed over as a raw pointer and this function neither keeps nor deletes
        // it, so from here on it is the dictionary's to manage. The name is a string literal from
        // the table and stays valid for the whole run of the program. Values of both kinds,
        // operators and the integer, go in through this same call.
        dict->InstallEntry(entry.name, value);
    }
}

// Connects the dictionary class to the table: the member function holds no names of its own and
// passes itself to the free function that does the work. New systemdict names therefore belong in
// kPsSystemOperators and not here. languageLevel has to be set before this call, since the value
// it has at this moment is what the languagelevel entry will hold.
bool CQZ_PostscriptVM_Object_DictSystem::InstallEntries() {
    // The helper works from outside the class, so the dictionary members it uses, languageLevel
    // and InstallEntry, have to stay accessible to it. It returns nothing, so there is no partial
    // result to examine here: when control comes back, every row has been offered to InstallEntry.
    InstallSystemOperators(this);
    // True is the only value this function returns. It says that the walk over the table has
    // finished, and it carries no information about individual entries, so a caller cannot use it
    // to learn whether a particular name was stored.
    return true;
}
