#include "held_calls.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "posix/file_descriptor.h"

namespace {

struct TReleaseFilter {
    void operator()(void *Filter) const { seccomp_release(Filter); }
};

// Answers the held calls, each after Act, until Stop becomes readable.
void Answer(int Listener, int Stop, const std::function<void(const seccomp_data &)> &Act) {
    seccomp_notif *Request = nullptr;
    seccomp_notif_resp *Response = nullptr;
    if (seccomp_notify_alloc(&Request, &Response) != 0)
        return;
    for (;;) {
        pollfd Ready[2] = {{Listener, POLLIN, 0}, {Stop, POLLIN, 0}};
        if (::poll(Ready, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (Ready[1].revents != 0 || (Ready[0].revents & POLLIN) == 0)
            break;
        // The kernel takes only a zeroed request.
        std::memset(Request, 0, sizeof *Request);
        if (seccomp_notify_receive(Listener, Request) != 0)
            continue; // the call was given up meanwhile
        Act(Request->data);
        std::memset(Response, 0, sizeof *Response);
        Response->id = Request->id;
        Response->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        (void)seccomp_notify_respond(Listener, Response);
    }
    seccomp_notify_free(Request, Response);
}

} // namespace

bool RunWithHeldCalls(const std::vector<THeldCall> &Held,
                      const std::function<void(const seccomp_data &)> &Act,
                      const std::function<void()> &Body) {
    int Ends[2];
    if (::pipe2(Ends, O_CLOEXEC) != 0)
        return false;
    const TFileDescriptor StopRead(Ends[0]);
    const TFileDescriptor StopWrite(Ends[1]);
    // Started before the filter is loaded, so that its own calls are never held.
    std::atomic<int> Listener = -1;
    std::thread Other([&] {
        while (Listener == -1)
            std::this_thread::yield();
        if (Listener >= 0)
            Answer(Listener, StopRead.Get(), Act);
    });
    const std::unique_ptr<void, TReleaseFilter> Filter(seccomp_init(SCMP_ACT_ALLOW));
    bool Ready = static_cast<bool>(Filter);
    for (const auto &Call : Held)
        Ready = Ready && seccomp_rule_add_array(Filter.get(), SCMP_ACT_NOTIFY, Call.Number,
                                                static_cast<unsigned>(Call.Args.size()),
                                                Call.Args.data()) == 0;
    Ready = Ready && seccomp_load(Filter.get()) == 0;
    const int Fd = Ready ? seccomp_notify_fd(Filter.get()) : -1;
    Listener = Fd >= 0 ? Fd : -2;
    if (Fd >= 0)
        Body();
    (void)!::write(StopWrite.Get(), "", 1);
    Other.join();
    // A call held after this fails (ENOSYS) instead of waiting for an answer that never comes.
    const TFileDescriptor Closed(Fd);
    return Fd >= 0;
}
