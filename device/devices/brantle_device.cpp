/*
 * Runs a cut on a Brantle cutter or into a job file. Cut prepares the job, opens the file or the
 * connection, sends the header and "IN;", then either runs commands as they are built or plays a
 * finished list, and closes. The Append methods only change the text in moves, while the methods
 * that address the head or tool also flush it. Stopped is tested between the stages, so a failure
 * or cancel skips the rest but still reaches Close.
 */
#include "device/devices/brantle_device.h"

#include <cstdio>
#include <typeinfo>

#include "cutter/models/brantle.h"
#include "cutter/settings/cutter_settings.h"
#include "cutter/settings/tool_data.h"
#include "device/devices/brantle_texts.h"
#include "device/devices/device_messages.h"
#include "device/transports/network_transport.h"
#include "foundation/files/file_path.h"
#include "foundation/files/program_folders.h"
#include "foundation/text/log_file.h"
#include "model/document/project_document.h"
#include "ui/progress/progress_reports.h"

CQZ_MivoDeviceBrantle::CQZ_MivoDeviceBrantle(CQZ_MivoCutter* cutter)
    : CQZ_MivoDeviceHpgl(cutter, HPGL_DIALECT_BRANTLE) {
    connection = &embeddedConnection;
    writeChunk = 64;
}

CQZ_MivoDeviceBrantle::~CQZ_MivoDeviceBrantle() {
    CQZ_MivoDeviceHpgl::Close();
    embeddedConnection.CloseAll();
    // The base destructor still runs after this and must not find a pointer to the connection just
    // closed.
    connection = nullptr;
}

void CQZ_MivoDeviceBrantle::ReadCutterMode() {
    const auto* brantle = dynamic_cast<const CQZ_MivoCutter_Brantle*>(cutter);
    // A missing cutter or one of another class counts as mode 0.
    cutterMode = brantle ? brantle->GetMode() : 0;
}

std::int32_t CQZ_MivoDeviceBrantle::GetAxisMode() {
    const auto* brantle = dynamic_cast<const CQZ_MivoCutter_Brantle*>(cutter);
    return brantle ? brantle->GetAxisMode() : 0;
}

bool CQZ_MivoDeviceBrantle::SoftSpeeds() const {
    const CQZ_MivoCutterSettings* settings = Settings();
    return settings && settings->useSoftwareSpeedForce;
}

void CQZ_MivoDeviceBrantle::ResetHead(std::int32_t flags) {
    if (!embeddedConnection.IsOpen()) return;
    ReadCutterMode();
    // The assignment drops any text still waiting, so the reset goes out alone.
    moves.Text() = BrantleResetHeadText(flags, cutterMode);
    FlushFinal();
}

void CQZ_MivoDeviceBrantle::MoveHeadToShifted(std::int32_t x, std::int32_t y) {
    const CQZ_MivoCutterSettings* settings = Settings();
    const std::int32_t matX = settings ? settings->sensorOffsetX : 0;
    const std::int32_t matY = settings ? settings->sensorOffsetY : 0;
    ReadCutterMode();
    // Mode 1 reverses only the x offset: with offsets 30 and 10, the point (100, 50) becomes (70,
    // 40) in mode 1 and (130, 40) otherwise.
    MoveTo(cutterMode == 1 ? x - matX : x + matX, y - matY);
}

void CQZ_MivoDeviceBrantle::AppendInit() {
    moves.Text() = "IN;";
}

void CQZ_MivoDeviceBrantle::AppendPenUp(std::int32_t x, std::int32_t y) {
    char text[40];
    // Two full-range negative numbers make 26 characters, so the buffer holds the longest text.
    std::snprintf(text, sizeof text, "PU%d,%d;", x, y);
    moves.Text() += text;
}

void CQZ_MivoDeviceBrantle::AppendPenDown(std::int32_t x, std::int32_t y) {
    char text[40];
    std::snprintf(text, sizeof text, "PD%d,%d;", x, y);
    moves.Text() += text;
}

void CQZ_MivoDeviceBrantle::SetToolParams(std::int32_t upSpeed, std::int32_t cutSpeed,
                                          std::int32_t pressure) {
    // Without software speeds nothing is sent, not even a flush.
    if (!SoftSpeeds()) return;
    char text[96];
    std::snprintf(text, sizeof text, "US%d;VS%d;!FS%d;", upSpeed, cutSpeed, pressure);
    moves.Text() += text;
    FlushFinal();
}

