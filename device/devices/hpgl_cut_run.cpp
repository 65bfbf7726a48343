// The cut run of the HPGL device: one job becomes its command list (sorted
// by the cut order), the command list becomes pen moves for every copy and
// panel, and the moves leave through the device's output.
#include <algorithm>
#include <cmath>

#include "cutter/jobs/cut_job_list.h"
#include "cutter/models/cutter.h"
#include "cutter/models/output_rotation.h"
#include "cutter/regmarks/regmarks.h"
#include "cutter/settings/cutter_settings.h"
#include "cutter/settings/tool_data.h"
#include "cutter/sort/cut_object_sorter.h"
#include "device/commands/hpgl_device_command_builder.h"
#include "device/devices/cut_clipping.h"
#include "device/devices/device_messages.h"
#include "device/devices/hpgl_device.h"
#include "device/devices/job_file_name.h"
#include "device/localnet/received_cut_job.h"
#include "device/transports/network_transport.h"
#include "device/transports/usb_base.h"
#include "foundation/files/file_path.h"
#include "foundation/files/program_folders.h"
#include "foundation/text/log_file.h"
#include "model/document/project_document.h"
#include "ui/progress/progress_reports.h"

namespace {

// The window is widened by this much on each side so that points on its
// edges are inside.
constexpr std::int32_t kWindowMargin = 30;

}  // namespace

DEVICE_POINT CQZ_MivoDeviceHpgl::ToDevice(double x, double y) const {
    const CQZ_MivoCutterSettings* settings = Settings();
    const std::int32_t baseX = settings ? settings->outputOffsetX : 0;
    const std::int32_t baseY = settings ? settings->outputOffsetY : 0;
    return {RoundDeviceUnit(x) + baseX + copyOffset.x + origin.x,
            RoundDeviceUnit(y) + baseY + origin.y + copyOffset.y};
}

bool CQZ_MivoDeviceHpgl::Cut(CQZ_MivoCutterSettings* settings, CQZ_MivoProgress* newProgress) {
    if (log && cutter) {
        CQZ_FilePath folder;
        if (GetMakerAppDataFolder(folder)) {
            CQZ_String name;
            cutter->GetDisplayName(name);
            std::u16string fileName =
                u"MIVO_" + std::u16string(name.view()).substr(0, 96) + u".txt";
            log->file = folder;
            log->file.SetFileName(fileName.c_str());
        }
        if (connection) connection->SetLog(log);
    }
    ResetOutput();
    if (!PrepareCut(settings, newProgress)) return false;
    if (progress) progress->SetStatusTextById(kProgressInitializing);
    std::unique_ptr<CQZ_FilePath> nextJobPath;
    if (outputPath) {
        if (!OpenJobOutputFile(nextJobPath)) {
            Close();
            if (nextJobPath) outputPath = std::move(nextJobPath);
            return false;
        }
    } else if (!connectionOpen && !PrepareConnection()) {
        errorCode = DEVICE_ERROR_NO_CONNECTION;
        return false;
    }
    BuildCommands(document, progress);
    if (!outputPath) {
        if (connectionOpen) {
            connection->ApplyPortSettings(Settings()->portSettings);
        } else if (!connection->OpenTransport(Settings()->portSettings)) {
            Log("Open Device Failed");
            errorCode = DEVICE_ERROR_NO_CONNECTION;
            Close();
            return false;
        }
        connectionOpen = true;
        UseConnectionOutput();
    }
    if (!IsReady()) {
        errorCode = DEVICE_ERROR_NOT_READY;
        Close();
        return false;
    }
    OnOpened();
    if (connection) {
        localNetworkTransport =
            dynamic_cast<CQZ_MivoNetworkTransport*>(connection->GetNetworkTransport());
        spoolerTransport = connection->GetTransport(PLACE_SPOOLER);
    }
    OnOpenedLate();
    PrepareRegMarks(Settings()->GetRegMarks());
    PreparePanels();
    std::int32_t rows = 1, columns = 1;
    if (regMarksMode) {
        rows = copiesDown;
        columns = copiesAcross;
    }
    const DEVICE_POINT savedOrigin = origin;
    copyOffset = {};
    if (!CanStartCopies()) {
        Close();
        return false;
    }
    for (std::int32_t row = 0; row < rows && !Stopped(); ++row) {
        for (std::int32_t column = 0; column < columns && !Stopped(); ++column) {
            for (segmentIndex = 0; segmentIndex < segments && !Stopped(); ++segmentIndex) {
                if (segmented) origin = savedOrigin;
                if (!RegMarkStep(progress)) {
                    errorCode = DEVICE_ERROR_REGMARKS;
                    break;
                }
                AppendInit();
                AfterInit();
                FlushFinal();
                BeforeRun();
                BeforeCopy(progress);
                if (progress) {
                    if (outputPath) {
                        progress->SetStatusTextById(kProgressSaving);
                    } else {
                        progress->SetStatusTextById(kProgressCutting);
                        progress->SetCancelEnabled(true);
                    }
                }
                RunCommands(progress);
                if (segmented) {
                    regWindow[3] = regWindow[1];
                    regWindow[1] = std::max(regWindow[1] - segmentLength, regArea[1]);
                    if (regMarksMode)
                        registrationShift.x -= static_cast<std::int32_t>(segmentLength);
                }
                FinishLocalNetworkTransfer();
            }
        }
    }
    CopiesDone(rows * columns, rows * columns);
    WaitForCutter(2000);
    const bool sent = !Stopped();
    Close();
    if (nextJobPath) outputPath = std::move(nextJobPath);
    return sent && errorCode == 0;
}

