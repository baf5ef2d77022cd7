#pragma once
// A file that loading made where none was is taken away again when the editor ends without
// saving it: at "Cancel & Exit", and at a signal that ends the program. A cancelled look must
// not leave the door an empty file, which loads as another record (a two-minute limit) than the
// missing one.

#include "config/load_result.h"
#include "safefile/file_location.h"
#include "safefile/made_file.h"
#include "tv/driver.h"

class TMadeFileRemoval {
public:
    // Does something only when Loaded made the file (CreatedEmpty). From now on a signal that
    // ends the program removes it, while it is still the empty file made.
    TMadeFileRemoval(TDriver &Driver, const TLoadResult &Loaded);
    // Removes it, under the folder's lock, while it is still the empty file made: a file that a
    // save (or another program) has written since is kept.
    ~TMadeFileRemoval();
    TMadeFileRemoval(const TMadeFileRemoval &) = delete;
    TMadeFileRemoval &operator=(const TMadeFileRemoval &) = delete;

private:
    TDriver &Driver;
    TFileLocation At;
    TMadeFile File;
    bool Armed = false;
};
