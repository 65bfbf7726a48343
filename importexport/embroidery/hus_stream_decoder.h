#pragma once
// The decoder of the compressed stitch streams of HUS and VIP files: LZ77
// over a 1,024-byte window, written block by block with static Huffman codes
// whose lengths travel through a code-length code.
#include <cstdint>
#include <vector>

struct HUS_STREAM_DECODER {
    // Decodes `input` into `output`, which it never writes past: output the
    // stream holds beyond its size is dropped, and bytes a short stream does
    // not reach keep their value.
    void Run(const std::uint8_t* input, std::uint8_t* output, std::uint32_t inputLength,
             std::uint32_t outputLength);

    std::int32_t errorState = 0;  // -1 after invalid code lengths

private:
    static constexpr int kWindowSize = 1024;
    static constexpr int kWindowMask = kWindowSize - 1;
    static constexpr int kLiteralSymbols = 511;
    static constexpr int kEndSymbol = 510;
    static constexpr int kPositionSymbols = 15;
    static constexpr int kLengthCodeSymbols = 19;
    static constexpr int kTreeSize = 2 * kLiteralSymbols - 1;
    static constexpr int kEndGuard = 5;

    void FillBits(int count);
    std::uint32_t GetBits(int count);
    std::uint8_t NextByte();
    std::int32_t DecodeSymbol();
    std::int32_t DecodePosition();
    void ReadPositionLengths(int symbolCount, int specialPosition);
    void ReadLiteralLengths();
    void MakeHuffmanTable(int symbolCount, const std::uint8_t* lengths, int tableBits,
                          std::uint16_t* table, int tableSize);
    // Walks the trees below a table entry; -1 on a broken tree.
    std::int32_t WalkTree(std::int32_t entry, int symbolCount, std::uint32_t firstBit);
    void Fail();
    void Decode();
    // Copies window bytes to the output; false once the output is full.
    bool Flush(int count);

    const std::uint8_t* input_ = nullptr;
    std::uint32_t inputLength_ = 0;
    std::uint32_t taken_ = 0;
    std::uint16_t bitBuffer_ = 0;
    std::uint8_t pendingByte_ = 0;
    int pendingBits_ = 0;
    std::uint32_t exhausted_ = 0;
    std::uint8_t* output_ = nullptr;
    std::uint32_t outputLength_ = 0;
    std::uint32_t written_ = 0;
    std::uint16_t blockCount_ = 0;  // a count of 0 runs 65,536 symbols
    std::vector<std::uint8_t> window_;
    std::vector<std::uint8_t> literalLengths_;
    std::vector<std::uint16_t> literalTable_;
    std::vector<std::uint8_t> positionLengths_;
    std::vector<std::uint16_t> positionTable_;
    std::vector<std::uint16_t> left_;
    std::vector<std::uint16_t> right_;
};

// A zeroed buffer of `outputLength` bytes holding the decoded stream.
std::vector<std::uint8_t> DecompressHusStream(const std::uint8_t* input, std::uint32_t inputLength,
                                              std::uint32_t outputLength);
