#pragma once
// CQZ_MivoDevice: the cutter output device. It takes one cut job of a
// document, has the command builder turn it into commands, and leaves the
// rendering of those commands and their writing to its subclasses (the HPGL
// device and the Brantle device). The base keeps the job's state, works out
// the job's bounds, its origin by cut mode and its copies grid, replays a job
// received over the local network, and closes everything after each job.
//
// The cut worker thread calls Cut or CutReceivedJob; the main thread sets
// the modes and the output file before the thread starts, and uses the
// connection, jog and head operations only while no cut runs.
#include <cstdint>
#include <memory>
#include <string>

#include "device/devices/device_origin.h"

class CQZ_FilePath;
class CQZ_LogFile;
class CQZ_MivoCommandBuilderBase;
class CQZ_MivoCutJobList;
class CQZ_MivoCutter;
class CQZ_MivoCutterSettings;
class CQZ_MivoHpglDeviceCommandBuilder;
class CQZ_MivoProgress;
class CQZ_MivoRegMarksBase;
class CQZ_MivoUsb_Base;
class CQZ_MivoNetworkTransport;
class CQZ_Device;
class CQZ_ToolDataRecord;
struct CUT_JOB;
struct CUT_RECEIVED_COMMAND;
struct PROJECT_DOCUMENT;

class CQZ_MivoDevice {
public:
    explicit CQZ_MivoDevice(CQZ_MivoCutter* cutter);
    virtual ~CQZ_MivoDevice();
    CQZ_MivoDevice(const CQZ_MivoDevice&) = delete;
    CQZ_MivoDevice& operator=(const CQZ_MivoDevice&) = delete;

