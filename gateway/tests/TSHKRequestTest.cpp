// The Hong Kong and overseas pages of market 5: URLs under the Hong Kong base, the Hong Kong user
// form, the request stamp at a fixed clock, the constant that ends every order, the fixed query
// values, the repeated groups and the bodies left empty by a record of the wrong size.
#include <gtest/gtest.h>

#include "TSEngine.h"
#include "TSRecords.h"
#include "TSRequestList.h"
#include "TSSettings.h"

namespace
{
typedef std::vector<std::string> R;

// The base ends with a slash because the page name follows it directly: function 1 gives this text
// plus eHKOrder.aspx.
const char kHKBase[] = "http://broker.test/hk/";
// U3 holds a Big5 character and a blank: the only user field any page encodes.
const CTSTexts kHKUser{"U0", "U1", "U2", "p\xB1\x4B 1", "U4"};
const CTSTexts kHKSign{"s+0", "s/1", "s=2", "s 3"};
// Texts 1 and 4 go to u0 and u2, and u1 is sent empty. Text 3 is encoded byte by byte: B1 becomes
// %B1, the trail byte 4B is plain ASCII K and stays, and the blank becomes a plus sign.
const std::string kHKUserForm = "u0=U1&u1=&u2=U4&u3=p%B1K+1";
// The query, bank and withdrawal pages identify the user by text 1 alone.
const std::string kSingleForm = "u0=U1";
// The stamp of U1 at 2020-01-02 09:05 with the default key.
const std::string kStamp = "t0=202001020905&t1=VZXsh5PP5%2BD2i9Mm";
// The signature texts are sent in the order 2, 0, 1, 3, not as stored, and form-encoded: s=2 leads
// as s%3D2. As the four texts differ, a swapped pair changes this string.
const std::string kSignForm = "ca0=s%3D2&ca1=s%2B0&ca2=s%2F1&ca3=s+3";

// The third member of SYSTEMTIME is the day of the week, so 4 is Thursday and the 2 after it is
// the day of the month. The stamp stops at the minute: 09:05:30 is sent as 0905.
void HKFixedClock(SYSTEMTIME* now)
{
    *now = SYSTEMTIME{2020, 1, 4, 2, 9, 5, 30, 0};
}

class TSHKRequestTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_engine.Setup());
        // The settings are read, changed and set back whole, so the ones not touched here keep
        // their values. The clock must be in place before a body is built, or the stamp would
        // differ on each run.
        CTSSettingsData data = CTSSettings::Instance().Get();
        data.pfnClock = HKFixedClock;
        CTSSettings::Instance().Set(data);
    }
    // The settings are one instance for the whole process; without the reset the fixed clock would
    // carry over into the tests that run next.
    void TearDown() override { CTSSettings::Instance().Reset(); }

    // The one item of market 5's function: its body; its URL in url.
    std::string Body(int function, const std::vector<R>& records, std::string* url = nullptr)
    {
        // Route gets a pointer into params, which therefore has to live until the body has been
        // read.
        const CTSRecordSet params(records);
        CTSRequestList& list = m_engine.GetRequestList();
        list.SetBaseUrl(kHKBase);
        list.Route(5, function, kHKUser.Get(), kHKSign.Get(), params.Get());
        // The list belongs to the engine and is used again by each pass of a test's loop, so a
        // count of 1 also shows that no item of the pass before is left. EXPECT is used because
        // ASSERT cannot return from a function with a result; the null check below then turns a
        // missing item into a plain mismatch.
        EXPECT_EQ(1, list.GetCount());
        CTSRequestItem* item = list.GetAt(0);
        if (item == nullptr)
            return "<no item>";
        if (url != nullptr)
            *url = item->GetUrl();
        return item->GetBody();
    }

    CTSEngine m_engine;
};

