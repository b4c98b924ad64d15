// Report records of the message service as tests and showcases write them: a domestic fill
// report and an overseas record, each field at its place, blanks between.
#pragma once

#include <string>

namespace report_records {

inline void Put(std::string& record, size_t nAt, const std::string& strField)
{
    if (record.size() < nAt + strField.size())
        record.resize(nAt + strField.size(), ' ');
    record.replace(nAt, strField.size(), strField);
}

inline std::string RightAligned(long long n, size_t nWidth)
{
    std::string s = std::to_string(n);
    return s.size() < nWidth ? std::string(nWidth - s.size(), ' ') + s : s;
}

// Market kind 0, type "01": date yyyymmdd, time hhmmss, price in hundredths.
inline std::string DomesticFill(const char* pszDate, const char* pszTime, const char* pszOrderNo, const char* pszSymbol,
                                char cSide, long nVolume, long nPriceHundredths)
{
    std::string record(70, ' ');
    Put(record, 0, "00");
    Put(record, 8, "01");
    Put(record, 17, pszDate);
    Put(record, 25, pszTime);
    Put(record, 31, pszOrderNo);
    Put(record, 43, pszSymbol);
    Put(record, 49, std::string(1, cSide));
    Put(record, 51, RightAligned(nVolume, 8));
    Put(record, 59, RightAligned(nPriceHundredths, 6));
    return record;
}

// Market kind 2: price as integer part and millionths; nFilled the filled quantity.
inline std::string OverseasRecord(const char* pszDate, const char* pszTime, const char* pszOrderNo, const char* pszSymbol,
                                  char cSide, long long nFilled, long nPrice, long nMillionths)
{
    std::string record(150, ' ');
    Put(record, 0, "02");
    Put(record, 30, pszOrderNo);
    Put(record, 38, pszDate);
    Put(record, 46, pszTime);
    Put(record, 63, RightAligned(nPrice, 8));
    Put(record, 71, RightAligned(nMillionths, 6));
    Put(record, 78, std::string(1, cSide));
    Put(record, 79, pszSymbol);
    Put(record, 112, RightAligned(nFilled, 11));
    return record;
}

} // namespace report_records
