#include "config/save.h"

#include "config/file_format.h"
#include "config/safe_write.h"

TSaveResult SaveDoorConfig(std::string_view FileName, const TDoorConfig &Config) {
    return WriteFileSafely(FileName, FormatDoorConfig(Config));
}
