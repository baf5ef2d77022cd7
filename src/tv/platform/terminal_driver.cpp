#include "tv/platform/terminal_driver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "tv/platform/terminal_failure.h"
#include "tv/platform/terminal_setup.h"

namespace {

constexpr uint16_t CtrlZ = 0x001A;

uint64_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

// The terminal's descriptor: /dev/tty, then owned by Own, or standard input, which stays open.
int OpenTerminal(TFileDescriptor &Own) {
    Own = TFileDescriptor(open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (Own)
        return Own.Get();
    if (isatty(STDIN_FILENO))
        return STDIN_FILENO;
    throw TTerminalFailure("not connected to a terminal");
}

// Raw mode: every byte as typed, no echo, no signals from keys, no output processing.
termios RawMode(termios Mode) {
    Mode.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    Mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    Mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    Mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    Mode.c_cflag |= CS8;
    Mode.c_cc[VMIN] = 1;
    Mode.c_cc[VTIME] = 0;
    return Mode;
}

bool NoColorAsked() {
    const char *v = getenv("NO_COLOR");
    return v != nullptr && *v != '\0';
}

TTerminalSetup ReadSetup(int Fd) {
    const char *term = getenv("TERM");
    return ReadTerminalSetup(TTerminfo(Fd),
                             {term != nullptr ? term : "", EnvironmentIsUtf8(), NoColorAsked()});
}

int EscDelayFromEnv(int Default) {
    const char *delay = getenv("ESCDELAY");
    if (delay == nullptr || *delay == '\0')
        return Default;
    char *end = nullptr;
    const long ms = strtol(delay, &end, 10);
    return *end == '\0' && ms >= 0 && ms <= 10000 ? static_cast<int>(ms) : Default;
}

} // namespace

TTerminalDriver::TTerminalDriver() : Decoder(EnvironmentIsUtf8()) {
    Fd = OpenTerminal(OwnedTty);
    if (tcgetattr(Fd, &Saved) != 0)
        throw TTerminalFailure("cannot read the terminal's modes");
    TTerminalSetup setup = ReadSetup(Fd);
    Mode = setup.Mode;
    NormalCursor = setup.Caps.NormalCursor;
    EscDelayMs = EscDelayFromEnv(EscDelayMs);
    Renderer = std::make_unique<TScreenRenderer>(std::move(setup.Caps));
    ReadSize();
    Guard = std::make_unique<TSignalGuard>(Fd, Saved, RawMode(Saved), setup.Enter, setup.Leave);
}

TTerminalDriver::~TTerminalDriver() {
    Guard.reset();
}

void TTerminalDriver::ReadSize() {
    winsize ws{};
    if (ioctl(Fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
        Size = {ws.ws_col, ws.ws_row};
}

void TTerminalDriver::Flush(const TScreen &Screen) {
    Output.clear();
    Renderer->Render(Screen, Output);
    WriteTerminal(Fd, Output);
    if (Renderer->CursorShapeChanged())
        Guard->AddLeavePrefix(NormalCursor);
}

void TTerminalDriver::Invalidate() {
    Renderer->Invalidate();
}

int TTerminalDriver::PendingTimeLeft() const {
    const int delay = Decoder.InPaste() ? TKeyDecoder::PasteQuietMs : EscDelayMs;
    const uint64_t elapsed = NowMs() - LastInputMs;
    return elapsed >= static_cast<uint64_t>(delay) ? 0 : delay - static_cast<int>(elapsed);
}

bool TTerminalDriver::TakeQueued(TEvent &Event) {
    while (Taken < Queue.size()) {
        Event = Queue[Taken++];
        if (Event.What == evKeyDown && Event.KeyDown.KeyCode == CtrlZ &&
            Event.KeyDown.ShiftState == 0) {
            TSignalGuard::Suspend(); // the resume arrives as a notice
            continue;
        }
        return true;
    }
    return false;
}

bool TTerminalDriver::TakeNotice(TEvent &Event) {
    if (!NoticeWaits)
        return false;
    NoticeWaits = false;
    const TSignalGuard::TNotices notices = Guard->TakeNotices();
    if (!notices.Resized && !notices.Resumed)
        return false;
    ReadSize();
    Renderer->Invalidate();
    Event = TEvent::Command(evCommand, cmScreenChanged);
    return true;
}

// Only called once every queued event is taken, so the decoder fills the queue afresh.
void TTerminalDriver::ReadInput(int TimeoutMs) {
    std::array<pollfd, 2> fds = {pollfd{Fd, POLLIN, 0}, pollfd{Guard->NoticeFd(), POLLIN, 0}};
    const int ready = poll(fds.data(), fds.size(), TimeoutMs);
    NoticeWaits = NoticeWaits || fds[1].revents != 0;
    if (ready <= 0 || fds[0].revents == 0)
        return;
    std::array<char, 512> buffer{};
    const ssize_t n = read(Fd, buffer.data(), buffer.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (n <= 0) {
        raise(SIGHUP); // the terminal hung up: end as a hang-up does
        throw TTerminalFailure("the terminal is gone");
    }
    LastInputMs = NowMs();
    Queue.clear();
    Taken = 0;
    Decoder.Feed(std::string_view(buffer.data(), static_cast<size_t>(n)), LastInputMs, Queue);
}

bool TTerminalDriver::PollEvent(TEvent &Event) {
    if (TakeQueued(Event) || TakeNotice(Event))
        return true;
    ReadInput(0);
    if (Taken == Queue.size() && Decoder.Pending() && PendingTimeLeft() == 0) {
        Queue.clear();
        Taken = 0;
        Decoder.Timeout(Queue);
    }
    return TakeQueued(Event) || TakeNotice(Event);
}

void TTerminalDriver::WaitEvent(TEvent &Event) {
    while (!PollEvent(Event))
        ReadInput(Decoder.Pending() ? PendingTimeLeft() : -1);
}
