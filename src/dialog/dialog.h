#pragma once
// The configuration dialog: its controls, data exchange, validators and navigation views.

#include "dialog/build_config_dialog.h"
#include "dialog/config_dialog.h"
#include "dialog/field_validator.h"
#include "dialog/nav_input_line.h"
#include "dialog/nav_radio_buttons.h"
#include "dialog/read_config_dialog.h"
#include "fields/field_rules.h"
