#pragma once
// CQZ_MivoUsb_Brantle: the dispatcher of the Brantle cutter device. The
// cutter settings' port comes first; without one the cutter is looked for on
// the USB printer class by the maker's ids.
#include "device/transports/usb_base.h"

// The maker's USB ids of the Brantle cutter.
inline constexpr std::uint16_t kBrantleUsbVendorId = 0x1209;
inline constexpr std::uint16_t kBrantleUsbProductId = 0x8B21;

class CQZ_MivoUsb_Brantle : public CQZ_MivoUsb_Base {
public:
    bool OpenDevice(CQZ_MivoCutter* cutter) override;
};
