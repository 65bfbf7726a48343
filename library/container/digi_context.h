#pragma once
// DIGI_CONTEXT: what a content container hands to each of its tags when they
// are written or read, and what a load leaves for its caller (the status).
#include <cstdint>
#include <vector>

#include "foundation/files/file_path.h"

// Outcomes of reading a container's header.
enum DIGI_STATUS : int {
    DIGI_STATUS_OK = 0,
    DIGI_STATUS_FOREIGN = 1,       // the magic is not this kind's
    DIGI_STATUS_CHECK_FAILED = 2,  // the header check value could not be computed
    DIGI_STATUS_CHECK_MISMATCH = 3,
    DIGI_STATUS_CHECK_SHORT = 4,
    DIGI_STATUS_RANDOM_SHORT = 5,
    DIGI_STATUS_ENCIPHERED = 6,  // bought store content: stays closed
    DIGI_STATUS_TAG_SHORT = 7,   // a tag runs past the end of the file or cannot be read
};

// Load flags of CQZ_MivoDigiFile.
enum : std::uint32_t {
    DIGI_LOAD_OBJECTS = 0x04,       // decode designs, font data and pattern images
    DIGI_LOAD_CONTENT_ONLY = 0x10,  // tag types 1, 5, 7, 8, 9, 10, 12, 13 only
    DIGI_LOAD_FIRST_ONLY = 0x20,    // the first entry only, and only of type 1, 6 or 11
};

// Protection flags of the header.
enum : std::uint32_t {
    DIGI_PROTECT_ENCIPHERED = 0x10,
    DIGI_PROTECT_ENCIPHERED_2 = 0x20,
    DIGI_PROTECT_CHECK_VALUE = 0x40,
    DIGI_PROTECT_LOCKED = 0x80,
    DIGI_PROTECT_ENCIPHERED_IDS = 0x100,
    DIGI_PROTECT_ANY_CIPHER = 0x10 | 0x20 | 0x100,
};

struct DIGI_CONTEXT {
    DIGI_CONTEXT() = default;
    DIGI_CONTEXT(const DIGI_CONTEXT&) = delete;
    DIGI_CONTEXT& operator=(const DIGI_CONTEXT&) = delete;
    // The random block is overwritten before it is freed.
    ~DIGI_CONTEXT();
    void SetRandomBlock(std::vector<std::uint8_t> block);
    void ClearRandomBlock();

    CQZ_FilePath temporaryFolder;  // named after the title by the header tag's Read
    CQZ_FilePath containerPath;    // the file the container was loaded from
    std::uint32_t contentId = 0;
    std::uint32_t secondId = 0;
    std::uint32_t objectStreamParameter = 0;
    std::uint16_t encipheringParameter = 0;
    std::uint32_t protectionFlags = 0;
    std::uint32_t randomId = 0;
    std::uint8_t collection = 0;
    std::uint8_t loadObjects = 1;
    std::uint8_t blockCode = 2;
    std::vector<std::uint8_t> randomBlock;
    std::uint32_t loadFlags = 0;
    std::uint32_t writeFlags = 0;
    int status = DIGI_STATUS_OK;
    // The host's content context, passed through to every load; unused here.
    void* contentContext = nullptr;
};

// Bytes of the random block for a size code: 64, 128, 256, or none.
std::uint32_t RandomBlockBytes(std::uint8_t code);
