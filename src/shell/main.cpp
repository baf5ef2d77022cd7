#include "shell/entry.h"

int main(int argc, char **argv) {
    return TeshcfgMain(argc, argv);
}
