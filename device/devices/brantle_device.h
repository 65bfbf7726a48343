#pragma once
// CQZ_MivoDeviceBrantle: the device of the build's own cutter, and so the
// one every cut runs through. It speaks the cutter's dialect ("PU"/"PD"
// moves, pen selection, speed and force texts, "EX;" at the end), sends the
// 16-byte job header before the text, writes 64-byte chunks through its own
// connection and lays the copies out in RunCommands: no ready test, no
// registration segments.
#include "device/devices/brantle_header.h"
#include "device/devices/hpgl_device.h"
#include "device/transports/usb_brantle.h"

class CQZ_MivoDeviceBrantle : public CQZ_MivoDeviceHpgl {
public:
    explicit CQZ_MivoDeviceBrantle(CQZ_MivoCutter* cutter);
    ~CQZ_MivoDeviceBrantle() override;

    void ReadCutterMode() override;
    std::int32_t GetAxisMode() override;
    void ResetHead(std::int32_t flags) override;
    bool Cut(CQZ_MivoCutterSettings* settings, CQZ_MivoProgress* progress) override;
    void MoveHeadToShifted(std::int32_t x, std::int32_t y) override;
    void AppendInit() override;
    void AppendPenUp(std::int32_t x, std::int32_t y) override;
    void AppendPenDown(std::int32_t x, std::int32_t y) override;
    void SetToolParams(std::int32_t upSpeed, std::int32_t cutSpeed, std::int32_t pressure) override;
    void SelectTool(const CQZ_MivoCutterSettingsToolData* tool) override;
    void AppendPageFeed() override;
    void FinishCut() override;

    const BRANTLE_HEADER& GetHeader() const { return header; }

private:
    bool SoftSpeeds() const;

    BRANTLE_HEADER header{};
    CQZ_MivoUsb_Brantle embeddedConnection;
};
