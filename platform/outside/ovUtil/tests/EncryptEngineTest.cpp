// CEncryptEngine ("M1") and CUrlEncoder: seeds, round trips, failures and escaping.
#include "EncryptEngine.h"
#include "UrlEncoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EncryptEngineTest : public testing::Test
{
protected:
    // A failed Init ends the test here, so the bodies can rely on a ready engine.
    void SetUp() override { ASSERT_EQ(0, m_engine.Init()); }
    CEncryptEngine m_engine;
};

TEST_F(EncryptEngineTest, SeedsAreDigestsOfTheirTextAndNumbers)
{
    CString a, b, c, d;
    ASSERT_EQ(0, m_engine.GenSeed("20240105-093015KEY", a));
    // The same text must repeat its seed, and one changed digit must give another.
    ASSERT_EQ(0, m_engine.GenSeed("20240105-093015KEY", b));
    ASSERT_EQ(0, m_engine.GenSeed("20240105-093016KEY", c));
    // A seed is 64 lower-case hex digits.
    EXPECT_EQ(64, a.GetLength());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    for (int i = 0; i < a.GetLength(); ++i)
        EXPECT_TRUE(strchr("0123456789abcdef", a[i]) != NULL) << (LPCSTR)a;
    // Two numbers give the seed of their text "first-second".
    ASSERT_EQ(0, m_engine.GenSeed(20240105, 45, d));
    CString e;
    ASSERT_EQ(0, m_engine.GenSeed("20240105-45", e));
    EXPECT_EQ(d, e);
}

// Sends each text through the message pair and the data pair, which must agree: the same seed
// gives the text back, and both forms yield the same cipher text.
TEST_F(EncryptEngineTest, MessagesAndDataGoBackToTheirPlainTextWithTheSameSeedOnly)
{
    CString seed, other;
    ASSERT_EQ(0, m_engine.GenSeed("stamp-and-key", seed));
    ASSERT_EQ(0, m_engine.GenSeed("another", other));
    const char* texts[] = {"", "a", "pass word!", "0123456789012345678901234567890123456789-long-text",
                           "\xA5\xE6\xA9\xF6"};
    for (const char* text : texts)
    {
        CString cipher, plain;
        ASSERT_GE(m_engine.EncryptMessage(seed, text, cipher), 0);
        // The empty text is left out because its cipher text is empty as well.
        if (*text != 0)
        {
            EXPECT_STRNE(text, (LPCSTR)cipher);
        }
        EXPECT_EQ(0, cipher.GetLength() % 4);
        ASSERT_GE(m_engine.DecryptMessage(seed, cipher, plain), 0);
        EXPECT_STREQ(text, (LPCSTR)plain);
        if (strlen(text) > 2)
        {
            CString wrong;
            // A wrong seed is not reported as an error; only the resulting text differs.
            ASSERT_GE(m_engine.DecryptMessage(other, cipher, wrong), 0);
            EXPECT_STRNE(text, (LPCSTR)wrong);
        }

        BYTE* pOut = NULL;
        int nOut = 0;
        const int n = (int)strlen(text);
        // Each started group of three bytes gives four characters: 1 byte gives 4, 10 bytes give
        // 16 and none gives 0.
        ASSERT_EQ((n + 2) / 3 * 4, m_engine.EncryptData(seed, (const BYTE*)text, n, &pOut, &nOut));
        ASSERT_NE(nullptr, pOut);
        EXPECT_EQ(std::string((const char*)pOut, nOut), std::string((LPCSTR)cipher));
        BYTE* pBack = NULL;
        int nBack = 0;
        ASSERT_EQ(n, m_engine.DecryptData(seed, pOut, nOut, &pBack, &nBack));
        EXPECT_EQ(std::string(text), std::string((const char*)pBack, nBack));
        // The engine allocates both buffers, so they go back through its FreeData.
        CEncryptEngine::FreeData(pOut);
        CEncryptEngine::FreeData(pBack);
    }
}

TEST_F(EncryptEngineTest, BadSeedsAndCipherTextsFail)
{
    CString out;
    BYTE* p = NULL;
    int n = 0;
    // Seeds that do not have the form GenSeed gives are refused, null included.
    EXPECT_LT(m_engine.EncryptMessage("short", "x", out), 0);
    EXPECT_LT(m_engine.EncryptMessage(NULL, "x", out), 0);
    EXPECT_LT(m_engine.EncryptData("zz", (const BYTE*)"x", 1, &p, &n), 0);
    CString seed;
    ASSERT_EQ(0, m_engine.GenSeed("s", seed));
    // Three characters are no multiple of four, and the next text holds a character outside the
    // cipher alphabet.
    EXPECT_LT(m_engine.DecryptMessage(seed, "abc", out), 0);
    EXPECT_LT(m_engine.DecryptMessage(seed, "ab!=", out), 0);
    EXPECT_LT(m_engine.EncryptData(seed, NULL, 3, &p, &n), 0);
    // No Init was called on this engine, so even GenSeed must fail.
    CEncryptEngine uninitialised;
    EXPECT_LT(uninitialised.GenSeed("s", seed), 0);
}

TEST(UrlEncoderTest, EscapesEverythingButUnreservedCharacters)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // Bytes above 0x7F are escaped one by one: the two bytes A5 E6 give %A5%E6.
    const Case cases[] = {
        {"", ""},
        {"abcXYZ019-_.~", "abcXYZ019-_.~"},
        {"a+b/c=", "a%2Bb%2Fc%3D"},
        {"a b&c", "a%20b%26c"},
        {"\xA5\xE6", "%A5%E6"},
    };
    for (const Case& c : cases)
    {
        char* p = CUrlEncoder::Encode(c.in);
        ASSERT_NE(nullptr, p);
        EXPECT_STREQ(c.out, p);
        CUrlEncoder::Free(p);
    }
    EXPECT_EQ(nullptr, CUrlEncoder::Encode(NULL));
}

} // namespace
