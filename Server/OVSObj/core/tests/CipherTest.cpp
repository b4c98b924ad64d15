// Request parameter cipher: known answers shared with the login peer's own implementation.
#include <gtest/gtest.h>

#include "CryptContext.h"
#include "OvsSettings.h"
#include "Proxy.h"

#include <cstdlib>
#include <string>

namespace
{
// One row of the fixed table: pass phrase and text go in, and base64 must come out unchanged.
// Since the answers come from a separate implementation, a change that breaks Encrypt and Decrypt
// in the same way still fails here, although their round trip would succeed.
struct CKnownAnswer
{
    const char* passPhrase;
    const char* text;
    const char* base64;
};

// Computed by peers/login/ovs_cipher.py (MD5, RC4 with 11 zero salt bytes, Base64).
const CKnownAnswer kEncrypt[] = {
    {"k", "abc", "AbbW/Q=="},
    {"passphrase", "demo123", "932lKbJ22Ro="},
    {"bmd48RHEsXcX1oHm", "demo123", "6vXdGqibogI="},
};

// Takes over the buffer UrlEscape returns and releases it with free, so the table test can compare
// plain strings. A null result becomes "<null>", because building a std::string from a null
// pointer is undefined.
std::string Escape(const char* text)
{
    char* out = UrlEscape(text);
    std::string s = out != nullptr ? out : "<null>";
    free(out);
    return s;
}
}

TEST(Cipher, EncryptGivesThePeersKnownAnswers)
{
    for (const CKnownAnswer& known : kEncrypt)
    {
        // A new context for each row, so no answer can depend on a key or provider state left by
        // the row before.
        CCryptContext context;
        ASSERT_EQ(0u, context.Acquire());
        std::string out;
        EXPECT_EQ(0u, context.Encrypt(known.passPhrase, known.text, out)) << known.passPhrase;
        EXPECT_EQ(known.base64, out) << known.passPhrase;
        std::string back;
        EXPECT_EQ(0u, context.Decrypt(known.passPhrase, out.c_str(), back));
        EXPECT_EQ(known.text, back);
    }
}

// The encrypted bytes are one more than the letters of the text. Three letters give 4 bytes, and
// Base64 writes 4 bytes as 3 + 1: one full group of four characters and one group ending in "==",
// 8 characters in all, whatever the pass phrase.
TEST(Cipher, ThreeLettersGiveFourBytesAndEightBase64Characters)
{
    CCryptContext context;
    ASSERT_EQ(0u, context.Acquire());
    for (const char* phrase : {"a", "another phrase", "B7E3A1D4-52C9-4E8F-9A06-1D2C3B4A5F68"})
    {
        std::string out;
        ASSERT_EQ(0u, context.Encrypt(phrase, "abc", out));
        EXPECT_EQ(8u, out.size());
        EXPECT_EQ("==", out.substr(6));
    }
}

TEST(Cipher, DeriveMatchesThePeer)
{
    CCryptContext context;
    ASSERT_EQ(0u, context.Acquire());
    std::string key;
    ASSERT_EQ(0u, context.Derive("B7E3A1D4-52C9-4E8F-9A06-1D2C3B4A5F68", key));
    EXPECT_EQ("YpGHqbLRvmPgHqFr", key);
    // The pass phrase is now a 17-digit time followed directly by the shared constant. The
    // resulting key is the third pass phrase of kEncrypt, which ties derivation and encryption
    // together.
    ASSERT_EQ(0u, context.Derive("20261213153000001B7E3A1D4-52C9-4E8F-9A06-1D2C3B4A5F68", key));
    EXPECT_EQ("bmd48RHEsXcX1oHm", key);
    // A short pass phrase gives a short second text: the key is all of it.
    ASSERT_EQ(0u, context.Derive("x", key));
    // Eight characters, not sixteen, so code that uses a derived key must not assume a fixed
    // length.
    EXPECT_EQ("=ooapQn7", key);
}

TEST(Cipher, KeysFollowTheSharedConstantSetting)
{
    // The settings object is shared by the whole process, so the defaults are put back before keys
    // are compared.
    COvsSettings::Instance().Reset();
    // An empty key time leaves the shared constant alone as pass phrase, hence the same key as in
    // DeriveMatchesThePeer.
    EXPECT_EQ("YpGHqbLRvmPgHqFr", MakeParameterKey(""));
    EXPECT_EQ("bmd48RHEsXcX1oHm", MakeParameterKey("20261213153000001"));
    EXPECT_EQ("bO25qt6pDw==", EncryptParameter("new-pw", ""));
    COvsSettings::Instance().SetSharedKey("00000000-1111-2222-3333-444444444444");
    EXPECT_NE("YpGHqbLRvmPgHqFr", MakeParameterKey(""));
    EXPECT_EQ(16u, MakeParameterKey("").size());
    // Null brings the default constant back, which also keeps the changed one from reaching later
    // tests.
    COvsSettings::Instance().SetSharedKey(nullptr);
    EXPECT_EQ("YpGHqbLRvmPgHqFr", MakeParameterKey(""));
}

