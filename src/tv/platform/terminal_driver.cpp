#include "tv/platform/terminal_driver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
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
    timespec Ts{};
    clock_gettime(CLOCK_MONOTONIC, &Ts);
    return static_cast<uint64_t>(Ts.tv_sec) * 1000 + static_cast<uint64_t>(Ts.tv_nsec) / 1000000;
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
    const char *V = getenv("NO_COLOR");
    return V != nullptr && *V != '\0';
}

TTerminalSetup ReadSetup(int Fd) {
    const char *Term = getenv("TERM");
    return ReadTerminalSetup(TTerminfo(Fd),
                             {Term != nullptr ? Term : "", EnvironmentIsUtf8(), NoColorAsked()});
}

int EscDelayFromEnv(int Default) {
    const char *Delay = getenv("ESCDELAY");
    if (Delay == nullptr || *Delay == '\0')
        return Default;
    char *End = nullptr;
    const long Ms = strtol(Delay, &End, 10);
    return *End == '\0' && Ms >= 0 && Ms <= 10000 ? static_cast<int>(Ms) : Default;
}

} // namespace

TTerminalDriver::TTerminalDriver() : Decoder(EnvironmentIsUtf8()) {
    Fd = OpenTerminal(OwnedTty);
    if (tcgetattr(Fd, &Saved) != 0)
        throw TTerminalFailure("cannot read the terminal's modes");
    TTerminalSetup Setup = ReadSetup(Fd);
    Mode = Setup.Mode;
    NormalCursor = Setup.Caps.NormalCursor;
    EscDelayMs = EscDelayFromEnv(EscDelayMs);
    Renderer = std::make_unique<TScreenRenderer>(std::move(Setup.Caps));
    ReadSize();
    Guard = std::make_unique<TSignalGuard>(Fd, Saved, RawMode(Saved), Setup.Enter, Setup.Leave);
}

TTerminalDriver::~TTerminalDriver() {
    Guard.reset();
}

void TTerminalDriver::ReadSize() {
    // A terminal (or a pty) may report any size up to 65535 x 65535; a screen of that many
    // cells would take gigabytes and every frame as many bytes. Beyond the bound the editor
    // draws as on a screen of the bound, in the top left corner.
    winsize Ws{};
    if (ioctl(Fd, TIOCGWINSZ, &Ws) == 0 && Ws.ws_col > 0 && Ws.ws_row > 0)
        Size = {std::min<int>(Ws.ws_col, MaxScreenSide), std::min<int>(Ws.ws_row, MaxScreenSide)};
}

void TTerminalDriver::Flush(const TScreen &Screen) {
    Output.clear();
    Renderer->Render(Screen, Output);
    // Known to the way out before the terminal has it: a signal that lands between the
    // write and the notice would otherwise leave the new shape behind.
    if (Renderer->CursorShapeChanged())
        Guard->AddLeavePrefix(NormalCursor);
    WriteTerminal(Fd, Output);
}

void TTerminalDriver::Invalidate() {
    Renderer->Invalidate();
}

int TTerminalDriver::PendingTimeLeft() const {
    const int Delay = Decoder.InPaste() ? TKeyDecoder::PasteQuietMs : EscDelayMs;
    const uint64_t Elapsed = NowMs() - LastInputMs;
    return Elapsed >= static_cast<uint64_t>(Delay) ? 0 : Delay - static_cast<int>(Elapsed);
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
    const TSignalGuard::TNotices Notices = Guard->TakeNotices();
    if (!Notices.Resized && !Notices.Resumed)
        return false;
    ReadSize();
    Renderer->Invalidate();
    Event = TEvent::Command(evCommand, cmScreenChanged);
    return true;
}

// Only called once every queued event is taken, so the decoder fills the queue afresh.
void TTerminalDriver::ReadInput(int TimeoutMs) {
    std::array<pollfd, 2> Fds = {pollfd{Fd, POLLIN, 0}, pollfd{Guard->NoticeFd(), POLLIN, 0}};
    const int Ready = poll(Fds.data(), Fds.size(), TimeoutMs);
    NoticeWaits = NoticeWaits || Fds[1].revents != 0;
    if (Ready <= 0 || Fds[0].revents == 0)
        return;
    std::array<char, 512> Buffer{};
    const ssize_t N = read(Fd, Buffer.data(), Buffer.size());
    if (N < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (N <= 0) {
        raise(SIGHUP); // the terminal hung up: end as a hang-up does
        throw TTerminalFailure("the terminal is gone");
    }
    LastInputMs = NowMs();
    Queue.clear();
    Taken = 0;
    Decoder.Feed(std::string_view(Buffer.data(), static_cast<size_t>(N)), LastInputMs, Queue);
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
