#pragma once
// Design containers as the store sends them, whole and damaged in the ways
// a cut transfer or a broken store file damages them, for the download
// tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "library/container/digi_file.h"
#include "library/container/digi_tag.h"
#include "library/container/tag_contents.h"
#include "library/container/tag_header.h"
#include "model/kinds/shape.h"

namespace online_testing {

// The node count of the design's one path, unusual enough to be found in
// the container's bytes.
constexpr std::uint32_t kDesignNodes = 37;

// A container whose design is one zigzag line of kDesignNodes nodes.
inline std::string DesignContainer(const char* title) {
    CQZ_MivoDigiFile container;
    auto* header = new CQZ_MivoDigiFile_TagHeader;
    header->title = CQZ_String::FromUtf8(title);
    container.SetHeaderTag(header);
    auto* contents = new CQZ_MivoDigiFile_TagContents;
    auto* line = new CQZ_MivoObjectShape;
    line->name = CQZ_String::FromUtf8(title);
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    for (std::uint32_t i = 1; i < kDesignNodes; ++i) path->LineTo(10.0 * i, i % 2 == 0 ? 0 : 25);
    line->outline.AddPath(path);
    contents->SetDesign(line);
    container.SetContentsTag(contents);
    std::vector<std::uint8_t> bytes;
    if (!container.WriteToMemory(bytes, 0)) return {};
    return std::string(bytes.begin(), bytes.end());
}

// Where the design's node count stands in a container's bytes; npos when
// it is not found once.
inline std::size_t NodeCountAt(const std::string& bytes) {
    const char count[4] = {static_cast<char>(kDesignNodes), 0, 0, 0};
    const std::size_t at = bytes.find(std::string(count, 4));
    return at != std::string::npos && bytes.find(std::string(count, 4), at + 1) == std::string::npos
               ? at
               : std::string::npos;
}

// The container with the four bytes at `at` replaced by the number.
inline std::string WithNumberAt(std::string bytes, std::size_t at, std::uint32_t number) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return bytes;
}

}  // namespace online_testing