std::string HKJoin(std::initializer_list<std::string> parts)
{
    std::string all;
    // An ampersand goes in only between two non-empty parts, so "a", "", "b" gives "a&b" and an
    // empty part leaves no trace.
    for (const std::string& part : parts)
        all += (all.empty() || part.empty() ? "" : "&") + part;
    return all;
}
}

TEST_F(TSHKRequestTest, EveryFunctionReachesItsPageUnderTheHongKongBase)
{
    // The page of a function is at index function - 1. Functions 20, 21 and 22 share one page, so
    // its name stands three times.
    const char* const pages[] = {
        "eHKOrder",          "eHKModifyOrder",      "eHKQueryPreOrder", "eHKQueryOrder",       "eHKMatch",
        "eHKTrans",          "eHKRtPosition",       "eHKQueryHisOrder", "eHKHisMatch",         "eHKMultiOrder",
        "eHKMultiCancelOrder", "eHKModifyPreOrder", "eHKMultiCancelPreOrder", "eHKBankID",     "eHKWithdraw",
        "eHKWithdrawCancel", "eHKQueryHisWithdraw", "eHKQueryWithdraw", "eHKBankBalance",      "eHKBankBalance2",
        "eHKBankBalance2",   "eHKBankBalance2",     "eHKCancelPreDelete", "eHKMergeQueryOrder", "eHKCurrencyRate",
    };
    for (int function = 1; function <= 25; ++function) {
        SCOPED_TRACE(function);
        std::string url;
        // No record is passed, which leaves many of the bodies empty; the URL must be set all the
        // same.
        Body(function, {}, &url);
        EXPECT_EQ(std::string(kHKBase) + pages[function - 1] + ".aspx", url);
        EXPECT_TRUE(CTSRequestItem::HasBuilder(CTSRequestList::RouteIds(5, function).at(0)));
    }
}