TEST(Cipher, EmptyInputsAreRefused)
{
    CCryptContext context;
    // Starts non-empty, so the check after the failed call shows that Encrypt clears its output on
    // failure.
    std::string out = "x";
    EXPECT_EQ(DWORD(E_FAIL), context.Encrypt("k", "abc", out)) << "no provider yet";
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(0u, context.Acquire());
    EXPECT_EQ(DWORD(E_INVALIDARG), context.Encrypt("", "abc", out));
    EXPECT_EQ(DWORD(E_INVALIDARG), context.Encrypt("k", "", out));
    EXPECT_EQ(DWORD(E_INVALIDARG), context.Encrypt(nullptr, "abc", out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ("", EncryptParameter("", ""));
    EXPECT_EQ("", EncryptParameter(nullptr, "x"));
    EXPECT_NE(0u, context.Decrypt("k", "not base64!", out));
}

// A SHA-1 digest has 20 bytes, so its Base64 text has 28 characters with one "=". The digest
// covers exactly the three letters, without a terminating zero.
TEST(Cipher, DigestIsBase64OfSha1)
{
    CCryptContext context;
    ASSERT_EQ(0u, context.Acquire());
    std::string out;
    ASSERT_EQ(0u, context.Digest("abc", out));
    EXPECT_EQ("qZk+NkcGgWq6PiVxeFDCbJzQ2J0=", out);
}

// Only ASCII letters and digits pass unchanged. A space becomes "+", and every other byte tried
// here becomes "%" with two upper-case hex digits, even "-_.~", which many URL encoders leave
// alone.
TEST(Cipher, UrlEscapeTable)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"a b", "a+b"},
        {"+/=%", "%2B%2F%3D%25"},
        {"AZaz09", "AZaz09"},
        {"-_.~&?", "%2D%5F%2E%7E%26%3F"},
        {"\xA4\xA4", "%A4%A4"},       // both bytes of a Big5 character
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, Escape(c.in)) << c.in;
    EXPECT_EQ(nullptr, UrlEscape(nullptr));
}

// Decoding ends at the first malformed sequence and returns what came before it: "ab%zz12" gives
// "ab", and the valid "12" behind it is dropped too.
TEST(Cipher, UrlUnescapeReversesAndStopsAtABadSequence)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"a+b", "a b"},
        {"%2B%2F%3D%25", "+/=%"},
        {"ab%2", "ab"},
        {"ab%zz12", "ab"},
        {"x%2fy", "x"},      // lower-case hex is not accepted
    };
    for (const auto& c : cases)
    {
        char* out = UrlUnescape(c.in);
        ASSERT_NE(nullptr, out);
        EXPECT_STREQ(c.out, out) << c.in;
        free(out);
    }
}

TEST(Cipher, Base64RoundTripAndRejection)
{
    // The length is given because the first byte is zero; without it the string would be empty.
    const std::string bytes("\x00\xFF\x10 abc", 7);
    std::string encoded = OvsBase64Encode(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    std::string decoded;
    ASSERT_TRUE(OvsBase64Decode(encoded.c_str(), decoded));
    EXPECT_EQ(bytes, decoded);
    // In turn: a length that is no multiple of four, too much padding, padding inside the text,
    // and characters outside the alphabet.
    for (const char* bad : {"abc", "a===", "ab=c", "****"})
        EXPECT_FALSE(OvsBase64Decode(bad, decoded)) << bad;
}

TEST(Cipher, EncryptExportCopiesOnlyWhenTheTextFits)
{
    COvsSettings::Instance().Reset();
    CProxy proxy;
    char buffer[32];
    const std::string expected = "bO25qt6pDw==";
    // A buffer whose size equals the Base64 length leaves no room for the terminator.
    memset(buffer, 'Q', sizeof(buffer));
    // The text has 12 characters: size 12 is refused and leaves the buffer untouched, size 13
    // succeeds.
    EXPECT_EQ(0, proxy.Encrypt("new-pw", buffer, int(expected.size())));
    EXPECT_EQ('Q', buffer[0]);
    EXPECT_EQ(1, proxy.Encrypt("new-pw", buffer, int(expected.size()) + 1));
    EXPECT_EQ(expected, buffer);
    EXPECT_EQ(0, proxy.Encrypt("", buffer, sizeof(buffer)));
    EXPECT_EQ(0, proxy.Encrypt("x", nullptr, 10));
}
