#pragma once
// A desktop whose background shows the application's banner.

#include <memory>

#include "tv/desktop.h"

class TBannerDesktop : public TDesktop {
public:
    explicit TBannerDesktop(const TRect &Bounds);
    static std::unique_ptr<TBackground> InitBackground(TRect R);
};
