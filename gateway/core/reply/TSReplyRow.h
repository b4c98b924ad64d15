#pragma once
// One Row of a broker reply as its parser holds it: the broker's verdict on the row and the
// texts of the page's attributes in the parser's read order.
#include <string>

#include "TSText.h"

class CTSReplyRow
{
public:
    explicit CTSReplyRow(size_t attrCount) : m_values(attrCount) {}

    // The text of the attribute at index of the read order; empty when it was not read.
    const std::string& operator[](size_t index) const { return m_values[index]; }
    size_t Size() const { return m_values.size(); }

    // 0, or 8200 when the Row carried ErrCode or ErrMsg.
    int m_nStatus = 0;
    std::string m_strErrCode;
    std::string m_strErrMsg;
    TSTexts m_values;
    // Attributes read: the index of the first one absent or unreadable, or Size() when all were.
    size_t m_nRead = 0;
};
