// The SHA-1/Base64 hasher on CryptoAPI and the Hong Kong request stamp at a fixed clock.
#include "HKStamp.h"
#include "Sha1Hasher.h"
#include "TSSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute)
{
    SYSTEMTIME t = {};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = 59;
    return t;
}

void FixedClock(SYSTEMTIME* now)
{
    *now = At(2020, 1, 2, 9, 5);
}

// The settings' defaults back after each test.
class HKStamp : public testing::Test
{
protected:
    void TearDown() override { CTSSettings::Instance().Reset(); }
};

} // namespace

TEST(Sha1Hasher, GivesTheBase64DigestOfTheTextBytes)
{
    CSha1Hasher hasher;
    std::string out = "old";
    EXPECT_EQ(E_FAIL, hasher.Hash("abc", out));     // no context yet
    EXPECT_EQ("", out);
    ASSERT_EQ(0u, hasher.Acquire());
    EXPECT_TRUE(hasher.IsAcquired());
    EXPECT_EQ(0u, hasher.Acquire());                 // a second acquisition keeps the context

    const struct
    {
        const char* text;
        const char* digest;
    } cases[] = {
        {"abc", "qZk+NkcGgWq6PiVxeFDCbJzQ2J0="},
        {"台股", "vu3k3WsRQiU6WbihsufswpEtnAs="},
        {"A123456789202001020905TALORHKSTAMP14", "KKqJrtRtkJsiBbPnve+gmN7dh6I="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digest);
        EXPECT_EQ(0, hasher.Hash(c.text, out));
        EXPECT_EQ(c.digest, out);
        EXPECT_EQ(28u, out.size());
    }
    EXPECT_EQ(E_INVALIDARG, hasher.Hash("", out));
    EXPECT_EQ(E_INVALIDARG, hasher.Hash(nullptr, out));
    EXPECT_EQ("", out);
}

TEST_F(HKStamp, IsTheMinuteAndSixteenEncodedDigestCharacters)
{
    CSha1Hasher hasher;
    ASSERT_EQ(0u, hasher.Acquire());
    ASSERT_STREQ("TALORHKSTAMP14", CTSSettings::DefaultStampKey());
    const struct
    {
        const char* u1;
        SYSTEMTIME now;
        const char* stamp;
    } cases[] = {
        {"A123456789", At(2020, 1, 2, 9, 5), "t0=202001020905&t1=KKqJrtRtkJsiBbPn"},
        {"U014", At(2020, 1, 2, 9, 5), "t0=202001020905&t1=0TVuciwS%2FJS%2BGQcC"},
        {"", At(2020, 1, 2, 9, 5), "t0=202001020905&t1=HMu01wBpXOJAEOzN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.u1);
        std::string stamp = "old";
        EXPECT_TRUE(AddHKStamp(c.u1, c.now, &hasher, stamp));
        EXPECT_EQ(c.stamp, stamp);
    }
    // The settings' clock is the one taken without a time; seconds do not count.
    CTSSettingsData data = CTSSettings::Instance().Get();
    data.pfnClock = FixedClock;
    CTSSettings::Instance().Set(data);
    std::string stamp;
    EXPECT_TRUE(AddHKStamp("A123456789", &hasher, stamp));
    EXPECT_EQ("t0=202001020905&t1=KKqJrtRtkJsiBbPn", stamp);
    // The key is the settings' one.
    data.strStampKey = "OtherKey123456";
    CTSSettings::Instance().Set(data);
    EXPECT_TRUE(AddHKStamp("A123456789", &hasher, stamp));
    EXPECT_EQ(0u, stamp.find("t0=202001020905&t1="));
    EXPECT_NE("t0=202001020905&t1=KKqJrtRtkJsiBbPn", stamp);
}

TEST_F(HKStamp, FailsInsteadOfSendingThePlainStampText)
{
    const SYSTEMTIME now = At(2020, 1, 2, 9, 5);
    std::string stamp = "old";
    CSha1Hasher noContext;                          // never acquired
    EXPECT_FALSE(AddHKStamp("A123456789", now, &noContext, stamp));
    EXPECT_EQ("", stamp);
    stamp = "old";
    EXPECT_FALSE(AddHKStamp("A123456789", now, static_cast<CSha1Hasher*>(nullptr), stamp));
    EXPECT_EQ("", stamp);

    // A hash that reports anything but success fails the stamp; the text it was given is the
    // plain stamp text, which never reaches the output.
    std::string seen;
    for (int result : {0, -1, 5}) {
        SCOPED_TRACE(result);
        stamp = "old";
        const TSStampHash hash = [&](const char* text, std::string& out) {
            seen = text;
            out = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0=";
            return result;
        };
        EXPECT_FALSE(AddHKStamp("A123456789", now, hash, stamp));
        EXPECT_EQ("", stamp);
    }
    EXPECT_EQ("A123456789202001020905TALORHKSTAMP14", seen);
    EXPECT_FALSE(AddHKStamp("A123456789", now, TSStampHash(), stamp));
    // A hash that succeeds with too short a digest fails too.
    const TSStampHash shortHash = [](const char*, std::string& out) {
        out = "short";
        return 1;
    };
    EXPECT_FALSE(AddHKStamp("A123456789", now, shortHash, stamp));
    const TSStampHash goodHash = [](const char*, std::string& out) {
        out = "ab+/cdefghijklmnopqrstuvwxyz=";
        return 1;
    };
    EXPECT_TRUE(AddHKStamp("A", now, goodHash, stamp));
    EXPECT_EQ("t0=202001020905&t1=ab%2B%2Fcdefghijklmn", stamp);
}
