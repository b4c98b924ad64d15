// The form bodies of the domestic securities and underwriting pages, and the value forms.
#include <gtest/gtest.h>

#include "TSRecords.h"
#include "TSRequestList.h"

namespace
{
const char kBase[] = "http://broker.test/tw/";
// The user segments follow the page's order and not that of the user texts: U1, U4, U3, U2. U0 is
// left out here and appears only in the alternate form, where it takes the place of U4.
const std::string kFull = "u0=U1&u1=U4&u2=U3&u3=U2";
const std::string kShort = "u0=U1&u1=U4&u2=U3";
const std::string kAlternate = "u0=U1&u1=U0&u2=U3";
// S0 "s+0", S1 "s/1", S2 "s=2", S3 "s 3" and a Big5 character, encoded in the order S2, S0, S1, S3.
const std::string kSignQuery = "ca0=s%3D2&ca1=s%2B0&ca2=s%2F1&ca3=s+3%A4%40";

// One request with the exact body expected for one of its items. An empty records vector means a
// list without records, which differs from one record without fields, written R{}.
struct BodyCase
{
    const char* what;
    int market;
    int function;
    std::vector<std::vector<std::string>> records;
    std::string body;
    int item;   // which item of the request
};

// Sends the records through the real routing and returns the body of the chosen item. A missing
// item gives "<no item>", since an empty body is a valid expectation in these tests. The url
// output is written only when the item exists. Body and URL are copied out because the list is
// local and goes away on return.
std::string BodyOf(int market, int function, const std::vector<std::vector<std::string>>& records, int item,
                   std::string* url = nullptr)
{
    CTSTexts user{"U0", "U1", "U2", "U3", "U4"};
    // The last signature ends in a two-byte character whose second byte, 0x40, is an ASCII "@" by
    // itself. It shows that both bytes are escaped one by one, as %A4%40.
    CTSTexts sign{"s+0", "s/1", "s=2", "s 3\xA4\x40"};
    const CTSRecordSet params(records);
    CTSRequestList list;
    list.SetBaseUrl(kBase);
    list.Route(market, function, user.Get(), sign.Get(), params.Get());
    CTSRequestItem* it = list.GetAt(item);
    if (it == nullptr)
        return "<no item>";
    if (url != nullptr)
        *url = it->GetUrl();
    return it->GetBody();
}

typedef std::vector<std::string> R;
}

