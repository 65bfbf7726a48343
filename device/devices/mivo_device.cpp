/*
 * Sets up the state of one cut and works out where it lands, leaving the output itself to virtual
 * calls. PrepareCut or CutReceivedJob first takes the document, job list and progress out of the
 * request and clears the last result. The geometry then builds up in steps: GetJobBounds feeds
 * both ComputeOrigin and LayoutCopies, and ComputeOrigin calls LayoutCopies itself. A failure is
 * kept in errorCode and a user's cancel in cancelled, so both must be read to know how a cut
 * ended. Close drops the builder, the output path and the transport pointers but leaves that
 * result readable.
 */
#include "device/devices/mivo_device.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "cutter/jobs/cut_job_list.h"
#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "device/commands/hpgl_device_command_builder.h"
#include "device/devices/chunked_flush.h"
#include "device/devices/device_messages.h"
#include "device/localnet/received_cut_job.h"
#include "device/transports/network_transport.h"
#include "device/transports/usb_base.h"
#include "foundation/files/file_path.h"
#include "foundation/text/log_file.h"
#include "model/document/project_document.h"
#include "ui/progress/progress_reports.h"

CQZ_MivoDevice::CQZ_MivoDevice(CQZ_MivoCutter* cutter) : cutter(cutter) {}

CQZ_MivoDevice::~CQZ_MivoDevice() {
    // Only the base steps run here, since the subclass part is already destroyed; a subclass must
    // release its own resources in its own destructor.
    CQZ_MivoDevice::Close();
}

void CQZ_MivoDevice::ReadCutterMode() {
    cutterMode = 0;
}

CQZ_MivoCutterSettings* CQZ_MivoDevice::Settings() const {
    return cutter ? cutter->GetSettings() : nullptr;
}

bool CQZ_MivoDevice::ProgressCancelled() const {
    return progress && progress->cancelled.load();
}

void CQZ_MivoDevice::Log(const char* format, ...) {
    if (!log) return;
    va_list args;
    va_start(args, format);
    log->VPrintf(format, args);
    va_end(args);
}

bool CQZ_MivoDevice::SetCutMode(std::int32_t mode) {
    if (CQZ_MivoCutterSettings* settings = Settings())
        settings->cutMode = static_cast<CQZ_MivoCutterSettings::CUTMODE_TYPE>(mode);
    return true;
}

bool CQZ_MivoDevice::Close() {
    commandBuilder.reset();
    // The connection pointer survives this call; only the open flag is cleared, so CutReceivedJob
    // opens the transport again next time.
    Disconnect();
    running = false;
    connectionOpen = false;
    // The output file has to be set anew for each cut, because closing forgets it.
    outputPath.reset();
    localNetwork = false;
    // These pointers, like the received command, are not owned here: they are cleared, not
    // deleted.
    localNetworkTransport = nullptr;
    spoolerTransport = nullptr;
    receivedCommand = nullptr;
    return true;
}

bool CQZ_MivoDevice::Pause() {
    paused = true;
    return true;
}

bool CQZ_MivoDevice::Resume() {
    paused = false;
    return true;
}

bool CQZ_MivoDevice::IsLocalNetworkConnection() {
    const CQZ_MivoCutterSettings* settings = Settings();
    localNetwork = settings && settings->connectionKind == CONNECTION_LOCAL_NETWORK;
    return localNetwork;
}

bool CQZ_MivoDevice::FinishLocalNetworkTransfer() {
    // Must run before Close, which clears the transport pointer and would turn this into a plain
    // false.
    if (!localNetworkTransport) return false;
    return localNetworkTransport->SendSession();
}

bool CQZ_MivoDevice::Disconnect() {
    if (connection) connection->CloseAll();
    connectionOpen = false;
    return true;
}

void CQZ_MivoDevice::SetOutputFile(const CQZ_FilePath* path) {
    if (!path) {
        outputPath.reset();
        return;
    }
    // The path is copied, so the caller keeps its own; an existing object is reused, and a pointer
    // from GetOutputFile stays valid when the path is replaced.
    if (!outputPath) outputPath = std::make_unique<CQZ_FilePath>();
    *outputPath = *path;
}

std::int32_t CQZ_MivoDevice::GetHeadPosition(std::int32_t* x, std::int32_t* y) {
    if (x) *x = 0;
    if (y) *y = 0;
    return 0;
}

void CQZ_MivoDevice::MirrorPoint(double& x, double& y) {
    if (cutter) cutter->ApplyMachineOrientation(x, y);
}

