/*
 * Fills a table from status code to text once in the constructor, then answers lookups from it,
 * with the fill quantities taking precedence over the table.
 */
#include "OrderStatusText.h"

#include "TSText.h"

OrderStatusText::OrderStatusText()
    : m_strPartlyFilled("部分成交"), m_strFailed("委託失敗")
{
    static const char* const kPairs[][2] = {
        {"0", "新單待送出"},  {"5", "新單待送出"},  {"10", "新單已送出"}, {"30", "委託成功"},
        {"40", "改量待送出"}, {"45", "改量已送出"}, {"60", "改量已送出"}, {"50", "刪單待送出"},
        {"55", "刪單已送出"}, {"70", "刪單已送出"}, {"99", "已刪除"},     {"97", "未完全成交"},
        {"98", "完全成交"},
    };
    for (const auto& pair : kPairs)
        m_table[pair[0]] = pair[1];
}

void OrderStatusText::Resolve(const std::string& code, int filled, int ordered,
                              std::string& failFlag, std::string& status) const
{
    const int value = TSIntValue(code);
    // Tested before the table because 30 and 97 are also keys there: code 30 with 200 of 1000
    // filled is partly filled, with 1000 of 1000 the table text.
    if ((value == 30 || value == 97) && filled != ordered && filled > 0) {
        status = m_strPartlyFilled;
        return;
    }
    const auto found = m_table.find(code);
    if (found != m_table.end()) {
        status = found->second;
        return;
    }
    if (value > 90) {
        failFlag = "1";
        status = m_strFailed;
    }
}
