/*
 * Makes a uniquely named folder under the system's temporary directory, reads and writes files
 * below it, and deletes the tree when the object goes.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zvtest-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place and needs a writable, NUL-terminated buffer.
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buf.data();
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path p = path_ / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    return p;
}

std::string TempDir::read(const std::string& name) const {
    return readFile(path_ / name);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::filesystem::path dataFile(const std::string& name) {
    // The environment variable, when set, overrides the folder compiled in.
    const char* dir = std::getenv("ZV_TEST_DATA_DIR");
    return std::filesystem::path(dir ? dir : ZV_TEST_DATA_DIR) / name;
}

}  // namespace testing_support
