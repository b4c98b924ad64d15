/*
 * Gives the rows of three Hong Kong order queries access by attribute name and derives the values
 * their pages do not carry themselves. Each ReadOrder table fixes which attributes are read and in
 * what order, and Get uses an Attr as the position in that order, so a table and its enum must
 * change together. Reduced quantity, failure flag and code text come from shared functions, so the
 * queries using them agree. The row classes own nothing: they keep a reference to the CTSReplyRow,
 * and two of them a plain pointer to the status map, so both must outlive the row object.
 */
#include "TSHKOrderRow.h"

#include <strings.h>

#include "OrderStatusText.h"
#include "TSReplyParser.h"
#include "TSText.h"

namespace
{
// Get hands out references, so the answer for an unread attribute has to be an object that
// outlives the call; a local string would leave the caller with a dangling reference.
const std::string kEmpty;

const std::string& At(const CTSReplyRow& row, size_t index)
{
    // The day's orders read 32 attributes, positions 0 to 31, so asking them for
    // eCanCancelPreDelete (32) ends on the empty text instead of reading past the end.
    return index < row.Size() ? row[index] : kEmpty;
}

bool IsYes(const std::string& text)
{
    return text == "Y";
}

bool IsYesAnyCase(const std::string& text)
{
    return strcasecmp(text.c_str(), "Y") == 0;
}
}

std::string HKReducedQuantity(const std::string& state, const std::string& qoriginal, const std::string& qcurrent,
                              const std::string& qnext)
{
    const int s = TSIntValue(state);
    // 97, 98 and 99 go on to the subtraction: State 95 gives "0", while State 98 with Qoriginal
    // 5000 and Qcurrent 2000 gives "3000".
    if (s >= 90 && s != 97 && s != 98 && s != 99)
        return "0";
    // State 20 with Qoriginal 5000 and Qnext 1000 gives "4000"; from State 30 on Qcurrent is taken
    // off instead. The long long makes the subtraction 64 bits wide, so it cannot overflow an int.
    const long long original = TSIntValue(qoriginal);
    return TSIntText(original - TSIntValue(s < 30 ? qnext : qcurrent));
}

std::string HKFailFlag(const OrderStatusText* map, const std::string& state, int matched, int current)
{
    std::string flag;
    std::string status;
    if (map != nullptr) {
        // With a map its answer is final: the State rules below are not consulted.
        map->Resolve(state, matched, current, flag, status);
        return flag;
    }
    const int s = TSIntValue(state);
    // State 97 with 1000 matched of 3000 counts as partly filled and gives no flag; with 0 or all
    // 3000 matched it gives "1". States 98 and 99 give "1" whatever was matched.
    const bool partly = (s == 30 || s == 97) && matched != current && matched > 0;
    return !partly && s > 90 ? "1" : "";
}

std::string HKCodeText(const std::string& code, const std::string& message)
{
    // The colon is written even when both texts are empty, so such a row gives ":" and not an
    // empty field.
    return code + ":" + message;
}

// ---- CTSHKOrderRow

const TSRowAttr* CTSHKOrderRow::ReadOrder()
{
    static const TSRowAttr kAttrs[] = {
        {"OID", nullptr},         {"AID", nullptr},          {"CID", nullptr},         {"CreateTime", nullptr},
        {"Creator", nullptr},     {"SID", nullptr},          {"TDate", nullptr},       {"TT", nullptr},
        {"OT", nullptr},          {"Closed", nullptr},       {"Session", nullptr},     {"BS", &CTSReplyParser::SideToCode},
        {"StockID", nullptr},     {"Qoriginal", nullptr},    {"Price", nullptr},       {"PriceType", nullptr},
        {"OrderNo", nullptr},     {"Qcurrent", nullptr},     {"Qnext", nullptr},       {"Qmatched", nullptr},
        {"DeliverTime", nullptr}, {"HostSendTime", nullptr}, {"ConfirmTime", nullptr}, {"Code", nullptr},
        {"State", nullptr},       {"CodeMsg", nullptr},      {"CanCancel", nullptr},   {"CanModify", nullptr},
        {"Source", nullptr},      {"Currency", nullptr},     {"StateMsg", nullptr},    {"AvgPrice", nullptr},
        {"CanCancelPreDelete", nullptr}, {"IsPreOrder", nullptr},
    };
    // This checks the number of entries only. Two swapped names would still compile, and Get would
    // then return the wrong text for both.
    static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == eAttrCount, "one entry per attribute");
    return kAttrs;
}

const std::string& CTSHKOrderRow::Get(Attr attr) const
{
    return At(m_row, size_t(attr));
}

std::string CTSHKOrderRow::GetCreateDatePart() const
{
    // Date and time share the one attribute CreateTime; this takes the part before the blank and
    // GetCreateTimePart the part after it.
    return CTSReplyParser::BeforeBlank(Get(eCreateTime));
}

std::string CTSHKOrderRow::GetCreateTimePart() const
{
    return CTSReplyParser::TimeAfterBlank(Get(eCreateTime));
}

