/*
 * Turns the replies of the order, historical order and pre-order query pages into result records.
 * Each page has its own attribute table, but all three open with the same attributes, so Fill and
 * OrderHead can read any page's row through the common ef indexes. Fill picks the rows by product
 * type and calls the page's BuildRecord, which starts with OrderHead and appends the page's own
 * fields.
 */
#include "efOrderQueryParser.h"

#include <strings.h>

namespace
{
// These 13 entries must stay first in each table and in this order, because the ef indexes serve
// all three pages. An attribute that one page lacks belongs in the tables below, not here.
#define EF_COMMON_ATTRS                                                                                     \
    {"TDate", nullptr}, {"OID", nullptr}, {"OrderNo", nullptr}, {"ProductType", nullptr},                   \
        {"CommID", nullptr}, {"BS", &CTSReplyParser::SideToCode}, {"CommID2", nullptr},                     \
        {"BS2", &CTSReplyParser::SideToCode}, {"PriceType", nullptr}, {"Price", nullptr},                  \
        {"CreatTime", nullptr}, {"Cond", &CTSReplyParser::CondToCode}, {"Offset", nullptr}

const TSRowAttr kOrderAttrs[] = {
    EF_COMMON_ATTRS,     {"Qoriginal", nullptr}, {"Qcurrent", nullptr},  {"Qmatched", nullptr},
    {"MatchPrice", nullptr}, {"ConfirmTime", nullptr}, {"Code", nullptr}, {"State", nullptr},
    {"CodeMsg", nullptr},    {"StateMsg", nullptr},    {"CanCancel", nullptr}, {"CanModify", nullptr},
    {"Source", nullptr},     {"OrgID", nullptr},
};
// Checks the number of entries only; two swapped attributes would compile and land in each other's
// fields.
static_assert(sizeof(kOrderAttrs) / sizeof(kOrderAttrs[0]) == OrderQueryRow::eAttrCount, "one entry per attribute");

// Without CanCancel and CanModify, so historical records carry no action flags.
const TSRowAttr kHisOrderAttrs[] = {
    EF_COMMON_ATTRS,     {"Qoriginal", nullptr}, {"Qcurrent", nullptr},  {"Qmatched", nullptr},
    {"MatchPrice", nullptr}, {"ConfirmTime", nullptr}, {"Code", nullptr}, {"State", nullptr},
    {"CodeMsg", nullptr},    {"StateMsg", nullptr},    {"Source", nullptr},
};
static_assert(sizeof(kHisOrderAttrs) / sizeof(kHisOrderAttrs[0]) == HisOrderRow::eAttrCount,
              "one entry per attribute");

// A pre-order has the single quantity Qty, which moves State to index 15 here from 19 in the other
// two tables; hence each row type has its own State index.
const TSRowAttr kPreOrderAttrs[] = {
    EF_COMMON_ATTRS,   {"Qty", nullptr},       {"Code", nullptr},      {"State", nullptr},
    {"CodeMsg", nullptr}, {"StateMsg", nullptr}, {"CanCancel", nullptr}, {"CanModify", nullptr},
    {"Source", nullptr},
};
static_assert(sizeof(kPreOrderAttrs) / sizeof(kPreOrderAttrs[0]) == PreOrderRow::eAttrCount,
              "one entry per attribute");
#undef EF_COMMON_ATTRS

// Accepts "Y" and "y" alone; an empty text or "Yes" counts as no.
bool IsYes(const std::string& text)
{
    return strcasecmp(text.c_str(), "Y") == 0;
}

// Writes "1" for states from 91 up and otherwise leaves the text as it was, so callers pass in an
// empty one. An empty state reads as 0 and sets nothing.
void SetFailFlag(const std::string& state, std::string& text)
{
    if (TSIntValue(state) > 90)
        text = "1";
}

// A sum of 1 for cancel and 2 for modify: "Y" and "N" give "1", "N" and "Y" give "2", both "Y"
// give "3", neither gives "0".
std::string Flags(const std::string& canCancel, const std::string& canModify)
{
    return TSIntText((IsYes(canCancel) ? 1 : 0) + (IsYes(canModify) ? 2 : 0));
}

// The first value is widened before the subtraction, as two ints at opposite bounds would
// overflow. "10" and "4" give "6"; a text without digits counts as 0.
std::string Difference(const std::string& a, const std::string& b)
{
    return TSIntText((long long)TSIntValue(a) - TSIntValue(b));
}

// The fields every order record opens with; the quantity column differs by page.
void OrderHead(const CTSReplyRow& row, const std::string& qty, TSTexts& record)
{
    // Replaces the whole record with 11 fields, the quantity being the seventh, so it must run
    // before the page's own fields are appended.
    record = {row[efTDate], row[efProductType], row[efCommID],   row[efBS],   row[efPriceType], row[efPrice],
              qty,          row[efOffset],      row[efCond],     row[efCommID2], row[efBS2]};
}
}

