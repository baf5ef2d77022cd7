// key_probe OUT: records what the terminal sends for keys, with the terminal's own settings.
// Puts the terminal in raw mode (and sends nothing to it), writes the terminal's name into
// OUT.ready, records every byte up to a "q" (or a minute of quiet), writes them to OUT and gives
// the line mode back. The emulator tests run it before and after the editor: the Alt and keypad
// settings the editor found must be the ones it leaves.

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

int main(int Argc, char **Argv) {
    if (Argc != 2)
        return 2;
    const std::string Out = Argv[1];
    const int Tty = ::open("/dev/tty", O_RDWR | O_NOCTTY);
    if (Tty < 0)
        return 1;
    termios Saved{};
    if (::tcgetattr(Tty, &Saved) != 0)
        return 1;
    termios Raw = Saved;
    ::cfmakeraw(&Raw);
    ::tcsetattr(Tty, TCSANOW, &Raw);
    {
        std::ofstream Ready(Out + ".ready.tmp");
        const char *Name = ::ttyname(STDIN_FILENO); // of /dev/tty, it gives "/dev/tty"
        Ready << (Name != nullptr ? Name : "");
    }
    std::rename((Out + ".ready.tmp").c_str(), (Out + ".ready").c_str());
    std::string Bytes;
    for (;;) {
        pollfd Poll{Tty, POLLIN, 0};
        if (::poll(&Poll, 1, 60000) <= 0)
            break;
        char C = 0;
        if (::read(Tty, &C, 1) != 1 || C == 'q')
            break;
        Bytes += C;
    }
    ::tcsetattr(Tty, TCSANOW, &Saved);
    {
        std::ofstream Result(Out + ".tmp", std::ios::binary);
        Result << Bytes;
    }
    std::rename((Out + ".tmp").c_str(), Out.c_str());
    return 0;
}
