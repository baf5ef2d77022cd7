#pragma once
// Moved to tests/support; this name stays for the tests that include it by the old one.
#include "support/headless_script.h"