bool CQZ_MivoDeviceHpgl::OpenJobOutputFile(std::unique_ptr<CQZ_FilePath>& nextJobPath) {
    const bool jobAfter = jobList->GetNextJob(job) != nullptr;
    const bool severalJobs = jobAfter || jobList->GetPreviousJob(job) != nullptr;
    // Close forgets the output path: the next job gets it back to write its own file.
    if (jobAfter) nextJobPath = std::make_unique<CQZ_FilePath>(*outputPath);
    CQZ_FilePath file(*outputPath);
    const std::u16string name =
        BuildJobFileName(outputPath->GetFileName(), std::u16string(job->name.view()), severalJobs);
    file.SetFileName(name.c_str());
    return OpenOutputFile(file);
}

void CQZ_MivoDeviceHpgl::FinishCut() {
    copyOffset = {};
    origin = {};
    if (regMarksMode && segmented) {
        AdvanceAfterCut();
        return;
    }
    const CQZ_MivoCutterSettings* settings = Settings();
    const std::int32_t baseX = settings ? settings->outputOffsetX : 0;
    const std::int32_t baseY = settings ? settings->outputOffsetY : 0;
    switch (settings ? settings->afterCut : 0) {
    case 2:
        // Without a cut point to go back to, the head stays where it is:
        // the "no point" marker would send it to its limit.
        if (moves.PenUpAtLastCut()) Flush(true, false);
        break;
    case 1: {
        const double advance = cutter->InternalToDeviceY(96.0 * settings->afterCutAdvance);
        MoveTo(RoundDeviceUnit(advance) + moves.EmittedBounds()[1], baseY);
        break;
    }
    default: MoveTo(baseX, baseY); break;
    }
    AppendPageFeed();
    Flush(true, false);
}

void CQZ_MivoDeviceHpgl::BuildCommands(PROJECT_DOCUMENT* doc, CQZ_MivoProgress* newProgress) {
    BuildJobCommands(doc, {});
    ApplyMirror();
    moves.Reset();
    ComputeOrigin();
    if (newProgress) {
        const std::int64_t steps =
            std::int64_t(commandBuilder->GetCommandCount()) * copiesDown * copiesAcross;
        newProgress->SetRange(0, static_cast<int>(std::min<std::int64_t>(steps, INT32_MAX)));
    }
}

void CQZ_MivoDeviceHpgl::BuildJobCommands(PROJECT_DOCUMENT* doc, const JOB_SORTED& sorted) {
    if (!commandBuilder) CreateCommandBuilder();
    commandBuilder->firstOption = false;
    commandBuilder->Reset();
    for (CUT_JOB* current = job; current && doc;) {
        if (blackoutMode) commandBuilder->secondOption = false;
        CUT_OBJECT_SORTER sorter;
        InitCutObjectSorter(sorter, doc, cutter);
        sorter.log = jobList ? jobList->log : nullptr;
        GetCutJobPaths(*current, sorter.objects, CUT_PATHS_WITH_TOOL_DATA);
        if (sorter.log) {
            if (current == job) sorter.log->Printf("BuildCmds");
            sorter.log->Printf("job objs %d", static_cast<int>(current->objects.size()));
            sorter.log->Printf("job type: %d", static_cast<int>(current->type));
            sorter.log->Printf("job tool: holder %d", current->toolData0.holderIndex);
            sorter.log->Printf("job tiles %d", static_cast<int>(current->tileJob));
            sorter.log->Printf("cutcolor: %d", current->flags & CUT_JOB_COLOR);
            sorter.log->Printf("getobj %d", static_cast<int>(sorter.objects.size()));
        }
        sorter.useMaterialPresets = doc->cutOrder.materialPresetsInUse;
        int mode = 0;
        CUT_SORT_FLAGS flags = SORT_NONE;
        GetCutSortDirection(sorter, doc->cutOrder, mode, flags);
        SortCutObjects(sorter, mode, flags);
        if (sorted) sorted(sorter);
        EmitSortedCutObjects(sorter, cutter, commandBuilder.get());
        DestroyCutObjectSorter(sorter);
        if (!current->IsContinuedByNext() || !jobList) break;
        current = jobList->GetNextJob(current);
    }
}

