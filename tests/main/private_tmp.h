#pragma once
// A private folder for one run of a test program: every scratch folder (TMPDIR), tmux socket
// (TMUX_TMPDIR) and X server file its tests make lands in it, and it is removed when the program
// ends, however it ends. ctest runs each test in a process of its own, so the folder is the
// test's. A normal end removes it at once; for an end by a signal (a crash, a sanitizer's abort,
// ctest's SIGKILL at the time limit) a sweeper process, out of the test's process group, waits
// for the test's end, ends the tmux servers whose sockets are in the folder and the process
// groups noted there, and removes it. A test that starts a process group of its own (an X
// server, a terminal emulator) notes it as an empty file "process-group-<ID>" in the folder
// (TMPDIR) while the group runs, and removes the note when it has ended the group.

#include <string>

class TPrivateTmp {
public:
    // Makes the folder under $TMPDIR (or /tmp), sets TMPDIR and TMUX_TMPDIR to it and starts the
    // sweeper: call it before any thread is started.
    TPrivateTmp();
    ~TPrivateTmp();
    TPrivateTmp(const TPrivateTmp &) = delete;
    TPrivateTmp &operator=(const TPrivateTmp &) = delete;

    const std::string &Path() const { return Path_; }

private:
    std::string Path_;
    int SweeperPipe = -1; // its write end: the sweeper reads the end of the file
};