std::string CTSHKOrderRow::GetActionFlags() const
{
    // The values are separate bits, so they add up without clashing: cancel and modify give "3",
    // all three give "11". The day's orders do not read CanCancelPreDelete and so never exceed
    // "3".
    const int flags = (IsYes(Get(eCanCancel)) ? 1 : 0) + (IsYes(Get(eCanModify)) ? 2 : 0) +
                      (IsYesAnyCase(Get(eCanCancelPreDelete)) ? 8 : 0);
    return TSIntText(flags);
}

std::string CTSHKOrderRow::GetErrorFlag() const
{
    return HKFailFlag(m_map, Get(eState), TSIntValue(Get(eQmatched)), TSIntValue(Get(eQcurrent)));
}

std::string CTSHKOrderRow::GetReducedQuantity() const
{
    return HKReducedQuantity(Get(eState), Get(eQoriginal), Get(eQcurrent), Get(eQnext));
}

// ---- CTSHKHisOrderRow

const TSRowAttr* CTSHKHisOrderRow::ReadOrder()
{
    // There is no Closed here, so from Session on the positions differ from CTSHKOrderRow (Session
    // is 9, not 10). An Attr of one class must not be used with the other's rows.
    static const TSRowAttr kAttrs[] = {
        {"OID", nullptr},          {"AID", nullptr},       {"CID", nullptr},          {"CreateTime", nullptr},
        {"Creator", nullptr},      {"SID", nullptr},       {"TDate", nullptr},        {"TT", nullptr},
        {"OT", nullptr},           {"Session", nullptr},   {"BS", &CTSReplyParser::SideToCode},
        {"StockID", nullptr},      {"Qoriginal", nullptr}, {"Price", nullptr},        {"PriceType", nullptr},
        {"OrderNo", nullptr},      {"Qcurrent", nullptr},  {"Qnext", nullptr},        {"Qmatched", nullptr},
        {"DeliverTime", nullptr},  {"HostSendTime", nullptr}, {"ConfirmTime", nullptr}, {"Code", nullptr},
        {"State", nullptr},        {"CodeMsg", nullptr},   {"Source", nullptr},       {"Currency", nullptr},
        {"StateMsg", nullptr},
    };
    static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == eAttrCount, "one entry per attribute");
    return kAttrs;
}

const std::string& CTSHKHisOrderRow::Get(Attr attr) const
{
    return At(m_row, size_t(attr));
}

std::string CTSHKHisOrderRow::GetCreateDatePart() const
{
    return CTSReplyParser::BeforeBlank(Get(eCreateTime));
}

std::string CTSHKHisOrderRow::GetCreateTimePart() const
{
    return CTSReplyParser::TimeAfterBlank(Get(eCreateTime));
}

std::string CTSHKHisOrderRow::GetReducedQuantity() const
{
    return HKReducedQuantity(Get(eState), Get(eQoriginal), Get(eQcurrent), Get(eQnext));
}

// ---- HKPreOrderRow

const TSRowAttr* HKPreOrderRow::ReadOrder()
{
    // Reserved orders have no Qcurrent, Qnext or Qmatched, and StateMsg comes before Source,
    // unlike in the other two tables.
    static const TSRowAttr kAttrs[] = {
        {"OID", nullptr},       {"AID", nullptr},       {"CID", nullptr},        {"CreateTime", nullptr},
        {"Creator", nullptr},   {"SID", nullptr},       {"TDate", nullptr},      {"TT", nullptr},
        {"OT", nullptr},        {"Session", nullptr},   {"BS", &CTSReplyParser::SideToCode},
        {"StockID", nullptr},   {"Qoriginal", nullptr}, {"Price", nullptr},      {"PriceType", nullptr},
        {"OrderNo", nullptr},   {"Code", nullptr},      {"State", nullptr},      {"CodeMsg", nullptr},
        {"CanCancel", nullptr}, {"CanModify", nullptr}, {"Currency", nullptr},   {"StateMsg", nullptr},
        {"Source", nullptr},    {"CanCancelPreDelete", nullptr},
    };
    static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == eAttrCount, "one entry per attribute");
    return kAttrs;
}

const std::string& HKPreOrderRow::Get(Attr attr) const
{
    return At(m_row, size_t(attr));
}

std::string HKPreOrderRow::DatePart() const
{
    return CTSReplyParser::BeforeBlank(Get(eCreateTime));
}

std::string HKPreOrderRow::TimePart() const
{
    return CTSReplyParser::TimeAfterBlank(Get(eCreateTime));
}

std::string HKPreOrderRow::ActionFlags() const
{
    // A lower-case "y" counts for all three here, while CTSHKOrderRow::GetActionFlags takes only
    // "Y" for cancel and modify.
    const int flags = (IsYesAnyCase(Get(eCanCancel)) ? 1 : 0) + (IsYesAnyCase(Get(eCanModify)) ? 2 : 0) +
                      (IsYesAnyCase(Get(eCanCancelPreDelete)) ? 8 : 0);
    return TSIntText(flags);
}

std::string HKPreOrderRow::FailFlag() const
{
    // With 0 matched the partly filled exception of HKFailFlag cannot apply, so without a map each
    // State above 90, 97 included, gives "1".
    return HKFailFlag(m_map, Get(eState), 0, TSIntValue(Get(eQoriginal)));
}
