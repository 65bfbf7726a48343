// Every folder the preferences touch (documents, configuration, caches) lies
// in a private folder of the test run, never in the real home folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

class PrefsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "zvprefs-XXXXXX").string();
        home_ = mkdtemp(pattern.data());
        ::setenv("HOME", home_.c_str(), 1);
        for (const char* name :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            ::unsetenv(name);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }

private:
    std::string home_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new PrefsEnvironment);

}  // namespace