void OrderQueryRow::FailFlag(std::string& text) const
{
    SetFailFlag(m_row[eState], text);
}

std::string OrderQueryRow::ActionFlags() const
{
    return Flags(m_row[eCanCancel], m_row[eCanModify]);
}

void HisOrderRow::FailFlag(std::string& text) const
{
    SetFailFlag(m_row[eState], text);
}

void PreOrderRow::FailFlag(std::string& text) const
{
    SetFailFlag(m_row[eState], text);
}

std::string PreOrderRow::ActionFlags() const
{
    return Flags(m_row[eCanCancel], m_row[eCanModify]);
}

CefOrderQueryParser::CefOrderQueryParser(const TSRowAttr* attrs, size_t count) : CefRowParser(attrs, count, false) {}

int CefOrderQueryParser::Fill(CTSResult* result)
{
    return FillAfterHead(result, [&] {
        TSTexts record;
        for (const CTSReplyRow* row : m_rows) {
            // The null test has to come first, since the product type is read through the pointer.
            if (row == nullptr || !PassesProductType((*row)[efProductType]))
                continue;
            // One record serves all rows; nothing of the previous row remains, because BuildRecord
            // begins by assigning it anew.
            BuildRecord(*row, record);
            result->AddRecord(record);
        }
    });
}

CefQueryOrderParser::CefQueryOrderParser() : CefOrderQueryParser(kOrderAttrs, OrderQueryRow::eAttrCount) {}

void CefQueryOrderParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    const OrderQueryRow r(row);
    std::string failed;
    r.FailFlag(failed);
    OrderHead(row, row[OrderQueryRow::eQoriginal], record);
    // Eleven more fields make 22. The third of them is the original less the current quantity, so
    // 10 and 7 give "3". OID is written twice, on both sides of Source, and each place counts for
    // a reader that goes by position.
    record.insert(record.end(), {
        row[efOrderNo],
        row[OrderQueryRow::eQmatched],
        Difference(row[OrderQueryRow::eQoriginal], row[OrderQueryRow::eQcurrent]),
        r.ActionFlags(),
        CTSReplyParser::BeforeBlank(row[efCreatTime]),
        CTSReplyParser::AfterBlank(row[efCreatTime]),
        failed,
        row[OrderQueryRow::eStateMsg],
        row[efOID],
        row[OrderQueryRow::eSource],
        row[efOID],
    });
}

CefQueryHisOrderParser::CefQueryHisOrderParser() : CefOrderQueryParser(kHisOrderAttrs, HisOrderRow::eAttrCount) {}

void CefQueryHisOrderParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    std::string failed;
    HisOrderRow(row).FailFlag(failed);
    OrderHead(row, row[HisOrderRow::eQcurrent], record);
    // Eight more fields make 19. Here the head carries the current quantity, and the difference is
    // the original less the matched one: 10 and 4 give "6". Source stands where the day's orders
    // have their action flags.
    record.insert(record.end(), {
        row[efOrderNo],
        row[HisOrderRow::eQmatched],
        Difference(row[HisOrderRow::eQoriginal], row[HisOrderRow::eQmatched]),
        row[HisOrderRow::eSource],
        CTSReplyParser::BeforeBlank(row[efCreatTime]),
        CTSReplyParser::AfterBlank(row[efCreatTime]),
        failed,
        row[HisOrderRow::eStateMsg],
    });
}

CefQueryPreOrderParser::CefQueryPreOrderParser() : CefOrderQueryParser(kPreOrderAttrs, PreOrderRow::eAttrCount) {}

void CefQueryPreOrderParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    const PreOrderRow r(row);
    std::string failed;
    r.FailFlag(failed);
    OrderHead(row, row[PreOrderRow::eQty], record);
    // Nine more fields make 20. OID comes before OrderNo and again near the end, and the two parts
    // of CreatTime are in the reverse order of the other pages, so this list cannot be shared with
    // them.
    record.insert(record.end(), {
        row[efOID],
        row[efOrderNo],
        r.ActionFlags(),
        CTSReplyParser::AfterBlank(row[efCreatTime]),
        CTSReplyParser::BeforeBlank(row[efCreatTime]),
        failed,
        row[PreOrderRow::eStateMsg],
        row[efOID],
        row[PreOrderRow::eSource],
    });
}
