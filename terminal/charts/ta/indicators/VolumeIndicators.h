#pragma once
// The volume indicators of a sub-chart panel (ids 2001-2006): the volume panel with two
// averages, OBV, volume accumulation and its cumulative line, VR and TAPI. The volume panel draws
// its own coloured bars; the others are drawn by the base as lines.
#include "IndicatorBase.h"

// 2001: volume and its p2-bar and p3-bar averages. The given p1 and p2 become p2 and p3; p1 is 1
// (the volume is its own 1-bar average).
class CIndicatorVolume : public CIndicatorBase
{
public:
    CIndicatorVolume(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    void DrawBody(CDC* pDC, const TADrawContext& ctx) override;
    BOOL IsValidValue(double dValue, int nLine) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    COLORREF GetLineColor(int nLine) override;
    int GetDrawStyle() override;

    // The colour entry of bar i's volume: "Text" for bar 0 and an unchanged close, else
    // "PriceUp" or "PriceDown" against the close of bar i - 1.
    static int GetBarColorEntry(const TADrawContext& ctx, int i);
    // The largest volume drawn by the last DrawBody (0 when no bar was drawn).
    double GetLargestDrawn() const { return m_dLargestDrawn; }

private:
    double m_dLargestDrawn;
};

// 2002: on-balance volume, re-based every p1 (300) bars of the shown range's end.
class CIndicatorOBV : public CIndicatorBase
{
public:
    CIndicatorOBV(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;
};

// 2003: the volume accumulation of each bar.
class CIndicatorVAOsc : public CIndicatorBase
{
public:
    CIndicatorVAOsc(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;
};

// 2004: the cumulative volume accumulation, re-based every p1 (420) bars.
class CIndicatorVAD : public CIndicatorBase
{
public:
    CIndicatorVAD(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetMaxPeriod() override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;
};

// 2005: volume ratio over p1 bars.
class CIndicatorVR : public CIndicatorBase
{
public:
    CIndicatorVR(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetMaxPeriod() override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;
};

// 2006: volume per price unit of the close, from bar p1 - 1 on.
class CIndicatorTAPI : public CIndicatorBase
{
public:
    CIndicatorTAPI(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    int GetDrawStyle() override;
};
