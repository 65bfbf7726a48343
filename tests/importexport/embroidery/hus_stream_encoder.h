#pragma once
// A small encoder for the HUS/VIP stream format, for tests: one block per
// call, with fixed codes (literals and lengths 9 bits, the end code 8 bits)
// and one position symbol for every match of the block.
#include <cstdint>
#include <optional>
#include <vector>

namespace embroidery_test {

class HusBitWriter {
public:
    void Put(std::uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            current_ = static_cast<std::uint8_t>((current_ << 1) | ((value >> i) & 1));
            if (++filled_ == 8) {
                bytes_.push_back(current_);
                current_ = 0;
                filled_ = 0;
            }
        }
    }
    std::vector<std::uint8_t> Finish() {
        if (filled_ > 0) Put(0, 8 - filled_);
        return bytes_;
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint8_t current_ = 0;
    int filled_ = 0;
};

struct HusToken {
    int symbol;              // 0-255 a literal, 256-509 a match of symbol - 253 bytes
    std::uint32_t distance;  // for a match: the position value
};

inline HusToken Literal(std::uint8_t byte) {
    return {byte, 0};
}
inline HusToken Match(int length, std::uint32_t distance) {
    return {length + 253, distance};
}

struct HusBlock {
    std::vector<HusToken> tokens;
    int positionSymbol = 0;  // every match's position symbol
    bool endCode = true;
    // Set: the literal table is sent with no lengths, every symbol this value.
    std::optional<int> everySymbol;
    // Overrides the block count written in the header.
    std::optional<std::uint16_t> count;
};

inline void EncodeBlock(HusBitWriter& out, const HusBlock& block) {
    const std::uint32_t symbols =
        static_cast<std::uint32_t>(block.tokens.size()) + (block.endCode ? 1 : 0);
    out.Put(block.count.value_or(static_cast<std::uint16_t>(symbols)), 16);
    // Code-length code: symbols 10 and 11 (lengths 8 and 9) take one bit each.
    out.Put(12, 5);
    for (int i = 0; i < 12; ++i) {
        out.Put(i >= 10 ? 1 : 0, 3);
        if (i == 2) out.Put(0, 2);  // no extra zero lengths after the third
    }
    if (block.everySymbol) {
        out.Put(0, 9);
        out.Put(static_cast<std::uint32_t>(*block.everySymbol), 9);
    } else {
        out.Put(511, 9);
        for (int symbol = 0; symbol < 511; ++symbol) out.Put(symbol == 510 ? 0 : 1, 1);
    }
    // Position code: one symbol, no bits.
    out.Put(0, 5);
    out.Put(static_cast<std::uint32_t>(block.positionSymbol), 5);
    if (block.everySymbol) return;
    for (const HusToken& token : block.tokens) {
        out.Put(static_cast<std::uint32_t>(token.symbol + 2), 9);
        if (token.symbol >= 256 && block.positionSymbol > 0) {
            const int extra = block.positionSymbol - 1;
            out.Put(token.distance - (1u << extra), extra);
        }
    }
    if (block.endCode) out.Put(0, 8);
}

inline std::vector<std::uint8_t> EncodeHusStream(const std::vector<HusBlock>& blocks) {
    HusBitWriter out;
    for (const HusBlock& block : blocks) EncodeBlock(out, block);
    return out.Finish();
}

// A stream of literal bytes only.
inline std::vector<std::uint8_t> EncodeLiterals(const std::vector<std::uint8_t>& bytes) {
    HusBlock block;
    for (std::uint8_t byte : bytes) block.tokens.push_back(Literal(byte));
    return EncodeHusStream({block});
}

}  // namespace embroidery_test
