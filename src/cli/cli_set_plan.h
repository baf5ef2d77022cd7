#pragma once
// What a --set is about to do to the file: the bytes it would write, whether they differ from
// the file's, the fields they change, and what loading will read instead of a value given.

#include <string>
#include <vector>

#include "cli/cli_print.h"
#include "config/door_config.h"
#include "config/load.h"
#include "safefile/file_identity.h"
#include "safefile/file_location.h"

class TSetPlan {
public:
    // At is where FileName was found and locked; Loaded the file's identity as read there, with
    // its bytes where they were kept; Before the file as read (empty lines when it does not
    // exist yet); Saved the record "Save & Exit" would write; Assignments the FIELD=VALUE texts
    // given.
    TSetPlan(const std::string &FileName, const TFileLocation &At, const TFileIdentity &Loaded,
             const TDoorConfigFile &Before, const TDoorConfig &Saved,
             const std::vector<std::string> &Assignments);

    // Whether the file already holds exactly the bytes saving would write.
    bool Unchanged() const { return Unchanged_; }

    // One "Name: old -> new" line for each field whose text in the file differs from the text
    // saving writes, in the file's order; "-: ..." when only the layout (padding, line ends,
    // lines missing or after the fourteenth) differs. Empty when Unchanged().
    std::string ChangeLines(TPrintBytes Bytes) const;

    // For each value given whose loading reads something else (upper-cased, out of range), the
    // finding --check would give: "teshcfg: FILE:LINE: Field: message" lines (see FindingLine).
    std::string LoadingWarnings(bool Glyphs) const;

private:
    std::string FileName_;
    const TDoorConfigFile &Before_;
    const TDoorConfig &Saved_;
    std::string SavedBytes_; // the file's bytes for Saved_
    std::vector<std::string> AssignedFields_;
    bool Unchanged_;
};
