// The input list of an indicator over a bar table; the records go with it.
#pragma once

#include "TABarRecord.h"
#include "TACalcFixture.h"

struct CIndicatorTableBars
{
    CTABarList list;
    explicit CIndicatorTableBars(const tatest::BarTable& t)
    {
        for (int i = 0; i < t.Count(); ++i)
            list.Add(new CTABarRecord(t.date[i], t.time[i], t.open[i], t.high[i], t.low[i], t.close[i], t.volume[i],
                                      CTADoubleArray()));
    }
    ~CIndicatorTableBars() { FreeBarList(list); }
    CIndicatorTableBars(const CIndicatorTableBars&) = delete;
    CIndicatorTableBars& operator=(const CIndicatorTableBars&) = delete;
    int Count() const { return (int)list.GetSize(); }
};
