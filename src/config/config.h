#pragma once
// The door's configuration: the record, the file's line format and text helpers, loading and
// saving. Knows nothing of the screen.

#include "config/bounded_string.h"  // TBoundedString, TString255: texts cut at their maximum
#include "config/door_config.h"     // TDoorConfig: the settings and their defaults
#include "config/drop_file_split.h" // SplitDropFileLine: line 4 into path and name
#include "config/exit_code.h"       // ExitCode: the program's exit codes
#include "config/file_format.h"     // the file's layout, FormatDoorConfig
#include "config/file_name_match.h" // ResolveConfigFileName: a typed name to the file it means
#include "config/line_reader.h"     // TLineReader: the file's lines in bounded memory
#include "config/load.h"            // LoadDoorConfig, ReadDoorConfigFile
#include "config/load_report.h"     // LoadFailureMessage, OpenFailureMessage and exit codes
#include "config/load_result.h"     // TLoadResult: what loading came to
#include "config/normalise.h"       // NormaliseDoorConfig: lines into the record
#include "config/parse_number.h"    // ParseNumber, RoundHalfAwayFromZero
#include "config/range_rules.h"     // the range rules of the numeric settings
#include "config/save.h"            // SaveDoorConfig
#include "config/shown_name.h"      // ShownName: outside text safe for a terminal
#include "config/text_helpers.h"    // StripComment, PadToComment, UpperStr, IsYes