bool CQZ_MivoDevice::PrepareCut(CQZ_MivoCutterSettings* settings, CQZ_MivoProgress* newProgress) {
    currentPen = -1;
    currentToolData = nullptr;
    running = false;
    document = settings ? static_cast<PROJECT_DOCUMENT*>(settings->cutDocument) : nullptr;
    jobList = settings ? static_cast<CQZ_MivoCutJobList*>(settings->cutJobList) : nullptr;
    job = nullptr;
    // With three jobs, an index of 0 to 2 selects one; -1 or 3 leaves job null, which ends in
    // DEVICE_ERROR_NO_JOB below.
    if (jobList && settings->cutIndex >= 0 &&
        settings->cutIndex < static_cast<std::int32_t>(jobList->jobs.size()))
        job = jobList->jobs[static_cast<std::size_t>(settings->cutIndex)].get();
    progress = newProgress;
    errorCode = DEVICE_ERROR_NONE;
    cancelled = false;
    receivedCommand = nullptr;
    currentToolTable = nullptr;
    panelsOn = false;
    panelCount = 1;
    pierceMode = false;
    actionMode = 0;
    if (!document || !job) {
        errorCode = DEVICE_ERROR_NO_JOB;
        return false;
    }
    // The argument only supplied the job. From here on the values come from the cutter's own
    // settings.
    if (!cutter || !Settings()) return false;
    ReadCutterMode();
    noClamp = Settings()->allowNegativeCoordinates;
    OnConnected();
    registrationShift = {};
    segmentPasses = segments = 1;
    return true;
}

bool CQZ_MivoDevice::Cut(CQZ_MivoCutterSettings* settings, CQZ_MivoProgress* newProgress) {
    return PrepareCut(settings, newProgress);
}

bool CQZ_MivoDevice::CutReceivedJob(CQZ_MivoCutterSettings* settings,
                                    CQZ_MivoProgress* newProgress) {
    currentPen = -1;
    running = false;
    document = settings ? static_cast<PROJECT_DOCUMENT*>(settings->cutDocument) : nullptr;
    jobList = settings ? static_cast<CQZ_MivoCutJobList*>(settings->cutJobList) : nullptr;
    progress = newProgress;
    errorCode = DEVICE_ERROR_NONE;
    cancelled = false;
    receivedCommand = settings ? static_cast<CUT_RECEIVED_COMMAND*>(settings->cutExtra) : nullptr;
    if (!connection || !document || !receivedCommand) {
        receivedCommand = nullptr;
        errorCode = DEVICE_ERROR_NO_JOB;
        return false;
    }
    if (!receivedCommand->cutter) {
        receivedCommand = nullptr;
        return false;
    }
    // The device takes over the request's cutter, so Settings() now reads that cutter's settings,
    // and it stays in place after the replay.
    cutter = receivedCommand->cutter;
    if (progress) progress->SetStatusTextById(kProgressInitializing);
    if (!connectionOpen) {
        if (!PrepareConnection()) {
            errorCode = DEVICE_ERROR_NO_CONNECTION;
            return false;
        }
        // A hook between preparing and opening, so that a subclass can choose its way of writing
        // before the transport opens.
        BeforeReceivedJobOpen();
        if (!connection->OpenTransport(Settings()->portSettings)) {
            errorCode = DEVICE_ERROR_NO_CONNECTION;
            return false;
        }
        connectionOpen = true;
    }
    if (progress) {
        progress->SetStatusTextById(kProgressCutting);
        progress->SetCancelEnabled(true);
    }
    RunCommands(progress);
    // The return value of RunCommands is not used: a cancelled replay has no error code, so both
    // fields decide. They are read before Close, which subclasses override.
    const bool sent = errorCode == DEVICE_ERROR_NONE && !cancelled;
    // The command belongs to the server that received it.
    receivedCommand = nullptr;
    Close();
    return sent;
}

namespace {

// The box of the job (in design units), cut to its tile; false without one.
bool FindJobBox(const CUT_JOB& job, BOX_2D& box) {
    // A colour job, or one without an owner, is measured by itself; other jobs take the owner's
    // box, narrowed to the tile. An owner spanning x 0 to 500 with a tile from 200 to 400 gives
    // 200 to 400.
    if ((job.flags & CUT_JOB_COLOR) != 0 || !job.owner) return job.GetBounds(box);
    if (!job.owner->GetBounds(box)) return false;
    if (job.tileJob) {
        box.x0 = std::fmax(box.x0, job.tileRect[0]);
        box.y0 = std::fmax(box.y0, job.tileRect[1]);
        box.x1 = std::fmin(box.x1, job.tileRect[2]);
        box.y1 = std::fmin(box.y1, job.tileRect[3]);
    }
    return true;
}

}  // namespace