CUT_WINDOW CQZ_MivoDeviceHpgl::ComputeWindow() {
    CUT_WINDOW window;
    const auto Convert = [this](double x, double y) {
        double mx = std::trunc(x), my = std::trunc(y);
        MirrorPoint(mx, my);
        return DEVICE_POINT{RoundDeviceUnit(mx), RoundDeviceUnit(my)};
    };
    const DEVICE_POINT nearCorner = Convert(regWindow[0], regWindow[1]);
    const DEVICE_POINT farCorner = Convert(regWindow[2], regWindow[3]);
    window.y1 = nearCorner.y + origin.y;
    window.farX = nearCorner.x + origin.x;
    window.y2 = farCorner.y + origin.y;
    window.nearX = farCorner.x + origin.x;
    if (panelsOn && !(regMarksMode && segmented)) {
        const DEVICE_POINT a = Convert(panelWindow[0], panelWindow[1]);
        const DEVICE_POINT b = Convert(panelWindow[2], panelWindow[3]);
        window.y1 = a.y;
        window.y2 = b.y;
        window.nearX = std::min(a.x, b.x);
        window.farX = std::max(a.x, b.x);
    } else if (panelsOn) {
        window.farX = window.nearX + static_cast<std::int32_t>(panelStep);
    }
    return window;
}

std::int32_t CQZ_MivoDeviceHpgl::StartRun(CQZ_MivoProgress* newProgress) {
    progress = newProgress;
    // A write that already failed in this cut stays failed.
    errorCode = output->ErrorCode();
    running = true;
    return GetAxisMode();
}

bool CQZ_MivoDeviceHpgl::EndRun(bool waitForCutter) {
    FinishCut();
    if (waitForCutter) WaitForCutter(2000);
    if (ProgressCancelled()) cancelled = true;
    return errorCode == 0;
}

bool CQZ_MivoDeviceHpgl::RunCommands(CQZ_MivoProgress* newProgress) {
    const std::int32_t axisMode = StartRun(newProgress);
    if (receivedCommand) {
        for (const std::string& block : receivedCommand->dataBlocks) {
            if (ProgressCancelled()) {
                cancelled = true;
                break;
            }
            moves.Text() = block;
            if (!FlushFinal()) break;
        }
        WaitForCutter(2000);
        return errorCode == 0;
    }
    CQZ_MivoCutterSettings* settings = Settings();
    const std::int32_t copyAxis = settings ? settings->GetCopyStepAxis() : 0;
    std::int32_t rows = copiesDown;
    const std::int32_t columns = copiesAcross;
    DEVICE_POINT step = copyStep;
    if (regMarksMode) {
        origin.x += registrationShift.x;
        origin.y += registrationShift.y;
        rows = 1;
        step = {};
    }
    // The window is worked out on the mat turned onto the machine's feed.
    const OUTPUT_ROTATION savedRotation = GetOutputRotation();
    if (document) SetOutputRotation(90, document->matWidth / 1000.0, document->matHeight / 1000.0);
    CUT_WINDOW window = ComputeWindow();
    SetOutputRotation(savedRotation.angle, savedRotation.pageWidth, savedRotation.pageHeight);
    const bool clipping = panelsOn || (regMarksMode && segmented);
    const std::int32_t panelWidth = window.farX - window.nearX;
    const std::vector<DEVICE_POINT> offsets = CopyOffsets(rows, columns, copyAxis, step);
    for (std::int32_t panel = 0; panel < (panelsOn ? panelCount : 1) && !Stopped(); ++panel) {
        copyOffset = {};
        CUT_WINDOW panelWindow = window;
        if (panelsOn) {
            panelWindow.nearX = window.nearX + panel * panelWidth;
            panelWindow.farX = panelWindow.nearX + panelWidth;
        }
        panelWindow.y1 += kWindowMargin;
        panelWindow.y2 -= kWindowMargin;
        panelWindow.farX += kWindowMargin;
        panelWindow.nearX -= kWindowMargin;
        for (const DEVICE_POINT& offset : offsets) {
            if (Stopped()) break;
            copyOffset = offset;
            copy = COPY_STATE{};
            if (commandBuilder) {
                for (const CQZ_MivoCommandBase* command :
                     commandBuilder->GetCommandList().commands) {
                    if (Stopped() || ProgressCancelled()) break;
                    RenderCommand(static_cast<const CQZ_MivoHpglCommand&>(*command), panelWindow,
                                  clipping, axisMode);
                    if (progress) progress->Advance(1);
                }
            }
            FlushFinal();
        }
    }
    return EndRun(!(regMarksMode && segmented));
}

