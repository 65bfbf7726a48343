#include "device/devices/hpgl_device.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "cutter/settings/tool_data.h"
#include "device/commands/hpgl_device_command_builder.h"
#include "device/devices/brantle_texts.h"
#include "device/transports/network_transport.h"
#include "device/transports/usb_base.h"
#include "foundation/files/program_folders.h"
#include "foundation/text/log_file.h"
#include "model/object/tool_data_record.h"
#include "ui/progress/progress_reports.h"

CQZ_MivoDeviceHpgl::CQZ_MivoDeviceHpgl(CQZ_MivoCutter* cutter, HPGL_DIALECT dialect)
    : CQZ_MivoDevice(cutter), moves(dialect), output(std::make_unique<CQZ_DeviceCutOutput>()) {}

CQZ_MivoDeviceHpgl::~CQZ_MivoDeviceHpgl() {
    moves.Text().clear();
    CQZ_MivoDeviceHpgl::Close();
}

bool CQZ_MivoDeviceHpgl::Close() {
    // The last gathered bytes of a file leave before its connection closes;
    // a file whose last bytes cannot be written fails the cut too.
    const bool outputClosed = !output || output->Close();
    CQZ_MivoDevice::Close();
    if (!outputClosed && errorCode == 0) errorCode = output->ErrorCode();
    if (connection) connection->CloseAll();
    return true;
}

void CQZ_MivoDeviceHpgl::ResetOutput() {
    output = std::make_unique<CQZ_DeviceCutOutput>();
}

void CQZ_MivoDeviceHpgl::UseConnectionOutput() {
    if (!connection) return;
    CHUNKED_FLUSH_PORT port;
    CQZ_MivoUsb_Base* dispatcher = connection;
    port.write = [dispatcher](const void* bytes, std::uint32_t length, std::uint32_t& written) {
        return dispatcher->Write(bytes, length, written);
    };
    port.cancelled = [this] { return ProgressCancelled(); };
    port.sleep = [dispatcher](std::uint32_t ms) { dispatcher->Sleep(ms); };
    port.log = [this](const std::string& line) { Log("%s", line.c_str()); };
    // A blocked serial write gives up when the user cancels.
    connection->SetCancelQuery([this] { return ProgressCancelled(); });
    // The file kind is no cutter: its bytes need no pieces and no pauses.
    if (connection->WritesToFile()) {
        output->UseFileConnection(port);
        return;
    }
    output->UseConnection(port, static_cast<std::uint32_t>(writeChunk), chunkPause);
}

bool CQZ_MivoDeviceHpgl::OpenOutputFile(const CQZ_FilePath& path) {
    path.DeleteFile();
    if (output->OpenFile(path.GetPathUtf8())) return true;
    Log("Cannot open output file");
    errorCode = output->ErrorCode();
    return false;
}

void CQZ_MivoDeviceHpgl::TakeOutputFailure() {
    if (output->Cancelled()) {
        cancelled = true;
    } else if (errorCode == 0) {
        errorCode = output->ErrorCode();
    }
}

void CQZ_MivoDeviceHpgl::BeforeReceivedJobOpen() {
    ResetOutput();
    UseConnectionOutput();
}

bool CQZ_MivoDeviceHpgl::WriteRaw(const void* bytes, std::size_t length) {
    if (Stopped()) return false;
    if (output->WriteRaw(bytes, length)) return true;
    TakeOutputFailure();
    return false;
}

bool CQZ_MivoDeviceHpgl::Flush(bool final, bool) {
    std::string& buffer = moves.Text();
    if (buffer.empty()) return !Stopped();
    if (timedFlush && !output->ToFile()) return EndFlush(final);
    if (Stopped()) return false;
    if (output->Flush(buffer, final)) return true;
    TakeOutputFailure();
    return false;
}

bool CQZ_MivoDeviceHpgl::EndFlush(bool final) {
    if (Stopped() || !connection) return false;
    std::string& buffer = moves.Text();
    CHUNKED_FLUSH_PORT port;
    port.write = [this](const void* bytes, std::uint32_t length, std::uint32_t& written) {
        return connection->Write(bytes, length, written);
    };
    port.cancelled = [this] { return ProgressCancelled(); };
    port.sleep = [this](std::uint32_t ms) { connection->Sleep(ms); };
    const std::size_t before = buffer.size();
    const auto chunk = static_cast<std::uint32_t>(timedChunk > 0 ? timedChunk : 1);
    const FLUSH_RESULT result = FlushInChunks(buffer, final, chunk, flushDelay, port);
    bytesWritten += static_cast<std::int32_t>(before - buffer.size());
    // The pause grows a little with every call and starts again above 50 ms.
    const double delay = std::pow(delayGrowthBase, delayExponent) + flushDelayBase;
    delayExponent += 0.01;
    flushDelay = static_cast<std::uint32_t>(delay);
    if (delay > 50) {
        delayExponent = 0;
        flushDelay = flushDelayBase;
    }
    if (result == FLUSH_CANCELLED) cancelled = true;
    if (result == FLUSH_FAILED) errorCode = DEVICE_ERROR_CONNECTION_LOST;
    return result == FLUSH_SENT || result == FLUSH_KEPT;
}

