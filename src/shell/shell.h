#pragma once
// The program's run: entry, application object, banner desktop, hint status line.

#include "shell/banner_background.h"
#include "shell/banner_desktop.h"
#include "shell/banner_text.h"
#include "shell/config_app.h"
#include "shell/hint_status_line.h"
#include "shell/hint_table.h"
#include "shell/save_failure_text.h"
