#pragma once
// The overseas queries' reading of the gateway's Hong Kong result fields: a record's fields by
// index, and a typed result read from a query's answer.
#include <cstdlib>

#include "KRProxy2.h"
#include "KRQueryRoad.h"

namespace krhk {

// One answer record's fields, read by index; a missing field is empty.
class CHKFields
{
public:
    explicit CHKFields(const std::vector<std::string>& fields) : m_fields(fields) {}
    const std::string& At(size_t n) const
    {
        static const std::string empty;
        return n < m_fields.size() ? m_fields[n] : empty;
    }
    INT32 Int(size_t n) const { return (INT32)strtol(At(n).c_str(), NULL, 10); }
    double Real(size_t n) const { return strtod(At(n).c_str(), NULL); }
    INT32 Side(size_t n) const
    {
        const std::string& s = At(n);
        return s == "B" || s == "1" ? 'B' : s == "S" || s == "2" ? 'S' : 'N';
    }
    // A date and a time field as yyyymmddhhmmss; empty without an eight-digit date.
    std::string Stamp(size_t nDate, size_t nTime) const
    {
        std::string date = Digits(At(nDate));
        if (date.size() < 8)
            return std::string();
        date.resize(8);
        std::string time = Digits(At(nTime));
        time.resize(6, '0');
        return date + time;
    }
    // A yyyymmdd date field as a number; 0 without eight digits.
    INT32 Date(size_t n) const
    {
        const std::string date = Digits(At(n));
        return date.size() >= 8 ? (INT32)strtol(date.substr(0, 8).c_str(), NULL, 10) : 0;
    }
    // The digits of a field as a number.
    INT32 Number(size_t n) const { return (INT32)strtol(Digits(At(n)).c_str(), NULL, 10); }
    template <size_t N>
    void Copy(char (&field)[N], size_t n) const
    {
        KRSetText(field, At(n).c_str());
    }

private:
    static std::string Digits(const std::string& text)
    {
        std::string out;
        for (char c : text)
            if (c >= '0' && c <= '9')
                out += c;
        return out;
    }
    const std::vector<std::string>& m_fields;
};

template <class Record, class Convert>
BOOL ReadHKQuery(ITSResult* pResult, int nQuery, KRPQueryResult<Record>* pOut, Convert convert)
{
    const KRQueryAnswer* pAnswer = pOut != NULL ? KRQueryAnswerOf(pResult, nQuery) : NULL;
    if (pAnswer == NULL)
        return FALSE;
    pOut->m_records.clear();
    pOut->m_strTime = KRQueryTimeText(pAnswer->strServerTime);
    for (const std::vector<std::string>& fields : pAnswer->records)
    {
        Record record;
        convert(fields, record);
        pOut->m_records.push_back(record);
    }
    return TRUE;
}

} // namespace krhk
