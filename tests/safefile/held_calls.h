#pragma once
// Another program acting at the very moment this process makes a system call: the calls that a
// seccomp filter picks are held (a user notification) while a thread of the test acts, then go
// on as they were made, as if a debugger had stopped the process at each of them.

#include <seccomp.h>

#include <functional>
#include <vector>

// The calls of one system call to hold: those whose arguments meet every one of Args.
struct THeldCall {
    int Number; // SCMP_SYS(openat)
    std::vector<scmp_arg_cmp> Args;
};

// Runs Body in this thread with the calls that any of Held picks held, each in turn, while Act
// is given its arguments (in another thread, which no filter holds). A filter stays with the
// thread once loaded: run it in a child process (RunInChild). False, with Body not run, when the
// filter cannot be set up here.
bool RunWithHeldCalls(const std::vector<THeldCall> &Held,
                      const std::function<void(const seccomp_data &)> &Act,
                      const std::function<void()> &Body);
