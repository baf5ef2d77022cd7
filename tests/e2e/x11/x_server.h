#pragma once
// A private X server for one test: Xvfb on the first free display number (it picks the number
// itself and reports it), with a screen of 1024 x 768 at 24 bits and no network listener. When
// Xvfb is missing or does not come up, Failure() says why, for the test to skip with.

#include <memory>
#include <string>

#include "support/child_process.h"

class TXServer {
public:
    TXServer();
    TXServer(const TXServer &) = delete;
    TXServer &operator=(const TXServer &) = delete;

    bool Started() const { return Failure().empty(); }
    // Why there is no server, or empty.
    const std::string &Failure() const { return Why; }
    // ":N", for DISPLAY.
    const std::string &Display() const { return Name; }

private:
    std::unique_ptr<TChildProcess> Server;
    std::string Name;
    std::string Why;
};