void CQZ_MivoDeviceHpgl::RenderCommand(const CQZ_MivoHpglCommand& command, const CUT_WINDOW& window,
                                       bool clipping, std::int32_t axisMode) {
    const auto SendValues = [this](std::int32_t pressure) {
        copy.toSend[0] = toolUpSpeed;
        copy.toSend[1] = toolCutSpeed;
        copy.toSend[2] = pressure;
    };
    switch (command.GetType()) {
    case HPGL_COMMAND_CUT_PATH:
        RenderCutPath(static_cast<const CQZ_MivoHpglCommandCutPath&>(command), window, clipping,
                      axisMode);
        break;
    case HPGL_COMMAND_CUT_LINE: {
        const auto& line = static_cast<const CQZ_MivoHpglCommandCutLine&>(command);
        const DEVICE_POINT p = ToDevice(line.end.x, line.end.y);
        LineTo(p.x, p.y);
        break;
    }
    case HPGL_COMMAND_CUT_CURVE: {
        const auto& curve = static_cast<const CQZ_MivoHpglCommandCutCurve&>(command);
        if (curve.flattened.empty()) {
            const DEVICE_POINT p = ToDevice(curve.points[3].x, curve.points[3].y);
            LineTo(p.x, p.y);
        }
        for (const CUT_POINT& point : curve.flattened) {
            const DEVICE_POINT p = ToDevice(point.x, point.y);
            LineTo(p.x, p.y);
        }
        break;
    }
    case HPGL_COMMAND_CUT_LINE_START: {
        const auto& arc = static_cast<const CQZ_MivoHpglCommandCutLineStart&>(command);
        if (arc.arcPoints.empty()) break;
        const DEVICE_POINT first = ToDevice(arc.arcPoints[0].x, arc.arcPoints[0].y);
        if (clipping && !IsPointInArea(first.x, first.y, window, axisMode)) break;
        MoveTo(first.x, first.y);
        for (std::size_t i = 1; i < arc.arcPoints.size(); ++i) {
            const DEVICE_POINT p = ToDevice(arc.arcPoints[i].x, arc.arcPoints[i].y);
            LineTo(p.x, p.y);
        }
        break;
    }
    case HPGL_COMMAND_CUT_LINE_CONTINUE: {
        const auto& arc = static_cast<const CQZ_MivoHpglCommandCutLineContinue&>(command);
        for (const CUT_POINT& point : arc.arcPoints) {
            const DEVICE_POINT p = ToDevice(point.x, point.y);
            LineTo(p.x, p.y);
        }
        break;
    }
    case HPGL_COMMAND_ACTION_DRAW:
        SendValues(toolPressure);
        SetActionDraw();
        break;
    case HPGL_COMMAND_ACTION_CUT:
        SendValues(toolPressure);
        SetActionCut();
        break;
    case HPGL_COMMAND_ACTION_SCORE:
        SendValues(toolScorePressure);
        SetActionScore();
        break;
    case HPGL_COMMAND_BEGIN_BLACKOUT:
        if (blackoutMode) copy.blackoutActive = true;
        break;
    case HPGL_COMMAND_END_BLACKOUT: copy.blackoutActive = false; break;
    case HPGL_COMMAND_BEGIN_PIERCE: pierceMode = true; break;
    case HPGL_COMMAND_END_PIERCE: pierceMode = false; break;
    case HPGL_COMMAND_MULTI_CUT_PASS:
        copy.passes = static_cast<const CQZ_MivoHpglCommandMultiCutPass&>(command).value;
        break;
    case HPGL_COMMAND_ACTION_FLEXCUT_SUMMA: SetActionFlexCutSumma(); break;
    case HPGL_COMMAND_ACTION_FLEXCUT_PEXA: SetActionFlexCutPexa(); break;
    case HPGL_COMMAND_ACTION_CREASING: SetActionCreasing(); break;
    case HPGL_COMMAND_TOOL_DATA: {
        const CQZ_MivoCutterSettingsToolData* tool =
            static_cast<const CQZ_MivoHpglCommandCutToolData&>(command).value;
        if (!tool) break;
        SelectTool(tool);
        currentToolData = tool;
        toolUpSpeed = tool->upSpeed;
        toolCutSpeed = tool->cutSpeed;
        toolPressure = tool->pressure;
        toolScorePressure = tool->scorePressure;
        SendValues(actionMode == 3 ? toolScorePressure : toolPressure);
        break;
    }
    default: break;  // moves, start cuts, colours, engraving, depths, presets
    }
}

