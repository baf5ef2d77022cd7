#include "shell/made_file_removal.h"

namespace {

void RemoveMadeFile(const void *File) {
    RemoveIfStillEmpty(*static_cast<const TMadeFile *>(File));
}

} // namespace

TMadeFileRemoval::TMadeFileRemoval(TDriver &ADriver, const TLoadResult &Loaded) : Driver(ADriver) {
    if (Loaded.Status != TLoadStatus::CreatedEmpty ||
        TFileLocation::OfTarget(Loaded.Identity.Target, At) ||
        !RememberMadeFile(At, Loaded.Identity, File))
        return;
    Armed = true;
    Driver.SetEndAction(&RemoveMadeFile, &File);
}

TMadeFileRemoval::~TMadeFileRemoval() {
    if (!Armed)
        return;
    Driver.SetEndAction(nullptr, nullptr);
    // Another run of ours saving the name meanwhile holds the lock; one that waits too long
    // keeps the file, which loses nothing.
    if (At.Lock() != TLockOutcome::TimedOut)
        RemoveIfStillEmpty(File);
}
