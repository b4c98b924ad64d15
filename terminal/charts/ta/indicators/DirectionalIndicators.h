#pragma once
// The directional, psychological and range oscillators (ids 1013-1019): DMI, DMI-Osc, the
// psychological line, CCI, A/D-Osc, A/DI and HL-Osc. Each fills one record per bar through its
// routine of TACalc.h; drawing, legend, texts and axis are the base's.
#include "IndicatorBase.h"

// 1013: +DI, -DI and ADX of p1 bars.
class CIndicatorDMI : public CIndicatorBase
{
public:
    CIndicatorDMI(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetDrawStyle() override { return 3; }
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetMaxPeriod() override { return 420; }
};

// 1014: +DI - (-DI); loads at least 270 warm-up bars (p3).
class CIndicatorDMIOsc : public CIndicatorBase
{
public:
    CIndicatorDMIOsc(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetDrawStyle() override { return 1; }
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
};

// 1015: share of rising closes over p1 and over p2 bars, in percent.
class CIndicatorPsychology : public CIndicatorBase
{
public:
    CIndicatorPsychology(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetDrawStyle() override { return 2; }
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    // One bar more than the longest window: every window needs the close before it.
    int GetMaxPeriod() override;
};

// 1016: commodity channel index (line 0); typical price and its average in lines 1 and 2.
class CIndicatorCCI : public CIndicatorBase
{
public:
    CIndicatorCCI(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetDrawStyle() override { return 1; }
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
};

// 1017: where close - open lies in the bar's range, 0 to 100.
class CIndicatorADOsc : public CIndicatorBase
{
public:
    CIndicatorADOsc(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetDrawStyle() override { return 1; }
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    // Values of 0 and more; never the no-value mark.
    BOOL IsValidValue(double dValue, int nLine) override;
};

// 1018: accumulation/distribution line in price units, 0 at the anchor bar. Like HL-Osc it keeps
// the base's value test, so that bars without a value (gaps, the first bars) are neither drawn nor
// measured.
class CIndicatorADI : public CIndicatorBase
{
public:
    CIndicatorADI(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetDrawStyle() override { return 1; }
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetMaxPeriod() override { return 420; }
};

// 1019: (high - previous close) over the true range, in percent.
class CIndicatorHLOsc : public CIndicatorBase
{
public:
    CIndicatorHLOsc(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetDrawStyle() override { return 1; }
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
};
