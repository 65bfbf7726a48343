/*
 * Unpacks a compressed stitch stream that combines Huffman codes with copies from a sliding
 * window. Run resets the state, primes a 16-bit look-ahead and starts Decode, which takes symbols
 * until the end symbol, a full output or exhausted input. A symbol is either a byte or a copy
 * length followed by a distance, and both go through the window before Flush moves them to the
 * output. Code tables are rebuilt at the start of each block. Errors do not unwind: they set
 * errorState and push the exhaustion counter up so that the loops end.
 */
#include "importexport/embroidery/hus_stream_decoder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kLiteralTableBits = 12;
constexpr int kPositionTableBits = 8;
constexpr int kMaxCodeLength = 16;

}  // namespace

// Past the end the stream reads as zeros and the misses are counted. The look-ahead runs in front
// of the decoding, so a few misses can occur before the last real symbol is used; Decode compares
// the count with a guard for that reason.
std::uint8_t HUS_STREAM_DECODER::NextByte() {
    if (taken_ < inputLength_) return input_[taken_++];
    ++exhausted_;
    return 0;
}

// Drops `count` bits from the top of the look-ahead and refills it from below, so the next unread
// bit is bit 15. Priming with 16 on the bytes 0xA5 0x3C gives 0xA53C. pendingByte_ is not masked:
// its used bits fall exactly on their own copies already in the buffer, or above bit 15, where the
// final cast cuts them off.
void HUS_STREAM_DECODER::FillBits(int count) {
    std::uint32_t buffer = static_cast<std::uint32_t>(bitBuffer_) << count;
    while (count > pendingBits_) {
        count -= pendingBits_;
        buffer |= static_cast<std::uint32_t>(pendingByte_) << count;
        pendingByte_ = NextByte();
        pendingBits_ = 8;
    }
    pendingBits_ -= count;
    buffer |= static_cast<std::uint32_t>(pendingByte_) >> pendingBits_;
    bitBuffer_ = static_cast<std::uint16_t>(buffer);
}

std::uint32_t HUS_STREAM_DECODER::GetBits(int count) {
    const std::uint32_t value = static_cast<std::uint32_t>(bitBuffer_) >> (16 - count);
    FillBits(count);
    return value;
}

void HUS_STREAM_DECODER::Fail() {
    errorState = -1;
    exhausted_ = 10;  // past the end guard: decoding stops after this symbol
}

// Builds a lookup table from code lengths alone. Codes are handed out by rising length and, within
// a length, by rising symbol. Codes up to tableBits long are found with one lookup; longer ones
// continue in a binary tree held in left_ and right_.
void HUS_STREAM_DECODER::MakeHuffmanTable(int symbolCount, const std::uint8_t* lengths,
                                          int tableBits, std::uint16_t* table, int tableSize) {
    std::uint32_t count[kMaxCodeLength + 1] = {};
    std::uint32_t weight[kMaxCodeLength + 1] = {};
    std::uint32_t start[kMaxCodeLength + 2] = {};
    for (int i = 0; i < symbolCount; ++i) {
        // Lengths come from the stream; past 16 they index nothing.
        if (lengths[i] > kMaxCodeLength) return Fail();
        ++count[lengths[i]];
    }
    for (int len = 1; len <= kMaxCodeLength; ++len)
        start[len + 1] = (start[len] + (count[len] << (kMaxCodeLength - len))) & 0xFFFF;
    // A complete code fills the 16-bit range, so the sum wraps to 0: lengths 1, 2, 2 give 32768 +
    // 16384 + 16384 = 65536. Lengths 1, 2 alone stop at 49152 and are refused.
    if (start[kMaxCodeLength + 1] != 0) return Fail();
    const int jut = kMaxCodeLength - tableBits;
    for (int len = 1; len <= tableBits; ++len) {
        start[len] >>= jut;
        // A short code owns every slot that begins with it. In an 8-bit table, lengths 1, 2, 2
        // give slots 0 to 127, 128 to 191 and 192 to 255.
        weight[len] = 1u << (tableBits - len);
    }
    for (int len = tableBits + 1; len <= kMaxCodeLength; ++len) weight[len] = 1u << (16 - len);
    std::uint32_t index = start[tableBits + 1] >> jut;
    if (index != 0) {
        const std::uint32_t end = 1u << tableBits;
        while (index < end) table[index++] = 0;
    }
    // Tree nodes are numbered from symbolCount upwards, which is how WalkTree tells a node from a
    // finished symbol.
    std::uint32_t freeNode = static_cast<std::uint32_t>(symbolCount);
    // The first bit below the table index: bit 3 for 12 bits, bit 7 for 8. The firstBit values
    // given to WalkTree must match it.
    const std::uint32_t mask = 1u << (15 - tableBits);
    for (int symbol = 0; symbol < symbolCount; ++symbol) {
        const int len = lengths[symbol];
        if (len == 0) continue;
        const std::uint32_t next = start[len] + weight[len];
        if (len <= tableBits) {
            if (next > static_cast<std::uint32_t>(tableSize)) return Fail();
            for (std::uint32_t i = start[len]; i < next; ++i) table[i] = static_cast<std::uint16_t>(symbol);
        } else {
            std::uint32_t code = start[len];
            std::uint16_t* entry = &table[(code & 0xFFFF) >> jut];
            for (int bits = len - tableBits; bits > 0; --bits) {
                // Zero marks a branch not yet made, so a new node's two links are cleared before
                // use.
                if (*entry == 0) {
                    if (freeNode >= static_cast<std::uint32_t>(kTreeSize)) return Fail();
                    left_[freeNode] = right_[freeNode] = 0;
                    *entry = static_cast<std::uint16_t>(freeNode++);
                }
                entry = (code & mask) != 0 ? &right_[*entry] : &left_[*entry];
                code <<= 1;
            }
            *entry = static_cast<std::uint16_t>(symbol);
        }
        start[len] = next & 0xFFFF;
    }
}