TEST_F(TSHKRequestTest, PagesSendTheirFormsInOrder)
{
    // The side in field 3 is sent as a letter, 1 as B and 2 as S, and the price in field 6 with
    // six decimals: 61.5 becomes 61.500000.
    const R order{"R0", "R1", "R2", "1", "R4", "R5", "61.5", "R7"};
    // In function 2, p0 is 1 when field 9 is 0 and 0 when it is 300. Field 8 is read as a leading
    // integer: "007" gives 7 and "x" gives 0. Function 12 sends the first non-empty piece of field
    // 7, so ",A,B" gives A, where function 2 sends "A,B" whole.
    const struct
    {
        const char* what;
        int function;
        // Group pages send the record count in p0 and one pair per record, its fields joined by
        // bars. A record of the wrong size loses its pair but still counts and keeps its number:
        // with the second of three bad, p0 is 3 and p1 is followed by p3.
        std::vector<R> records;
        // An empty string means that nothing is sent, not even the user form. The order pages want
        // an exact field count, so 9 fields instead of 8 empty the body, while the withdrawal page
        // ignores a fourth field. The follow-up pages carry neither user nor stamp, and escape &,
        // + and = in p1 but pass Big5 bytes through raw.
        std::string body;
    } cases[] = {
        {"order", 1, {order},
         HKJoin({kHKUserForm, kStamp, "p0=R0&p1=R1&p2=R4&p3=B&p4=R2&p5=R7&p6=R5&p7=61.500000&p8=5", kSignForm})},
        {"order, 9 fields", 1, {R{"R0", "R1", "R2", "1", "R4", "R5", "61.5", "R7", "R8"}}, ""},
        {"order, no record", 1, {}, ""},
        {"modify, R9 zero", 2, {R{"R0", "R1", "R2", "2", "R4", "R5", "R6", "A,B", "007", "0"}},
         HKJoin({kHKUserForm, kStamp, "p0=1&p1=R0&p2=R1&p3=R4&p4=A,B&p5=R2&p6=S&p7=7&p8=0&p9=5", kSignForm})},
        {"modify, R9 300", 2, {R{"R0", "R1", "R2", "1", "R4", "R5", "R6", "R7", "x", "300"}},
         HKJoin({kHKUserForm, kStamp, "p0=0&p1=R0&p2=R1&p3=R4&p4=R7&p5=R2&p6=B&p7=0&p8=300&p9=5", kSignForm})},
        {"modify, 9 fields", 2, {R{"R0", "R1", "R2", "1", "R4", "R5", "R6", "R7", "1"}}, ""},
        {"modify reserved: first piece of R7", 12, {R{"R0", "R1", "R2", "2", "R4", "R5", "R6", ",A,B", "8", "8"}},
         HKJoin({kHKUserForm, kStamp, "p0=0&p1=R0&p2=R1&p3=R4&p4=A&p5=R2&p6=S&p7=8&p8=8&p9=5", kSignForm})},
        {"cancel pending deletion", 23, {R{"R0", "R1", "R2", "R3", "R4", "R5", "2", "12x", "-4"}},
         HKJoin({kHKUserForm, kStamp, "p0=R0&p1=R1&p2=R2&p3=R3&p4=R4&p5=R5&p6=S&p7=12&p8=-4&p9=5", kSignForm})},
        {"cancel pending deletion, 10 fields", 23, {R(10, "x")}, ""},
        {"group F, two records",
         10,
         {R{"a0", "a1", "a2", "a3", "a4", "1", "a6", "a7", "8", "a9"}, R{"b0", "b1", "b2", "b3", "b4", "2", "b6", "b7", "", "b9"}},
         HKJoin({kHKUserForm, kStamp,
               "p0=2&p1=a0|a2|a3|a6|B|a4|a9|a7|8.000000|5&p2=b0|b2|b3|b6|S|b4|b9|b7|0.000000|5", kSignForm})},
        {"group F, none", 10, {}, HKJoin({kHKUserForm, kStamp, "p0=0", kSignForm})},
        {"group G, two records",
         11,
         {R{"a0", "a1", "a2", "a3", "a4", "1", "a6", "a7", "a8", "a9", "a10", "a11"},
          R{"b0", "b1", "b2", "b3", "b4", "2", "b6", "b7", "b8", "b9", "b10", "b11"}},
         HKJoin({kHKUserForm, kStamp, "p0=2&p1=a0|a2|a3|a6|a9|a4|B|5|a10|a11&p2=b0|b2|b3|b6|b9|b4|S|5|b10|b11",
               kSignForm})},
        {"group H, two records and one of another size",
         13,
         {R{"a0", "a1", "a2", "a3", "a4", "1", "a6", "a7", "a8", ",P,Q", "a10"}, R{"x"},
          R{"b0", "b1", "b2", "b3", "b4", "2", "b6", "b7", "b8", "b9", "b10"}},
         HKJoin({kHKUserForm, kStamp, "p0=3&p1=a0|a2|a3|a6|P|a4|B|5|a10&p3=b0|b2|b3|b6|b9|b4|S|5|b10", kSignForm})},
        {"day's orders: fixed values", 4, {R{"ALL", "9"}}, HKJoin({kSingleForm, kStamp, "p0=0&p1=-1"})},
        {"day's orders, 3 fields", 4, {R{"a", "b", "c"}}, ""},
        {"reserved orders", 3, {R{"", ""}}, HKJoin({kSingleForm, kStamp, "p0=0&p1=-1"})},
        {"merged orders", 24, {R{"x", "y"}}, HKJoin({kSingleForm, kStamp, "p0=0&p1=-1"})},
        {"merged orders, 1 field", 24, {R{"x"}}, ""},
        {"fills", 5, {R{"x", "y"}}, HKJoin({kSingleForm, kStamp, "p0=0&p1=-1"})},
        {"historical orders", 8, {R{"20240101", "20240131", "z"}},
         HKJoin({kSingleForm, kStamp, "p0=0&p1=20240101&p2=20240131&p3=1"})},
        {"historical fills", 9, {R{"20240101", "20240131", "z"}},
         HKJoin({kSingleForm, kStamp, "p0=0&p1=20240101&p2=20240131&p3=1"})},
        {"real-time positions", 7, {R{"0700"}}, HKJoin({kSingleForm, kStamp, "p0=0700"})},
        {"transactions", 6, {R{"20240101", "20240131"}}, HKJoin({kSingleForm, kStamp, "p0=20240101&p1=20240131"})},
        {"bank accounts, no record", 14, {}, HKJoin({kSingleForm, kStamp})},
        {"bank balances, no record", 19, {}, HKJoin({kSingleForm, kStamp})},
        {"withdrawals, no record", 18, {}, HKJoin({kSingleForm, kStamp})},
        {"bank accounts, a record", 14, {R{"a"}}, HKJoin({kSingleForm, kStamp})},
        {"withdraw", 15, {R{"HKD", "1000", "B1"}}, HKJoin({kSingleForm, kStamp, "p0=HKD&p1=1000&p2=B1", kSignForm})},
        {"withdraw, 4 fields", 15, {R{"HKD", "1000", "B1", "x"}},
         HKJoin({kSingleForm, kStamp, "p0=HKD&p1=1000&p2=B1", kSignForm})},
        {"withdraw, two records", 15, {R{"HKD", "1000", "B1"}, R{"HKD", "1000", "B1"}}, ""},
        {"withdraw, no record", 15, {}, ""},
        {"withdraw cancel", 16, {R{"a", "b", "c", "d", "e"}},
         HKJoin({kSingleForm, kStamp, "p0=a&p1=b&p2=c&p3=d&p4=e", kSignForm})},
        {"withdrawal history", 17, {R{"20240101", "20240131"}}, HKJoin({kSingleForm, kStamp, "p0=20240101&p1=20240131"})},
        {"follow-up: p0 and p1 only", 20, {R{"0", "K&1+=\xA4\x40"}}, "p0=0&p1=K%261%2B%3D\xA4\x40"},
        {"follow-up 21", 21, {R{"0", "K1"}}, "p0=0&p1=K1"},
        {"follow-up 22", 22, {R{"0", "K1", "extra"}}, "p0=0&p1=K1"},
        {"follow-up, two records", 20, {R{"0", "K1"}, R{"0", "K2"}}, ""},
        {"currency rates: always empty", 25, {R{"a", "b"}}, ""},
        {"currency rates, no record", 25, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.body, Body(c.function, c.records));
    }
}

