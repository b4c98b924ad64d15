#pragma once
// Broker replies built for the tests: a Row from its attributes in order, the page around rows.
#include <string>
#include <utility>
#include <vector>

typedef std::vector<std::pair<std::string, std::string>> TSRowAttrs;

// <Row a='v' ...> in the given order; values are written as given (escape them yourself).
inline std::string RowXml(const TSRowAttrs& attrs)
{
    std::string row = "<Row";
    for (const auto& a : attrs)
        row += " " + a.first + "='" + a.second + "'";
    return row + "/>";
}

// attrs without the one named.
inline TSRowAttrs Without(TSRowAttrs attrs, const std::string& name)
{
    for (auto it = attrs.begin(); it != attrs.end(); ++it)
        if (it->first == name) {
            attrs.erase(it);
            break;
        }
    return attrs;
}

// attrs with the value of name replaced (appended when absent).
inline TSRowAttrs With(TSRowAttrs attrs, const std::string& name, const std::string& value)
{
    for (auto& a : attrs)
        if (a.first == name) {
            a.second = value;
            return attrs;
        }
    attrs.emplace_back(name, value);
    return attrs;
}

// The page: declaration, Result with its ServerTime, Data holding the rows.
inline std::string ReplyXml(const std::string& rows, const std::string& serverTime = "2024/01/02 09:01:02")
{
    return "<?xml version='1.0' encoding='big5' ?>\r\n<Result ServerTime='" + serverTime + "'><Data>" + rows +
           "</Data></Result>";
}

// A complete order-query Row: its 25 attributes in the page's order.
inline TSRowAttrs QueryOrderRow()
{
    return {
        {"OID", "O1"},           {"AID", "A1"},          {"CreateTime", "20240102 090102"},
        {"TDate", "20240102"},   {"TT", "0"},            {"OT", "1"},
        {"Closed", "N"},         {"BS", "B"},            {"StockID", "2330"},
        {"Qoriginal", "5000"},   {"Price", "61.5"},      {"PriceType", "0"},
        {"OrderNo", "X0001"},    {"Qcurrent", "3000"},   {"Qnext", "2000"},
        {"Qmatched", "1000"},    {"MatchPrice", "61.0"}, {"ConfirmTime", "090103"},
        {"Code", "C1"},          {"State", "99"},        {"StateMsg", "許可已刪除"},
        {"CodeMsg", ""},         {"CanCancel", "Y"},     {"CanModify", "y"},
        {"Source", "W"},
    };
}
