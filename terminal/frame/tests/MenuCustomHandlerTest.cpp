// Trade menu handlers and the encrypted web requests, with a fixed clock: the browser stand-in
// registered in this test's prefix logs what the handlers asked of it.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <EncryptEngine.h>
#include <SharedCipherKey.h>

#include "BrowserStandInHost.h"
#include "EncryptedRequest.h"
#include "MenuCustomHandler.h"
#include "MgrKR.h"
#include "OvcMgr.h"
#include "TestFolder.h"
#include "UserProfile.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The clock values the expected strings are built from: 2024-01-05, 09:30:15 local time. The
// server time is set to a different time of day, 101112, so a result shows which of the two clocks
// it came from.
SYSTEMTIME g_now = {2024, 1, 5, 5, 9, 30, 15, 0};
long g_serverTime = 101112;

void FixedLocalTime(SYSTEMTIME* pTime)
{
    *pTime = g_now;
}

long FixedServerTime()
{
    return g_serverTime;
}

const RequestClock kFixedClock = {FixedLocalTime, FixedServerTime};

// Holds the fixed clock in place for one scope. A failed ASSERT leaves a test by a plain return,
// so the destructor still runs and the pointer to kFixedClock is dropped.
class FixedClock
{
public:
    FixedClock() { SetRequestClock(&kFixedClock); }
    ~FixedClock() { SetRequestClock(NULL); }
};

// Undoes %XX escapes only. A '+' stays a '+' and is not read as a space, which matters because the
// callers feed the result to the cipher. A '%' with fewer than two characters after it is copied
// unchanged.
std::string PercentDecode(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] == '%' && i + 2 < s.size())
        {
            out += (char)strtol(s.substr(i + 1, 2).c_str(), NULL, 16);
            i += 2;
        }
        else
            out += s[i];
    }
    return out;
}

// Decrypts with an engine of its own, so a test shares no cipher state with the code under test.
// The checks are EXPECT because ASSERT macros need a function returning void; a failure is
// recorded and whatever text came back is returned.
std::string Decrypt(const CString& strSeed, const std::string& cipher)
{
    CEncryptEngine engine;
    EXPECT_EQ(0, engine.Init());
    CString strPlain;
    EXPECT_GE(engine.DecryptMessage(strSeed, cipher.c_str(), strPlain), 0) << cipher;
    return (LPCSTR)strPlain;
}

// Seed for values encrypted under a text, here the stamp followed by the key id.
CString SeedOf(LPCSTR pszText)
{
    CEncryptEngine engine;
    EXPECT_EQ(0, engine.Init());
    CString strSeed;
    EXPECT_EQ(0, engine.GenSeed(pszText, strSeed));
    return strSeed;
}

// Seed for request bodies, made from two numbers: the date as yyyymmdd and the sum of minute and
// second.
CString SeedOf(int a, int b)
{
    CEncryptEngine engine;
    EXPECT_EQ(0, engine.Init());
    CString strSeed;
    EXPECT_EQ(0, engine.GenSeed(a, b, strSeed));
    return strSeed;
}

TEST(EncryptedRequestTest, TheStampTakesTheLocalDateAndTheServersTimeAndTheSharedKeyIsTheDefault)
{
    FixedClock clock;
    EXPECT_STREQ(DefaultSharedCipherKey(), (LPCSTR)GetSharedKeyId());
    CString strStamp, strCipher, strStamp2, strCipher2;
    ASSERT_EQ(1, EncryptWithServerStamp("secret pw", strStamp, strCipher, ""));
    EXPECT_STREQ("20240105-101112", (LPCSTR)strStamp);
    // An empty key id and the shared one explicitly give the same cipher text.
    ASSERT_EQ(1, EncryptWithServerStamp("secret pw", strStamp2, strCipher2, DefaultSharedCipherKey()));
    EXPECT_EQ(strCipher, strCipher2);
    // None of the three Base64 characters that have a meaning in a form body may appear raw, since
    // the text is put behind "pwd=" as it is.
    EXPECT_EQ(-1, strCipher.Find('+'));
    EXPECT_EQ(-1, strCipher.Find('/'));
    EXPECT_EQ(-1, strCipher.Find('='));
    // The seed text is the stamp directly followed by the key id, with no separator. Decrypting
    // with a seed built here proves the recipe, not just that two calls agree.
    const CString strSeed = SeedOf(CString("20240105-101112") + DefaultSharedCipherKey());
    EXPECT_EQ("secret pw", Decrypt(strSeed, PercentDecode((LPCSTR)strCipher)));
    // Another key gives another cipher text.
    ASSERT_EQ(1, EncryptWithServerStamp("secret pw", strStamp2, strCipher2, "00000000-0000-0000-0000-000000000000"));
    EXPECT_NE(strCipher, strCipher2);
    // Without a server time the local time of day stands in.
    g_serverTime = -1;
    // The date part is unchanged; only the part after the dash switches to local time, so 09:30:15
    // becomes 093015 with its leading zero.
    ASSERT_EQ(1, EncryptWithServerStamp("x", strStamp, strCipher, ""));
    g_serverTime = 101112;
    EXPECT_STREQ("20240105-093015", (LPCSTR)strStamp);
}

