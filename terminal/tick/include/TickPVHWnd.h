// CTickPVHWnd: the base of the symbol-detail pane's price-volume windows (the tables 4 and 21 and
// the chart 5). It sums the volume traded at each price from the day's ticks and, in the ten-day
// view, from the stock object's ten-day block, builds the array the window shows, coarsens it on
// request and owns the control strip at the right edge: zoom buttons 7601-7603, day buttons
// 7604/7605 and the scroll bar 7606.
#pragma once

#include "FlatScrollbar.h"
#include "OVIconButton.h"
#include "OVTwoStateBtn.h"
#include "SessionArray.h"
#include "TickChildWnd.h"
#include "TickPVHTips.h"

#include <afxcmn.h>

class CStockKey;

// Colour scheme entries of the price-volume windows.
enum TickPVHColor
{
    kPVHColorBG = 20,
    kPVHColorNormal = 27,        // "PriceNormal"
    kPVHColorUp = 28,            // "PriceUp"
    kPVHColorDown = 29,          // "PriceDown"
    kPVHColorUpLimitBk = 31,     // "PriceUpLimitBK"
    kPVHColorDownLimitBk = 33,   // "PriceDownLimitBK"
    kPVHColorUpLimit = 347,      // "CI_UpLimitText"
    kPVHColorDownLimit = 348,    // "CI_DownLimitText"
};

class CTickPVHWnd : public CTickChildWnd
{
    DECLARE_DYNAMIC(CTickPVHWnd)
public:
    enum
    {
        kZoomIn = 7601,    // "收斂"
        kZoomOut = 7602,   // "發散"
        kZoomReset = 7603, // "回復"
        kOneDay = 7604,    // "一日"
        kTenDays = 7605,   // "十日"
        kScrollBarId = 7606,
        kStripWidth = 16,
        kTickList = 1,
        kMaxZoom = 6,
    };

    CTickPVHWnd();
    ~CTickPVHWnd() override;

    // In this order after the base's operations.
    virtual void LayoutControls();
    virtual void GetControlRects(RECT& r7605, RECT& r7604, RECT& r7603, RECT& r7602, RECT& r7601, RECT& rScroll);
    // Types 1-27 except 5, 8 and 21-25; 0 without a stock object.
    virtual BOOL IsSymbolSupported() const;
    virtual void UpdateScroll(BOOL bRecentre);
    virtual void UpdatePriceRange();

    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    void OnColorsChanged() override;
    // The shared back buffer filled with the background, the content drawn over the paint area.
    void Draw(CDC* pDC) override;
    // The content over the client area, then the strip's controls.
    void PrintDraw(CDC* pDC, int nScale) override;

    // Adds the day's ticks after the last one added (all of them with bReset); 1 when any was.
    BOOL AddTodayTicks(BOOL bReset);
    void LoadTenDayData();
    void BuildDisplayArray(CStockKey* pKey);
    void ApplyZoom(BOOL bResetLevel);
    void ClearSourceArrays();
    void ClearDisplayArray();
    // 1 when the trading date and the ten-day block's date are both known; bDiffers then says
    // whether they differ.
    BOOL CompareDBDate(CStockKey* pKey, BOOL& bDiffers);
    BOOL NeedsTodayTicks(CStockKey* pKey);
    int GetFittingZoomLevel() const;
    static int GetZoomRows(int nLevel);
    void LoadDayMode();
    void SaveDayMode();
    void LoadZoomLevel();
    void SaveZoomLevel();
    void UpdateDayButtons();
    // The last price (field 48); -1 without one.
    int GetCurrentPrice() const;
    // The client area less the borders, and less the strip with bWithStrip.
    CRect GetContentRect(CDC* pDC, BOOL bWithStrip) const;
    // "本商品無" and the window's caption at the top left.
    void DrawUnavailable(CDC* pDC, const RECT& rcClient);

    int GetDayMode() const { return m_nDayMode; }
    int GetZoomLevel() const { return m_nZoom; }
    BOOL IsPriceOrder() const { return m_bPriceOrder; }
    BOOL IsPositioned() const { return m_bPositioned; }
    int GetLastTickIndex() const { return m_nLastTick; }
    CSessionArray& GetDisplayArray() { return m_display; }
    CSessionArray& GetTodayArray() { return m_today; }
    CSessionArray& GetTenDayArray() { return m_tenDay; }
    CFlatScrollbar& GetScrollBar() { return m_scroll; }
    CToolTipCtrl& GetToolTip() { return m_toolTip; }

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnZoomCommand(UINT nID);
    afx_msg void OnDayCommand(UINT nID);
    afx_msg BOOL OnToolTipNeedText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    // The chart keeps 1 pixel at the left and one more before the strip; its caption differs.
    virtual BOOL IsChartWnd() const { return FALSE; }
    // The tip control of the rows or levels (the chart has its own).
    virtual CToolTipCtrl& GetRowTipCtrl() { return m_toolTip; }
    // Reload from the stock object (the event's zoom reset flag).
    void Reload(BOOL bResetZoom);
    // The subclasses' reload on a new symbol or on showing: only for supported symbols, with
    // the scroll bar's colours.
    void ReloadIfSupported(BOOL bShow);
    // The content of a supported symbol, else the unavailable text.
    void DrawBody(CDC* pDC, const CRect& rcClient, const CRect& rcUpdate);
    virtual void DrawSupported(CDC* pDC, const CRect& rcClient, const CRect& rcUpdate);
    // The strip's controls placed from the bottom up; rectangles empty for those without room.
    void GetStripRects(RECT& r7605, RECT& r7604, RECT& r7603, RECT& r7602, RECT& r7601, RECT& rScroll);
    void PlaceStrip(BOOL bScrollDisabled);
    // The strip's controls printed at their places (viewport moved by nScale).
    void PrintStrip(CDC* pDC, int nScale);
    // Marks the page document modified (the commands change what the page keeps).
    virtual void MarkPageModified();
    void FocusOwner();
    // The volume text of a level (as field 51 of the symbol); the price text of a price.
    void GetVolumeText(CStockKey* pKey, double dVolume, CString& strText) const;
    // Tips of the levels: the text of a level as its tip shows it.
    void GetLevelTip(CStockKey* pKey, const CSession& level, const CString& strVolume, CString& strTip) const;

    CSessionArray m_today;
    CSessionArray m_tenDay;
    CSessionArray m_display;
    int m_nLastTick;
    BOOL m_bPositioned;
    int m_nDayMode;
    int m_nZoom;
    BOOL m_bPriceOrder;
    COVIconButton m_zoom[3];   // 7601-7603
    COVTwoStateBtn m_days[2];  // 7604, 7605
    CFlatScrollbar m_scroll;   // 7606
    CToolTipCtrl m_toolTip;
    CTickPVHTips m_rowTips; // the rows' or levels' tips, by level index
};
