/*
 * Notes a variable's value ahead of the first change, whether by Set or Unset, and puts the noted
 * values back on destruction.
 */
#pragma once
// Sets environment variables for one test and restores them at the end.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace testing_support {

class EnvGuard {
public:
    EnvGuard() = default;
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            // No value means the variable did not exist, which differs from existing but empty.
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    void Set(const char* name, const std::string& value) {
        Remember(name);
        ::setenv(name, value.c_str(), 1);
    }
    void Unset(const char* name) {
        Remember(name);
        ::unsetenv(name);
    }

private:
    void Remember(const char* name) {
        // Later changes must not overwrite the note: after setting "1" and then "2", the value
        // before "1" returns.
        if (saved_.count(name)) return;
        const char* old = std::getenv(name);
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace testing_support
