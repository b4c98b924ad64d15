/*
 * Tests a name for length, characters, ending and double dots, and last for device names; the
 * first failed test rejects it. The code only reads the text and touches no file system.
 */
#include "base/SafeName.h"

#include <string.h>

namespace {

// Whether the part before the first dot is a device name.
BOOL IsDeviceName(const char* name)
{
    static const char* const fixed[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    const char* dot = strchr(name, '.');
    size_t n = dot ? (size_t)(dot - name) : strlen(name);
    // blanks before the extension name the same device
    while (n > 0 && name[n - 1] == ' ')
        --n;
    char base[8] = {0};
    // The longest entry, CONOUT$, has 7 characters and fits with its NUL, so 8 or more cannot
    // match. For "nul .txt" n goes from 4 to 3 and base becomes NUL.
    if (n == 0 || n >= sizeof(base))
        return FALSE;
    for (size_t i = 0; i < n; ++i) {
        char c = name[i];
        base[i] = (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
    }
    for (const char* device : fixed) {
        if (strcmp(base, device) == 0)
            return TRUE;
    }
    return n == 4 && (strncmp(base, "COM", 3) == 0 || strncmp(base, "LPT", 3) == 0) &&
           base[3] >= '1' && base[3] <= '9';
}

} // namespace

BOOL RTIsSafeName(LPCTSTR name, int maxLength)
{
    if (!name || !*name)
        return FALSE;
    size_t n = strlen(name);
    if (maxLength > 0 && n > (size_t)maxLength)
        return FALSE;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = (unsigned char)name[i];
        // c is not 0 here, which strchr would find as the end of the set.
        if (c < 0x20 || c == 0x7f || strchr("<>:\"/\\|?*", c))
            return FALSE;
    }
    if (name[n - 1] == '.' || name[n - 1] == ' ')
        return FALSE;
    if (strstr(name, ".."))
        return FALSE;
    return !IsDeviceName(name);
}
