#pragma once
// Complete Rows of the account pages, their attributes in each page's read order, and a reply
// run through a dispatcher of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReplyRows.h"
#include "ResultRecords.h"
#include "TSDispatcher.h"
#include "TSHost.h"

// eQueryPreOrder: 19 attributes.
inline TSRowAttrs PreOrderRow()
{
    return {
        {"OID", "P1"},        {"AID", "A1"},        {"CreateTime", "20240102 083001"}, {"TDate", "20240103"},
        {"TT", "0"},          {"OT", "1"},          {"BS", "B"},                      {"StockID", "2330"},
        {"Qty", "2000"},      {"Price", "61.5"},    {"PriceType", "0"},               {"OrderNo", "R0001"},
        {"Code", "C1"},       {"State", "10"},      {"StateMsg", "預約中"},           {"CodeMsg", "M1"},
        {"CanCancel", "Y"},   {"CanModify", "n"},   {"Source", "W"},
    };
}

// eQueryHisOrder: 21 attributes.
inline TSRowAttrs HisOrderRow()
{
    return {
        {"OID", "H1"},          {"AID", "A1"},        {"CreateTime", "20231229 090102"}, {"TDate", "20231229"},
        {"TT", "0"},            {"OT", "1"},          {"BS", "S"},                      {"StockID", "2317"},
        {"Qoriginal", "10"},    {"Price", "104.5"},   {"PriceType", "0"},               {"OrderNo", "Y0002"},
        {"Qcurrent", "4"},      {"Qmatched", "6"},    {"MatchPrice", "104.0"},          {"ConfirmTime", "090103"},
        {"Code", "C2"},         {"State", "30"},      {"CodeMsg", "M2"},                {"StateMsg", "委託成功"},
        {"Source", "A"},
    };
}

// eMatch: 14 attributes.
inline TSRowAttrs MatchRow()
{
    return {
        {"OMID", "M1"},       {"OID", "O1"},        {"OrderNo", "X0001"},  {"AID", "A1"},
        {"TT", "0"},          {"OT", "1"},          {"BS", "B"},           {"StockID", "2330"},
        {"Price", "33.2"},    {"Qmatched", "3000"}, {"TDate", "20240102"}, {"MatchTime", "09153012"},
        {"Tax", "0"},         {"Fee", "141"},
    };
}

// eHisMatch: 11 attributes.
inline TSRowAttrs HisMatchRow()
{
    return {
        {"OMID", "M2"},   {"OID", "O2"},      {"OrderNo", "Y0002"}, {"TT", "0"},
        {"OT", "1"},      {"BS", "S"},        {"StockID", "2317"},  {"Price", "9.85"},
        {"Qmatched", "40"}, {"MatchTime", "10203045"}, {"TDate", "20231229"},
    };
}

// ePositionlist: 14 attributes.
inline TSRowAttrs PositionListRow()
{
    return {
        {"Type", "1"},      {"TDate", "20240102"}, {"StockID", "2330"}, {"StockName", "台積電"},
        {"Price", "61.5"},  {"Qty", "1000"},       {"Rent", "300"},     {"UnQty", "250"},
        {"UnRent", "100"},  {"free1", "50"},       {"free2", "5"},      {"unfree1", "20"},
        {"unfree2", "3"},   {"Retio", "1.5"},
    };
}

// One reply through a dispatcher of its own; the document read back, blanks kept.
inline CResultRecords DispatchReply(int id, const std::string& reply, std::string* document = nullptr)
{
    CTSDispatcher dispatcher;
    EXPECT_EQ(1, dispatcher.Dispatch(id, reply.c_str()));
    const std::string text = dispatcher.RenderResult();
    CResultRecords records;
    EXPECT_TRUE(records.Load(text)) << text;
    if (document != nullptr)
        *document = text;
    return records;
}

// The Summary texts of a result document in order.
inline std::vector<std::string> SummaryTexts(const std::string& document)
{
    CResultDoc doc;
    std::vector<std::string> texts;
    if (!doc.Load(document))
        return {"<unreadable>"};
    const int n = doc.Count("/Result/Data/Summary/*");
    for (int i = 0; i < n; ++i)
        texts.push_back(doc.Text(("/Result/Data/Summary/F" + std::to_string(i)).c_str()));
    return texts;
}

// A record field copied from one attribute: the field and the attribute's position in the read
// order (from 1).
struct TSPlainField
{
    int field;
    int position;
};

// The record of a Row whose attribute at position missing (from 1) is absent: each plain field
// keeps the full record's text when its attribute comes before the missing one, else is empty;
// the other fields are left empty for the caller.
inline TSRecordTexts CutRecord(const TSRecordTexts& full, const std::vector<TSPlainField>& plain, int missing)
{
    TSRecordTexts record(full.size());
    for (const TSPlainField& p : plain)
        record[size_t(p.field)] = missing > p.position ? full[size_t(p.field)] : "";
    return record;
}

// The row attrs with the values given replaced; the trace text in what.
inline TSRowAttrs WithAll(TSRowAttrs row, const std::vector<std::pair<const char*, const char*>>& values,
                          std::string* what = nullptr)
{
    for (const auto& v : values)
    {
        row = With(row, v.first, v.second);
        if (what != nullptr)
            *what += std::string(v.first) + "='" + v.second + "' ";
    }
    return row;
}
