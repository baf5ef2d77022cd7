#pragma once
// The door's configuration: the record, the file's line format and text helpers, loading, saving.
