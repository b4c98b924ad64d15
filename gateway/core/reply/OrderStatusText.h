#pragma once
// Status texts of the order-query pages: the table of status codes and the partly-filled and
// failed texts (Big5).
#include <map>
#include <string>

class OrderStatusText
{
public:
    OrderStatusText();

    // Code 30 or 97 partly filled (0 < filled != ordered): the partly-filled text. Otherwise a
    // code in the table (exact text): its text. Otherwise, a code above 90: failFlag "1" and
    // the failed text; else both outputs unchanged.
    void Resolve(const std::string& code, int filled, int ordered, std::string& failFlag,
                 std::string& status) const;

    const std::map<std::string, std::string>& GetTable() const { return m_table; }

private:
    std::map<std::string, std::string> m_table;
    std::string m_strPartlyFilled;
    std::string m_strFailed;
};
