#pragma once
// The incremental reader of the tablet's frames: "cmd:", a name and ";", the
// payload length in decimal digits and ";", then that many payload bytes.
// Bytes arrive in blocks of any size, split anywhere: a block may end inside
// a frame, and may hold the end of one frame and the start (or the whole) of
// the next. Each completed frame becomes a command. One parser reads one
// connection.
//
// The connection is outside input: a frame longer than kMaxFramePayload, a
// length that is not plain decimal digits, and a name or length text longer
// than the token's room are refused; the bytes after a refused frame are
// skipped up to the next marker.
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
    // The frame was refused; bytes are skipped until a new frame starts.
    COMMAND_PHASE_REFUSED = 5,
};

using LocalNetworkCommandHandler =
    void (*)(std::unique_ptr<CQZ_MivoLocalNetworkCommand> command, void* context);

struct LOCAL_NETWORK_COMMAND_PARSER {
    std::vector<std::uint8_t> buffer;  // the current frame's payload bytes so far
    char token[kCommandTokenSize] = {};
    std::size_t tokenPosition = 0;
    // Bytes of the marker seen at the end of the last block, between frames.
    std::size_t markerMatched = 0;
    std::int32_t phase = COMMAND_PHASE_IDLE;
    std::int32_t commandType = LOCAL_NETWORK_COMMAND_NONE;
    std::int32_t declaredLength = 0;
    LocalNetworkCommandHandler handler = nullptr;
    void* handlerContext = nullptr;
    // How cut jobs find their cutter; empty uses the offered cutters.
    CutterByCompany findCutter;
};

// A new connection: every byte of an earlier one is forgotten.
void ResetCommandParser(LOCAL_NETWORK_COMMAND_PARSER& parser);
// Takes one received block. Every frame it completes becomes a command (if
// it parses) and goes to the handler in order, once the whole block has been
// read: a handler may feed the same parser again (a nested message loop) or
// end its connection.
void FeedCommandParser(LOCAL_NETWORK_COMMAND_PARSER& parser, const void* data, std::size_t length);
// The command of the frame's type parsed from the payload; null when the type
// is none or the payload does not parse.
std::unique_ptr<CQZ_MivoLocalNetworkCommand> CreateLocalNetworkCommand(
    const LOCAL_NETWORK_COMMAND_PARSER& parser, const std::uint8_t* payload, std::int32_t length);
