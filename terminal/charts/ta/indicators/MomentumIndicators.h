#pragma once
// The price oscillators of a sub-chart panel (ids 1001-1012): RSI, KD and fast KD, MACD, AR, BR,
// the biases, MA-Osc, momentum, acceleration and Williams %R. Each fills one value record per bar
// through its routine of TACalc.h and names its lines; drawing, value texts and the value axis
// are the base's.
#include "IndicatorBase.h"

// 1001: RSI of p1 and of p2 bars (0-100).
class CIndicatorRSI : public CIndicatorBase
{
public:
    CIndicatorRSI(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetMaxPeriod() override;
    BOOL IsValidValue(double dValue, int nLine) override;
    void GetRangeInt(int& nMax, int& nMin) override;
    int BuildIntTicks(int nRowHeight, int nTop, int nBottom, CArray<int, int>& ticks) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;
};

// 1002 KD and 1003 fast KD over p1 bars: K and D.
class CIndicatorKD : public CIndicatorBase
{
public:
    CIndicatorKD(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetMaxPeriod() override;
    void GetRangeInt(int& nMax, int& nMin) override;
    int BuildIntTicks(int nRowHeight, int nTop, int nBottom, CArray<int, int>& ticks) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;
};

// 1004: DIF of the p1 and p2 averages, its p3 average (MACD) and their difference (OSC) as bars.
class CIndicatorMACD : public CIndicatorBase
{
public:
    CIndicatorMACD(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetMaxPeriod() override;
    BOOL AllowsNegativeAxis(CStockKey* pKey) override;
    void GetRangeInt(int& nMax, int& nMin) override;
    void GetBarAxisRange(int& nMax, int& nMin, int nRowHeight, int nTop, int nBottom) override;
    void GetIntLineRangeByStyle(int& nMax, int& nMin) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;
};

// 1005: AR over p1 bars.
class CIndicatorAR : public CIndicatorBase
{
public:
    CIndicatorAR(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetMaxPeriod() override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;
};

// 1006: BR over p1 bars.
class CIndicatorBR : public CIndicatorBase
{
public:
    CIndicatorBR(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetMaxPeriod() override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;
};

// 1007: the biases of p1, p2 and p3 bars; 1008: bias of p1 bars less bias of p2 bars.
class CIndicatorBias : public CIndicatorBase
{
public:
    CIndicatorBias(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;
};

// 1009: p1-bar average of the close less its p2-bar average, in price units.
class CIndicatorMAOsc : public CIndicatorBase
{
public:
    CIndicatorMAOsc(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;
};

// 1010: close less the close p1 bars earlier, and its p1 average.
class CIndicatorMTM : public CIndicatorBase
{
public:
    CIndicatorMTM(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetMaxPeriod() override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;
};

// 1011: momentum less the momentum p1 bars earlier.
class CIndicatorACC : public CIndicatorBase
{
public:
    CIndicatorACC(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetMaxPeriod() override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;
};

// 1012: Williams %R of p1, p2 and p3 bars (-100 to 0).
class CIndicatorWilliams : public CIndicatorBase
{
public:
    CIndicatorWilliams(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;
};

// The digits 0-9 of a text replaced by their full-width forms.
CString ToFullWidthDigits(LPCSTR pszText);