// A one-record page reading more fields than the record holds sends nothing.
TEST_F(TSHKRequestTest, AOneRecordPageWithAShortRecordSendsNothing)
{
    // Each record is one field short of what its page reads, except the one for 21, which is a
    // record without fields and not a missing record.
    const struct
    {
        int function;
        R record;
    } cases[] = {
        {15, R{"HKD", "1000"}}, {16, R{"a", "b", "c", "d"}}, {17, R{"20240101"}},
        {20, R{"0"}},           {21, R{}},                   {22, R{"0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        std::string url;
        EXPECT_EQ("", Body(c.function, {c.record}, &url));
        EXPECT_EQ(0u, url.find(kHKBase));
    }
}

TEST_F(TSHKRequestTest, AStampThatCannotBeMadeIsLeftOut)
{
    // A list without an engine has no hasher: the stamp pairs are missing, nothing else.
    CTSRequestList list;
    list.SetBaseUrl(kHKBase);
    const CTSRecordSet two{{"a", "b"}};
    list.Route(5, 4, kHKUser.Get(), kHKSign.Get(), two.Get());
    ASSERT_EQ(1, list.GetCount());
    // Both stamp pairs go together, t0 as well as t1, and the pairs around them are still joined
    // by a single ampersand.
    EXPECT_EQ("u0=U1&p0=0&p1=-1", list.GetAt(0)->GetBody());
    EXPECT_EQ(std::string::npos, list.GetAt(0)->GetBody().find("t1="));
}
