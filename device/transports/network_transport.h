#pragma once
// The local-network transport: instead of writing to a machine, it collects
// a cut's text and hands the whole session to the tablet that asked for it.
#include "device/transports/device.h"

class CQZ_MivoNetworkTransport : public CQZ_MivoDevice_GenericBase {
public:
    using CQZ_MivoDevice_GenericBase::CQZ_MivoDevice_GenericBase;

    // Sends the collected session; false when it could not be delivered.
    virtual bool SendSession() = 0;
};
