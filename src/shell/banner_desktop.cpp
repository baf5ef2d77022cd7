/*
 * Hands the desktop base class a static factory, so the background it gets is the tiled banner.
 */
#include "shell/banner_desktop.h"

#include "shell/banner_background.h"
#include "shell/banner_text.h"

TBannerDesktop::TBannerDesktop(const TRect &Bounds)
    : TDesktop(Bounds, &TBannerDesktop::InitBackground) {}

std::unique_ptr<TBackground> TBannerDesktop::InitBackground(TRect R) {
    return std::make_unique<TBannerBackground>(R, BannerText);
}
