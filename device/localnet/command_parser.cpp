// The tablet frame reader.
#include "device/localnet/command_parser.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kFrameMarker[] = "cmd:";
constexpr std::size_t kMarkerLength = 4;
// A block that begins with the marker and is at least this long starts a
// new frame even in the middle of another: a tablet that gave up on a frame
// starts over.
constexpr std::size_t kMinFrameStart = 6;

void StartFrame(LOCAL_NETWORK_COMMAND_PARSER& parser) {
    parser.buffer.clear();
    parser.phase = COMMAND_PHASE_NAME;
    parser.commandType = LOCAL_NETWORK_COMMAND_NONE;
    parser.tokenPosition = 0;
    parser.markerMatched = 0;
    parser.declaredLength = 0;
}

void EndFrame(LOCAL_NETWORK_COMMAND_PARSER& parser, std::int32_t phase) {
    parser.phase = phase;
    // The payload's room goes with it: a large job must not stay allocated.
    std::vector<std::uint8_t>().swap(parser.buffer);
    parser.tokenPosition = 0;
}

// Skips to the end of the next marker, which may have begun in an earlier
// block; answers the bytes used.
std::size_t SeekMarker(LOCAL_NETWORK_COMMAND_PARSER& parser, const std::uint8_t* bytes,
                       std::size_t length) {
    for (std::size_t at = 0; at < length; ++at) {
        const char c = static_cast<char>(bytes[at]);
        if (c == kFrameMarker[parser.markerMatched]) {
            if (++parser.markerMatched == kMarkerLength) {
                StartFrame(parser);
                return at + 1;
            }
        } else {
            parser.markerMatched = c == kFrameMarker[0] ? 1 : 0;
        }
    }
    return length;
}

// Collects token bytes up to ";"; `ended` tells whether the token ended.
// Answers the bytes used; a token longer than its room refuses the frame.
std::size_t ReadToken(LOCAL_NETWORK_COMMAND_PARSER& parser, const std::uint8_t* bytes,
                      std::size_t length, bool& ended) {
    ended = false;
    for (std::size_t at = 0; at < length; ++at) {
        const char c = static_cast<char>(bytes[at]);
        if (c == ';') {
            parser.token[parser.tokenPosition] = 0;
            ended = true;
            return at + 1;
        }
        if (parser.tokenPosition + 1 >= kCommandTokenSize) {
            EndFrame(parser, COMMAND_PHASE_REFUSED);
            return at;
        }
        parser.token[parser.tokenPosition++] = c;
    }
    return length;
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

// Reads frame bytes in the name, length or payload phase; answers the bytes
// used. A completed frame's command is added to `completed`.
std::size_t ReadFrame(LOCAL_NETWORK_COMMAND_PARSER& parser, const std::uint8_t* bytes,
                      std::size_t length,
                      std::vector<std::unique_ptr<CQZ_MivoLocalNetworkCommand>>& completed) {
    bool ended = false;
    if (parser.phase == COMMAND_PHASE_NAME) {
        const std::size_t used = ReadToken(parser, bytes, length, ended);
        if (!ended) return used;
        if (std::strcmp(parser.token, "cutjob") == 0)
            parser.commandType = LOCAL_NETWORK_COMMAND_CUT_JOB;
        else if (std::strcmp(parser.token, "auth") == 0)
            parser.commandType = LOCAL_NETWORK_COMMAND_AUTH;
        else
            parser.commandType = LOCAL_NETWORK_COMMAND_NONE;
        parser.phase = COMMAND_PHASE_LENGTH;
        parser.tokenPosition = 0;
        return used;
    }
    if (parser.phase == COMMAND_PHASE_LENGTH) {
        const std::size_t used = ReadToken(parser, bytes, length, ended);
        if (!ended) return used;
        if (!ReadLength(parser.token, parser.declaredLength)) {
            EndFrame(parser, COMMAND_PHASE_REFUSED);
            return used;
        }
        parser.tokenPosition = 0;
        parser.phase = COMMAND_PHASE_PAYLOAD;
        parser.buffer.clear();
        // Room grows with what arrives, not with what the length claims.
        parser.buffer.reserve(std::min<std::size_t>(parser.declaredLength, 64 * 1024));
        // A zero length completes the frame at once; no command has an
        // empty payload.
        if (parser.declaredLength == 0) EndFrame(parser, COMMAND_PHASE_DONE);
        return used;
    }
    // The payload.
    const std::size_t needed = static_cast<std::size_t>(parser.declaredLength);
    const std::size_t used = std::min(length, needed - parser.buffer.size());
    parser.buffer.insert(parser.buffer.end(), bytes, bytes + used);
    if (parser.buffer.size() < needed) return used;
    if (parser.handler && needed > 0) {
        auto command = CreateLocalNetworkCommand(parser, parser.buffer.data(), parser.declaredLength);
        if (command) completed.push_back(std::move(command));
    }
    EndFrame(parser, COMMAND_PHASE_DONE);
    return used;
}

}  // namespace

void ResetCommandParser(LOCAL_NETWORK_COMMAND_PARSER& parser) {
    std::vector<std::uint8_t>().swap(parser.buffer);
    parser.tokenPosition = 0;
    parser.markerMatched = 0;
    parser.phase = COMMAND_PHASE_IDLE;
    parser.commandType = LOCAL_NETWORK_COMMAND_NONE;
    parser.declaredLength = 0;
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
    std::size_t at = 0;
    if (length >= kMinFrameStart && std::memcmp(bytes, kFrameMarker, kMarkerLength) == 0) {
        StartFrame(parser);
        at = kMarkerLength;
    }
    std::vector<std::unique_ptr<CQZ_MivoLocalNetworkCommand>> completed;
    while (at < length) {
        const bool inFrame = parser.phase == COMMAND_PHASE_NAME ||
                             parser.phase == COMMAND_PHASE_LENGTH ||
                             parser.phase == COMMAND_PHASE_PAYLOAD;
        if (inFrame)
            at += ReadFrame(parser, bytes + at, length - at, completed);
        else
            at += SeekMarker(parser, bytes + at, length - at);
    }
    // The parser is whole again before anyone hears of a command; a handler
    // may end the parser's connection, so nothing of it is read from here on.
    const LocalNetworkCommandHandler handler = parser.handler;
    void* const context = parser.handlerContext;
    for (auto& command : completed) handler(std::move(command), context);
}
