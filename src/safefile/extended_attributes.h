#pragma once
// The extended attributes of a file (its ACL, security labels such as SELinux's, user
// attributes), carried over to the new file that replaces it, so that a save never gives the
// file wider access or another label than it had.

#include <system_error>

#include "safefile/old_file.h"

// Gives the file open as To exactly the extended attributes of the regular file From: each of
// From's is set on To, and each that To has and From has not (an ACL inherited from the
// directory's default one, say) is removed. To is to have its final owner and mode already, as
// setting a mode after an ACL would change the ACL's mask. The error of any attribute that could
// not be read, set or removed: the new file is then not to take the old one's place.
std::error_code CopyExtendedAttributes(const TOldFile &From, int To);
