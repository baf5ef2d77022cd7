#pragma once
// The text-mode framework: geometry, events, views, groups, the application and its terminal.

#include "tv/background.h"
#include "tv/desktop.h"
#include "tv/driver.h"
#include "tv/event.h"
#include "tv/group.h"
#include "tv/headless_driver.h"
#include "tv/menu_bar.h"
#include "tv/objects.h"
#include "tv/palette.h"
#include "tv/program.h"
#include "tv/screen.h"
#include "tv/status_line.h"
#include "tv/view.h"
