#pragma once
// CQZ_MivoDeviceHpgl: the cutter device that speaks an HPGL-family text. It
// keeps the pen moves and their text buffer, writes the buffer into the
// cut's file or through the connection in paced chunks, and offers the head
// moves, jogs, cross mark and connection test of the controller dialogs.
// The cut run and the rendering of the command list are in hpgl_cut_run.cpp.
//
// A write that fails or stops short fails the cut with its own error code
// (DEVICE_ERROR_CONNECTION_LOST, DEVICE_ERROR_OUTPUT_FILE); a write ended by
// the user's cancel only marks the cut cancelled. Once either happened
// nothing more is written for that cut.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "device/devices/cut_layout.h"
#include "device/devices/cut_output.h"
#include "device/devices/mivo_device.h"
#include "device/devices/pen_moves.h"

class CQZ_MivoCutterSettingsToolData;
class CQZ_MivoHpglCommand;
class CQZ_MivoHpglCommandCutPath;
struct CUT_OBJECT_SORTER;

class CQZ_MivoDeviceHpgl : public CQZ_MivoDevice {
public:
    explicit CQZ_MivoDeviceHpgl(CQZ_MivoCutter* cutter, HPGL_DIALECT dialect = HPGL_DIALECT_PLAIN);
    ~CQZ_MivoDeviceHpgl() override;

    bool Close() override;
    // Opens the cutter's transport through the connection; false without one.
    bool PrepareConnection() override;
    void BeginCommands() override;
    void ResetHead(std::int32_t flags) override;
    bool Connect(PROJECT_DOCUMENT* document, CQZ_MivoProgress* progress) override;
    bool Cut(CQZ_MivoCutterSettings* settings, CQZ_MivoProgress* progress) override;
    bool PrepareRegMarkScan(CQZ_MivoRegMarksBase* regMarks) override;
    bool NeedsRegMarkScan() override;
    void JogPlusY(std::int32_t stepIndex) override;
    void JogMinusY(std::int32_t stepIndex) override;
    void JogPlusX(std::int32_t stepIndex) override;
    void JogMinusX(std::int32_t stepIndex) override;
    void MoveHeadTo(std::int32_t x, std::int32_t y) override;
    void MoveHeadToShifted(std::int32_t x, std::int32_t y) override;
    // Takes up speed, cut speed, pressure and score pressure of tool data.
    void ApplyToolParams(const CQZ_ToolDataRecord* tool) override;
    bool TestConnection(PROJECT_DOCUMENT* document) override;
    void AdvanceAfterCut() override;
    bool DrawCrossMark() override;
    // A received job's text goes through the connection's paced chunks.
    void BeforeReceivedJobOpen() override;
    bool Flush(bool final, bool unused) override;
    bool EndFlush(bool final) override;
    void AppendInit() override;
    void AppendPenUp(std::int32_t x, std::int32_t y) override;
    void AppendPenDown(std::int32_t x, std::int32_t y) override;
    void PrepareRegMarks(CQZ_MivoRegMarksBase* regMarks) override;
    void PreparePanels() override;
    bool RunCommands(CQZ_MivoProgress* progress) override;
    CQZ_MivoHpglDeviceCommandBuilder* CreateCommandBuilder() override;
    bool RegMarkStep(CQZ_MivoProgress* progress) override;

    virtual double GetUnitsPerInch() { return 1016.0; }
    virtual void AppendCutCondition(CQZ_MivoRegMarksBase* regMarks, std::int32_t a, std::int32_t b);
    // The job (and the jobs that continue it) into the command list, then
    // the mirror, the origin and the copies.
    virtual void BuildCommands(PROJECT_DOCUMENT* document, CQZ_MivoProgress* progress);
    virtual void SetToolParams(std::int32_t /*upSpeed*/, std::int32_t /*cutSpeed*/,
                               std::int32_t /*pressure*/) {}
    virtual void SelectPen(std::int32_t /*pen*/) {}
    virtual void SelectTool(const CQZ_MivoCutterSettingsToolData* /*tool*/) {}
    // Pen up / pen down to a device point, written at once.
    virtual void MoveTo(std::int32_t x, std::int32_t y);
    virtual void LineTo(std::int32_t x, std::int32_t y);
    virtual void AppendPageFeed();
    // After the last command of the cut: the after-cut move and the end text.
    virtual void FinishCut();
    virtual bool ParseStatusReply(const std::string& text, std::int32_t* a, std::int32_t* b);
    virtual std::int32_t GetJogStep(std::int32_t index);
    virtual void SetActionCut() { actionMode = 1; }
    virtual void SetActionDraw() { actionMode = 2; }
    virtual void SetActionScore() { actionMode = 3; }
    virtual void SetActionFlexCutSumma() { actionMode = 4; }
    virtual void SetActionFlexCutPexa() { actionMode = 5; }
    virtual void SetActionCreasing() { actionMode = 6; }
    virtual bool IsPointInArea(std::int32_t x, std::int32_t y, const CUT_WINDOW& window,
                               std::int32_t axisMode);