// Only peeks at the look-ahead; the caller then drops the symbol's full code length. An entry that
// is already a symbol returns at once. The step limit ends a walk that a damaged tree would
// otherwise keep going.
std::int32_t HUS_STREAM_DECODER::WalkTree(std::int32_t entry, int symbolCount,
                                          std::uint32_t firstBit) {
    std::uint32_t mask = firstBit;
    for (int steps = 0; entry >= symbolCount; ++steps) {
        if (entry >= kTreeSize || steps >= kMaxCodeLength) return -1;
        entry = (bitBuffer_ & mask) != 0 ? right_[entry] : left_[entry];
        mask >>= 1;
    }
    return entry;
}

void HUS_STREAM_DECODER::ReadPositionLengths(int symbolCount, int specialPosition) {
    const int count = static_cast<int>(GetBits(5));
    // A count of 0 means a single symbol. With every length 0 and every slot holding it, decoding
    // it uses no bits.
    if (count == 0) {
        const std::uint32_t value = GetBits(5);
        if (value >= static_cast<std::uint32_t>(symbolCount)) return Fail();
        std::fill_n(positionLengths_.begin(), symbolCount, 0);
        std::fill(positionTable_.begin(), positionTable_.end(), static_cast<std::uint16_t>(value));
        return;
    }
    if (count > symbolCount) return Fail();
    int i = 0;
    while (i < count) {
        int length = bitBuffer_ >> 13;
        if (length == 7) {
            // Lengths from 7 up are followed by a 1 bit for each extra step and a closing 0. The
            // bits 111110 mean 9 and take 9 - 3 = 6 bits.
            for (std::uint32_t mask = 1u << 12; (mask & bitBuffer_) != 0; mask >>= 1) ++length;
        }
        FillBits(length < 7 ? 3 : length - 3);
        positionLengths_[i++] = static_cast<std::uint8_t>(length);
        // After this many lengths a 2-bit count of zero lengths follows. Passing -1 turns that
        // off, as i is at least 1 here.
        if (i == specialPosition) {
            for (std::uint32_t zeros = GetBits(2); zeros > 0 && i < symbolCount; --zeros)
                positionLengths_[i++] = 0;
        }
    }
    std::fill(positionLengths_.begin() + i, positionLengths_.begin() + symbolCount, 0);
    MakeHuffmanTable(symbolCount, positionLengths_.data(), kPositionTableBits,
                     positionTable_.data(), static_cast<int>(positionTable_.size()));
}

void HUS_STREAM_DECODER::ReadLiteralLengths() {
    const int count = static_cast<int>(GetBits(9));
    if (count == 0) {
        const std::uint32_t value = GetBits(9);
        if (value >= static_cast<std::uint32_t>(kLiteralSymbols)) return Fail();
        std::fill(literalLengths_.begin(), literalLengths_.end(), 0);
        std::fill(literalTable_.begin(), literalTable_.end(), static_cast<std::uint16_t>(value));
        return;
    }
    int i = 0;
    while (i < count) {
        const std::int32_t code =
            WalkTree(positionTable_[bitBuffer_ >> 8], kLengthCodeSymbols, 1u << 7);
        if (code < 0) return Fail();
        FillBits(positionLengths_[code]);
        if (code <= 2) {
            // Code 0 is one unused symbol, code 1 a run of 3 to 18, code 2 a run of 20 to 531.
            // Higher codes are a length plus 2, so code 7 means 5 bits.
            const std::uint32_t run = code == 0 ? 1 : code == 1 ? GetBits(4) + 3 : GetBits(9) + 20;
            // A run past the last symbol is not a code.
            if (i + run > static_cast<std::uint32_t>(kLiteralSymbols)) return Fail();
            std::fill_n(literalLengths_.begin() + i, run, 0);
            i += static_cast<int>(run);
        } else {
            literalLengths_[i++] = static_cast<std::uint8_t>(code - 2);
        }
    }
    std::fill(literalLengths_.begin() + i, literalLengths_.end(), 0);
    MakeHuffmanTable(kLiteralSymbols, literalLengths_.data(), kLiteralTableBits,
                     literalTable_.data(), static_cast<int>(literalTable_.size()));
}

