#pragma once
// The empty file a run made where no file was, to be taken away again when the run ends
// without saving, so that a cancelled look leaves the name as it found it: absent.

#include <sys/types.h>

#include <array>
#include <climits>
#include <system_error>

#include "safefile/file_identity.h"
#include "safefile/file_location.h"

// The file by its open folder, its name there and its identity, in storage a signal handler can
// read.
struct TMadeFile {
    int Dir = -1;
    std::array<char, NAME_MAX + 1> Name{};
    dev_t Device = 0;
    ino_t Inode = 0;
};

// The file Made as made at At (whose folder must stay open while Made is used); false when its
// name is too long to keep.
bool RememberMadeFile(const TFileLocation &At, const TFileIdentity &Made, TMadeFile &File);

// Removes the file when its name still holds that very file, regular and empty: a file written
// since (by a save, or another program), or another put at the name, is kept. Safe in a signal
// handler.
void RemoveIfStillEmpty(const TMadeFile &File) noexcept;