TEST(EncryptedRequestTest, TheBodyIsEncryptedUnderTheDateAndTheSumOfMinuteAndSecond)
{
    FixedClock clock;
    CString strHeaders = "X-KW-UIDMAIN: u1\r\n";
    CString strBody;
    int nLength = -1;
    ASSERT_EQ(1, AddEncryptionHeaders("time=1&pwd=2", strHeaders, strBody, nLength));
    // 30 + 15, not a packed time of day; the headers passed in are kept.
    EXPECT_STREQ("X-KW-UIDMAIN: u1\r\nX-KW-EncMethod: M1\r\nX-KW-EncKey: 20240105-45\r\n", (LPCSTR)strHeaders);
    // The length must be that of the encrypted body, not of the plain text passed in; the initial
    // -1 shows that it was written at all.
    EXPECT_EQ(strBody.GetLength(), nLength);
    // Unlike the password, the body is decrypted without percent-decoding first: it is sent as raw
    // cipher text.
    EXPECT_EQ("time=1&pwd=2", Decrypt(SeedOf(20240105, 45), (LPCSTR)strBody));
}

class MenuHandlerBrowserTest : public testing::Test
{
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs. The password holds a '+'
    // and a space, two characters that form encoding would change, so the purchase test notices
    // any loss on the way.
    void SetUp() override
    {
        ASSERT_TRUE(m_browser.IsReady()) << "ovkbrowser.exe -RegServer failed: " << m_browser.RegisterCode();
        ASSERT_TRUE(m_browser.Reset()) << "a browser stand-in of an earlier test did not end";
        GetUserProfile()->SetText(CUserProfile::TXT_UserID, "trader01");
        GetUserProfile()->SetText(CUserProfile::TXT_Password, "pw+1 2");
    }
    // The profile and the trade services are reached through global accessors and outlive the
    // fixture, so they are emptied here to keep one test from feeding the next.
    void TearDown() override
    {
        GetUserProfile()->SetText(CUserProfile::TXT_UserID, "");
        GetUserProfile()->SetText(CUserProfile::TXT_Password, "");
        GetMgrKR()->RemoveAllTradeServices();
        EXPECT_TRUE(m_browser.Reset()) << "the browser stand-in did not end";
    }
    std::vector<std::string> BrowserCalls()
    {
        EXPECT_TRUE(m_browser.WaitForServerEnd()) << "the browser stand-in did not end";
        std::vector<std::string> log = m_browser.ReadLog();
        if (!log.empty())
            log.erase(log.begin());
        return log;
    }
    // The address of the one Navigate call of the log.
    std::string NavigatedTo()
    {
        // The address is what lies between "Navigate " (9 characters) and " flags=". The first
        // match wins, and an empty string means that nothing was navigated.
        for (const std::string& line : BrowserCalls())
            if (line.compare(0, 9, "Navigate ") == 0)
                return line.substr(9, line.find(" flags=") - 9);
        return std::string();
    }

    CTestAppRegistry m_registry;
    const CBrowserStandInHost& m_browser = CBrowserStandInHost::ForProgram();
    FixedClock m_clock;
};

