/*
 * Decides from the environment's locale names whether text is UTF-8.
 */
#include "charset/locale.h"

#include <cstdlib>
#include <string>

bool LocaleIsUtf8(const char *LcAll, const char *LcCtype, const char *Lang) {
    const char *Value = nullptr;
    // The first non-empty value decides alone, so LC_ALL=C hides a UTF-8 LANG.
    for (const char *V : {LcAll, LcCtype, Lang})
        if (V != nullptr && *V != '\0') {
            Value = V;
            break;
        }
    if (Value == nullptr)
        return false;
    // Lower case without '-' or '_': en_US.UTF-8 becomes enus.utf8.
    std::string Lower;
    for (const char *P = Value; *P != '\0'; ++P)
        if (*P != '-' && *P != '_')
            Lower += static_cast<char>(*P >= 'A' && *P <= 'Z' ? *P - 'A' + 'a' : *P);
    return Lower.find("utf8") != std::string::npos;
}

bool EnvironmentIsUtf8() {
    return LocaleIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}
