#pragma once
// The terminal cannot be had or kept: there is none, its modes cannot be read, or it went
// away. Thrown by the terminal driver alone, and caught by that name, so that no other failure
// passes for a missing terminal.

#include <stdexcept>

class TTerminalFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