// The field count decides what is sent. An order needs nine fields; with ten, or without a record,
// the user segment goes out alone, lacking even the signature. In the multi-record pages p0 is the
// number of records given, not of those sent: with sizes 8, 7 and 8 it is 3, the second record is
// skipped and the third keeps its name p3. A "|" inside a field drops its record too, as it would
// shift the joined columns.
TEST(TSRequestItemTest, DomesticPagesSendTheirFieldsInOrder)
{
    // Several fields are rewritten on the way. In an order the side "1" becomes B and the price
    // 61.5 becomes 61.500000, while "01" gives an empty side and "abc" a price of 0.000000. In a
    // modify request p0 is 1 when the eighth field is zero, and "0010" is sent as 10. Queries send
    // x for "4", "04" and "4A", but "14" stays. A pre-order field such as "X,Y" is cut to X.
    const BodyCase cases[] = {
        {"order", 2, 1, {R{"A", "B", "C", "1", "E", "F", "G", "61.5", "I"}},
         kFull + "&p0=A&p1=B&p2=C&p3=B&p4=E&p5=F&p6=G&p7=61.500000&" + kSignQuery, 0},
        {"order, sell, no price", 2, 1, {R{"A", "B", "C", "2", "E", "F", "G", "", "I"}},
         kFull + "&p0=A&p1=B&p2=C&p3=S&p4=E&p5=F&p6=G&p7=0.000000&" + kSignQuery, 0},
        {"order, side 01 and a word for a price", 2, 1, {R{"A", "B", "C", "01", "E", "F", "G", "abc", "I"}},
         kFull + "&p0=A&p1=B&p2=C&p3=&p4=E&p5=F&p6=G&p7=0.000000&" + kSignQuery, 0},
        {"order, 10 fields: user segment alone", 2, 1, {R{"A", "B", "C", "1", "E", "F", "G", "1", "I", "J"}}, kFull, 0},
        {"order, no record: user segment alone", 2, 1, {}, kFull, 0},
        {"modify", 2, 2, {R{"a", "b", "c", "d", "e", "f", "2", "0", "0010"}},
         kFull + "&p0=1&p1=a&p2=b&p3=c&p4=d&p5=e&p6=f&p7=S&p8=10&" + kSignQuery, 0},
        {"modify, quantity 5, empty R8", 2, 2, {R{"a", "b", "c", "d", "e", "f", " 1", "5", ""}},
         kFull + "&p0=0&p1=a&p2=b&p3=c&p4=d&p5=e&p6=f&p7=&p8=0&" + kSignQuery, 0},
        {"modify, 8 fields", 2, 2, {R{"a", "b", "c", "d", "e", "f", "2", "0"}}, kFull, 0},
        {"pre-order query 4", 2, 3, {R{"4"}}, kShort + "&p0=x", 0},
        {"order query 04", 2, 4, {R{"04"}}, kShort + "&p0=x", 0},
        {"order query 4A", 2, 4, {R{"4A"}}, kShort + "&p0=x", 0},
        {"order query 14", 2, 4, {R{"14"}}, kShort + "&p0=14", 0},
        {"order query empty", 2, 4, {R{""}}, kShort + "&p0=", 0},
        {"order query, 2 fields", 2, 4, {R{"4", "5"}}, kShort, 0},
        {"match", 2, 5, {R{"1"}}, kShort + "&p0=1", 0},
        {"trans", 2, 6, {R{"a", "b"}}, kShort + "&p0=a&p1=b", 0},
        {"trans, a field with & and =", 2, 6, {R{"a&b=c", "d"}}, kShort + "&p0=a%26b%3Dc&p1=d", 0},
        {"trans, a field with + and %", 2, 6, {R{"5+5%", "d e"}}, kShort + "&p0=5%2B5%25&p1=d e", 0},
        {"real-time position", 2, 7, {R{"z"}}, kShort + "&p0=z", 0},
        {"credit", 2, 8, {R{"z"}}, kShort, 0},
        {"position list", 2, 8, {R{"z"}}, kShort, 1},
        {"historical orders", 2, 9, {R{"4", "20260101", "20260131"}}, kShort + "&p0=x&p1=20260101&p2=20260131", 0},
        {"historical fills", 2, 10, {R{"7", "20260101", "20260131"}}, kShort + "&p0=7&p1=20260101&p2=20260131", 0},
        {"historical fills, 2 fields", 2, 10, {R{"7", "20260101"}}, kShort, 0},
        {"multi-order, two records", 2, 11,
         {R{"a", "b", "c", "d", "1", "f", "g", "h", "12.5", "NOT"}, R{"k", "l", "m", "n", "2", "p", "q", "r", "7", "NOT"}},
         kFull + "&p0=2&p1=a|b|c|d|B|f|g|h|12.500000&p2=k|l|m|n|S|p|q|r|7.000000&" + kSignQuery, 0},
        {"multi-order, none", 2, 11, {}, kFull + "&p0=0&" + kSignQuery, 0},
        {"multi-cancel, sizes 8, 7, 8", 2, 12,
         {R{"a", "b", "c", "d", "e", "f", "g", "1"}, R{"1", "2", "3", "4", "5", "6", "7"},
          R{"s", "t", "u", "v", "w", "x", "y", "2"}},
         kFull + "&p0=3&p1=a|b|c|d|e|f|g|B&p3=s|t|u|v|w|x|y|S&" + kSignQuery, 0},
        {"multi-cancel, a '|' inside a field", 2, 12,
         {R{"a|z", "b", "c", "d", "e", "f", "g", "1"}, R{"s", "t", "u", "v", "w", "x&", "y", "2"}},
         kFull + "&p0=2&p2=s|t|u|v|w|x%26|y|S&" + kSignQuery, 0},
        {"modify pre-order", 2, 13, {R{"a", "b", "c", "X,Y", "e", "f", "1", "h", "0"}},
         kFull + "&p0=1&p1=a&p2=b&p3=c&p4=X&p5=f&p6=B&p7=0&" + kSignQuery, 0},
        {"modify pre-order, ,B and 0012", 2, 13, {R{"a", "b", "c", ",B", "e", "f", "3", "h", "0012"}},
         kFull + "&p0=0&p1=a&p2=b&p3=c&p4=B&p5=f&p6=&p7=12&" + kSignQuery, 0},
        {"modify pre-order, a lone comma", 2, 13, {R{"a", "b", "c", ",", "e", "f", "2", "h", "x"}},
         kFull + "&p0=1&p1=a&p2=b&p3=c&p4=,&p5=f&p6=S&p7=0&" + kSignQuery, 0},
        {"multi-cancel pre-orders", 2, 14, {R{"a", "b", "c", "d", ",Q,", "f", "g", "2"}},
         kFull + "&p0=1&p1=a|b|c|d|Q|f|g|S&" + kSignQuery, 0},
        {"S0013", 2, 15, {R{"x"}}, kAlternate, 0},
        {"sign check, raw signature", 1, 8, {R{"r"}}, "p0=s%3D2&p1=s%2B0&p2=s/1&p3=s 3\xA4\x40", 0},
        {"status check", 1, 9, {R{"q", "r"}}, "p0=q", 0},
        {"status check, empty record", 1, 9, {R{}}, "", 0},
        {"status check, two records", 1, 9, {R{"q"}, R{"r"}}, "", 0},
        {"underwriting order", 3, 1, {R{"a", "b"}}, kFull + "&p0=a&p1=b&p2=&ca0=5&ca1=1&ca2=s%2F1", 0},
        {"underwriting order, 1 field", 3, 1, {R{"a"}}, kFull + "&ca0=5&ca1=1&ca2=s%2F1", 0},
        {"underwriting order, two records", 3, 1, {R{"a", "b"}, R{"c", "d"}}, kFull + "&ca0=5&ca1=1&ca2=s%2F1", 0},
        {"underwriting query", 3, 2, {R{"a"}}, kShort, 0},
        {"underwriting list", 3, 3, {R{"a"}}, "", 0},
    };
    for (const BodyCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Comparing the whole body pins down names, order and escaping together. Escaping isn't
        // uniform: in request fields "&", "=", "+" and "%" are escaped but a blank stays, whereas
        // the signature query turns a blank into "+" and "/" into %2F. The sign check sends its
        // signature in the lighter form.
        EXPECT_EQ(c.body, BodyOf(c.market, c.function, c.records, c.item));
    }
}

