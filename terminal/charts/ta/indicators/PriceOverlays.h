#pragma once
// The overlays of the main (price) panel: the six moving averages, the alligator, the moving
// average channel, the Bollinger band and the parabolic SAR.
#include "IndicatorBase.h"

// 3001-3006: the simple average of p1 closes.
class CIndicatorMA : public CIndicatorBase
{
public:
    CIndicatorMA(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    void DrawBody(CDC* pDC, const TADrawContext& ctx) override;
    BOOL IsValidValue(double dValue, int nLine) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    COLORREF GetLineColor(int nLine) override;
    int GetDrawStyle() override { return 1; }
};

// 3007: jaw, teeth and lips (periods 13, 8, 5 shifted by 8, 5, 3 bars).
class CIndicatorAlligator : public CIndicatorBase
{
public:
    CIndicatorAlligator(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetMaxPeriod() override { return 420; }
    void DrawBody(CDC* pDC, const TADrawContext& ctx) override;
    BOOL IsValidValue(double dValue, int nLine) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    COLORREF GetLineColor(int nLine) override;
    int GetDrawStyle() override { return 3; }
};

// 3008: the average of p1 closes with bands p2 percent above and p3 percent below.
class CIndicatorMAChannel : public CIndicatorBase
{
public:
    CIndicatorMAChannel(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    void DrawBody(CDC* pDC, const TADrawContext& ctx) override;
    BOOL IsValidValue(double dValue, int nLine) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    COLORREF GetLineColor(int nLine) override;
    int GetDrawStyle() override { return 3; }
};

// 3009: the average of p1 closes with bands p2 and p3 standard deviations away.
class CIndicatorBBand : public CIndicatorBase
{
public:
    CIndicatorBBand(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    void DrawBody(CDC* pDC, const TADrawContext& ctx) override;
    BOOL IsValidValue(double dValue, int nLine) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    COLORREF GetLineColor(int nLine) override;
    int GetDrawStyle() override { return 3; }
};

// 3010: parabolic stop and reverse; p1, p2 in hundredths, p3 in tenths.
class CIndicatorSAR : public CIndicatorBase
{
public:
    CIndicatorSAR(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);
    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetMaxPeriod() override { return 420; }
    void DrawBody(CDC* pDC, const TADrawContext& ctx) override;
    BOOL IsValidValue(double dValue, int nLine) override;
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    COLORREF GetLineColor(int nLine) override;
    int GetDrawStyle() override { return 14; }
};
