#include <gtest/gtest.h>

#include <windows.h>

#include "base/RTSettings.h"
#include "TestSupport.h"

namespace {

struct SettingsCase
{
    const char* text;       // value written for every backlog mark; NULL: key not written
    int highFrames, lowFrames, highBytes, lowBytes;
};

} // namespace

// The backlog marks come from [Timing] of the settings file like the periods: a number sets a
// mark, 0 or less turns it off, a missing key or a text that is no number keeps the default.
TEST(RTSettings, BacklogMarksAreReadFromTheTimingSection)
{
    const CRTSettings d;
    const SettingsCase cases[] = {
        {NULL, d.nBacklogHighFrames, d.nBacklogLowFrames, d.nBacklogHighBytes, d.nBacklogLowBytes},
        {"300", 300, 300, 300, 300},
        {" 42 ", 42, 42, 42, 42},
        {"0", 0, 0, 0, 0},
        {"-5", 0, 0, 0, 0},
        {"many", d.nBacklogHighFrames, d.nBacklogLowFrames, d.nBacklogHighBytes, d.nBacklogLowBytes},
        {"", d.nBacklogHighFrames, d.nBacklogLowFrames, d.nBacklogHighBytes, d.nBacklogLowBytes},
    };
    for (const SettingsCase& c : cases) {
        CTempFolder folder;
        CString ini = folder.Path() + "\\KNRTSP.ini";
        WritePrivateProfileStringA("Timing", "NewsFileLimit", "7", ini);
        if (c.text) {
            for (const char* key : {"BacklogHighFrames", "BacklogLowFrames", "BacklogHighBytes",
                                    "BacklogLowBytes"})
                WritePrivateProfileStringA("Timing", key, c.text, ini);
        }
        CRTSettings s;
        RTLoadSettings(ini, s);
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        EXPECT_EQ(c.highFrames, s.nBacklogHighFrames);
        EXPECT_EQ(c.lowFrames, s.nBacklogLowFrames);
        EXPECT_EQ(c.highBytes, s.nBacklogHighBytes);
        EXPECT_EQ(c.lowBytes, s.nBacklogLowBytes);
        EXPECT_EQ(7, s.nNewsFileLimit);
        EXPECT_EQ(d.nPushTickMs, s.nPushTickMs);
    }
}

// Each mark has its own key; the periods still take only values above 0.
TEST(RTSettings, EachMarkHasItsKeyAndPeriodsIgnoreZero)
{
    CTempFolder folder;
    CString ini = folder.Path() + "\\KNRTSP.ini";
    WritePrivateProfileStringA("Timing", "BacklogHighFrames", "2000", ini);
    WritePrivateProfileStringA("Timing", "BacklogLowFrames", "1000", ini);
    WritePrivateProfileStringA("Timing", "BacklogHighBytes", "65536", ini);
    WritePrivateProfileStringA("Timing", "BacklogLowBytes", "32768", ini);
    WritePrivateProfileStringA("Timing", "PushTickMs", "0", ini);
    WritePrivateProfileStringA("Timing", "StopGraceMs", "250", ini);
    CRTSettings s;
    RTLoadSettings(ini, s);
    EXPECT_EQ(2000, s.nBacklogHighFrames);
    EXPECT_EQ(1000, s.nBacklogLowFrames);
    EXPECT_EQ(65536, s.nBacklogHighBytes);
    EXPECT_EQ(32768, s.nBacklogLowBytes);
    EXPECT_EQ(CRTSettings().nPushTickMs, s.nPushTickMs);
    EXPECT_EQ(250, s.nStopGraceMs);

    // No file: nothing changes.
    CRTSettings untouched;
    RTLoadSettings(folder.Path() + "\\none.ini", untouched);
    EXPECT_EQ(CRTSettings().nBacklogHighFrames, untouched.nBacklogHighFrames);
    EXPECT_EQ(CRTSettings().nStopGraceMs, untouched.nStopGraceMs);
}