void CQZ_MivoDeviceHpgl::WaitForCutter(std::uint32_t milliseconds) {
    if (output->ToFile() || !connection) return;
    connection->Sleep(milliseconds);
}

bool CQZ_MivoDeviceHpgl::PrepareConnection() {
    currentPen = -1;
    bytesWritten = 0;
    moves.Reset();
    if (!connection) return false;
    // A transport the host already chose is used as it is.
    if (connection->IsOpen()) return true;
    return connection->OpenDevice(cutter);
}

void CQZ_MivoDeviceHpgl::BeginCommands() {
    moves.Reset();
    AppendInit();
    OnBeginCommands();
    FlushFinal();
    commandsBegun = true;
    if (const CQZ_MivoCutterSettings* settings = Settings())
        noClamp = settings->allowNegativeCoordinates;
    moves.SetAllowNegative(noClamp);
}

void CQZ_MivoDeviceHpgl::ResetHead(std::int32_t flags) {
    registrationShift = {};
    if (!commandsBegun) return;
    if (flags & 1) {
        MoveTo(0, 0);
    } else if (flags & 2) {
        registrationShift = moves.Head();
    }
    AppendPageFeed();
    FlushFinal();
    if (connection) connection->Sleep(2000);
}

bool CQZ_MivoDeviceHpgl::Connect(PROJECT_DOCUMENT* newDocument, CQZ_MivoProgress* newProgress) {
    if (connectionOpen) return true;
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings) return false;
    running = false;
    document = newDocument;
    progress = newProgress;
    errorCode = 0;
    cancelled = false;
    if (const CQZ_MivoCutterSettingsToolData* tool = settings->GetCutToolData(0)) {
        toolUpSpeed = tool->upSpeed;
        toolCutSpeed = tool->cutSpeed;
        toolPressure = tool->pressure;
        toolScorePressure = tool->scorePressure;
    }
    ResetOutput();
    if (PrepareConnection() && connection->OpenTransport(settings->portSettings)) {
        UseConnectionOutput();
        OnConnected();
        connectionOpen = true;
        return true;
    }
    errorCode = DEVICE_ERROR_NO_CONNECTION;
    return false;
}

bool CQZ_MivoDeviceHpgl::TestConnection(PROJECT_DOCUMENT* newDocument) {
    origin = {};
    copyOffset = {};
    document = newDocument;
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings || !connection) return false;
    OnConnected();
    CQZ_LogFile testLog;
    CQZ_FilePath folder;
    const bool haveFolder = GetMakerAppDataFolder(folder);
    if (haveFolder) {
        testLog.file = folder;
        testLog.file.SetFileName(u"MIVO_TestConnectionLog.txt");
        connection->SetLog(&testLog);
    }
    errorCode = 0;
    cancelled = false;
    ResetOutput();
    bool sent = false;
    if (PrepareConnection() && connection->OpenTransport(settings->portSettings)) {
        UseConnectionOutput();
        connectionOpen = true;
        OnOpened();
        CQZ_Device* network = connection->GetNetworkTransport();
        localNetworkTransport = dynamic_cast<CQZ_MivoNetworkTransport*>(network);
        spoolerTransport = connection->GetTransport(PLACE_SPOOLER);
        AppendInit();
        FlushFinal();
        MoveTo(0, 500);
        MoveTo(0, 0);
        AppendPageFeed();
        Flush(true, false);
        FinishLocalNetworkTransfer();
        connection->Sleep(1000);
        sent = !Stopped();
        Close();
    } else {
        errorCode = DEVICE_ERROR_NO_CONNECTION;
    }
    connection->SetLog(nullptr);
    return sent;
}

void CQZ_MivoDeviceHpgl::MoveHeadTo(std::int32_t x, std::int32_t y) {
    if (!commandsBegun) BeginCommands();
    MoveTo(x, y);
    FlushFinal();
}

void CQZ_MivoDeviceHpgl::MoveHeadToShifted(std::int32_t x, std::int32_t y) {
    MoveHeadTo(x, y);
}

