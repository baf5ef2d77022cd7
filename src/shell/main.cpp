#include <csignal>

#include "shell/entry.h"

int main(int argc, char **argv) {
    // A write past the file size limit is then an ordinary failed write (EFBIG), which a save
    // reports, instead of the end of the program half-way through it.
    std::signal(SIGXFSZ, SIG_IGN);
    return TeshcfgMain(argc, argv);
}