std::int32_t HUS_STREAM_DECODER::DecodeSymbol() {
    if (blockCount_ == 0) {
        blockCount_ = static_cast<std::uint16_t>(GetBits(16));
        // The order matters: the first table decodes the literal lengths, then the third call
        // overwrites it with the position table used for the rest of the block.
        ReadPositionLengths(kLengthCodeSymbols, 3);
        ReadLiteralLengths();
        ReadPositionLengths(kPositionSymbols, -1);
        if (errorState == -1) return 0;
    }
    --blockCount_;
    const std::int32_t symbol = WalkTree(literalTable_[bitBuffer_ >> 4], kLiteralSymbols, 1u << 3);
    if (symbol < 0) {
        // The 0 returned after a failure is stored by Decode as one zero byte before its loop
        // ends.
        Fail();
        return 0;
    }
    FillBits(literalLengths_[symbol]);
    return symbol;
}

std::int32_t HUS_STREAM_DECODER::DecodePosition() {
    const std::int32_t symbol = WalkTree(positionTable_[bitBuffer_ >> 8], kPositionSymbols, 1u << 7);
    if (symbol < 0) {
        Fail();
        return 0;
    }
    FillBits(positionLengths_[symbol]);
    if (symbol == 0) return 0;
    // Symbol s stands for 2^(s-1) plus s-1 further bits: symbol 4 followed by 101 gives 8 + 5 =
    // 13.
    return static_cast<std::int32_t>((1u << (symbol - 1)) + GetBits(symbol - 1));
}

// Copies no more than the output has room for; an output filled exactly also returns false.
bool HUS_STREAM_DECODER::Flush(int count) {
    const std::uint32_t room = outputLength_ - written_;
    const std::uint32_t n = std::min(static_cast<std::uint32_t>(count), room);
    if (n > 0) std::memcpy(output_ + written_, window_.data(), n);
    written_ += n;
    return written_ < outputLength_;
}

void HUS_STREAM_DECODER::Decode() {
    int p = 0;
    if (exhausted_ >= kEndGuard) return;
    do {
        const std::int32_t symbol = DecodeSymbol();
        if (symbol < 256) {
            window_[p++] = static_cast<std::uint8_t>(symbol);
            if (p == kWindowSize) {
                // A full output ends decoding: what the stream holds beyond it is dropped.
                if (!Flush(p)) return;
                p = 0;
            }
        } else if (symbol == kEndSymbol) {
            break;
        } else {
            const std::int32_t distance = DecodePosition();
            // Distance 0 is the byte just written. The mask wraps a start before index 0 to the
            // window's end, where bytes from the previous round still lie.
            int from = (p - distance - 1) & kWindowMask;
            // Symbol 256 copies 3 bytes. Going byte by byte lets a copy read what it has just
            // written, so distance 0 repeats one byte.
            for (int n = symbol - 253; n > 0; --n) {
                window_[p++] = window_[from];
                from = (from + 1) & kWindowMask;
                if (p == kWindowSize) {
                    if (!Flush(p)) return;
                    p = 0;
                }
            }
        }
    } while (exhausted_ < kEndGuard);
    if (p > 0) Flush(p);
}

void HUS_STREAM_DECODER::Run(const std::uint8_t* input, std::uint8_t* output,
                             std::uint32_t inputLength, std::uint32_t outputLength) {
    input_ = input;
    // A null input counts as empty, and a null output as having no room, in which case nothing is
    // decoded.
    inputLength_ = input != nullptr ? inputLength : 0;
    taken_ = 0;
    bitBuffer_ = 0;
    pendingByte_ = 0;
    pendingBits_ = 0;
    exhausted_ = 0;
    output_ = output;
    outputLength_ = output != nullptr ? outputLength : 0;
    written_ = 0;
    blockCount_ = 0;
    errorState = 0;
    // Zeroed so that a distance reaching before the first output byte reads zeros.
    window_.assign(kWindowSize, 0);
    literalLengths_.assign(kLiteralSymbols, 0);
    literalTable_.assign(1u << kLiteralTableBits, 0);
    positionLengths_.assign(kLengthCodeSymbols, 0);
    positionTable_.assign(1u << kPositionTableBits, 0);
    left_.assign(kTreeSize, 0);
    right_.assign(kTreeSize, 0);
    // The look-ahead must be full before the first symbol, because decoding peeks before it
    // consumes.
    if (outputLength_ > 0) {
        FillBits(16);
        Decode();
    }
    for (auto* buffer : {&window_, &literalLengths_, &positionLengths_}) buffer->clear();
    for (auto* buffer : {&literalTable_, &positionTable_, &left_, &right_}) buffer->clear();
}

std::vector<std::uint8_t> DecompressHusStream(const std::uint8_t* input, std::uint32_t inputLength,
                                              std::uint32_t outputLength) {
    // The result has outputLength bytes even when the stream ends early or fails; the part not
    // reached stays zero, and errorState is not passed on.
    std::vector<std::uint8_t> output(outputLength, 0);
    HUS_STREAM_DECODER decoder;
    decoder.Run(input, output.data(), inputLength, outputLength);
    return output;
}
