// CAUrl of the certificate plug-in: reading and overriding the broker addresses and the two coded
// ones, recomputed here on their own.
#include <gtest/gtest.h>

#include <wincrypt.h>

#include <cstring>
#include <ctime>
#include <vector>

#include "CATestSupport.h"

namespace
{

// Works out with its own MD5 and arithmetic the addresses that CAUrl should build, and compares
// the two. The coded addresses change with the local clock every second, so ReadCoded takes a
// clock reading before and after the call and passes on one that is known to fit;
// ExpectedValidation and ExpectedAccount then compute from that reading. Mode 0 reads an address
// and mode 1 overrides it. Overrides may reach into the next test, so TearDown blanks them.
const char kValidateTemplate[] =
    "https://ekey.broker.example/login/CustomerValidate.jsp?idno=%s&logindate=%s&logintime=%s&code=%s";
const char kAccountTemplate[] =
    "https://ebroker.broker.example/cgi-bin/ebqstan.cgi?idno=%s&logindate=%s&logintime=%s&code=%s";
const char kCAInfo[] = "http://www.broker.example/newweb/site/ca/";

// Hashes the bytes without a terminator and writes the 16 digest bytes as 32 lowercase hex digits.
std::string Md5Hex(const std::string& text)
{
    HCRYPTPROV hProv = 0;
    HCRYPTHASH hHash = 0;
    BYTE digest[16] = {};
    DWORD n = sizeof(digest);
    ::CryptAcquireContextA(&hProv, NULL, NULL, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT);
    ::CryptCreateHash(hProv, CALG_MD5, 0, 0, &hHash);
    ::CryptHashData(hHash, (const BYTE*)text.data(), (DWORD)text.size(), 0);
    ::CryptGetHashParam(hHash, HP_HASHVAL, digest, &n, 0);
    ::CryptDestroyHash(hHash);
    ::CryptReleaseContext(hProv, 0);
    std::string hex;
    for (BYTE b : digest)
    {
        char sz[3];
        // Two digits even for small bytes, so 5 gives "05"; the third char of the buffer is for
        // the terminator.
        snprintf(sz, sizeof(sz), "%.2x", b);
        hex += sz;
    }
    return hex;
}

// The template is used as the format of snprintf, so it may hold no conversions but up to four %s,
// filled in the order ID, date, time, code. The override with %n and %d is compared with a text
// joined by hand instead.
std::string Fill(const char* pszTemplate, const std::string& id, const std::string& date, const std::string& time,
                 const std::string& code)
{
    char sz[4096];
    snprintf(sz, sizeof(sz), pszTemplate, id.c_str(), date.c_str(), time.c_str(), code.c_str());
    return sz;
}

struct CClock
{
    struct tm local;
    std::string date, time;
    CClock()
    {
        const time_t now = ::time(NULL);
        // Both texts come from this one reading, so they cannot fall on two sides of a second or
        // of midnight. The struct is copied because localtime returns a buffer that later calls
        // overwrite.
        local = *localtime(&now);
        char sz[16];
        strftime(sz, sizeof(sz), "%Y%m%d", &local);
        date = sz;
        strftime(sz, sizeof(sz), "%H%M%S", &local);
        time = sz;
    }
};

// The validation code of the ID at that clock (divisor 7, modulus 1000003) and its address.
std::string ValidationCode(const std::string& id, const CClock& clock)
{
    long long nID = 0;
    // Skips the first character, the letter of the ID, and stops at the first non-digit:
    // "A123456789" gives 123456789.
    for (size_t i = 1; i < id.size() && id[i] >= '0' && id[i] <= '9'; i++)
        nID = nID * 10 + (id[i] - '0');
    // The date counts as one eight-digit number. A sum of 143696891 gives 20528127 after the
    // whole-number division and 528067 after the modulus; the decimal text of that is hashed.
    const long long v = ((atoll(clock.date.c_str()) + nID) / 7) % 1000003;
    return Md5Hex(std::to_string(v));
}
std::string ExpectedValidation(const char* pszTemplate, const std::string& id, const CClock& clock)
{
    return Fill(pszTemplate, id, clock.date, clock.time, ValidationCode(id, clock));
}

// The account-status address: the last four digits times month, day, minute and second.
std::string ExpectedAccount(const char* pszTemplate, const std::string& id, const CClock& clock)
{
    // The ID must have at least four characters, the last four digits; a shorter one would make n
    // - 4 wrap around.
    const size_t n = id.size();
    // tm_mon counts from 0, hence the + 1. For "A123456789" in month 3 on day 5, at minute 10 and
    // second 20, the sum is 6*3 + 7*5 + 8*10 + 9*20 = 313, and "A123456789313" is hashed.
    const int sum = (id[n - 4] - '0') * (clock.local.tm_mon + 1) + (id[n - 3] - '0') * clock.local.tm_mday +
                    (id[n - 2] - '0') * clock.local.tm_min + (id[n - 1] - '0') * clock.local.tm_sec;
    return Fill(pszTemplate, id, clock.date, clock.time, Md5Hex(id + std::to_string(sum)));
}

class CAPluginUrl : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_module.IsLoaded());
        ASSERT_EQ(1, m_module.Get()(&m_pPlugin));
        ASSERT_TRUE(m_pPlugin->Init(""));
    }
    void TearDown() override
    {
        // The built-in addresses again for the next test.
        for (int nType : {0, 1, 3})
            Call(nType, 1, "", "");
        if (m_pPlugin != NULL)
            m_pPlugin->Release();
    }
    CAURL_RECORD Record(int nType, int nMode, const char* pszID, const char* pszUrl)
    {
        CAURL_RECORD record;
        // Bytes that no field sets get a known value, so comparing whole records also reveals a
        // write behind the end of a text.
        memset(&record, 0x5a, sizeof(record));
        record.nType = nType;
        record.nMode = nMode;
        // Neither copy checks a length: ID and address must fit their fields with the terminator.
        strcpy(record.szID, pszID);
        strcpy(record.szUrl, pszUrl);
        return record;
    }
    BOOL Call(int nType, int nMode, const char* pszID, const char* pszUrl, std::string* pOut = NULL)
    {
        CAURL_RECORD record = Record(nType, nMode, pszID, pszUrl);
        const BOOL b = m_pPlugin->CAUrl((BYTE*)&record);
        // The length is bounded by the field, so a text without a terminator cannot lead the read
        // beyond it.
        if (pOut != NULL)
            *pOut = std::string(record.szUrl, strnlen(record.szUrl, sizeof(record.szUrl)));
        return b;
    }
    // Reads an address twice around a clock reading until both fall in one second.
    std::string ReadCoded(int nType, const char* pszID, CClock& clock)
    {
        std::string out;
        // A try is lost when the second changes during the call. If all five are lost, clock keeps
        // the caller's earlier reading and the comparison may fail.
        for (int i = 0; i < 5; i++)
        {
            CClock before;
            EXPECT_TRUE(Call(nType, 0, pszID, "", &out));
            CClock after;
            if (before.time == after.time)
            {
                clock = before;
                break;
            }
        }
        return out;
    }

    CPluginModule m_module;
    ICAPlugin* m_pPlugin = NULL;
};

} // namespace

