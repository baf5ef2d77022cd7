/*
 * Keeps a path up to its last slash: "/x" gives "/".
 */
#include "safefile/directory_of.h"

std::string DirectoryOf(std::string_view Path) {
    const auto Slash = Path.rfind('/');
    return Slash == std::string_view::npos ? std::string() : std::string(Path.substr(0, Slash + 1));
}
