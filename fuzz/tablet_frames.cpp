// The tablet frame reader fed with outside bytes in blocks whose sizes the
// input chooses: the first byte of each step is the block size. The reader
// must never keep more than one frame's worth of bytes, nor make more
// commands than the bytes hold frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "device/localnet/command_parser.h"

namespace {

void CountCommand(std::unique_ptr<CQZ_MivoLocalNetworkCommand> command, void* context) {
    if (!command) std::abort();
    ++*static_cast<std::size_t*>(context);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LOCAL_NETWORK_COMMAND_PARSER parser;
    ResetCommandParser(parser);
    std::size_t commands = 0;
    parser.handler = &CountCommand;
    parser.handlerContext = &commands;
    parser.findCutter = [](const std::u16string&) -> CQZ_MivoCutter* { return nullptr; };
    std::size_t at = 0;
    std::size_t blocks = 0;
    while (at < size) {
        const std::size_t step = 1 + data[at++] % 64;
        const std::size_t length = step < size - at ? step : size - at;
        FeedCommandParser(parser, data + at, length);
        at += length;
        ++blocks;
        if (parser.buffer.size() > static_cast<std::size_t>(kMaxFramePayload) + 4 + 2 * kCommandTokenSize + 64)
            std::abort();
    }
    // The smallest frame that makes a command: "cmd:auth;10;" and 10 bytes.
    constexpr std::size_t kSmallestCommandFrame = 22;
    if (commands * kSmallestCommandFrame > size - blocks) std::abort();
    return 0;
}
