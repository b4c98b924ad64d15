#pragma once
// One broker page to post: its request id, URL, form body and the text handed on to its
// reply parser. The page builders, one per request id, fill them from the host's records.
#include <string>
#include <utility>
#include <vector>

#include "ITSPlugin.h"

class CTSRequestList;

// The four inputs every page builder reads.
struct TSPageInputs
{
    const char* base;
    const TSTextList* user;
    const TSTextList* signature;
    const TSRecordList* parameters;
};

// One pair of a body segment: a raw value (the form builder escapes what would break the form)
// or one already form-encoded.
struct TSFormPair
{
    std::string key;
    std::string value;
    bool encoded;
};

// The pairs of one body segment, in order.
class TSFormPairs : public std::vector<TSFormPair>
{
public:
    void Add(const char* key, const std::string& value) { push_back(TSFormPair{key, value, false}); }
    void AddEncoded(const std::string& key, const std::string& value) { push_back(TSFormPair{key, value, true}); }
};

class CTSRequestItem
{
public:
    explicit CTSRequestItem(CTSRequestList* list);
    CTSRequestItem(const CTSRequestItem&) = delete;
    CTSRequestItem& operator=(const CTSRequestItem&) = delete;

    int GetRequestId() const { return m_nRequestId; }
    void SetRequestId(int id) { m_nRequestId = id; }
    const std::string& GetUrl() const { return m_strUrl; }
    const std::string& GetBody() const { return m_strBody; }
    const std::string& GetPassThrough() const { return m_strPassThrough; }
    CTSRequestList* GetList() const { return m_pList; }

    // Runs the page builder of the request id; an id without one leaves URL and body empty.
    void Build(const char* base, const TSTextList* user, const TSTextList* signature,
               const TSRecordList* parameters);

    // The request ids that have a page builder.
    static bool HasBuilder(int id);

    // out := the field, URL-encoded.
    static void EncodeField(const char* field, std::string& out);
    // The leading decimal number of a text (0 without one) with six decimals ("%.6f"); a plain
    // decimal text keeps its digits, however many (rounded half up at the seventh decimal).
    static std::string Dec6(const char* text);

    // Reading the host's records: a field, record or count that is not there reads as
    // empty text, null and 0.
    static const char* Field(const TSTextList* list, int index);
    static int FieldCount(const TSTextList* list);
    static const TSTextList* Record(const TSRecordList* records, int index);
    static int RecordCount(const TSRecordList* records);

    // Value forms of the page fields.
    static std::string Side(const char* text);      // "1" -> "B", "2" -> "S", else ""
    static std::string Cond(const char* text);      // 0 -> "R", 1 -> "F", 2 -> "I", else ""
    static std::string Int(const char* text);       // leading integer, "%d"
    static std::string FirstPiece(const char* text); // first non-empty piece between commas
    static std::string ZeroFlag(const char* text);  // "1" when the integer value is 0, else "0"
    static std::string XRule(const char* text);     // "x" when the integer value is 4
    static std::string EqualFlag(const char* a, const char* b); // "1" when the integer values are equal

    // How a page sends the user record.
    enum UserForm
    {
        eUserNone,
        eUserFull,      // u0=U1 u1=U4 u2=U3 u3=U2
        eUserShort,     // u0=U1 u1=U4 u2=U3
        eUserAlternate, // u0=U1 u1=U0 u2=U3
        eUserHongKong,  // u0=U1 u1= u2=U4 u3=enc(U3)
        eUserSingle     // u0=U1
    };
    static void AddUserPairs(UserForm form, const TSTextList* user, TSFormPairs& pairs);
    static void AddSignaturePairs(const TSTextList* signature, TSFormPairs& pairs);
    // The pairs as a form: key=value joined by '&', raw values escaped.
    static std::string SegmentText(const TSFormPairs& pairs);
    // Segments joined by '&'; segments without pairs are left out.
    static std::string JoinSegments(const std::vector<std::string>& segments);

private:
    typedef void (CTSRequestItem::*PageBuilder)(const TSPageInputs& in);
    struct PageEntry
    {
        constexpr PageEntry(int i, PageBuilder b) : id(i), builder(b), passThroughPage(nullptr), passThroughSize(0) {}
        // A futures query page: PassThroughBody with this page and record size.
        constexpr PageEntry(int i, const char* page, int size)
            : id(i), builder(nullptr), passThroughPage(page), passThroughSize(size)
        {
        }
        int id;
        PageBuilder builder;
        const char* passThroughPage;
        int passThroughSize;
    };
    static const PageEntry* FindBuilder(int id);