    // The cutter's mode value, kept for the subclasses' texts.
    virtual void ReadCutterMode();
    // 0 wysiwyg, 1 origin, 2 center, into the cutter settings. True.
    virtual bool SetCutMode(std::int32_t mode);
    // Deletes the builder, the output path and the received command and
    // closes the connection. True.
    virtual bool Close();
    virtual bool Pause();
    virtual bool Resume();
    virtual bool PrepareConnection() { return false; }
    virtual void BeginCommands() {}
    virtual void OnBeginCommands() {}
    virtual void ResetHead(std::int32_t /*flags*/) {}
    // Whether the settings' connection kind is the local network (kept).
    virtual bool IsLocalNetworkConnection();
    // Hands the collected cut session to the local-network transport.
    virtual bool FinishLocalNetworkTransfer();
    virtual bool Disconnect();
    virtual void SetHostContext(std::int64_t value) { hostContext = value; }
    virtual void SetProgress(CQZ_MivoProgress* value) { progress = value; }
    virtual bool Connect(PROJECT_DOCUMENT* /*document*/, CQZ_MivoProgress* /*progress*/) {
        return false;
    }
    // The base body is PrepareCut; the subclasses run the cut.
    virtual bool Cut(CQZ_MivoCutterSettings* settings, CQZ_MivoProgress* progress);
    virtual bool CutNoJob() { return false; }
    // Replays the data blocks of a job that came over the local network.
    virtual bool CutReceivedJob(CQZ_MivoCutterSettings* settings, CQZ_MivoProgress* progress);
    virtual void SetRegMarksMode(std::uint8_t mode) { regMarksMode = mode; }
    virtual std::uint8_t GetRegMarksMode() const { return regMarksMode; }
    virtual void SetBlackoutMode(std::uint8_t mode) { blackoutMode = mode; }
    virtual std::uint8_t GetBlackoutMode() const { return blackoutMode; }
    // Null deletes the output path: the next cut goes to the connection.
    virtual void SetOutputFile(const CQZ_FilePath* path);
    virtual CQZ_FilePath* GetOutputFile() const { return outputPath.get(); }
    virtual bool BeforeRun() { return true; }
    virtual bool PrepareRegMarkScan(CQZ_MivoRegMarksBase* /*regMarks*/) { return false; }
    virtual bool NeedsRegMarkScan() { return false; }
    virtual void OnOpened() {}
    virtual void OnOpenedLate() {}
    virtual void JogPlusY(std::int32_t /*stepIndex*/) {}
    virtual void JogMinusY(std::int32_t /*stepIndex*/) {}
    virtual void JogPlusX(std::int32_t /*stepIndex*/) {}
    virtual void JogMinusX(std::int32_t /*stepIndex*/) {}
    virtual bool IsJogBlockedPlusY() { return false; }
    virtual bool IsJogBlockedMinusY() { return false; }
    virtual bool IsJogBlockedPlusX() { return false; }
    virtual bool IsJogBlockedMinusX() { return false; }
    // The jog pad's arrow was let go; the devices of this family move by
    // whole steps and have nothing to stop.
    virtual void OnJogReleased() {}
    virtual void MoveHeadTo(std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void MoveHeadToShifted(std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void ApplyToolParams(const CQZ_ToolDataRecord* /*tool*/) {}
    // Inches from the cutter origin to the set position.
    virtual double GetOriginOffset(double* x, double* y);
    virtual bool TestConnection(PROJECT_DOCUMENT* /*document*/) { return false; }
    virtual bool RunTestCut(PROJECT_DOCUMENT* /*document*/) { return false; }
    virtual void AdvanceAfterCut() {}
    virtual bool ValidateFirmwareFile(const CQZ_FilePath& /*file*/) { return false; }
    virtual bool UpdateFirmware() { return false; }
    virtual bool DrawCrossMark() { return false; }
    // Tool change by hand (the Replace Tool wizard): none of this family
    // offers it, so the wizard is not offered for them.
    virtual bool HasToolChange() const { return false; }
    virtual void StartToolChange(std::int32_t /*holderIndex*/) {}
    virtual void ToolChangeMove(std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void FinishToolChange() {}
    // No device of this family reads its head position back: (0, 0).
    virtual std::int32_t GetHeadPosition(std::int32_t* x, std::int32_t* y);
    virtual bool OnBlackoutPathBegin(std::int32_t) { return false; }
    virtual bool OnBlackoutPathEnd(std::int32_t) { return false; }
    virtual void SetHostOptions(std::int64_t value) { hostOptions = value; }
    virtual bool IsReady() { return true; }
    virtual bool FlushFinal() { return Flush(true, false); }
    // True while nothing failed; false after a failed or cancelled write.
    virtual bool Flush(bool /*final*/, bool /*unused*/) { return true; }
    virtual bool EndFlush(bool /*final*/) { return true; }
    virtual void BeforeReceivedJobOpen() {}
    virtual void OnConnected() {}
    virtual void AppendInit() {}
    virtual void AfterInit() {}
    virtual void AppendPenUp(std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void AppendPenDown(std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual bool CanStartCopies() { return true; }
    virtual void CopiesDone(std::int32_t /*done*/, std::int32_t /*total*/) {}
    virtual void OnPathStart(const CQZ_ToolDataRecord* /*tool*/, std::int32_t /*pass*/,
                             std::int32_t /*passes*/) {}
    virtual void PrepareRegMarks(CQZ_MivoRegMarksBase* /*regMarks*/) {}
    virtual void PreparePanels() {}
    virtual bool RunCommands(CQZ_MivoProgress* /*progress*/) { return false; }
    virtual CQZ_MivoHpglDeviceCommandBuilder* CreateCommandBuilder() { return nullptr; }
    // The job's rectangle in device units; the builder's bounds without a job.
    virtual void GetJobBounds(DEVICE_RECT& out);
    // True when the job's own box gives that rectangle, so that it is known
    // before any command was built.
    bool JobBoxKnown();
    // The origin shift by the settings' cut mode, then the copies grid and
    // the settings' origin offset.
    virtual void ComputeOrigin();
    virtual void OnRegMarksOrigin() {}
    virtual void LayoutCopies();
    // Mirrors the command list by the job list's mirror flags.
    virtual void ApplyMirror();
    virtual bool RegMarkStep(CQZ_MivoProgress* /*progress*/) { return true; }
    virtual bool BeforeCopy(CQZ_MivoProgress* /*progress*/) { return true; }

    // The cutter's axis mode (0 to 3) and its mirroring of device points.
    virtual std::int32_t GetAxisMode() { return 0; }
    void MirrorPoint(double& x, double& y);

    CQZ_MivoCutter* GetCutter() const { return cutter; }
    CQZ_MivoUsb_Base* GetConnection() const { return connection; }
    CQZ_MivoHpglDeviceCommandBuilder* GetCommandBuilder() const { return commandBuilder.get(); }
    std::int32_t GetErrorCode() const { return errorCode; }
    // The last cut stopped because the user cancelled (no error code).
    bool WasCancelled() const { return cancelled; }
    DEVICE_POINT GetOrigin() const { return origin; }
    COPIES_LAYOUT GetCopies() const { return {copiesAcross, copiesDown, copyStep}; }
    void SetLog(CQZ_LogFile* file) { log = file; }

protected:
    // The base steps of every Cut: the request's document, job and list,
    // the per-job state reset. False (error code 1) without a document or
    // job; false (error code 0) without a cutter.
    bool PrepareCut(CQZ_MivoCutterSettings* settings, CQZ_MivoProgress* progress);
    CQZ_MivoCutterSettings* Settings() const;
    bool ProgressCancelled() const;
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::int32_t actionMode = 0;
    DEVICE_POINT crossCentre;
    DEVICE_POINT crossOffset;
    DEVICE_POINT registrationShift;
    CQZ_MivoCutter* cutter;
    std::int64_t hostContext = 0;
    CQZ_MivoProgress* progress = nullptr;
    PROJECT_DOCUMENT* document = nullptr;
    CUT_JOB* job = nullptr;
    CQZ_MivoCutJobList* jobList = nullptr;
    // The job being replayed; it stays the request's (the server that
    // received it keeps its data blocks).
    CUT_RECEIVED_COMMAND* receivedCommand = nullptr;
    std::int64_t hostOptions = 0;
    CQZ_MivoUsb_Base* connection = nullptr;
    std::unique_ptr<CQZ_MivoHpglDeviceCommandBuilder> commandBuilder;
    const CQZ_ToolDataRecord* currentToolTable = nullptr;
    std::unique_ptr<CQZ_FilePath> outputPath;
    std::int32_t currentPen = -1;
    const CQZ_ToolDataRecord* currentToolData = nullptr;
    DEVICE_POINT origin;
    DEVICE_POINT setPosition;
    DEVICE_POINT copyOffset;
    DEVICE_POINT copyStep;
    std::int32_t copiesAcross = 1;
    std::int32_t copiesDown = 1;
    std::int32_t errorCode = 0;
    std::int32_t toolUpSpeed = 1;
    std::int32_t toolCutSpeed = 1;
    std::int32_t toolPressure = 1;
    std::int32_t toolScorePressure = 1;
    bool running = false;
    bool connectionOpen = false;
    std::uint8_t regMarksMode = 0;
    std::uint8_t blackoutMode = 0;
    bool originOffsetSet = false;
    bool paused = false;
    bool pierceMode = false;
    bool noClamp = false;
    bool commandsBegun = false;
    bool localNetwork = false;
    bool cancelled = false;
    CQZ_MivoNetworkTransport* localNetworkTransport = nullptr;
    CQZ_Device* spoolerTransport = nullptr;
    CQZ_LogFile* log = nullptr;
    std::int32_t cutterMode = 0;
    // The paced writer's state (EndFlush).
    bool timedFlush = false;
    std::uint32_t flushDelayBase = 20;
    std::uint32_t flushDelay = 20;
    std::int32_t timedChunk = 20;
    double delayGrowthBase = 1.0;
    double delayExponent = 0.0;
    std::int32_t writeChunk = 32;
    std::uint32_t chunkPause = 10;
    std::int32_t bytesWritten = 0;
    // The long-mat panels and the registration segments (device units).
    double panelWindow[4] = {0, 0, 0, 0};
    double panelStep = 0;
    bool panelsOn = false;
    std::int32_t panelCount = 1;
    double regArea[4] = {0, 0, 0, 0};    // near x, near y, far x, far y
    double regWindow[4] = {0, 0, 0, 0};  // near x, near y, far x, far y
    bool segmented = false;
    double segmentLength = 0;
    double segmentWidth = 0;
    std::int32_t segmentPasses = 1;
    std::int32_t segments = 1;
    std::int32_t segmentIndex = 0;
};