// With no record these pages send nothing, not even the user segment, but their URL is already
// set. An empty body therefore can't be told by the URL. Order and multi-order aren't listed
// because they still send a body without records.
TEST(TSRequestItemTest, FailedGuardsLeaveTheBodyEmptyButSetTheUrl)
{
    const struct
    {
        int market;
        int function;
        const char* page;
        int item;
    } cases[] = {
        {1, 8, "eCASignCheck", 0},  {1, 9, "eCAStatusCheck", 0}, {2, 2, "eModifyOrder", 0},
        {2, 3, "eQueryPreOrder", 0}, {2, 4, "eQueryOrder", 0},    {2, 5, "eMatch", 0},
        {2, 6, "eTrans", 0},        {2, 7, "eRtPosition", 0},    {2, 8, "eCredit", 0},
        {2, 8, "ePositionlist", 1}, {2, 9, "eQueryHisOrder", 0}, {2, 10, "eHisMatch", 0},
        {2, 13, "eModifyPreOrder", 0}, {2, 15, "S0013", 0},      {3, 1, "eOrderUnderwriting", 0},
        {3, 2, "eQueryUnderwriting", 0}, {3, 3, "eListUnderwriting", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        std::string url;
        // The empty braces give a record list that exists but has count 0, so it is the count that
        // trips the guard and not a null list pointer.
        EXPECT_EQ("", BodyOf(c.market, c.function, {}, c.item, &url));
        EXPECT_EQ(std::string(kBase) + c.page + ".aspx", url);
    }
}

// Routing doesn't produce these ids, so they are set on the item by hand. Id 19 sends a fixed
// p0=12 and ignores the record's "a", but still needs a record to send anything. Ids without a
// page leave both URL and body empty.
TEST(TSRequestItemTest, UnroutedPagesAreBuiltByTheirId)
{
    CTSTexts user{"U0", "U1", "U2", "U3", "U4"};
    CTSTexts sign{"S0", "S1", "S2", "S3"};
    CTSRecordSet one{{"a"}};
    CTSRecordSet none;
    const struct
    {
        int id;
        const CTSRecordSet* records;
        const char* url;
        std::string body;
    } cases[] = {
        {19, &one, "http://b/ePosition.aspx", kShort + "&p0=12"},
        {19, &none, "http://b/ePosition.aspx", ""},
        {28, &one, "http://b/eNet.aspx", kShort},
        {33, &one, "", ""},
        {34, &one, "", ""},
        {9, &one, "", ""},
        {77, &one, "", ""},
    };
    CTSRequestList list;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        // Each pass appends a fresh item, so nothing from an earlier id can show up in the next.
        // The appended items aren't deleted here, unlike the detached one in the next test.
        CTSRequestItem* item = list.AddItem(true);
        ASSERT_NE(nullptr, item);
        item->SetRequestId(c.id);
        item->Build("http://b/", user.Get(), sign.Get(), c.records->Get());
        EXPECT_EQ(c.url, item->GetUrl());
        EXPECT_EQ(c.body, item->GetBody());
    }
}

// An item made with false knows its list but isn't counted in it, so the caller has to delete it.
TEST(TSRequestItemTest, AnItemNotAppendedStaysOutOfTheList)
{
    CTSRequestList list;
    CTSRequestItem* item = list.AddItem(false);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(&list, item->GetList());
    EXPECT_EQ(0, item->GetRequestId());
    EXPECT_EQ(0, list.GetCount());
    delete item;
}

