#pragma once
// The text-mode framework: geometry, events, views, groups, the application and its terminal.

#include "tv/driver.h"
#include "tv/event.h"
#include "tv/group.h"
#include "tv/objects.h"
#include "tv/program.h"
#include "tv/screen.h"
#include "tv/view.h"