TEST_F(MenuHandlerBrowserTest, TheBaseHandlerOpensItsLinkInATitledWindow)
{
    // Creating the handler by class name needs the class to be registered with MFC under exactly
    // this name. An unknown name and an object of another type both end as a null pointer after
    // the cast.
    std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject("CMenuCustomHandler"));
    CMenuCustomHandler* pHandler = dynamic_cast<CMenuCustomHandler*>(pObject.get());
    ASSERT_NE(nullptr, pHandler);
    EXPECT_TRUE(pHandler->Execute("http://127.0.0.1:1/help", "S1", NULL));
    const std::vector<std::string> calls = BrowserCalls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "put_Visible true");
    EXPECT_EQ(calls[1], "Navigate http://127.0.0.1:1/help flags=- target=- postdata=- headers=-");
    WCHAR szTitle[64] = L"";
    ::MultiByteToWideChar(CP_UTF8, 0, calls[3].c_str(), -1, szTitle, 64);
    EXPECT_STREQ(szTitle, L"Title \u6CF0\u6D1B\u74B0\u5B87\u901A");
}

TEST_F(MenuHandlerBrowserTest, APurchaseItemPostsTheEncryptedIdentity)
{
    std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject("CMenuPurchaseHandler"));
    CMenuCustomHandler* pHandler = dynamic_cast<CMenuCustomHandler*>(pObject.get());
    ASSERT_NE(nullptr, pHandler);
    EXPECT_TRUE(pHandler->Execute("http://127.0.0.1:1/buy", "S1", NULL));
    const std::vector<std::string> calls = BrowserCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "put_Visible true");
    // The log writes the post data between "postdata=bytes:" and " headers=", so the body is cut
    // out by these two marks. CR and LF appear in the log as the visible text \r\n.
    const std::string& nav = calls[1];
    const std::string prefix = "Navigate http://127.0.0.1:1/buy flags=- target=- postdata=bytes:";
    ASSERT_EQ(0u, nav.compare(0, prefix.size(), prefix)) << nav;
    const size_t nHeaders = nav.find(" headers=");
    ASSERT_NE(std::string::npos, nHeaders);
    EXPECT_EQ(nav.substr(nHeaders + 9),
              "X-KW-UIDMAIN: trader01\\r\\nX-KW-EncMethod: M1\\r\\nX-KW-EncKey: 20240105-45\\r\\n");
    // The body: "time=<stamp>&pwd=<escaped cipher of the password>" encrypted under 20240105, 45.
    const std::string body = Decrypt(SeedOf(20240105, 45), nav.substr(prefix.size(), nHeaders - prefix.size()));
    // The prefix is 25 characters: "time=" 5, the stamp 15, "&pwd=" 5. Everything after it is the
    // escaped password cipher, so the password is encrypted twice, first under the stamp and then
    // with the whole body.
    ASSERT_EQ(0u, body.compare(0, 25, "time=20240105-101112&pwd=")) << body;
    const CString strSeed = SeedOf(CString("20240105-101112") + DefaultSharedCipherKey());
    EXPECT_EQ("pw+1 2", Decrypt(strSeed, PercentDecode(body.substr(25))));
    EXPECT_EQ(calls[2], "Release");
}

// Forces the failure path: Execute must stop when BuildRequest returns FALSE.
class FailingPurchaseHandler : public CMenuPurchaseHandler
{
protected:
    BOOL BuildRequest(const CString&, const CString&, CString&, CString&, int&) override { return FALSE; }
};

TEST_F(MenuHandlerBrowserTest, APurchaseWhoseEncryptionFailsOpensNothing)
{
    FailingPurchaseHandler handler;
    EXPECT_FALSE(handler.Execute("http://127.0.0.1:1/buy", "S1", NULL));
    EXPECT_TRUE(m_browser.ReadLog().empty());
}

