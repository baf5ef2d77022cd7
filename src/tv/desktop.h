#pragma once
// The area between the menu bar and the status line, on which windows and dialogs run.

#include <memory>

#include "tv/background.h"
#include "tv/group.h"

class TDesktop : public TGroup {
public:
    using TBackgroundFactory = std::unique_ptr<TBackground> (*)(TRect);

    // Calls InitBackground with the desktop's extent and inserts what it returns. A derived
    // desktop passes its own static InitBackground.
    TDesktop(const TRect &Bounds, TBackgroundFactory InitBackground = &TDesktop::InitBackground);

    // The standard background: the light shade pattern.
    static std::unique_ptr<TBackground> InitBackground(TRect R);

    TBackground *Background = nullptr;
};