TEST_F(CAPluginUrl, AnotherTypeIsRefusedAndTheRecordLeftWhole)
{
    // 2 lies between the accepted types 0, 1 and 3, so a plain range check would not do.
    for (int nType : {2, -1, 4})
    {
        CAURL_RECORD record = Record(nType, 0, "A123456789", "");
        const CAURL_RECORD before = record;
        EXPECT_FALSE(m_pPlugin->CAUrl((BYTE*)&record)) << nType;
        EXPECT_EQ(0, memcmp(&before, &record, sizeof(record))) << nType;
    }
}

TEST_F(CAPluginUrl, TheCAPageIsReadOverriddenAndLeftAloneWhenGiven)
{
    std::string out;
    EXPECT_TRUE(Call(0, 0, "A123456789", "https://given.example/", &out));
    EXPECT_EQ("https://given.example/", out);
    EXPECT_TRUE(Call(0, 0, "A123456789", "", &out));
    EXPECT_EQ(kCAInfo, out);
    // Mode 1 stores the address and needs no ID; the next read with an empty szUrl returns it.
    EXPECT_TRUE(Call(0, 1, "", "https://ca.example/info"));
    EXPECT_TRUE(Call(0, 0, "A123456789", "", &out));
    EXPECT_EQ("https://ca.example/info", out);
    // Another mode changes nothing.
    EXPECT_TRUE(Call(0, 7, "", "https://other.example/"));
    EXPECT_TRUE(Call(0, 0, "A123456789", "", &out));
    EXPECT_EQ("https://ca.example/info", out);
}

