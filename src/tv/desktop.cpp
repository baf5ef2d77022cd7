#include "tv/desktop.h"

TDesktop::TDesktop(const TRect &Bounds, TBackgroundFactory InitBackground) : TGroup(Bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    // Selectable so that it is the application's current view and passes the focus on to the
    // window running on it.
    Options |= ofSelectable;
    if (InitBackground != nullptr)
        Background = Insert(InitBackground(GetExtent()));
}

std::unique_ptr<TBackground> TDesktop::InitBackground(TRect R) {
    return std::make_unique<TBackground>(R, static_cast<char>(0xB0));
}
