#pragma once
// The bars of one calculation as the arrays the indicator routines read: built from a list of
// bar records, with the anchor number of the cumulative volume lines.
#include "TABarRecord.h"
#include "TACalc.h"

#include <vector>

class CTABarSet
{
public:
    CTABarSet();

    // Copies the fields of nCount records; a null record is a gap (date 0). Extra values beyond
    // the four a view carries are left out; a record with fewer reads 0 for the others.
    void Assign(const CTABarRecord* const* ppBars, int nCount, INT32 nAnchor);

    int GetCount() const { return (int)m_date.size(); }
    INT32 GetAnchor() const { return m_nAnchor; }
    // Valid until the next Assign.
    TABarView GetView() const;

private:
    std::vector<std::int32_t> m_date, m_time, m_open, m_high, m_low, m_close;
    std::vector<double> m_volume;
    std::vector<double> m_extra[4];
    INT32 m_nAnchor;
};