bool CQZ_MivoDevice::JobBoxKnown() {
    BOX_2D box{};
    // Uses the same lookup as GetJobBounds, so the two cannot disagree about whether the box comes
    // from the job.
    return job && cutter && FindJobBox(*job, box);
}

void CQZ_MivoDevice::GetJobBounds(DEVICE_RECT& out) {
    out = {};
    // The builder's bounds are only the fallback, overwritten below once the job's box is found.
    // Before any command is built, the result therefore depends on that box.
    if (commandBuilder) commandBuilder->GetBounds(out.left, out.top, out.right, out.bottom);
    if (!job || !cutter) return;
    BOX_2D box{};
    if (!FindJobBox(*job, box)) return;
    out.left = cutter->InternalToDeviceX(box.x0);
    out.right = cutter->InternalToDeviceX(box.x1);
    out.top = cutter->InternalToDeviceY(box.y0);
    out.bottom = cutter->InternalToDeviceY(box.y1);
}

void CQZ_MivoDevice::ComputeOrigin() {
    origin = {};
    DEVICE_RECT rect;
    GetJobBounds(rect);
    CQZ_MivoCutterSettings* settings = Settings();
    if (settings && regMarksMode) {
        // With registration marks the cut mode is ignored: the origin stays at zero unless mode 1
        // lets the hook set it.
        if (regMarksMode == 1) OnRegMarksOrigin();
    } else if (settings) {
        CUT_ORIGIN_REQUEST request;
        request.cutMode = settings->cutMode;
        request.axisMode = GetAxisMode();
        request.orientation = document ? document->orientation : 0;
        request.hasJob = job != nullptr;
        request.job = rect;
        request.mirror = [this](double& x, double& y) { MirrorPoint(x, y); };
        origin = ComputeCutOrigin(request);
    }
    LayoutCopies();
    if (settings) {
        // The offset is added last and in both branches, so it also shifts an origin set from
        // registration marks: 300 with an offset of 50 becomes 350.
        origin.x += settings->originOffsetX;
        origin.y += settings->originOffsetY;
    }
}

void CQZ_MivoDevice::LayoutCopies() {
    // The single-copy defaults come first, so each early return leaves a valid 1 by 1 grid, which
    // CanStreamCommands tests for.
    copiesAcross = copiesDown = 1;
    copyOffset = {};
    copyStep = {};
    if (!jobList || !cutter) return;
    // Spacing is in inches at 96 internal units each: 0.5 becomes 48 before the conversion to
    // device units.
    const double spacingA = cutter->InternalToDeviceX(96.0 * jobList->columnSpacing);
    const double spacingB = cutter->InternalToDeviceY(96.0 * jobList->rowSpacing);
    if (!jobList->copiesEnabled) return;
    DEVICE_RECT rect;
    GetJobBounds(rect);
    const COPIES_LAYOUT layout =
        ::LayoutCopies(true, jobList->copiesAcross, jobList->copiesDown, spacingA, spacingB, rect,
                       [this](double& x, double& y) { MirrorPoint(x, y); });
    copyStep = layout.step;
    if (progress && commandBuilder) {
        // One step per command and copy: 2 across, 3 down and 50 commands give 300. The product is
        // formed in 64 bits and capped, since SetRange takes an int.
        const std::int64_t steps =
            std::int64_t(layout.down) * commandBuilder->GetCommandCount() * layout.across;
        progress->SetRange(0, static_cast<int>(std::min<std::int64_t>(steps, INT32_MAX)));
    }
    copiesAcross = layout.across;
    copiesDown = layout.down;
}

void CQZ_MivoDevice::ApplyMirror() {
    if (!commandBuilder || !jobList) return;
    // Works on commands already in the builder, so it has to follow the building of the list.
    commandBuilder->ApplyMirror(jobList->mirrorHorizontally, jobList->mirrorVertically);
}

double CQZ_MivoDevice::GetOriginOffset(double* x, double* y) {
    const CQZ_MivoCutterSettings* settings = Settings();
    double a = setPosition.x, b = setPosition.y;
    double outX = 0, outY = 0;
    if (settings && cutter) {
        if (originOffsetSet) {
            // The sensor offset is taken off only when originOffsetSet is on. For a set position
            // of 1500, a sensor offset of 100 and an origin offset of 400, 1000 device units are
            // converted.
            a -= settings->sensorOffsetX;
            b -= settings->sensorOffsetY;
        }
        outX = cutter->DeviceToInternalX(a - settings->originOffsetX) / 96.0;
        outY = cutter->DeviceToInternalY(b - settings->originOffsetY) / 96.0;
    }
    if (x) *x = outX;
    if (y) *y = outY;
    return outY;
}
