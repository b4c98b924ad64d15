/*
 * Builds the URL and the form body of a broker request from its request id. Build looks the id up
 * in a table and runs that page's builder, or copies the record's fields unchanged for the
 * pass-through pages. A builder first calls StartPage, which sets the URL and empties the body,
 * and then usually a body helper that joins the user, stamp, parameter and signature segments with
 * '&'. Field and Record turn missing data into "" or null, so builders index without checks of
 * their own. The results stay in m_strUrl, m_strBody and m_strPassThrough.
 */
#include "TSRequestItem.h"

#include <cstdio>

#include "FormBuilder.h"
#include "HKStamp.h"
#include "TSRequestList.h"
#include "TSText.h"

namespace
{
// The record's first N fields as p0 to p<N-1>, as they stand.
template <int N>
void FieldPairs(const TSTextList* r, TSFormPairs& p)
{
    // A record of "A" and "B" with N of 2 gives p0=A and p1=B. N has to agree with the size the
    // caller demands, because Field answers "" past the end instead of failing. The false marks
    // the value as not yet encoded.
    for (int i = 0; i < N; ++i)
        p.push_back(TSFormPair{"p" + std::to_string(i), CTSRequestItem::Field(r, i), false});
}

std::string PageUrl(const char* base, const char* page)
{
    // Nothing is put between base and page, so base has to bring its own separator: "x/" and
    // "eOrder" give "x/eOrder.aspx".
    std::string url = base != nullptr ? base : "";
    url += page;
    url += ".aspx";
    return url;
}
}

// Id 0 has no page in the table, so Build does nothing until an id is set.
CTSRequestItem::CTSRequestItem(CTSRequestList* list) : m_nRequestId(0), m_pList(list) {}