void CQZ_MivoDeviceBrantle::SelectTool(const CQZ_MivoCutterSettingsToolData* tool) {
    if (!tool) return;
    BRANTLE_TOOL selection;
    selection.number = tool->holderIndex;
    selection.upSpeed = tool->upSpeed;
    selection.cutSpeed = tool->cutSpeed;
    selection.pressure = tool->pressure;
    AppendBrantleToolSelection(moves, selection, SoftSpeeds());
    // Holders count from 0 and pens from 1, so holder 0 is pen 1.
    currentPen = selection.number + 1;
    FlushFinal();
}

void CQZ_MivoDeviceBrantle::AppendPageFeed() {
    moves.Text() += "EX;";
}

void CQZ_MivoDeviceBrantle::FinishCut() {
    // Zeroed along with the head's return to 0,0, so no offset of this job reaches the next one.
    origin = {};
    copyOffset = {};
    moves.Text() += "PU0,0;EX;";
    FlushFinal();
}

bool CQZ_MivoDeviceBrantle::Cut(CQZ_MivoCutterSettings* settings, CQZ_MivoProgress* newProgress) {
    if (log) {
        CQZ_FilePath folder;
        if (GetMakerAppDataFolder(folder)) {
            log->file = folder;
            log->file.SetFileName(u"MIVO_Brantle.txt");
        }
        embeddedConnection.SetLog(log);
    }
    ResetOutput();
    // This method has opened nothing yet, so it leaves without Finish. Success has to mean that
    // settings and document are there, as both are used below without a test.
    if (!PrepareCut(settings, newProgress)) return false;
    CQZ_MivoCutterSettings* cutterSettings = Settings();
    if (const CQZ_MivoCutterSettingsToolData* tool = cutterSettings->GetCutToolData(0)) {
        toolCutSpeed = tool->cutSpeed;
        toolUpSpeed = tool->upSpeed;
        toolPressure = tool->pressure;
    }
    if (progress) progress->SetStatusTextById(kProgressInitializing);
    // Each job of a cut to a file writes its own file: one name for all
    // would keep only the last job, and the path would be gone (Close) before
    // the second job, sending it to the cutter instead.
    std::unique_ptr<CQZ_FilePath> nextJobPath;
    const auto Finish = [&](bool result) {
        Close();
        // The next job's path can only be put back after Close, which would drop it again.
        if (nextJobPath) outputPath = std::move(nextJobPath);
        return result;
    };
    if (outputPath) {
        if (!OpenJobOutputFile(nextJobPath)) return Finish(false);
    } else if (!connectionOpen && !PrepareConnection()) {
        errorCode = DEVICE_ERROR_NO_CONNECTION;
        return Finish(false);
    }
    // A file takes each command as it is built; a cutter gets the whole list
    // built first, as it always did. So does a device made from this one: it
    // may build or render the list its own way (BuildCommands, RunCommands).
    const bool streamed = typeid(*this) == typeid(CQZ_MivoDeviceBrantle) && CanStreamCommands();
    // The list is complete before the transport is opened below, so a long build doesn't keep that
    // line waiting.
    if (!streamed) BuildCommands(document, progress);
    if (!outputPath && !connectionOpen) {
        if (!embeddedConnection.OpenTransport(cutterSettings->portSettings)) {
            Log("Open Device Failed");
            errorCode = DEVICE_ERROR_NO_CONNECTION;
            return Finish(false);
        }
        connectionOpen = true;
        // Null for a transport that is not of this network class; a connection already open keeps
        // the earlier value.
        localNetworkTransport =
            dynamic_cast<CQZ_MivoNetworkTransport*>(embeddedConnection.GetNetworkTransport());
    }
    if (!outputPath) UseConnectionOutput();
    // Cancel is offered before the first byte goes out: a cutter that holds
    // the line (XOFF) keeps even the header waiting.
    if (progress) progress->SetCancelEnabled(true);
    header = BuildBrantleHeader(document->matWidth, document->matHeight);
    if (WriteRaw(header.data(), header.size())) {
        AppendInit();
        FlushFinal();
    }
    if (!Stopped()) {
        if (progress) {
            progress->SetStatusTextById(kProgressCutting);
            progress->SetCancelEnabled(true);
        }
        if (streamed) {
            RunStreamedCommands(progress);
        } else {
            RunCommands(progress);
        }
    }
    // The transfer is finished only for a cut that was neither cancelled nor failed, and ahead of
    // Close.
    if (!Stopped()) FinishLocalNetworkTransfer();
    Close();
    // Read after Close so that an error raised while closing counts too.
    const bool sent = !Stopped();
    if (nextJobPath) outputPath = std::move(nextJobPath);
    return sent;
}