// Missing user texts keep their parameter names with empty values, so the positions on the page
// don't shift. Only U0 and U1 are given: u0 takes U1, while u1 and u2 would need U4 and U3 and
// stay empty.
TEST(TSRequestItemTest, ShortOrMissingUserFieldsAreSentEmpty)
{
    CTSTexts user{"U0", "U1"};
    CTSTexts sign;
    CTSRecordSet records{{"x"}};
    CTSRequestList list;
    list.SetBaseUrl("http://b/");
    list.Route(2, 4, user.Get(), sign.Get(), records.Get());
    ASSERT_EQ(1, list.GetCount());
    EXPECT_EQ("u0=U1&u1=&u2=&p0=x", list.GetAt(0)->GetBody());
    // Null lists are handled like empty ones: the record count is 0 and every user and signature
    // value is blank. The count of 1 afterwards shows that the earlier item was replaced.
    list.Route(2, 11, nullptr, nullptr, nullptr);
    ASSERT_EQ(1, list.GetCount());
    EXPECT_EQ("u0=&u1=&u2=&u3=&p0=0&ca0=&ca1=&ca2=&ca3=", list.GetAt(0)->GetBody());
}

TEST(TSRequestItemTest, ValueForms)
{
    // Side wants the exact text, so "01" gives "", while Cond goes by the leading integer and
    // takes "01" as 1. Int stops at the first character that doesn't fit: "12.5" gives 12 and
    // "1e2" gives 1, though Dec6 reads the latter as 100. Too large a value is capped at
    // 2147483647. ZeroFlag follows the integer part, so 0.0001 and .5 count as zero. Dec6 rounds
    // to six places: 9.9999995 becomes 10.000000.
    const struct
    {
        const char* text;
        const char* side;
        const char* cond;
        const char* integer;
        const char* first;
        const char* zero;
        const char* xrule;
        const char* dec6;
    } cases[] = {
        {"1", "B", "F", "1", "1", "0", "1", "1.000000"},
        {"2", "S", "I", "2", "2", "0", "2", "2.000000"},
        {"01", "", "F", "1", "01", "0", "01", "1.000000"},
        {" 1", "", "F", "1", " 1", "0", " 1", "1.000000"},
        {"", "", "R", "0", "", "1", "", "0.000000"},
        {"0", "", "R", "0", "0", "1", "0", "0.000000"},
        {"3", "", "", "3", "3", "0", "3", "3.000000"},
        {"0010", "", "", "10", "0010", "0", "0010", "10.000000"},
        {"4A", "", "", "4", "4A", "0", "x", "4.000000"},
        {"-4", "", "", "-4", "-4", "0", "-4", "-4.000000"},
        {"12.5", "", "", "12", "12.5", "0", "12.5", "12.500000"},
        {"1e2", "", "F", "1", "1e2", "0", "1e2", "100.000000"},
        {"A,B", "", "R", "0", "A", "1", "A,B", "0.000000"},
        {",B", "", "R", "0", "B", "1", ",B", "0.000000"},
        {",", "", "R", "0", ",", "1", ",", "0.000000"},
        {"word", "", "R", "0", "word", "1", "word", "0.000000"},
        // Prices as typed keep their digits, however large.
        {"1234.567", "", "", "1234", "1234.567", "0", "1234.567", "1234.567000"},
        {"1234567", "", "", "1234567", "1234567", "0", "1234567", "1234567.000000"},
        {"99999999.99", "", "", "99999999", "99999999.99", "0", "99999999.99", "99999999.990000"},
        {"1234567890123.45", "", "", "2147483647", "1234567890123.45", "0", "1234567890123.45",
         "1234567890123.450000"},
        {"0.0001", "", "R", "0", "0.0001", "1", "0.0001", "0.000100"},
        {"0.00000049", "", "R", "0", "0.00000049", "1", "0.00000049", "0.000000"},
        {"9.9999995", "", "", "9", "9.9999995", "0", "9.9999995", "10.000000"},
        {".5", "", "R", "0", ".5", "1", ".5", "0.500000"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.side, CTSRequestItem::Side(c.text));
        EXPECT_EQ(c.cond, CTSRequestItem::Cond(c.text));
        EXPECT_EQ(c.integer, CTSRequestItem::Int(c.text));
        EXPECT_EQ(c.first, CTSRequestItem::FirstPiece(c.text));
        EXPECT_EQ(c.zero, CTSRequestItem::ZeroFlag(c.text));
        EXPECT_EQ(c.xrule, CTSRequestItem::XRule(c.text));
        EXPECT_EQ(c.dec6, CTSRequestItem::Dec6(c.text));
    }
    std::string out;
    // This is the strict form used for signatures: a blank becomes "+", and the hyphen is escaped
    // along with the bytes above ASCII.
    CTSRequestItem::EncodeField("a b-\xA4\x40", out);
    EXPECT_EQ("a+b%2D%A4%40", out);
}