TEST_F(CAPluginUrl, TheValidationPageIsBuiltFromTheBuiltInTemplateAfterAnEmptyOverride)
{
    EXPECT_TRUE(Call(1, 1, "", ""));
    CClock clock;
    const std::string out = ReadCoded(1, "A123456789", clock);
    EXPECT_EQ(ExpectedValidation(kValidateTemplate, "A123456789", clock), out);
    EXPECT_NE(std::string::npos, out.find("code=")) << out;
    // Two reads within a second agree.
    std::string first, second;
    // Repeated until both reads fall in one second, since the time and thus the address differ
    // otherwise.
    for (int i = 0; i < 5; i++)
    {
        CClock before;
        Call(1, 0, "A123456789", "", &first);
        Call(1, 0, "A123456789", "", &second);
        CClock after;
        if (before.time == after.time)
            break;
    }
    EXPECT_EQ(first, second);
}

TEST_F(CAPluginUrl, TheAccountPageCodesTheIDsLastFourDigits)
{
    CClock clock;
    std::string out = ReadCoded(3, "A123456789", clock);
    EXPECT_EQ(ExpectedAccount(kAccountTemplate, "A123456789", clock), out);
    // A template of the record's own.
    out = "";
    for (int i = 0; i < 5; i++)
    {
        CClock before;
        // For this type a given szUrl is a template to fill, while the CA page's given address
        // comes back unchanged.
        EXPECT_TRUE(Call(3, 0, "Z000001234", "https://x.example/?a=%s&b=%s&c=%s&d=%s", &out));
        CClock after;
        if (before.time == after.time)
        {
            EXPECT_EQ(ExpectedAccount("https://x.example/?a=%s&b=%s&c=%s&d=%s", "Z000001234", before), out);
            break;
        }
    }
}

TEST_F(CAPluginUrl, AnIDWithoutFourFinalDigitsGivesAnEmptyAccountAddress)
{
    // Three IDs are too short, one ends in a letter, and the last four characters of "AB12 4"
    // include a space.
    for (const char* pszID : {"", "12", "123", "A12345678X", "AB12 4"})
    {
        std::string out = "unset";
        // The call still answers TRUE; the empty address alone tells that there was nothing to
        // code.
        EXPECT_TRUE(Call(3, 0, pszID, "", &out)) << pszID;
        EXPECT_EQ("", out) << pszID;
    }
}

TEST_F(CAPluginUrl, ABuiltAddressTooLongForTheRecordIsRefusedAndTheRecordKept)
{
    // The template has 18 + 2020 + 9 = 2047 characters. Filling replaces the four %s by 10 + 8 + 6
    // + 32 characters, which makes 2095.
    const std::string strLong = "https://x.example/" + std::string(2020, 'a') + "?%s%s%s%s";
    CAURL_RECORD record = Record(1, 0, "A123456789", strLong.c_str());
    const CAURL_RECORD before = record;
    EXPECT_FALSE(m_pPlugin->CAUrl((BYTE*)&record));
    EXPECT_EQ(0, memcmp(&before, &record, sizeof(record)));
}

TEST_F(CAPluginUrl, ATemplateOfTheOverrideIsFilledOnlyAtItsFourPlaces)
{
    // Other conversions stay as they are: a template is outside text.
    EXPECT_TRUE(Call(1, 1, "", "https://v.example/?i=%s&n=%n&d=%d&p=%%&t=%s&x=%s&c=%s&more=%s"));
    CClock clock;
    const std::string out = ReadCoded(1, "A123456789", clock);
    // The first four %s take the values in order, a fifth gives an empty text, and %% becomes a
    // single percent sign.
    EXPECT_EQ("https://v.example/?i=A123456789&n=%n&d=%d&p=%&t=" + clock.date + "&x=" + clock.time +
                  "&c=" + ValidationCode("A123456789", clock) + "&more=",
              out);
}
