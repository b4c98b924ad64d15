// The check a feed name passes before it becomes part of a file path.
#include "base/SafeName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Windows treats these names as devices in any folder, whatever extension follows, so a feed name
// like "con.dat" must not reach a path.
TEST(SafeName, DeviceNamesAreRefusedInAnyCaseWithOrWithoutExtension)
{
    std::vector<std::string> devices = {"CON", "PRN", "AUX", "NUL"};
    // Only the digits 1 to 9 make a device; TableOfNames expects COM0 and COM10 to pass.
    for (int i = 1; i <= 9; ++i) {
        devices.push_back("COM" + std::to_string(i));
        devices.push_back("LPT" + std::to_string(i));
    }
    for (const std::string& device : devices) {
        std::string lower = device;
        for (char& c : lower)
            c = (char)tolower((unsigned char)c);
        std::string mixed = lower;
        mixed[0] = (char)toupper((unsigned char)mixed[0]);
        // Seven spellings for each device. "Con.a.b" shows that the part before the first dot
        // decides, and "CON .x" that a space before that dot does not hide the device.
        for (const std::string& name : {device, lower, mixed, device + ".txt", lower + ".dat",
                                        mixed + ".a.b", device + " .x"}) {
            EXPECT_FALSE(RTIsSafeName(name.c_str())) << name;
        }
    }
}

TEST(SafeName, TableOfNames)
{
    const std::string longest(RT_MAX_NAME_LENGTH, 'A');
    // Literals such as "a\x1f" "b" are split because a hex escape takes in each hex digit that
    // follows, and b is one.
    struct Case { std::string name; BOOL safe; } cases[] = {
        {"CNA", TRUE},          {"2330", TRUE},         {"N9", TRUE},
        {"ABCCN", TRUE},        {"COM", TRUE},          {"COM0", TRUE},
        {"COM10", TRUE},        {"LPT", TRUE},          {"CONSOLE", TRUE},
        {"AUXI", TRUE},         {"NULL", TRUE},         {"a.b", TRUE},
        {"20240115", TRUE},     {longest, TRUE},        {"\xA4\xA4", TRUE},
        {"", FALSE},            {"a\\b", FALSE},        {"a/b", FALSE},
        {"..", FALSE},          {"a..b", FALSE},        {"..\\x", FALSE},
        {".", FALSE},           {"ab.", FALSE},         {"ab ", FALSE},
        {"a:b", FALSE},         {"C:", FALSE},          {"a*b", FALSE},
        {"a?b", FALSE},         {"a\"b", FALSE},        {"a<b", FALSE},
        {"a>b", FALSE},         {"a|b", FALSE},         {"a\tb", FALSE},
        {"a\x01", FALSE},       {"a\x1f" "b", FALSE},   {"a\x7f" "b", FALSE},
        {longest + "A", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.safe, RTIsSafeName(c.name.c_str())) << "[" << c.name << "]";
    EXPECT_FALSE(RTIsSafeName(nullptr));
    // The second argument sets the length limit: six characters pass a limit of 6, seven do not.
    EXPECT_TRUE(RTIsSafeName("ABCDEF", 6));
    EXPECT_FALSE(RTIsSafeName("ABCDEFG", 6));
}
