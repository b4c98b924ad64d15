/*
 * Overlays numbers from an ini file on settings that already hold defaults. RTLoadSettings walks a
 * table tying each key to a field, ReadNumber fetches and parses the text, and the table's flag
 * decides what happens to values of 0 or less. Keys are handled independently, so an unusable one
 * leaves the others unaffected.
 */
#include "base/RTSettings.h"

#include <windows.h>

#include <stdlib.h>

namespace {

// The whole number at the start of the key's text (spaces first allowed); false when the
// key is missing or holds no number.
bool ReadNumber(const char* iniPath, const char* name, int& value)
{
    char text[64] = {0};
    GetPrivateProfileStringA("Timing", name, "", text, sizeof(text), iniPath);
    char* end = NULL;
    long v = strtol(text, &end, 10);
    // strtol leaves end at the start when it finds no digits, as with a missing key. Trailing text
    // is ignored: "250ms" reads as 250.
    if (end == text)
        return false;
    if (v > 0x7FFFFFFFL)
        v = 0x7FFFFFFFL;
    if (v < -0x7FFFFFFFL)
        v = -0x7FFFFFFFL;
    value = (int)v;
    return true;
}

} // namespace

// The path should be a full one, as Windows looks for a bare file name in its own directory.
void RTLoadSettings(const char* iniPath, CRTSettings& settings)
{
    if (!iniPath || !*iniPath)
        return;
    // Each row points into the caller's settings, so a new setting needs a row here to be read.
    struct Item
    {
        const char* name;
        int* value;
        bool offAllowed;    // 0 or less is a value of its own
    } items[] = {
        {"PushTickMs", &settings.nPushTickMs, false},
        {"PullTickMs", &settings.nPullTickMs, false},
        {"SilenceTicks", &settings.nSilenceTicks, false},
        {"AliveTicks", &settings.nAliveTicks, false},
        {"ConnectTimeoutMs", &settings.nConnectTimeoutMs, false},
        {"PollOutsideSec", &settings.nPollOutsideSec, false},
        {"NewsPollTicks", &settings.nNewsPollTicks, false},
        {"NewsTickMs", &settings.nNewsTickMs, false},
        {"StoreMgrMs", &settings.nStoreMgrMs, false},
        {"StopGraceMs", &settings.nStopGraceMs, false},
        {"NewsFileLimit", &settings.nNewsFileLimit, false},
        {"NewsFolderMB", &settings.nNewsFolderMB, false},
        {"NewsIdleObjects", &settings.nNewsIdleObjects, true},
        {"PullMaxBody", &settings.nPullMaxBody, false},
        {"PullMaxMs", &settings.nPullMaxMs, false},
        {"BacklogHighFrames", &settings.nBacklogHighFrames, true},
        {"BacklogLowFrames", &settings.nBacklogLowFrames, true},
        {"BacklogHighBytes", &settings.nBacklogHighBytes, true},
        {"BacklogLowBytes", &settings.nBacklogLowBytes, true},
    };
    for (const Item& item : items) {
        int v = 0;
        if (!ReadNumber(iniPath, item.name, v))
            continue;
        // With "-5", PushTickMs keeps its current value while BacklogHighFrames becomes 0.
        if (v > 0 || item.offAllowed)
            *item.value = v < 0 ? 0 : v;
    }
}
