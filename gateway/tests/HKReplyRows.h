#pragma once
// Complete Rows of the Hong Kong order-query pages, their attributes in each page's read order.
#include "ReplyRows.h"

// eHKMergeQueryOrder: 34 attributes (eHKQueryOrder: the first 32).
inline TSRowAttrs HKMergeOrderRow()
{
    return {
        {"OID", "O1"},         {"AID", "A1"},          {"CID", "C1"},          {"CreateTime", "2024/01/05 10:11:12"},
        {"Creator", "W1"},     {"SID", "S1"},          {"TDate", "20240105"},  {"TT", "0"},
        {"OT", "1"},           {"Closed", "N"},        {"Session", "2"},       {"BS", "S"},
        {"StockID", "0700"},   {"Qoriginal", "500"},   {"Price", "320.4"},     {"PriceType", "L"},
        {"OrderNo", "N1"},     {"Qcurrent", "300"},    {"Qnext", "100"},       {"Qmatched", "100"},
        {"DeliverTime", "D1"}, {"HostSendTime", "H1"}, {"ConfirmTime", "T1"},  {"Code", "E9"},
        {"State", "40"},       {"CodeMsg", "x"},       {"CanCancel", "Y"},     {"CanModify", "N"},
        {"Source", "WEB"},     {"Currency", "HKD"},    {"StateMsg", "改量待送出"}, {"AvgPrice", "320.1"},
        {"CanCancelPreDelete", "y"}, {"IsPreOrder", "Y"},
    };
}

inline TSRowAttrs HKDayOrderRow()
{
    return Without(Without(HKMergeOrderRow(), "CanCancelPreDelete"), "IsPreOrder");
}

// eHKQueryPreOrder: 25 attributes.
inline TSRowAttrs HKPreOrderRowAttrs()
{
    return {
        {"OID", "P1"},       {"AID", "A1"},         {"CID", "C1"},         {"CreateTime", "2024/01/05 08:00:01"},
        {"Creator", "W1"},   {"SID", "S1"},         {"TDate", "20240106"}, {"TT", "0"},
        {"OT", "2"},         {"Session", "1"},      {"BS", "B"},           {"StockID", "0005"},
        {"Qoriginal", "800"}, {"Price", "61.5"},    {"PriceType", "L"},    {"OrderNo", "R1"},
        {"Code", "0"},       {"State", "92"},       {"CodeMsg", ""},       {"CanCancel", "y"},
        {"CanModify", "n"},  {"Currency", "HKD"},   {"StateMsg", "預約"},  {"Source", "APP"},
        {"CanCancelPreDelete", "Y"},
    };
}

// eHKQueryHisOrder: 28 attributes.
inline TSRowAttrs HKHisOrderRow()
{
    return {
        {"OID", "H1"},          {"AID", "A1"},          {"CID", "C1"},        {"CreateTime", "2023/12/01 09:30:00"},
        {"Creator", "W1"},      {"SID", "S1"},          {"TDate", "20231201"}, {"TT", "0"},
        {"OT", "1"},            {"Session", "1"},       {"BS", "B"},          {"StockID", "0941"},
        {"Qoriginal", "1000"},  {"Price", "70"},        {"PriceType", "L"},   {"OrderNo", "N9"},
        {"Qcurrent", "600"},    {"Qnext", "400"},       {"Qmatched", "400"},  {"DeliverTime", "D"},
        {"HostSendTime", "H"},  {"ConfirmTime", "T"},   {"Code", "0"},        {"State", "98"},
        {"CodeMsg", "ok"},      {"Source", "TEL"},      {"Currency", "HKD"},  {"StateMsg", "完全成交"},
    };
}

// eHKMatch: 18 attributes (the page reads PriceType a second time, after Source).
inline TSRowAttrs HKMatchRowAttrs()
{
    return {
        {"OID", "O1"},       {"OrderNo", "N1"},     {"CID", "C1"},         {"TT", "0"},
        {"BS", "B"},         {"OT", "1"},           {"Session", "2"},      {"StockID", "0700"},
        {"Price", "8.25"},   {"PriceType", "L"},    {"Qmatched", "400"},   {"TDate", "20240105"},
        {"MatchTime", "10111299"}, {"HostSendTime", "H"}, {"Fee", "12.5"}, {"Currency", "HKD"},
        {"Source", "WEB"},   {"CreateTime", "2024/01/05 10:11:12"},
    };
}

// eHKHisMatch: 17 attributes.
inline TSRowAttrs HKHisMatchRowAttrs()
{
    return {
        {"OID", "O2"},       {"OrderNo", "N2"},     {"CID", "C2"},         {"TT", "0"},
        {"OT", "1"},         {"Session", "2"},      {"BS", "S"},           {"StockID", "0005"},
        {"Price", "12.5"},   {"PriceType", "L"},    {"Qmatched", "2000"},  {"TDate", "20231201"},
        {"MatchTime", "0930"}, {"HostSendTime", "H"}, {"Currency", "USD"}, {"Source", "APP"},
        {"CreateTime", "2023/12/01 09:30:00"},
    };
}

// eHKBankBalance: a complete balance Row.
inline TSRowAttrs HKBalanceRowAttrs(const std::string& aid = "A1")
{
    TSRowAttrs row = {{"AID", aid}, {"Currency", "HKD"}, {"Balance", "1000.5"}, {"BuyingPower", "900"},
                      {"TDate", "20240105"}};
    for (int i = 1; i <= 10; ++i)
        row.emplace_back("T" + std::to_string(i), "t" + std::to_string(i));
    row.insert(row.end(), {{"Amount2", "a2"}, {"Amount3", "a3"}, {"ConfirmDate", "20240104"}, {"ConfirmTime", "235959"},
                           {"Amount0", "a0"}, {"Amount1", "a1"}});
    return row;
}

// The balance record of HKBalanceRowAttrs.
inline std::vector<std::string> HKBalanceRecord(const std::string& aid = "A1")
{
    return {aid,  "",   "HKD", "t2", "t1", "1000.5", "900", "20240104", "235959", "", "20240105", "t3",
            "t4", "t5", "t6",  "t7", "t8", "t9",     "t10", "a2",       "a3",     "a0", "a1"};
}
