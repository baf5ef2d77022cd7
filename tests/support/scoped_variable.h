#pragma once
// An environment variable of this process set for as long as the object lives, then as before
// (unset again when it was unset), for the programs a test runs and the code it calls.

#include <cstdlib>
#include <optional>
#include <string>

class TScopedVariable {
public:
    TScopedVariable(const char *Name, const char *Value) : Name_(Name) {
        if (const char *Old = std::getenv(Name))
            Old_ = Old;
        ::setenv(Name, Value, 1);
    }
    ~TScopedVariable() {
        if (Old_)
            ::setenv(Name_.c_str(), Old_->c_str(), 1);
        else
            ::unsetenv(Name_.c_str());
    }
    TScopedVariable(const TScopedVariable &) = delete;
    TScopedVariable &operator=(const TScopedVariable &) = delete;

private:
    std::string Name_;
    std::optional<std::string> Old_;
};
