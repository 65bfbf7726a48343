#pragma once
// CQZ_MivoHpglFirmwareUpdateDialog (template 949): the user picks a ".bin"
// file, the device says whether it suits the cutter, and "update" runs the
// transfer on a worker thread behind the please-wait window (the dialog's
// thread keeps answering meanwhile). The worker changes the cutter's port
// settings for the transfer and always puts them back.
#include <cstdint>

#include "foundation/files/file_path.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoCutter;
class CQZ_MivoCutterSettings;
class CQZ_MivoDevice;
struct PROJECT_DOCUMENT;

inline constexpr std::uint32_t kFirmwareUpdateTemplate = 949;

enum : std::uint32_t {
    IDC_FIRMWARE_FILE = 2379,
    IDC_FIRMWARE_CHOOSE = 2380,
    IDC_FIRMWARE_UPDATE = 2381,
};

class CQZ_MivoHpglFirmwareUpdateDialog : public CQZ_Dialog {
public:
    CQZ_MivoHpglFirmwareUpdateDialog(CQZ_MivoCutter* cutter, CQZ_MivoDevice* device,
                                     PROJECT_DOCUMENT* document);

    platform::INT_PTR Run(platform::HWND owner);

    bool OnInitDialog() override;
    bool InitControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    void DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) override;
    std::intptr_t OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* params) override;

    // The device's verdict on a chosen file: its path shown and "update"
    // enabled, or an error box and "update" disabled.
    void OnFirmwareFileChosen(const CQZ_FilePath& file);
    void Update();

private:
    void Choose();
    // On the worker: connect, transfer, disconnect, with the port settings
    // of the transfer in place only meanwhile.
    void FirmwareUpdateThread();

    [[maybe_unused]] CQZ_MivoCutter* cutter;  // the dialog is made for it; the device does the work
    CQZ_MivoCutterSettings* settings;
    CQZ_MivoDevice* device;
    PROJECT_DOCUMENT* document;
    CQZ_FilePath chosenFile;
    bool updateResult = false;
};
