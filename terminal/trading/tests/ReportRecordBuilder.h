// Builds fixed-width report records for tests: texts left-aligned and numbers right-aligned at
// their 0-based positions, blanks elsewhere.
#pragma once

#include <string>

class CReportRecordBuilder
{
public:
    // The length is only the starting size: Text lets the record grow when a field runs past its
    // end.
    explicit CReportRecordBuilder(size_t nLength) : m_text(nLength, ' ') {}
    CReportRecordBuilder& Text(size_t nAt, const std::string& text)
    {
        // Growth is filled with blanks. Five characters at position 157 of a 160-character record
        // make it 162 long.
        if (m_text.size() < nAt + text.size())
            m_text.resize(nAt + text.size(), ' ');
        // As many characters are replaced as are written, so later fields keep their positions and
        // a second call can overwrite an earlier field.
        m_text.replace(nAt, text.size(), text);
        return *this;
    }
    CReportRecordBuilder& Number(size_t nAt, size_t nWidth, long long n)
    {
        // A number wider than its field is not cut and runs into the next one, so callers must
        // keep to the width.
        std::string digits = std::to_string(n);
        if (digits.size() < nWidth)
            digits.insert(0, nWidth - digits.size(), ' ');
        return Text(nAt, digits);
    }
    const std::string& Get() const { return m_text; }

    // A domestic order report ("00") or fill ("01"): 2330, 1,000 shares at price hundredths.
    static std::string Domestic(const char* pszType, int nChange, const char* pszOrderNo, char cSide,
                                long long nFirst, long long nPrice, long long nDate = 20261216,
                                long long nTime = 93000, const char* pszCode = "2330")
    {
        // The price is in hundredths, so 108000 means 1,080.00. Position 8 tells an order from a
        // fill, while position 0 is "00" for both.
        CReportRecordBuilder b(160);
        b.Text(0, "00").Text(8, pszType).Number(10, 2, nChange).Text(12, "0").Number(17, 8, nDate)
            .Text(25, Pad(nTime)).Text(31, pszOrderNo).Text(43, pszCode).Text(49, std::string(1, cSide)).Text(50, "0")
            .Number(51, 8, nFirst).Number(59, 6, nPrice).Text(91, "00");
        return b.Get();
    }
    // A Hong Kong (bOverseas false) or overseas record.
    static std::string Foreign(bool bOverseas, int nStatus, const char* pszOrderNo, long long nTime, long long nA,
                               long long nB, long long nC, long long nD, long long nPriceInt, long long nPriceMicro,
                               char cSide, const char* pszCode, const char* pszCurrency, long long nOrderDate = 20261215)
    {
        // The overseas layout has one more digit in each whole-number price part. Fields after the
        // first move by one and those after the second by two, so the currency is at 146 or 148.
        // Both prices get the same value.
        const size_t s = bOverseas ? 1 : 0;
        CReportRecordBuilder b(bOverseas ? 159 : 149);
        b.Text(0, bOverseas ? "02" : "01").Number(16, 2, nStatus).Text(30, pszOrderNo).Number(38, 8, 20261216)
            .Text(46, Pad(nTime)).Number(52, 11, nA).Number(63, 7 + s, nPriceInt).Number(70 + s, 6, nPriceMicro)
            .Text(76 + s, "1").Text(77 + s, std::string(1, cSide)).Text(78 + s, pszCode).Number(100 + s, 11, nB)
            .Number(111 + s, 11, nC).Number(122 + s, 11, nD).Number(133 + s, 7 + s, nPriceInt)
            .Number(140 + 2 * s, 6, nPriceMicro).Text(146 + 2 * s, pszCurrency);
        // Only the overseas record ends with an order date, in its last eight characters.
        if (bOverseas)
            b.Number(151, 8, nOrderDate);
        return b.Get();
    }
    // hhmmss with its leading zeros.
    static std::string Pad(long long nTime)
    {
        // The time must be from 0 to 999999, because the count of zeros is unsigned and can't go
        // below zero. 93005 becomes "093005".
        std::string s = std::to_string(nTime);
        return std::string(6 - s.size(), '0') + s;
    }

private:
    std::string m_text;
};
