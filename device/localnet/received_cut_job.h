#pragma once
// A cut job that arrived over the local network: the cutter it was made for
// and the device text blocks to send in order. The tablet server fills it;
// the device replays it (CQZ_MivoDevice::CutReceivedJob).
#include <string>
#include <vector>

class CQZ_MivoCutter;

struct CUT_RECEIVED_COMMAND {
    CQZ_MivoCutter* cutter = nullptr;  // not owned
    std::vector<std::string> dataBlocks;
};
