#pragma once
// The incremental reader of the tablet's frames: "cmd:", a name and ";", the
// payload length in decimal digits and ";", then that many payload bytes.
// Bytes arrive in blocks of any size; a completed frame becomes a command.
//
// The connection is outside input: a frame longer than kMaxFramePayload, a
// length that is not plain decimal digits, and a name or length text longer
// than the token's room are refused; the rest of that frame is dropped until
// the next block that starts a frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "device/localnet/local_network_command.h"

// The largest payload a frame may declare (a cut session of a large job).
constexpr std::int32_t kMaxFramePayload = 16 * 1024 * 1024;
// Room of the name and length token, its terminator included.
constexpr std::size_t kCommandTokenSize = 36;

enum : std::int32_t {
    COMMAND_PHASE_IDLE = 0,
    COMMAND_PHASE_NAME = 1,
    COMMAND_PHASE_LENGTH = 2,
    COMMAND_PHASE_PAYLOAD = 3,
    COMMAND_PHASE_DONE = 4,
    // The frame was refused; blocks are ignored until a new frame starts.
    COMMAND_PHASE_REFUSED = 5,
};

using LocalNetworkCommandHandler =
    void (*)(std::unique_ptr<CQZ_MivoLocalNetworkCommand> command, void* context);

struct LOCAL_NETWORK_COMMAND_PARSER {
    std::vector<std::uint8_t> buffer;  // the current frame's bytes from its marker on
    std::size_t readIndex = 0;
    char token[kCommandTokenSize] = {};
    std::size_t tokenPosition = 0;
    std::int32_t phase = COMMAND_PHASE_IDLE;
    std::int32_t commandType = LOCAL_NETWORK_COMMAND_NONE;
    std::int32_t declaredLength = 0;
    std::size_t payloadStart = 0;
    LocalNetworkCommandHandler handler = nullptr;
    void* handlerContext = nullptr;
    // How cut jobs find their cutter; empty uses the offered cutters.
    CutterByCompany findCutter;
};

// A new connection: every byte of an earlier one is forgotten.
void ResetCommandParser(LOCAL_NETWORK_COMMAND_PARSER& parser);
// Takes one received block; when it completes the current frame, the frame's
// command (if it parses) goes to the handler. At most one command per block.
void FeedCommandParser(LOCAL_NETWORK_COMMAND_PARSER& parser, const void* data, std::size_t length);
// The command of the frame's type parsed from the payload; null when the type
// is none or the payload does not parse.
std::unique_ptr<CQZ_MivoLocalNetworkCommand> CreateLocalNetworkCommand(
    const LOCAL_NETWORK_COMMAND_PARSER& parser, const std::uint8_t* payload, std::int32_t length);