TEST_F(MenuHandlerBrowserTest, TheCertificateLinkOfEachFooterKind)
{
    CKRTradeStandIn* pTS = new CKRTradeStandIn;
    ASSERT_EQ(0, GetMgrKR()->AddTradeService("TS01", pTS));
    pTS->Release();
    GetMgrKR()->SetTradeID(0, "A123456789");
    // Four %s places, filled in the order identity, date, time, digest, and a "%%" that becomes
    // one '%' when the template is filled. For footer 7002 the link goes out untouched, with %s
    // and "%%" still in it.
    const char* const kTemplate = "http://127.0.0.1:1/ca?id=%s&d=%s&t=%s&c=%s&p=100%%";
    struct Case
    {
        int footer;
        const char* value;   // validation value; null: the link stays as it is
    };
    // 7001: 6*1 + 7*5 + 8*30 + 9*15 = 416; 7005/7006: (20240105 + 123456789) / 7 % 1000000.
    const Case cases[] = {{7001, "A123456789416"}, {7005, "528127"}, {7006, "528127"}, {7002, NULL}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.footer);
        // NavigatedTo returns the first match, so a line left from the previous footer would hide
        // the address of this one.
        m_browser.ClearLog();
        MenuHandlerRecord record;
        record.nFooter = c.footer;
        CMenuCAHandler handler;
        EXPECT_TRUE(handler.Execute(kTemplate, "S1", &record));
        std::string expected = kTemplate;
        if (c.value != NULL)
        {
            EXPECT_STREQ(c.value, (LPCSTR)CMenuCAHandler::MakeValidationValue(c.footer, "A123456789", g_now));
            CString strCode;
            ASSERT_TRUE(CMenuCAHandler::Md5Hex(c.value, strCode));
            ASSERT_EQ(32, strCode.GetLength());
            // The time is the local 09:30:15, not the server's 101112 that the encrypted requests
            // use. The link carries only the MD5 of the validation value, never the value itself.
            expected = std::string("http://127.0.0.1:1/ca?id=A123456789&d=20240105&t=093015&c=") + (LPCSTR)strCode +
                       "&p=100%";
        }
        EXPECT_EQ(expected, NavigatedTo());
    }
}

TEST(MenuCAHandlerTest, ValidationValuesDigestsAndTemplates)
{
    // MD5 as 32 lower-case hex digits.
    CString strHex;
    ASSERT_TRUE(CMenuCAHandler::Md5Hex("abc", strHex));
    EXPECT_STREQ("900150983cd24fb0d6963f7d28e17f72", (LPCSTR)strHex);
    ASSERT_TRUE(CMenuCAHandler::Md5Hex("", strHex));
    EXPECT_STREQ("d41d8cd98f00b204e9800998ecf8427e", (LPCSTR)strHex);

    // Month 12, day 31, minute 59 and second 58 are the factors of the 7001 sum; the hour 23 takes
    // no part in it.
    SYSTEMTIME now = {2024, 12, 1, 31, 23, 59, 58, 0};
    struct Case
    {
        int footer;
        const char* id;
        const char* value;
    };
    // For 7001 the sum is appended to the identity: 12 + 62 + 177 + 232 = 483 gives "X1234483".
    // 7005 and 7006 return the number alone: 20241231 / 7 = 2891604, of which the last six digits
    // are 891604. A footer with no rule gives an empty value.
    const Case cases[] = {
        // 1*12 + 2*31 + 3*59 + 4*58
        {7001, "X1234", "X1234483"},
        // Missing characters count as 0: "34" gives 0, 0, 3, 4.
        {7001, "34", "34409"},
        {7001, "", "0"},
        // (20241231 + the identity after its first character) / 7 % 1000000 with the default factors.
        {7005, "A0000000000", "891604"},
        {7005, "", "891604"},
        {7006, "B7", "891605"},
        {7009, "X1234", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.footer) + " " + c.id);
        EXPECT_STREQ(c.value, (LPCSTR)CMenuCAHandler::MakeValidationValue(c.footer, c.id, now));
    }

    const CString values[2] = {"a", "b"};
    // There are fewer values than places, so the third %s becomes empty rather than reading past
    // the array.
    EXPECT_STREQ("x=a&y=b&z=", (LPCSTR)CMenuCAHandler::FillTemplate("x=%s&y=%s&z=%s", values, 2));
    // Only %s and %% are special. "%d" and a '%' at the very end are copied as they are.
    EXPECT_STREQ("100% %d 50%", (LPCSTR)CMenuCAHandler::FillTemplate("100%% %d 50%", values, 2));
}

} // namespace