    // Selects the paced writer for the connection's text.
    void SetTimedFlush(bool on) { timedFlush = on; }
    // The text not yet written.
    const std::string& GetBuffer() { return moves.Text(); }
    DEVICE_POINT GetHead() const { return moves.Head(); }
    // Smallest x, largest x, smallest y, largest y of every point sent.
    const std::int32_t* GetEmittedBounds() const { return moves.EmittedBounds(); }

protected:
    // The cut's output: the file (opened by Cut) or the connection's port.
    void ResetOutput();
    void UseConnectionOutput();
    // Opens the cut's .plt file; false (error code 32) when it cannot.
    bool OpenOutputFile(const CQZ_FilePath& path);
    // The job's own .plt file beside the output path ("_" and the job name
    // when the list holds several jobs); a copy of the path is set aside for
    // the next job.
    bool OpenJobOutputFile(std::unique_ptr<CQZ_FilePath>& nextJobPath);
    // Raw bytes (a job header) into the output. False on failure or cancel.
    bool WriteRaw(const void* bytes, std::size_t length);
    // The output's state after a write that did not go through.
    void TakeOutputFailure();
    bool Stopped() const { return errorCode != 0 || cancelled; }
    // Waits for the cutter; nothing to wait for when writing a file.
    void WaitForCutter(std::uint32_t milliseconds);
    void RenderCommand(const CQZ_MivoHpglCommand& command, const CUT_WINDOW& window, bool clipping,
                       std::int32_t axisMode);
    void RenderCutPath(const CQZ_MivoHpglCommandCutPath& path, const CUT_WINDOW& window,
                       bool clipping, std::int32_t axisMode);
    DEVICE_POINT ToDevice(double x, double y) const;
    CUT_WINDOW ComputeWindow();

    // The job and the jobs that continue it, each sorted into the command
    // builder (emptied first); `sorted` sees each job's sorter between its
    // sort and its emission.
    using JOB_SORTED = std::function<void(CUT_OBJECT_SORTER&)>;
    // The start and end every run of the commands shares: StartRun takes the
    // progress and the write failure so far and gives the axis mode; EndRun
    // finishes the cut, waits for the cutter if asked and gives success.
    std::int32_t StartRun(CQZ_MivoProgress* progress);
    bool EndRun(bool waitForCutter);
    void BuildJobCommands(PROJECT_DOCUMENT* document, const JOB_SORTED& sorted);
    // A cut into a file whose commands can be written while they are built
    // (hpgl_streamed_run.cpp): one copy, no panels, no registration marks, no
    // mirror, and an origin known before any command exists (at the job's
    // corner or centre only by the job's own box). When true, the origin is
    // laid out already.
    bool CanStreamCommands();
    // RunCommands for such a cut: each command is rendered and released as
    // soon as the builder completes it, so the job's points are never all
    // held at once. The bytes are those of BuildCommands then RunCommands;
    // the progress counts the paths.
    bool RunStreamedCommands(CQZ_MivoProgress* progress);

    CQZ_HpglPenMoves moves;
    std::unique_ptr<CQZ_DeviceCutOutput> output;

    // Per copy while rendering.
    struct COPY_STATE {
        std::int32_t lastPen = -1;
        std::int32_t sent[3] = {0, 0, 0};
        std::int32_t toSend[3] = {0, 0, 0};
        bool blackoutActive = false;
        std::int32_t passes = 1;
        bool outside = false;
    } copy;
};