// An entry holds either a builder or, for ids 37 to 42, a page name with its record size. Ids that
// are not listed, such as 33 and 34, give null. The returned pointer refers to a static table and
// stays valid.
const CTSRequestItem::PageEntry* CTSRequestItem::FindBuilder(int id)
{
    static const PageEntry kPages[] = {
        {10, &CTSRequestItem::BuildCASignCheck},
        {11, &CTSRequestItem::BuildCAStatusCheck},
        {12, &CTSRequestItem::BuildOrder},
        {13, &CTSRequestItem::BuildModifyOrder},
        {14, &CTSRequestItem::BuildQueryPreOrder},
        {15, &CTSRequestItem::BuildQueryOrder},
        {16, &CTSRequestItem::BuildMatch},
        {17, &CTSRequestItem::BuildTrans},
        {18, &CTSRequestItem::BuildRtPosition},
        {19, &CTSRequestItem::BuildPosition},
        {20, &CTSRequestItem::BuildCredit},
        {21, &CTSRequestItem::BuildPositionList},
        {22, &CTSRequestItem::BuildQueryHisOrder},
        {23, &CTSRequestItem::BuildHisMatch},
        {24, &CTSRequestItem::BuildMultiOrder},
        {25, &CTSRequestItem::BuildMultiCancelOrder},
        {26, &CTSRequestItem::BuildModifyPreOrder},
        {27, &CTSRequestItem::BuildMultiCancelPreOrder},
        {28, &CTSRequestItem::BuildNet},
        {29, &CTSRequestItem::BuildS0013},
        {30, &CTSRequestItem::BuildOrderUnderwriting},
        {31, &CTSRequestItem::BuildQueryUnderwriting},
        {32, &CTSRequestItem::BuildListUnderwriting},
        {35, &CTSRequestItem::BuildFutOrder},
        {36, &CTSRequestItem::BuildFutModifyOrder},
        {37, "efQueryPreOrder", 1},
        {38, "efQueryOrder", 1},
        {39, "efMatch", 1},
        {40, "efQueryHisOrder", 3},
        {41, "efHisMatch", 3},
        {42, "efPosition", 2},
        {43, &CTSRequestItem::BuildFutEquity},
        {44, &CTSRequestItem::BuildFutQueryWithdraw},
        {45, &CTSRequestItem::BuildFutMultiOrder},
        {46, &CTSRequestItem::BuildFutMultiCancelOrder},
        {47, &CTSRequestItem::BuildFutTrans},
        {48, &CTSRequestItem::BuildFutModifyPreOrder},
        {49, &CTSRequestItem::BuildFutMultiCancelPreOrder},
        {50, &CTSRequestItem::BuildFutWithdraw},
        {51, &CTSRequestItem::BuildFutWithdrawCancel},
        {52, &CTSRequestItem::BuildHKOrder},
        {53, &CTSRequestItem::BuildHKMultiOrder},
        {54, &CTSRequestItem::BuildHKModifyOrder},
        {55, &CTSRequestItem::BuildHKMultiCancelOrder},
        {56, &CTSRequestItem::BuildHKModifyPreOrder},
        {57, &CTSRequestItem::BuildHKMultiCancelPreOrder},
        {58, &CTSRequestItem::BuildHKQueryOrder},
        {59, &CTSRequestItem::BuildHKQueryHisOrder},
        {60, &CTSRequestItem::BuildHKQueryPreOrder},
        {61, &CTSRequestItem::BuildHKMatch},
        {62, &CTSRequestItem::BuildHKHisMatch},
        {63, &CTSRequestItem::BuildHKRtPosition},
        {64, &CTSRequestItem::BuildHKTrans},
        {65, &CTSRequestItem::BuildHKBankID},
        {66, &CTSRequestItem::BuildHKBankBalance},
        {67, &CTSRequestItem::BuildHKWithdraw},
        {68, &CTSRequestItem::BuildHKWithdrawCancel},
        {69, &CTSRequestItem::BuildHKQueryWithdraw},
        {70, &CTSRequestItem::BuildHKQueryHisWithdraw},
        {71, &CTSRequestItem::BuildHKBankBalance2},
        {72, &CTSRequestItem::BuildHKBankBalance2},
        {73, &CTSRequestItem::BuildHKBankBalance2},
        {74, &CTSRequestItem::BuildHKCancelPreDelete},
        {75, &CTSRequestItem::BuildHKMergeQueryOrder},
        {76, &CTSRequestItem::BuildHKCurrencyRate},
    };
    for (const PageEntry& entry : kPages)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

bool CTSRequestItem::HasBuilder(int id)
{
    return FindBuilder(id) != nullptr;
}

void CTSRequestItem::Build(const char* base, const TSTextList* user, const TSTextList* signature,
                           const TSRecordList* parameters)
{
    // An unknown id returns before StartPage, so URL and body keep what they held.
    const PageEntry* entry = FindBuilder(m_nRequestId);
    if (entry == nullptr)
        return;
    const TSPageInputs in = {base, user, signature, parameters};
    // Id 40, for example, has no builder: it opens efQueryHisOrder and expects a record of 3
    // fields. Without a record StartPage refuses, which leaves the URL set and the body empty.
    if (entry->builder != nullptr)
        (this->*entry->builder)(in);
    else if (StartPage(in, entry->passThroughPage, eGuardOne))
        PassThroughBody(in, entry->passThroughSize);
}

// ---- record access and value forms

const char* CTSRequestItem::Field(const TSTextList* list, int index)
{
    // A null list, an index out of range and a null text all read as "", so the result can be
    // dereferenced without a test, as BuildFutOrder does. It points into the list and lives no
    // longer than that.
    if (list == nullptr || list->texts == nullptr || index < 0 || index >= list->count)
        return "";
    const char* text = list->texts[index];
    return text != nullptr ? text : "";
}

// A null list, a null array and a negative count all give 0, so callers can compare the result
// with a size directly.
int CTSRequestItem::FieldCount(const TSTextList* list)
{
    return list != nullptr && list->texts != nullptr && list->count > 0 ? list->count : 0;
}

const TSTextList* CTSRequestItem::Record(const TSRecordList* records, int index)
{
    // RecordCount is 0 for a null list, so this one test also covers null. The pointer refers to
    // the caller's array.
    if (index < 0 || index >= RecordCount(records))
        return nullptr;
    return &records->records[index];
}

int CTSRequestItem::RecordCount(const TSRecordList* records)
{
    return records != nullptr && records->records != nullptr && records->count > 0 ? records->count : 0;
}

// The result has to be added with AddEncoded, so that SegmentText writes it as it stands and does
// not encode it twice.
void CTSRequestItem::EncodeField(const char* field, std::string& out)
{
    out = UrlEncode(field != nullptr ? field : "");
}

namespace
{
// A plain decimal text (no exponent) with six decimals, digit by digit, rounded half up: the
// digits typed stay as they are however many there are. False for a text with an exponent.
bool PlainDec6(const char* text, std::string& out)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    std::string whole;
    while (*p >= '0' && *p <= '9')
        whole += *p++;
    std::string fraction;
    if (*p == '.')
    {
        ++p;
        while (*p >= '0' && *p <= '9')
            fraction += *p++;
    }
    // A text without digits, such as "" or "-", is zero and loses its sign. This comes before the
    // exponent test, so "e5" is zero too, while "1e5" goes on to return false. Other characters
    // after the number are ignored: "12abc" gives "12.000000".
    if (whole.empty() && fraction.empty())
    {
        out = "0.000000";
        return true;
    }
    if (*p == 'e' || *p == 'E')
        return false;
    // The seventh decimal decides, and it has to be read before resize cuts it off.
    const bool roundUp = fraction.size() > 6 && fraction[6] >= '5';
    fraction.resize(6, '0');
    std::string digits = (whole.empty() ? std::string("0") : whole) + fraction;
    // The carry runs leftwards through decimals and whole digits alike. "9.9999995" starts as
    // 9999999 with roundUp set; each 9 turns to 0 and a 1 is put in front, giving 10000000, which
    // is split below into "10.000000".
    for (size_t i = digits.size(); roundUp && i-- > 0;)
    {
        if (digits[i] != '9')
        {
            ++digits[i];
            break;
        }
        digits[i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
    }
    std::string integer = digits.substr(0, digits.size() - 6);
    // Leading zeros go, but one stays when there is nothing else: "007.5" gives "7.500000" and
    // ".5" gives "0.500000".
    const size_t first = integer.find_first_not_of('0');
    integer = first == std::string::npos ? "0" : integer.substr(first);
    out = (negative ? "-" : "") + integer + "." + digits.substr(digits.size() - 6);
    return true;
}
} // namespace

std::string CTSRequestItem::Dec6(const char* text)
{
    std::string plain;
    if (PlainDec6(text != nullptr ? text : "", plain))
        return plain;
    // Texts with an exponent are the ones that get here; they go through a double and so have its
    // precision.
    const double value = TSDecimalValue(text != nullptr ? text : "");
    // The first call just measures. A value printed as 100.000000 measures 10, gets 11 bytes
    // because snprintf also writes a terminator, and is cut back to 10.
    const int n = snprintf(nullptr, 0, "%.6f", value);
    std::string out(n > 0 ? (size_t)n + 1 : 1, '\0');
    snprintf(&out[0], out.size(), "%.6f", value);
    out.resize(n > 0 ? (size_t)n : 0);
    return out;
}

// Compares the whole text and not its number, so "01" or "1 " gives "" just as an unknown side
// does.
std::string CTSRequestItem::Side(const char* text)
{
    const std::string s = text != nullptr ? text : "";
    return s == "1" ? "B" : s == "2" ? "S" : "";
}

std::string CTSRequestItem::Cond(const char* text)
{
    // Chosen by number, unlike Side. A value outside 0 to 2, such as 3, gives an empty text and
    // not one of the letters.
    switch (TSIntValue(text))
    {
    case 0:
        return "R";
    case 1:
        return "F";
    case 2:
        return "I";
    default:
        return "";
    }
}

// Sends the number TSIntValue read, not the digits as typed.
std::string CTSRequestItem::Int(const char* text)
{
    return std::to_string(TSIntValue(text));
}

// "A,B" gives "A". When the split yields no piece, the text itself is returned.
std::string CTSRequestItem::FirstPiece(const char* text)
{
    TSTexts pieces;
    SplitText(text != nullptr ? text : "", pieces, ',');
    return pieces.empty() ? std::string(text != nullptr ? text : "") : pieces.front();
}

// The pages that change an order send this as p0: a field of 0 gives "1", a field of 3 gives "0".
std::string CTSRequestItem::ZeroFlag(const char* text)
{
    return TSIntValue(text) == 0 ? "1" : "0";
}

std::string CTSRequestItem::XRule(const char* text)
{
    // The number 4 becomes "x"; other values go out as typed, not rewritten as numbers.
    return TSIntValue(text) == 4 ? "x" : std::string(text != nullptr ? text : "");
}

// Compares numbers and not texts: 5 and 5 give "1", 5 and 3 give "0".
std::string CTSRequestItem::EqualFlag(const char* a, const char* b)
{
    return TSIntValue(a) == TSIntValue(b) ? "1" : "0";
}

// ---- segments

void CTSRequestItem::AddUserPairs(UserForm form, const TSTextList* user, TSFormPairs& pairs)
{
    if (form == eUserNone)
        return;
    // u0 is field 1 in each form that sends a user. The keys after it do not stand for fixed
    // fields: u1 is field 4 in the full and short forms, field 0 in the alternate one and empty in
    // the Hong Kong one. A form without a case of its own, such as eUserSingle, sends u0 alone.
    pairs.Add("u0", Field(user, 1));
    switch (form)
    {
    case eUserFull:
        pairs.Add("u1", Field(user, 4));
        pairs.Add("u2", Field(user, 3));
        pairs.Add("u3", Field(user, 2));
        break;
    case eUserShort:
        pairs.Add("u1", Field(user, 4));
        pairs.Add("u2", Field(user, 3));
        break;
    case eUserAlternate:
        pairs.Add("u1", Field(user, 0));
        pairs.Add("u2", Field(user, 3));
        break;
    case eUserHongKong:
    {
        // Field 3 is encoded here, so it is added as encoded to keep SegmentText from encoding it
        // again.
        std::string encoded;
        EncodeField(Field(user, 3), encoded);
        pairs.Add("u1", "");
        pairs.Add("u2", Field(user, 4));
        pairs.AddEncoded("u3", encoded);
        break;
    }
    default:
        break;
    }
}

void CTSRequestItem::AddSignaturePairs(const TSTextList* signature, TSFormPairs& pairs)
{
    // Maps key to signature field: ca0 takes field 2, ca1 field 0, ca2 field 1 and ca3 field 3.
    // BuildCASignCheck uses the same order for p0 to p3. A null signature still gives the four
    // pairs, with empty values.
    static const int kOrder[] = {2, 0, 1, 3};
    for (int i = 0; i < 4; ++i)
    {
        std::string encoded;
        EncodeField(Field(signature, kOrder[i]), encoded);
        pairs.AddEncoded("ca" + std::to_string(i), encoded);
    }
}

std::string CTSRequestItem::SegmentText(const TSFormPairs& pairs)
{
    CFormBuilder form('&', '=');
    for (const TSFormPair& pair : pairs)
    {
        // Keys are fixed plain names and go in as they are; the pair's own flag decides for the
        // value.
        form.AppendEncoded(pair.key);
        if (pair.encoded)
            form.AppendEncoded(pair.value);
        else
            form.Append(pair.value);
    }
    return form.GetText();
}

std::string CTSRequestItem::JoinSegments(const std::vector<std::string>& segments)
{
    // The segments are already in form syntax, so they are joined without encoding. Empty ones are
    // skipped to avoid a stray separator: "u0=A", "" and "p0=1" give "u0=A&p0=1".
    CFormBuilder list('&');
    for (const std::string& segment : segments)
        if (!segment.empty())
            list.AppendEncoded(segment);
    return list.GetText();
}

// ---- shared builder steps

bool CTSRequestItem::StartPage(const TSPageInputs& in, const char* page, Guard guard)
{
    // URL and body are set before the guard is tested, so a refused page still has its URL, and no
    // body from an earlier build remains. On false the builder must return without writing a body.
    m_strUrl = PageUrl(in.base, page);
    m_strBody.clear();
    const int records = RecordCount(in.parameters);
    switch (guard)
    {
    case eGuardOne:
        return records >= 1;
    case eGuardExactlyOne:
        return records == 1;
    default:
        return true;
    }
}

void CTSRequestItem::SingleRecordBody(const TSPageInputs& in, UserForm form, int size, int minSize,
                                      RecordPairs params, bool signature)
{
    TSFormPairs user;
    AddUserPairs(form, in.user, user);
    // An empty list has no first record: the page's size does not match.
    const TSTextList* record = Record(in.parameters, 0);
    // A size above 0 asks for exactly that many fields; with size 0, minSize is the lower limit.
    // With size 9 a record of 8 does not fit; with size 0 and minSize 1 a record of 3 does. A
    // misfit still sends the user segment, without parameters or signature, where HKRecordBody
    // sends nothing.
    const int fields = FieldCount(record);
    const bool fits = record != nullptr && (size > 0 ? fields == size : fields >= minSize);
    if (!fits)
    {
        m_strBody = JoinSegments({SegmentText(user)});
        return;
    }
    TSFormPairs pairs;
    // Runs only on a record that fits, so its field numbers are within the size the builder named.
    params(record, pairs);
    TSFormPairs sign;
    if (signature)
        AddSignaturePairs(in.signature, sign);
    m_strBody = JoinSegments({SegmentText(user), SegmentText(pairs), SegmentText(sign)});
}

void CTSRequestItem::UserOnlyBody(const TSPageInputs& in, UserForm form)
{
    TSFormPairs user;
    AddUserPairs(form, in.user, user);
    m_strBody = JoinSegments({SegmentText(user)});
}

void CTSRequestItem::GroupBody(const TSPageInputs& in, int size, GroupValues values, UserForm form,
                               const std::string& stamp)
{
    TSFormPairs user;
    AddUserPairs(form, in.user, user);
    const int count = RecordCount(in.parameters);
    TSFormPairs pairs;
    // p0 counts the records of the list, and each group is numbered by its place in that list.
    // With size 10 and records of 10, 9 and 10 fields the second is skipped, so p0 is 3 and the
    // groups are p1 and p3.
    pairs.Add("p0", std::to_string(count));
    for (int i = 0; i < count; ++i)
    {
        const TSTextList* record = Record(in.parameters, i);
        if (FieldCount(record) != size)
            continue;
        std::vector<std::string> fields;
        values(record, fields);
        CFormBuilder group('|');
        for (const std::string& field : fields)
            group.Append(field);
        // A group that the form builder cannot express is left out in the same way as a record of
        // the wrong size.
        if (!group.IsExpressible())
            continue;
        pairs.push_back(TSFormPair{"p" + std::to_string(i + 1), group.GetText(), false});
    }
    TSFormPairs sign;
    AddSignaturePairs(in.signature, sign);
    // The stamp stands between user and parameters. Pages without one pass an empty text, which
    // JoinSegments drops. The signature is sent even when no record was usable.
    m_strBody = JoinSegments({SegmentText(user), stamp, SegmentText(pairs), SegmentText(sign)});
}

// ---- the pages

void CTSRequestItem::BuildCASignCheck(const TSPageInputs& in)
{
    if (!StartPage(in, "eCASignCheck", eGuardOne))
        return;
    // Here the signature is the parameters themselves, in the field order of AddSignaturePairs.
    // The record is needed only to pass the guard, and no user pairs are sent.
    TSFormPairs pairs;
    pairs.Add("p0", Field(in.signature, 2));
    pairs.Add("p1", Field(in.signature, 0));
    pairs.Add("p2", Field(in.signature, 1));
    pairs.Add("p3", Field(in.signature, 3));
    m_strBody = JoinSegments({SegmentText(pairs)});
}

void CTSRequestItem::BuildCAStatusCheck(const TSPageInputs& in)
{
    if (!StartPage(in, "eCAStatusCheck", eGuardExactlyOne))
        return;
    // Size 0 with a minimum of 1 accepts longer records too, but just the first field is sent.
    SingleRecordBody(in, eUserNone, 0, 1, FieldPairs<1>, false);
}

void CTSRequestItem::BuildOrder(const TSPageInputs& in)
{
    // Without a guard an empty list gets as far as SingleRecordBody, which then sends the user
    // segment alone. The record needs 9 fields although the parameters stop at field 7.
    StartPage(in, "eOrder", eGuardNone);
    SingleRecordBody(in, eUserFull, 9, 0,
                     [](const TSTextList* r, TSFormPairs& p) {
                         p.Add("p0", Field(r, 0));
                         p.Add("p1", Field(r, 1));
                         p.Add("p2", Field(r, 2));
                         p.Add("p3", Side(Field(r, 3)));
                         p.Add("p4", Field(r, 4));
                         p.Add("p5", Field(r, 5));
                         p.Add("p6", Field(r, 6));
                         p.Add("p7", Dec6(Field(r, 7)));
                     },
                     true);
}

void CTSRequestItem::BuildModifyOrder(const TSPageInputs& in)
{
    if (!StartPage(in, "eModifyOrder", eGuardOne))
        return;
    SingleRecordBody(in, eUserFull, 9, 0,
                     [](const TSTextList* r, TSFormPairs& p) {
                         // Field 7 is sent only as the flag, "0" giving p0=1, while the number in
                         // p8 comes from field 8. From p1 on the record's fields are shifted by
                         // one key.
                         p.Add("p0", ZeroFlag(Field(r, 7)));
                         p.Add("p1", Field(r, 0));
                         p.Add("p2", Field(r, 1));
                         p.Add("p3", Field(r, 2));
                         p.Add("p4", Field(r, 3));
                         p.Add("p5", Field(r, 4));
                         p.Add("p6", Field(r, 5));
                         p.Add("p7", Side(Field(r, 6)));
                         p.Add("p8", Int(Field(r, 8)));
                     },
                     true);
}

namespace
{
// Shared by the reserved order, order and match queries: a first field of "4" is sent as p0=x.
void XRuleOfR0(const TSTextList* r, TSFormPairs& p)
{
    p.Add("p0", CTSRequestItem::XRule(CTSRequestItem::Field(r, 0)));
}
// Shared by the two history queries, whose records need 3 fields. The same rule applies to p0, and
// fields 1 and 2 follow as typed.
void XRuleAndDates(const TSTextList* r, TSFormPairs& p)
{
    p.Add("p0", CTSRequestItem::XRule(CTSRequestItem::Field(r, 0)));
    p.Add("p1", CTSRequestItem::Field(r, 1));
    p.Add("p2", CTSRequestItem::Field(r, 2));
}
}

void CTSRequestItem::BuildQueryPreOrder(const TSPageInputs& in)
{
    if (StartPage(in, "eQueryPreOrder", eGuardOne))
        SingleRecordBody(in, eUserShort, 1, 0, XRuleOfR0, false);
}

void CTSRequestItem::BuildQueryOrder(const TSPageInputs& in)
{
    if (StartPage(in, "eQueryOrder", eGuardOne))
        SingleRecordBody(in, eUserShort, 1, 0, XRuleOfR0, false);
}

void CTSRequestItem::BuildMatch(const TSPageInputs& in)
{
    if (StartPage(in, "eMatch", eGuardOne))
        SingleRecordBody(in, eUserShort, 1, 0, XRuleOfR0, false);
}

void CTSRequestItem::BuildTrans(const TSPageInputs& in)
{
    if (!StartPage(in, "eTrans", eGuardOne))
        return;
    SingleRecordBody(in, eUserShort, 2, 0, FieldPairs<2>, false);
}

void CTSRequestItem::BuildRtPosition(const TSPageInputs& in)
{
    if (!StartPage(in, "eRtPosition", eGuardOne))
        return;
    SingleRecordBody(in, eUserShort, 1, 0, FieldPairs<1>, false);
}

void CTSRequestItem::BuildPosition(const TSPageInputs& in)
{
    if (!StartPage(in, "ePosition", eGuardOne))
        return;
    TSFormPairs user, pairs;
    AddUserPairs(eUserShort, in.user, user);
    // A fixed value, whatever the record holds; the record serves just to pass the guard.
    pairs.Add("p0", "12");
    m_strBody = JoinSegments({SegmentText(user), SegmentText(pairs)});
}

void CTSRequestItem::BuildCredit(const TSPageInputs& in)
{
    // The content of the record is not read, but an empty list still stops the page with an empty
    // body.
    if (StartPage(in, "eCredit", eGuardOne))
        UserOnlyBody(in, eUserShort);
}

void CTSRequestItem::BuildPositionList(const TSPageInputs& in)
{
    if (StartPage(in, "ePositionlist", eGuardOne))
        UserOnlyBody(in, eUserShort);
}

void CTSRequestItem::BuildQueryHisOrder(const TSPageInputs& in)
{
    if (StartPage(in, "eQueryHisOrder", eGuardOne))
        SingleRecordBody(in, eUserShort, 3, 0, XRuleAndDates, false);
}

void CTSRequestItem::BuildHisMatch(const TSPageInputs& in)
{
    if (StartPage(in, "eHisMatch", eGuardOne))
        SingleRecordBody(in, eUserShort, 3, 0, XRuleAndDates, false);
}

void CTSRequestItem::BuildMultiOrder(const TSPageInputs& in)
{
    StartPage(in, "eMultiOrder", eGuardNone);
    // Ten fields are required and nine are sent: field 4 is turned into a side, field 8 into six
    // decimals, and field 9 stays out. The order inside the braces is the order in the group.
    GroupBody(in, 10, [](const TSTextList* r, std::vector<std::string>& v) {
        v = {Field(r, 0), Field(r, 1), Field(r, 2), Field(r, 3), Side(Field(r, 4)),
             Field(r, 5), Field(r, 6), Field(r, 7), Dec6(Field(r, 8))};
    });
}

void CTSRequestItem::BuildMultiCancelOrder(const TSPageInputs& in)
{
    StartPage(in, "eMultiCancelOrder", eGuardNone);
    // The eight fields keep their order; the last one alone is translated.
    GroupBody(in, 8, [](const TSTextList* r, std::vector<std::string>& v) {
        v = {Field(r, 0), Field(r, 1), Field(r, 2), Field(r, 3), Field(r, 4), Field(r, 5), Field(r, 6), Side(Field(r, 7))};
    });
}

void CTSRequestItem::BuildModifyPreOrder(const TSPageInputs& in)
{
    if (!StartPage(in, "eModifyPreOrder", eGuardOne))
        return;
    SingleRecordBody(in, eUserFull, 9, 0,
                     [](const TSTextList* r, TSFormPairs& p) {
                         // Field 8 gives both the flag and the number: "0" sends p0=1 and p7=0,
                         // "3" sends p0=0 and p7=3. Fields 4 and 7 are not sent.
                         p.Add("p0", ZeroFlag(Field(r, 8)));
                         p.Add("p1", Field(r, 0));
                         p.Add("p2", Field(r, 1));
                         p.Add("p3", Field(r, 2));
                         p.Add("p4", FirstPiece(Field(r, 3)));
                         p.Add("p5", Field(r, 5));
                         p.Add("p6", Side(Field(r, 6)));
                         p.Add("p7", Int(Field(r, 8)));
                     },
                     true);
}

void CTSRequestItem::BuildMultiCancelPreOrder(const TSPageInputs& in)
{
    StartPage(in, "eMultiCancelPreOrder", eGuardNone);
    // Field 4 can be a comma list, of which the first piece goes into the group, as for field 3 in
    // BuildModifyPreOrder.
    GroupBody(in, 8, [](const TSTextList* r, std::vector<std::string>& v) {
        v = {Field(r, 0), Field(r, 1), Field(r, 2), Field(r, 3), FirstPiece(Field(r, 4)),
             Field(r, 5), Field(r, 6), Side(Field(r, 7))};
    });
}

void CTSRequestItem::BuildNet(const TSPageInputs& in)
{
    if (StartPage(in, "eNet", eGuardOne))
        UserOnlyBody(in, eUserShort);
}

void CTSRequestItem::BuildS0013(const TSPageInputs& in)
{
    // The alternate form puts user field 0 in u1, where the short form of the neighbouring pages
    // has field 4.
    if (StartPage(in, "S0013", eGuardOne))
        UserOnlyBody(in, eUserAlternate);
}

void CTSRequestItem::BuildOrderUnderwriting(const TSPageInputs& in)
{
    if (!StartPage(in, "eOrderUnderwriting", eGuardOne))
        return;
    TSFormPairs pairs;
    AddUserPairs(eUserFull, in.user, pairs);
    const TSTextList* record = Record(in.parameters, 0);
    // The parameters are added for exactly one record of 2 fields. Otherwise the user and
    // signature pairs are still sent, without p0 to p2.
    if (RecordCount(in.parameters) == 1 && FieldCount(record) == 2)
    {
        pairs.Add("p0", Field(record, 0));
        pairs.Add("p1", Field(record, 1));
        pairs.Add("p2", "");
    }
    std::string encoded;
    EncodeField(Field(in.signature, 1), encoded);
    // ca0 and ca1 are fixed here and just ca2 comes from the signature, so AddSignaturePairs,
    // which fills four keys from it, does not fit this page.
    pairs.Add("ca0", "5");
    pairs.Add("ca1", "1");
    pairs.AddEncoded("ca2", encoded);
    m_strBody = SegmentText(pairs);
}

void CTSRequestItem::BuildQueryUnderwriting(const TSPageInputs& in)
{
    if (StartPage(in, "eQueryUnderwriting", eGuardOne))
        UserOnlyBody(in, eUserShort);
}

void CTSRequestItem::BuildListUnderwriting(const TSPageInputs& in)
{
    // No body follows, so the guard's answer makes no difference: the URL is set and the body is
    // empty either way.
    StartPage(in, "eListUnderwriting", eGuardOne);
}

// ---- futures and options pages

void CTSRequestItem::PassThroughBody(const TSPageInputs& in, int size)
{
    TSFormPairs user;
    AddUserPairs(eUserSingle, in.user, user);
    const TSTextList* record = Record(in.parameters, 0);
    // A record of another size sends the user alone and leaves m_strPassThrough as it was.
    if (FieldCount(record) != size)
    {
        m_strBody = JoinSegments({SegmentText(user)});
        return;
    }
    TSFormPairs pairs;
    for (int i = 0; i < size; ++i)
        pairs.push_back(TSFormPair{"p" + std::to_string(i), Field(record, i), false});
    // The last field is kept apart as well as sent: for a size of 3, m_strPassThrough equals the
    // value of p2. The size must be at least 1, as it is in the table.
    m_strPassThrough = Field(record, size - 1);
    m_strBody = JoinSegments({SegmentText(user), SegmentText(pairs)});
}

void CTSRequestItem::BuildFutOrder(const TSPageInputs& in)
{
    // Without a record there is no order to send: the body stays empty.
    if (!StartPage(in, "efOrder", eGuardOne))
        return;
    // The record needs all 11 fields even for a single leg; the two of the second leg are then
    // empty.
    SingleRecordBody(in, eUserFull, 11, 0,
                     [](const TSTextList* r, TSFormPairs& p) {
                         p.Add("p0", Field(r, 0));
                         p.Add("p1", Field(r, 1));
                         p.Add("p2", Field(r, 2));
                         p.Add("p3", Side(Field(r, 3)));
                         p.Add("p4", Field(r, 4));
                         p.Add("p5", Dec6(Field(r, 5)));
                         p.Add("p6", Field(r, 6));
                         p.Add("p7", Field(r, 7));
                         p.Add("p8", Cond(Field(r, 8)));
                         // The second leg only when both of its fields are given.
                         if (*Field(r, 9) != '\0' && *Field(r, 10) != '\0')
                         {
                             // Both pairs come or go together: with field 10 empty the parameters
                             // end at p8. A field 10 other than "1" or "2" still adds p10, with an
                             // empty side.
                             p.Add("p9", Field(r, 9));
                             p.Add("p10", Side(Field(r, 10)));
                         }
                     },
                     true);
}

void CTSRequestItem::BuildFutModifyOrder(const TSPageInputs& in)
{
    if (!StartPage(in, "efModifyOrder", eGuardOne))
        return;
    SingleRecordBody(in, eUserFull, 5, 0,
                     [](const TSTextList* r, TSFormPairs& p) {
                         // The flag tells whether fields 3 and 4 hold the same number, and just
                         // field 4 is sent as a number: 5 and 5 give p0=1 and p4=5, while 5 and 3
                         // give p0=0 and p4=3.
                         p.Add("p0", EqualFlag(Field(r, 3), Field(r, 4)));
                         p.Add("p1", Field(r, 0));
                         p.Add("p2", Field(r, 1));
                         p.Add("p3", Field(r, 2));
                         p.Add("p4", Int(Field(r, 4)));
                     },
                     true);
}

void CTSRequestItem::BuildFutEquity(const TSPageInputs& in)
{
    if (!StartPage(in, "efEquity", eGuardOne))
        return;
    SingleRecordBody(in, eUserSingle, 1, 0, FieldPairs<1>, false);
}

void CTSRequestItem::BuildFutQueryWithdraw(const TSPageInputs& in)
{
    if (!StartPage(in, "efQueryWithdraw", eGuardOne))
        return;
    // Signed although it is a query, unlike efEquity, and with the full user form.
    SingleRecordBody(in, eUserFull, 2, 0, FieldPairs<2>, true);
}

void CTSRequestItem::BuildFutMultiOrder(const TSPageInputs& in)
{
    StartPage(in, "efMultiOrder", eGuardNone);
    // All twelve fields have a place in the group. An absent second leg stays as two empty values,
    // where BuildFutOrder leaves its pairs out.
    GroupBody(in, 12, [](const TSTextList* r, std::vector<std::string>& v) {
        v = {Field(r, 0), Field(r, 1), Field(r, 2),  Field(r, 3),        Side(Field(r, 4)), Field(r, 5),
             Dec6(Field(r, 6)), Field(r, 7), Field(r, 8), Cond(Field(r, 9)), Field(r, 10), Side(Field(r, 11))};
    });
}

namespace
{
// Shared by the two futures cancel lists, whose records are exactly these five fields, sent
// untranslated.
void CancelGroup(const TSTextList* r, std::vector<std::string>& v)
{
    using I = CTSRequestItem;
    v = {I::Field(r, 0), I::Field(r, 1), I::Field(r, 2), I::Field(r, 3), I::Field(r, 4)};
}
}

void CTSRequestItem::BuildFutMultiCancelOrder(const TSPageInputs& in)
{
    StartPage(in, "efMultiCancelOrder", eGuardNone);
    GroupBody(in, 5, CancelGroup, eUserAlternate);
}

void CTSRequestItem::BuildFutTrans(const TSPageInputs& in)
{
    if (!StartPage(in, "efTrans", eGuardOne))
        return;
    // A record of another size sends nothing at all.
    if (FieldCount(Record(in.parameters, 0)) != 2)
        return;
    // SingleRecordBody would send the user segment for a misfit, which is why the size is tested
    // before it is called.
    SingleRecordBody(in, eUserSingle, 2, 0, FieldPairs<2>, false);
}

void CTSRequestItem::BuildFutModifyPreOrder(const TSPageInputs& in)
{
    if (!StartPage(in, "efModifyPreOrder", eGuardOne))
        return;
    SingleRecordBody(in, eUserAlternate, 4, 0,
                     [](const TSTextList* r, TSFormPairs& p) {
                         // Follows the pattern of BuildFutModifyOrder with one field less, so the
                         // numbers compared are fields 2 and 3, and the latter is sent as p3.
                         p.Add("p0", EqualFlag(Field(r, 2), Field(r, 3)));
                         p.Add("p1", Field(r, 0));
                         p.Add("p2", Field(r, 1));
                         p.Add("p3", Int(Field(r, 3)));
                     },
                     true);
}

void CTSRequestItem::BuildFutMultiCancelPreOrder(const TSPageInputs& in)
{
    StartPage(in, "efMultiCancelPreOrder", eGuardNone);
    GroupBody(in, 5, CancelGroup);
}

void CTSRequestItem::BuildFutWithdraw(const TSPageInputs& in)
{
    if (!StartPage(in, "efWithdraw", eGuardOne))
        return;
    SingleRecordBody(in, eUserFull, 3, 0, FieldPairs<3>, true);
}

void CTSRequestItem::BuildFutWithdrawCancel(const TSPageInputs& in)
{
    if (!StartPage(in, "efWithdrawCancel", eGuardOne))
        return;
    // The count in FieldPairs and the size argument have to change together: a smaller count would
    // drop fields, a larger one would add empty pairs.
    SingleRecordBody(in, eUserFull, 4, 0, FieldPairs<4>, true);
}

// ---- Hong Kong and overseas pages

namespace
{
// Ends the parameters of every Hong Kong order.
const char kHKOrderEnd[] = "5";

// The record is not read: both values are fixed. HKRecordBody still insists on a record of 2
// fields before it calls this.
void HKListQuery(const TSTextList*, TSFormPairs& p)
{
    p.Add("p0", "0");
    p.Add("p1", "-1");
}

// Fields 0 and 1 go between two fixed values. The pages using this demand 3 fields, and the third
// is not sent.
void HKHistoryQuery(const TSTextList* r, TSFormPairs& p)
{
    p.Add("p0", "0");
    p.Add("p1", CTSRequestItem::Field(r, 0));
    p.Add("p2", CTSRequestItem::Field(r, 1));
    p.Add("p3", "1");
}

// The change of an order or a reserved order; the reserved one sends the first piece of R7.
template <bool kReserved>
void HKChange(const TSTextList* r, TSFormPairs& p)
{
    using I = CTSRequestItem;
    // Field 9 gives both the flag p0 and the number p8, so "0" sends p0=1 and p8=0. Fields 5 and 6
    // are not sent.
    p.Add("p0", I::ZeroFlag(I::Field(r, 9)));
    p.Add("p1", I::Field(r, 0));
    p.Add("p2", I::Field(r, 1));
    p.Add("p3", I::Field(r, 4));
    // With "A,B" in field 7 the reserved form sends "A" and the other one the whole text.
    p.Add("p4", kReserved ? I::FirstPiece(I::Field(r, 7)) : std::string(I::Field(r, 7)));
    p.Add("p5", I::Field(r, 2));
    p.Add("p6", I::Side(I::Field(r, 3)));
    p.Add("p7", I::Int(I::Field(r, 8)));
    p.Add("p8", I::Int(I::Field(r, 9)));
    p.Add("p9", kHKOrderEnd);
}
}

std::string CTSRequestItem::HKStampSegment(const TSPageInputs& in) const
{
    std::string stamp;
    CTSRequestList* list = m_pList;
    // The hash is left to the request list. Without a list it answers 0, so an item made with a
    // null list does not crash here.
    const TSStampHash hash = [list](const char* text, std::string& out) {
        return list != nullptr ? list->HashStamp(text, out) : 0;
    };
    // The stamp is made for user field 1, the same value that goes out as u0. After a failure the
    // text is cleared, so no half-written segment is sent; JoinSegments then drops the empty one.
    if (!AddHKStamp(Field(in.user, 1), hash, stamp))
        stamp.clear();
    return stamp;
}

void CTSRequestItem::HKRecordBody(const TSPageInputs& in, UserForm form, bool stamped, int size, int minFields,
                                  RecordPairs params, bool signature)
{
    const TSTextList* record = Record(in.parameters, 0);
    const int fields = FieldCount(record);
    // A record of another size (or, on the one-record pages, too short for the fields read)
    // sends nothing: not even the user and stamp segments.
    if (record == nullptr || (size > 0 ? fields != size : fields < minFields))
        return;
    TSFormPairs user;
    AddUserPairs(form, in.user, user);
    // Made after the size check, so a refused record costs no hashing.
    const std::string stamp = stamped ? HKStampSegment(in) : std::string();
    TSFormPairs pairs;
    // A null params is allowed and leaves the parameter segment empty.
    if (params != nullptr)
        params(record, pairs);
    TSFormPairs sign;
    if (signature)
        AddSignaturePairs(in.signature, sign);
    m_strBody = JoinSegments({SegmentText(user), stamp, SegmentText(pairs), SegmentText(sign)});
}

void CTSRequestItem::BuildHKOrder(const TSPageInputs& in)
{
    if (!StartPage(in, "eHKOrder", eGuardOne))
        return;
    HKRecordBody(in, eUserHongKong, true, 8, 0,
                 [](const TSTextList* r, TSFormPairs& p) {
                     // The keys do not follow the record: fields 2 and 4 change places, and field
                     // 7 goes ahead of 5 and 6. All eight fields are sent, followed by the fixed
                     // end value in p8.
                     p.Add("p0", Field(r, 0));
                     p.Add("p1", Field(r, 1));
                     p.Add("p2", Field(r, 4));
                     p.Add("p3", Side(Field(r, 3)));
                     p.Add("p4", Field(r, 2));
                     p.Add("p5", Field(r, 7));
                     p.Add("p6", Field(r, 5));
                     p.Add("p7", Dec6(Field(r, 6)));
                     p.Add("p8", kHKOrderEnd);
                 },
                 true);
}

void CTSRequestItem::BuildHKMultiOrder(const TSPageInputs& in)
{
    StartPage(in, "eHKMultiOrder", eGuardNone);
    // Nine of the ten fields are sent, field 1 being left out, and the fixed end value makes the
    // tenth value of the group. There is no guard, so an empty list still sends user, stamp, p0=0
    // and signature.
    GroupBody(in, 10,
              [](const TSTextList* r, std::vector<std::string>& v) {
                  v = {Field(r, 0), Field(r, 2), Field(r, 3), Field(r, 6), Side(Field(r, 5)),
                       Field(r, 4), Field(r, 9), Field(r, 7), Dec6(Field(r, 8)), kHKOrderEnd};
              },
              eUserHongKong, HKStampSegment(in));
}

void CTSRequestItem::BuildHKModifyOrder(const TSPageInputs& in)
{
    if (StartPage(in, "eHKModifyOrder", eGuardOne))
        HKRecordBody(in, eUserHongKong, true, 10, 0, HKChange<false>, true);
}

void CTSRequestItem::BuildHKMultiCancelOrder(const TSPageInputs& in)
{
    StartPage(in, "eHKMultiCancelOrder", eGuardNone);
    // Ten values from twelve fields: 1, 7 and 8 are not sent. The fixed value is not last here, as
    // fields 10 and 11 follow it.
    GroupBody(in, 12,
              [](const TSTextList* r, std::vector<std::string>& v) {
                  v = {Field(r, 0), Field(r, 2), Field(r, 3), Field(r, 6), Field(r, 9),
                       Field(r, 4), Side(Field(r, 5)), kHKOrderEnd, Field(r, 10), Field(r, 11)};
              },
              eUserHongKong, HKStampSegment(in));
}

void CTSRequestItem::BuildHKModifyPreOrder(const TSPageInputs& in)
{
    if (StartPage(in, "eHKModifyPreOrder", eGuardOne))
        HKRecordBody(in, eUserHongKong, true, 10, 0, HKChange<true>, true);
}

void CTSRequestItem::BuildHKMultiCancelPreOrder(const TSPageInputs& in)
{
    StartPage(in, "eHKMultiCancelPreOrder", eGuardNone);
    // The same layout as the cancel list for orders, but field 9 is cut to its first piece and the
    // record ends at field 10, so a group has nine values.
    GroupBody(in, 11,
              [](const TSTextList* r, std::vector<std::string>& v) {
                  v = {Field(r, 0), Field(r, 2), Field(r, 3), Field(r, 6), FirstPiece(Field(r, 9)),
                       Field(r, 4), Side(Field(r, 5)), kHKOrderEnd, Field(r, 10)};
              },
              eUserHongKong, HKStampSegment(in));
}

void CTSRequestItem::BuildHKQueryOrder(const TSPageInputs& in)
{
    // The Hong Kong list and history queries share this shape: u0 alone, a stamp, and no
    // signature.
    if (StartPage(in, "eHKQueryOrder", eGuardOne))
        HKRecordBody(in, eUserSingle, true, 2, 0, HKListQuery, false);
}

void CTSRequestItem::BuildHKQueryHisOrder(const TSPageInputs& in)
{
    if (StartPage(in, "eHKQueryHisOrder", eGuardOne))
        HKRecordBody(in, eUserSingle, true, 3, 0, HKHistoryQuery, false);
}

void CTSRequestItem::BuildHKQueryPreOrder(const TSPageInputs& in)
{
    if (StartPage(in, "eHKQueryPreOrder", eGuardOne))
        HKRecordBody(in, eUserSingle, true, 2, 0, HKListQuery, false);
}

void CTSRequestItem::BuildHKMatch(const TSPageInputs& in)
{
    if (StartPage(in, "eHKMatch", eGuardOne))
        HKRecordBody(in, eUserSingle, true, 2, 0, HKListQuery, false);
}

void CTSRequestItem::BuildHKHisMatch(const TSPageInputs& in)
{
    if (StartPage(in, "eHKHisMatch", eGuardOne))
        HKRecordBody(in, eUserSingle, true, 3, 0, HKHistoryQuery, false);
}

void CTSRequestItem::BuildHKRtPosition(const TSPageInputs& in)
{
    // Sends its one field unchanged; a record with more fields is refused and the body stays
    // empty.
    if (StartPage(in, "eHKRtPosition", eGuardOne))
        HKRecordBody(in, eUserSingle, true, 1, 0, FieldPairs<1>, false);
}

void CTSRequestItem::BuildHKTrans(const TSPageInputs& in)
{
    if (StartPage(in, "eHKTrans", eGuardOne))
        HKRecordBody(in, eUserSingle, true, 2, 0, FieldPairs<2>, false);
}

void CTSRequestItem::BuildHKBankID(const TSPageInputs& in)
{
    StartPage(in, "eHKBankID", eGuardNone);
    // Put together here and not by HKRecordBody, which sends nothing without a record, while this
    // page needs none.
    TSFormPairs user;
    AddUserPairs(eUserSingle, in.user, user);
    m_strBody = JoinSegments({SegmentText(user), HKStampSegment(in)});
}

void CTSRequestItem::BuildHKBankBalance(const TSPageInputs& in)
{
    StartPage(in, "eHKBankBalance", eGuardNone);
    TSFormPairs user;
    AddUserPairs(eUserSingle, in.user, user);
    // The same form as eHKBankID: u0 and the stamp, with the parameter list ignored.
    m_strBody = JoinSegments({SegmentText(user), HKStampSegment(in)});
}

void CTSRequestItem::BuildHKWithdraw(const TSPageInputs& in)
{
    // A list of two records is refused. Size 0 with a minimum of 3 accepts a longer record, of
    // which the first three fields are sent.
    if (StartPage(in, "eHKWithdraw", eGuardExactlyOne))
        HKRecordBody(in, eUserSingle, true, 0, 3, FieldPairs<3>, true);
}

void CTSRequestItem::BuildHKWithdrawCancel(const TSPageInputs& in)
{
    // The minimum equals the number of fields that FieldPairs reads, so a shorter record is
    // refused and not padded with empty values.
    if (StartPage(in, "eHKWithdrawCancel", eGuardExactlyOne))
        HKRecordBody(in, eUserSingle, true, 0, 5, FieldPairs<5>, true);
}

void CTSRequestItem::BuildHKQueryWithdraw(const TSPageInputs& in)
{
    StartPage(in, "eHKQueryWithdraw", eGuardNone);
    TSFormPairs user;
    AddUserPairs(eUserSingle, in.user, user);
    // Parameters are ignored here, whereas the history page that follows needs exactly one record.
    m_strBody = JoinSegments({SegmentText(user), HKStampSegment(in)});
}

void CTSRequestItem::BuildHKQueryHisWithdraw(const TSPageInputs& in)
{
    if (StartPage(in, "eHKQueryHisWithdraw", eGuardExactlyOne))
        HKRecordBody(in, eUserSingle, true, 0, 2, FieldPairs<2>, false);
}

void CTSRequestItem::BuildHKBankBalance2(const TSPageInputs& in)
{
    // Neither user nor stamp is sent, just two fields of the record. Ids 71, 72 and 73 all come
    // here and so build the same URL and form.
    if (StartPage(in, "eHKBankBalance2", eGuardExactlyOne))
        HKRecordBody(in, eUserNone, false, 0, 2, FieldPairs<2>, false);
}

void CTSRequestItem::BuildHKCancelPreDelete(const TSPageInputs& in)
{
    if (!StartPage(in, "eHKCancelPreDelete", eGuardOne))
        return;
    HKRecordBody(in, eUserHongKong, true, 9, 0,
                 [](const TSTextList* r, TSFormPairs& p) {
                     // The first six fields keep their numbers as keys. The side and the two
                     // numbers follow as p6 to p8, and the fixed end value takes p9, one past the
                     // record's last field.
                     for (int i = 0; i < 6; ++i)
                         p.push_back(TSFormPair{"p" + std::to_string(i), Field(r, i), false});
                     p.Add("p6", Side(Field(r, 6)));
                     p.Add("p7", Int(Field(r, 7)));
                     p.Add("p8", Int(Field(r, 8)));
                     p.Add("p9", kHKOrderEnd);
                 },
                 true);
}

void CTSRequestItem::BuildHKMergeQueryOrder(const TSPageInputs& in)
{
    // The same form as eHKQueryOrder; the page name is the difference.
    if (StartPage(in, "eHKMergeQueryOrder", eGuardOne))
        HKRecordBody(in, eUserSingle, true, 2, 0, HKListQuery, false);
}

void CTSRequestItem::BuildHKCurrencyRate(const TSPageInputs& in)
{
    // Only the URL: the page takes no form.
    StartPage(in, "eHKCurrencyRate", eGuardNone);
}
