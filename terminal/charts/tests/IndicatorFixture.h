// Helpers of the indicator tests: a colour scheme with a distinct colour per entry, input lists
// of bar records, bars of a drawing context (drawn into a CDibCanvas, whose pixels the tests
// read), an indicator of any id and draw style whose values the tests set, and an entry of the
// settings' indicator lists shown as a sub-chart.
#pragma once

#include <afxwin.h>

#include <algorithm>
#include <vector>

#include "ColorSet.h"
#include "DibCanvas.h"
#include "IndicatorBase.h"
#include "IndicatorSetting.h"
#include "KChartModeData.h"
#include "OVHistData.h"
#include "OVSaveBmp.h"
#include "TAObj.h"

#include <gtest/gtest.h>

// Entry nEntry of frequency nFreq's indicator list shown as a sub-chart: indicator nID with up to
// three parameters.
inline void IndicatorFixtureShowEntry(CKChartModeData& s, int nFreq, int nEntry, int nID, int p1, int p2 = 0,
                                      int p3 = 0)
{
    CIndicatorSetting* p = s.GetIndicator(nFreq, nEntry);
    ASSERT_TRUE(p != NULL);
    p->SetSubChart(1);
    p->SetID(1, nID);
    p->SetParam(0, p1);
    p->SetParam(1, p2);
    p->SetParam(2, p3);
}

// Entry n of the test scheme: red n & 255, green 40 + 60 * (n >> 8), blue 90 + n % 7 * 20.
inline COLORREF IndicatorFixtureColor(int n)
{
    return RGB(n & 255, 40 + 60 * (n >> 8), 90 + n % 7 * 20);
}

inline void IndicatorFixtureFillColors(CColorSet& colors)
{
    for (int i = 0; i < CColorSet::ColorCount; ++i)
        colors.SetColor(i, IndicatorFixtureColor(i));
}

// An input list of bars with these closes (open close - 1, high close + 2, low close - 2), dated
// day by day from 20170101 on; a close of 0 makes a bar with no prices.
class CIndicatorFixtureBars
{
public:
    explicit CIndicatorFixtureBars(const std::vector<int>& closes, double dVolume = 1000)
    {
        for (size_t i = 0; i < closes.size(); ++i)
        {
            const int c = closes[i];
            CTABarRecord* p = new CTABarRecord;
            p->SetDate(20170101 + (int)i);
            if (c != 0)
            {
                p->SetClose(c);
                p->SetOpen(c - 1);
                p->SetHigh(c + 2);
                p->SetLow(c - 2);
            }
            p->SetVolume(dVolume);
            list.Add(p);
        }
    }
    ~CIndicatorFixtureBars() { FreeBarList(list); }
    int Count() const { return (int)list.GetSize(); }
    CTABarList list;
};

// Price bars for a drawing context: every bar priced unless listed in the gaps.
inline std::vector<OVHistData> IndicatorFixturePriceBars(int n, const std::vector<int>& gaps = {})
{
    std::vector<OVHistData> bars((size_t)n);
    for (int i = 0; i < n; ++i)
    {
        OVHistData& b = bars[(size_t)i];
        b.nDate = 20170101 + i;
        b.nClose = b.nOpen = b.nHigh = b.nLow = 100 + i;
        b.dVolume = 1000;
    }
    for (int g : gaps)
        bars[(size_t)g].nClose = bars[(size_t)g].nOpen = bars[(size_t)g].nHigh = bars[(size_t)g].nLow = 0;
    return bars;
}

// An indicator of any id and style whose value records the tests add; Calc runs the routine set.
class CIndicatorFixtureProbe : public CIndicatorBase
{
public:
    CIndicatorFixtureProbe(int nID, int nStyle, CTAObj* pOwner, int nP1 = 0, int nP2 = 0, int nP3 = 0,
                           int nSymbolType = 1)
        : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner), m_nStyle(nStyle), m_pfnRoutine(NULL),
          m_nCalcs(0), m_nRecalcs(0), m_nExtra(-1), m_nLast(-1), m_nKind(-1), m_bFail(FALSE)
    {
    }
    int Calc(CStockKey*, CTABarList* pBars, int nCount, int nLast, int nKind) override
    {
        ++m_nCalcs;
        m_nLast = nLast;
        m_nKind = nKind;
        m_seen.clear();
        for (INT_PTR i = 0; pBars != NULL && i < pBars->GetSize(); ++i)
            m_seen.push_back((*pBars)[i]->GetClose());
        if (m_bFail)
            return 0;
        if (m_pfnRoutine == NULL)
            return pBars != NULL && pBars->GetSize() > 0 ? 1 : 0;
        return RunCalc(pBars, nCount, m_pfnRoutine);
    }
    int Recalc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nExtra, int nKind) override
    {
        ++m_nRecalcs;
        m_nExtra = nExtra;
        return CIndicatorBase::Recalc(pKey, pBars, nCount, nLast, nExtra, nKind);
    }
    int GetDrawStyle() override { return m_nStyle; }
    void GetLineName(CString& strText, int nLine, CStockKey*) override { strText.Format("L%d", nLine); }
    // Records 0..n-1 dated from 20170101, line 0 from the values (TA_NO_VALUE allowed).
    void SetLine0(const std::vector<double>& values)
    {
        ClearValues();
        for (size_t i = 0; i < values.size(); ++i)
            AddValue(20170101 + (int)i, 0, values[i], TA_NO_VALUE, TA_NO_VALUE);
        SetValidCount((int)values.size());
    }
    int m_nStyle;
    TACalcRoutine m_pfnRoutine;
    int m_nCalcs, m_nRecalcs, m_nExtra, m_nLast, m_nKind;
    BOOL m_bFail;
    // The closes of the last input list.
    std::vector<int> m_seen;
};