void CQZ_MivoDeviceHpgl::ApplyToolParams(const CQZ_ToolDataRecord* tool) {
    const auto* data = dynamic_cast<const CQZ_MivoCutterSettingsToolData*>(tool);
    if (!data) return;
    toolUpSpeed = data->upSpeed;
    toolCutSpeed = data->cutSpeed;
    toolPressure = data->pressure;
    toolScorePressure = data->scorePressure;
}

std::int32_t CQZ_MivoDeviceHpgl::GetJogStep(std::int32_t index) {
    const CQZ_MivoCutterSettings* settings = Settings();
    if (!settings || index < 0 || index >= kJogStepCount) return 1;
    return settings->jogSteps[index];
}

void CQZ_MivoDeviceHpgl::JogPlusY(std::int32_t stepIndex) {
    if (!commandsBegun) BeginCommands();
    MoveTo(moves.Head().x, moves.Head().y + GetJogStep(stepIndex));
    FlushFinal();
}

void CQZ_MivoDeviceHpgl::JogMinusY(std::int32_t stepIndex) {
    if (!commandsBegun) BeginCommands();
    MoveTo(moves.Head().x, moves.Head().y - GetJogStep(stepIndex));
    FlushFinal();
}

void CQZ_MivoDeviceHpgl::JogPlusX(std::int32_t stepIndex) {
    if (!commandsBegun) BeginCommands();
    MoveTo(moves.Head().x + GetJogStep(stepIndex), moves.Head().y);
    FlushFinal();
}

void CQZ_MivoDeviceHpgl::JogMinusX(std::int32_t stepIndex) {
    if (!commandsBegun) BeginCommands();
    MoveTo(moves.Head().x - GetJogStep(stepIndex), moves.Head().y);
    FlushFinal();
}

void CQZ_MivoDeviceHpgl::AdvanceAfterCut() {
    MoveTo(static_cast<std::int32_t>(segmentLength + 200), 200);
    AppendPageFeed();
    FlushFinal();
}

bool CQZ_MivoDeviceHpgl::DrawCrossMark() {
    const DEVICE_POINT head = moves.Head();
    crossCentre = {head.x + crossOffset.x, head.y + crossOffset.y};
    MoveTo(crossCentre.x - 200, crossCentre.y);
    LineTo(crossCentre.x + 200, crossCentre.y);
    MoveTo(crossCentre.x, crossCentre.y - 200);
    LineTo(crossCentre.x, crossCentre.y + 200);
    MoveTo(head.x, head.y);
    FlushFinal();
    return true;
}

void CQZ_MivoDeviceHpgl::AppendInit() {
    moves.Text() = "IN;PA;PU;";
}

void CQZ_MivoDeviceHpgl::AppendPenUp(std::int32_t x, std::int32_t y) {
    char text[40];
    std::snprintf(text, sizeof text, "U%d,%d ", x, y);
    moves.Text() += text;
}

void CQZ_MivoDeviceHpgl::AppendPenDown(std::int32_t x, std::int32_t y) {
    char text[40];
    std::snprintf(text, sizeof text, "D%d,%d ", x, y);
    moves.Text() += text;
}

void CQZ_MivoDeviceHpgl::AppendPageFeed() {
    moves.Text() += "!PG;";
}

void CQZ_MivoDeviceHpgl::AppendCutCondition(CQZ_MivoRegMarksBase*, std::int32_t a, std::int32_t b) {
    char text[64];
    std::snprintf(text, sizeof text, "TB25,%d,%d;CT1;\n", b, a);
    moves.Text() += text;
}

void CQZ_MivoDeviceHpgl::MoveTo(std::int32_t x, std::int32_t y) {
    moves.SetAllowNegative(noClamp);
    moves.MoveTo(x, y);
    Flush(true, false);
}

void CQZ_MivoDeviceHpgl::LineTo(std::int32_t x, std::int32_t y) {
    moves.SetAllowNegative(noClamp);
    moves.SetPierce(pierceMode);
    if (moves.LineTo(x, y)) Flush(true, false);
}

bool CQZ_MivoDeviceHpgl::ParseStatusReply(const std::string& text, std::int32_t* a,
                                          std::int32_t* b) {
    std::int32_t first = 0, second = 0;
    if (!::ParseStatusReply(text, first, second)) return false;
    if (a) *a = first;
    if (b) *b = second;
    return true;
}

bool CQZ_MivoDeviceHpgl::IsPointInArea(std::int32_t x, std::int32_t y, const CUT_WINDOW& window,
                                       std::int32_t axisMode) {
    return ::IsPointInArea(x, y, window, axisMode);
}

CQZ_MivoHpglDeviceCommandBuilder* CQZ_MivoDeviceHpgl::CreateCommandBuilder() {
    commandBuilder = std::make_unique<CQZ_MivoHpglDeviceCommandBuilder>(Settings());
    return commandBuilder.get();
}