void CQZ_MivoDeviceHpgl::RenderCutPath(const CQZ_MivoHpglCommandCutPath& path,
                                       const CUT_WINDOW& window, bool clipping,
                                       std::int32_t axisMode) {
    if (copy.blackoutActive) return;
    const std::vector<CUT_POINT>& points =
        path.outputPoints.empty() ? path.inputPoints : path.outputPoints;
    if (points.empty()) return;
    if (!std::equal(std::begin(copy.toSend), std::end(copy.toSend), std::begin(copy.sent))) {
        SetToolParams(copy.toSend[0], copy.toSend[1], copy.toSend[2]);
        FlushFinal();
        std::copy(std::begin(copy.toSend), std::end(copy.toSend), std::begin(copy.sent));
    }
    DEVICE_POINT previous = ToDevice(points[0].x, points[0].y);
    const bool firstInside = !clipping || IsPointInArea(previous.x, previous.y, window, axisMode);
    if (firstInside) {
        if (!clipping && (points[0].flags & CUT_POINT_PASS_MARK))
            OnPathStart(currentToolData, points[0].pass, copy.passes);
        if (clipping) OnPathStart(currentToolData, 1, copy.passes);
        MoveTo(previous.x, previous.y);
        if (pierceMode) LineTo(previous.x, previous.y);
        copy.outside = false;
    } else {
        copy.outside = true;
    }
    if (blackoutMode) OnBlackoutPathBegin(0);
    // A file takes the path's moves in one piece, handed over once the path
    // is done (or stops): nothing else is written meanwhile, so the bytes are
    // those of a flush after every move. A cutter gets its pieces as before.
    const bool gather = !clipping && output->ToFile();
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (ProgressCancelled() || Stopped()) {
            if (gather) Flush(true, false);
            return;
        }
        const DEVICE_POINT p = ToDevice(points[i].x, points[i].y);
        if (gather) {
            moves.SetAllowNegative(noClamp);
            if (pierceMode) moves.MoveTo(p.x, p.y);
            moves.SetPierce(pierceMode);
            moves.LineTo(p.x, p.y);
        } else if (!clipping) {
            if (pierceMode) MoveTo(p.x, p.y);
            LineTo(p.x, p.y);
        } else {
            moves.SetAllowNegative(noClamp);
            moves.SetPierce(pierceMode);
            ClipCutSegment(previous, p, window, axisMode, pierceMode, copy.outside, moves);
            Flush(true, false);
        }
        previous = p;
    }
    if (gather) Flush(true, false);
    if (blackoutMode) OnBlackoutPathEnd(0);
}

void CQZ_MivoDeviceHpgl::PreparePanels() {
    panelCount = 1;
    if (!document || !cutter) return;
    // Both panel options of the cut order settings are needed.
    const CUT_ORDER_SETTINGS& order = document->cutOrder;
    if (!(order.minimizeRollerMovement && order.keepCompoundPaths)) return;
    DEVICE_RECT rect;
    GetJobBounds(rect);
    double u0, u1, v0, v1;
    if (document->orientation == 1) {
        u0 = rect.left;
        u1 = rect.right;
        v0 = rect.top;
        v1 = rect.bottom;
    } else {
        const double h = cutter->InternalToDeviceX(document->matHeight * 96.0 / 1000.0);
        u0 = h - rect.bottom;
        u1 = h - rect.top;
        v0 = rect.left;
        v1 = rect.right;
    }
    const double spacingA = jobList ? cutter->InternalToDeviceX(96.0 * jobList->columnSpacing) : 0;
    const double spacingB = jobList ? cutter->InternalToDeviceY(96.0 * jobList->rowSpacing) : 0;
    panelStep = cutter->InternalToDeviceY(96.0 * order.rollerThreshold);
    const double width = std::fabs(u1 - u0) * copiesAcross + copiesAcross * spacingA;
    const double length = std::fabs(v1 - v0) * copiesDown + copiesDown * spacingB;
    panelCount = PanelCount(length, panelStep);
    const double end = (regMarksMode && segmented) ? regWindow[3] : v1 - origin.x;
    const double start = end - panelStep;
    panelWindow[0] = u0 - origin.y - width;
    panelWindow[1] = start;
    panelWindow[2] = u1 - origin.y + width;
    panelWindow[3] = end;
    panelsOn = true;
}