    enum Guard
    {
        eGuardNone,
        eGuardOne,      // at least one record
        eGuardExactlyOne
    };
    // URL from the page name; false (body empty) when the guard fails.
    bool StartPage(const TSPageInputs& in, const char* page, Guard guard);
    typedef void (*RecordPairs)(const TSTextList* record, TSFormPairs& pairs);
    // A page reading the first record: user segment, then (when the record has the size, or
    // at least minSize fields when size is 0) its pairs and the signature segment.
    void SingleRecordBody(const TSPageInputs& in, UserForm form, int size, int minSize, RecordPairs params,
                          bool signature);
    // A page of one segment without record fields: user form only.
    void UserOnlyBody(const TSPageInputs& in, UserForm form);
    // A page of repeated groups: p0 the record count, then "p<i>" the '|'-joined values of each
    // record of the group's size (a record whose value holds '|' cannot be sent and adds nothing).
    typedef void (*GroupValues)(const TSTextList* record, std::vector<std::string>& values);
    // stamp: a segment sent right after the user segment (none when empty).
    void GroupBody(const TSPageInputs& in, int size, GroupValues values, UserForm form = eUserFull,
                   const std::string& stamp = std::string());
    // A query page of the futures market: the single user form, then the record's fields as p0 ...
    // when it has exactly size fields, the last of them also the pass-through text.
    void PassThroughBody(const TSPageInputs& in, int size);

    // Domestic securities and underwriting pages, ids 10 to 32.
    void BuildCASignCheck(const TSPageInputs& in);
    void BuildCAStatusCheck(const TSPageInputs& in);
    void BuildOrder(const TSPageInputs& in);
    void BuildModifyOrder(const TSPageInputs& in);
    void BuildQueryPreOrder(const TSPageInputs& in);
    void BuildQueryOrder(const TSPageInputs& in);
    void BuildMatch(const TSPageInputs& in);
    void BuildTrans(const TSPageInputs& in);
    void BuildRtPosition(const TSPageInputs& in);
    void BuildPosition(const TSPageInputs& in);
    void BuildCredit(const TSPageInputs& in);
    void BuildPositionList(const TSPageInputs& in);
    void BuildQueryHisOrder(const TSPageInputs& in);
    void BuildHisMatch(const TSPageInputs& in);
    void BuildMultiOrder(const TSPageInputs& in);
    void BuildMultiCancelOrder(const TSPageInputs& in);
    void BuildModifyPreOrder(const TSPageInputs& in);
    void BuildMultiCancelPreOrder(const TSPageInputs& in);
    void BuildNet(const TSPageInputs& in);
    void BuildS0013(const TSPageInputs& in);
    void BuildOrderUnderwriting(const TSPageInputs& in);
    void BuildQueryUnderwriting(const TSPageInputs& in);
    void BuildListUnderwriting(const TSPageInputs& in);

    // Futures and options pages, ids 35 to 51.
    void BuildFutOrder(const TSPageInputs& in);
    void BuildFutModifyOrder(const TSPageInputs& in);
    void BuildFutEquity(const TSPageInputs& in);
    void BuildFutQueryWithdraw(const TSPageInputs& in);
    void BuildFutMultiOrder(const TSPageInputs& in);
    void BuildFutMultiCancelOrder(const TSPageInputs& in);
    void BuildFutTrans(const TSPageInputs& in);
    void BuildFutModifyPreOrder(const TSPageInputs& in);
    void BuildFutMultiCancelPreOrder(const TSPageInputs& in);
    void BuildFutWithdraw(const TSPageInputs& in);
    void BuildFutWithdrawCancel(const TSPageInputs& in);

    // Hong Kong and overseas pages, ids 52 to 76.
    // The stamp segment over U1 (empty when it cannot be made: the stamp is left out).
    std::string HKStampSegment(const TSPageInputs& in) const;
    // A Hong Kong page reading its first record: the user segment, the stamp (when stamped), the
    // record's pairs and the signature segment. size > 0: the record must have that size; size 0:
    // the one record must have at least minFields fields. Otherwise the body stays empty.
    void HKRecordBody(const TSPageInputs& in, UserForm form, bool stamped, int size, int minFields,
                      RecordPairs params, bool signature);
    void BuildHKOrder(const TSPageInputs& in);
    void BuildHKMultiOrder(const TSPageInputs& in);
    void BuildHKModifyOrder(const TSPageInputs& in);
    void BuildHKMultiCancelOrder(const TSPageInputs& in);
    void BuildHKModifyPreOrder(const TSPageInputs& in);
    void BuildHKMultiCancelPreOrder(const TSPageInputs& in);
    void BuildHKQueryOrder(const TSPageInputs& in);
    void BuildHKQueryHisOrder(const TSPageInputs& in);
    void BuildHKQueryPreOrder(const TSPageInputs& in);
    void BuildHKMatch(const TSPageInputs& in);
    void BuildHKHisMatch(const TSPageInputs& in);
    void BuildHKRtPosition(const TSPageInputs& in);
    void BuildHKTrans(const TSPageInputs& in);
    void BuildHKBankID(const TSPageInputs& in);
    void BuildHKBankBalance(const TSPageInputs& in);
    void BuildHKWithdraw(const TSPageInputs& in);
    void BuildHKWithdrawCancel(const TSPageInputs& in);
    void BuildHKQueryWithdraw(const TSPageInputs& in);
    void BuildHKQueryHisWithdraw(const TSPageInputs& in);
    void BuildHKBankBalance2(const TSPageInputs& in);
    void BuildHKCancelPreDelete(const TSPageInputs& in);
    void BuildHKMergeQueryOrder(const TSPageInputs& in);
    void BuildHKCurrencyRate(const TSPageInputs& in);

    int m_nRequestId;
    std::string m_strUrl;
    std::string m_strBody;
    std::string m_strPassThrough;
    CTSRequestList* m_pList;
};
