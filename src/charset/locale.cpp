#include "charset/locale.h"

#include <cstdlib>
#include <string>

bool LocaleIsUtf8(const char *LcAll, const char *LcCtype, const char *Lang) {
    const char *value = nullptr;
    for (const char *v : {LcAll, LcCtype, Lang})
        if (v != nullptr && *v != '\0') {
            value = v;
            break;
        }
    if (value == nullptr)
        return false;
    std::string lower;
    for (const char *p = value; *p != '\0'; ++p)
        if (*p != '-' && *p != '_')
            lower += static_cast<char>(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p);
    return lower.find("utf8") != std::string::npos;
}

bool EnvironmentIsUtf8() {
    return LocaleIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}
