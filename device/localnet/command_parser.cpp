// The tablet frame reader.
#include "device/localnet/command_parser.h"

#include <cstring>

namespace {

constexpr char kFrameMarker[] = "cmd:";
constexpr std::size_t kMarkerLength = 4;
// A block shorter than this is never taken as the start of a frame.
constexpr std::size_t kMinFrameStart = 6;

void RefuseFrame(LOCAL_NETWORK_COMMAND_PARSER& parser) {
    parser.phase = COMMAND_PHASE_REFUSED;
    parser.buffer.clear();
    parser.readIndex = 0;
}

// Collects token bytes up to ";"; true when the token ended. A token longer
// than its room refuses the frame.
bool ReadToken(LOCAL_NETWORK_COMMAND_PARSER& parser, bool& refused) {
    while (parser.readIndex < parser.buffer.size()) {
        const char c = static_cast<char>(parser.buffer[parser.readIndex++]);
        if (c == ';') {
            parser.token[parser.tokenPosition] = 0;
            return true;
        }
        if (parser.tokenPosition + 1 >= kCommandTokenSize) {
            refused = true;
            return false;
        }
        parser.token[parser.tokenPosition++] = c;
    }
    return false;
}

// Plain decimal digits no larger than the payload limit.
bool ReadLength(const char* token, std::int32_t& length) {
    if (!*token) return false;
    std::int64_t value = 0;
    for (const char* p = token; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + (*p - '0');
        if (value > kMaxFramePayload) return false;
    }
    length = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace

void ResetCommandParser(LOCAL_NETWORK_COMMAND_PARSER& parser) {
    parser.buffer.clear();
    parser.buffer.reserve(1024);
    parser.readIndex = 0;
    parser.tokenPosition = 0;
    parser.phase = COMMAND_PHASE_IDLE;
    parser.commandType = LOCAL_NETWORK_COMMAND_NONE;
    parser.declaredLength = 0;
    parser.payloadStart = 0;
}

std::unique_ptr<CQZ_MivoLocalNetworkCommand> CreateLocalNetworkCommand(
    const LOCAL_NETWORK_COMMAND_PARSER& parser, const std::uint8_t* payload, std::int32_t length) {
    std::unique_ptr<CQZ_MivoLocalNetworkCommand> command;
    if (parser.commandType == LOCAL_NETWORK_COMMAND_AUTH) {
        command = std::make_unique<CQZ_MivoLocalNetworkCommand_Auth>();
    } else if (parser.commandType == LOCAL_NETWORK_COMMAND_CUT_JOB) {
        auto cutJob = std::make_unique<CQZ_MivoLocalNetworkCommand_CutJob>();
        cutJob->findCutter = parser.findCutter;
        command = std::move(cutJob);
    } else {
        return nullptr;
    }
    if (!command->Parse(payload, length)) return nullptr;
    return command;
}

void FeedCommandParser(LOCAL_NETWORK_COMMAND_PARSER& parser, const void* data, std::size_t length) {
    if (!data || length == 0) return;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const bool startsFrame =
        length >= kMinFrameStart && std::memcmp(bytes, kFrameMarker, kMarkerLength) == 0;
    if (startsFrame) {
        parser.buffer.clear();
        parser.phase = COMMAND_PHASE_NAME;
        parser.commandType = LOCAL_NETWORK_COMMAND_NONE;
        parser.tokenPosition = 0;
        parser.readIndex = kMarkerLength;
    }
    // Between frames nothing is kept: only a frame in progress needs its bytes.
    if (parser.phase != COMMAND_PHASE_NAME && parser.phase != COMMAND_PHASE_LENGTH &&
        parser.phase != COMMAND_PHASE_PAYLOAD)
        return;
    parser.buffer.insert(parser.buffer.end(), bytes, bytes + length);

    bool refused = false;
    if (parser.phase == COMMAND_PHASE_NAME) {
        if (!ReadToken(parser, refused)) {
            if (refused) RefuseFrame(parser);
            return;
        }
        if (std::strcmp(parser.token, "cutjob") == 0)
            parser.commandType = LOCAL_NETWORK_COMMAND_CUT_JOB;
        else if (std::strcmp(parser.token, "auth") == 0)
            parser.commandType = LOCAL_NETWORK_COMMAND_AUTH;
        else
            parser.commandType = LOCAL_NETWORK_COMMAND_NONE;
        parser.phase = COMMAND_PHASE_LENGTH;
        parser.tokenPosition = 0;
    }
    if (parser.phase == COMMAND_PHASE_LENGTH) {
        if (!ReadToken(parser, refused)) {
            if (refused) RefuseFrame(parser);
            return;
        }
        if (!ReadLength(parser.token, parser.declaredLength)) {
            RefuseFrame(parser);
            return;
        }
        parser.payloadStart = parser.readIndex;
        parser.tokenPosition = 0;
        parser.phase = COMMAND_PHASE_PAYLOAD;
    }
    if (parser.phase == COMMAND_PHASE_PAYLOAD) {
        const std::size_t needed = static_cast<std::size_t>(parser.declaredLength);
        if (parser.buffer.size() - parser.payloadStart < needed) return;
        std::unique_ptr<CQZ_MivoLocalNetworkCommand> command;
        if (parser.handler && needed > 0)
            command = CreateLocalNetworkCommand(parser, parser.buffer.data() + parser.payloadStart,
                                                parser.declaredLength);
        parser.phase = COMMAND_PHASE_DONE;
        parser.buffer.clear();
        parser.readIndex = 0;
        if (command) parser.handler(std::move(command), parser.handlerContext);
    }
}