void CQZ_MivoDeviceHpgl::PrepareRegMarks(CQZ_MivoRegMarksBase* regMarks) {
    segments = segmentPasses = 1;
    if (!regMarks || !document || !cutter) return;
    const double matW = cutter->InternalToDeviceY(document->matWidth * 96.0 / 1000.0);
    const double matH = cutter->InternalToDeviceX(document->matHeight * 96.0 / 1000.0);
    regWindow[0] = regWindow[1] = 0;
    regWindow[2] = matH;
    regWindow[3] = matW;
    segmented = false;
    const auto* marks = dynamic_cast<const CQZ_MivoRegMarks*>(regMarks);
    if (!regMarksMode || !marks) return;
    const double left = marks->markRect[0] * 96.0, top = marks->markRect[1] * 96.0;
    const double right = marks->markRect[2] * 96.0, bottom = marks->markRect[3] * 96.0;
    if (document->orientation == 1) {
        regArea[0] = cutter->InternalToDeviceX(left);
        regArea[2] = cutter->InternalToDeviceX(right);
        regArea[1] = cutter->InternalToDeviceY(top);
        regArea[3] = cutter->InternalToDeviceY(bottom);
    } else {
        regArea[0] = matH - cutter->InternalToDeviceX(bottom);
        regArea[2] = matH - cutter->InternalToDeviceX(top);
        regArea[1] = cutter->InternalToDeviceY(left);
        regArea[3] = cutter->InternalToDeviceY(right);
    }
    std::copy(std::begin(regArea), std::end(regArea), std::begin(regWindow));
}

bool CQZ_MivoDeviceHpgl::RegMarkStep(CQZ_MivoProgress* newProgress) {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!regMarksMode || !settings || settings->GetRegMarkReadMode() != 2) return true;
    const auto* marks = dynamic_cast<const CQZ_MivoRegMarks*>(settings->GetRegMarks());
    if ((!marks || marks->scanMode != 3) && (settings->regMarkScan & 1) == 0) return true;
    if (newProgress) {
        newProgress->SetStatusTextById(kProgressScanning);
        newProgress->SetCancelEnabled(true);
    }
    if (!PrepareRegMarkScan(settings->GetRegMarks())) return false;
    return !ProgressCancelled();
}

bool CQZ_MivoDeviceHpgl::PrepareRegMarkScan(CQZ_MivoRegMarksBase* regMarks) {
    CQZ_MivoCutterSettings* settings = Settings();
    if (settings) settings->outputOffsetX = settings->outputOffsetY = 0;
    const auto* marks = dynamic_cast<const CQZ_MivoRegMarks*>(regMarks);
    std::int32_t a = 0, b = 0;
    if (marks && cutter) {
        const double width = (marks->markRect[2] - marks->markRect[0]) * 96.0;
        const double height = (marks->markRect[3] - marks->markRect[1]) * 96.0;
        a = RoundDeviceUnit(cutter->InternalToDeviceX(width));
        b = RoundDeviceUnit(cutter->InternalToDeviceY(height));
        if (document && document->orientation != 1) std::swap(a, b);
    }
    if (segmented) b = RoundDeviceUnit(regWindow[3] - regWindow[1]);
    AppendCutCondition(regMarks, a, b);
    FlushFinal();
    for (int i = 0; i < 50 && connection && !ProgressCancelled(); ++i) connection->Sleep(50);
    return true;
}

bool CQZ_MivoDeviceHpgl::NeedsRegMarkScan() {
    CQZ_MivoCutterSettings* settings = Settings();
    return regMarksMode && settings && settings->GetRegMarkReadMode() == 2;
}
