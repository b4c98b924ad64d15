// CHKModuleViewWnd: the Hong Kong module view (module 14). So far what its container in the
// symbol-detail pane and its page use: the stock object it shows, the page (window 9676) below a
// header strip with two header windows, its initial update, its font and layout refresh, the
// refresh command, its print drawing and its host.
#pragma once

#include "ChildViewWnd.h"
#include "FontSetting.h"
#include "HKPageWnd.h"
#include "PageTabState.h"

class CStockAttr;
class CTickNoToolChildWnd;
class CovDoc;
class CSymbolListRef;
class CStockList;

// What the view asks of a window that hosts it inside a pane (the symbol-detail pane's
// container implements it).
class IHKModuleHost
{
public:
    // The window the view answers to instead of its parent; null when there is none.
    virtual CWnd* GetHostView() const = 0;
    // The font size of the enclosing pane's settings; 0 without settings.
    virtual int GetHostFontSize() const = 0;

protected:
    ~IHKModuleHost() = default;
};

class CHKModuleViewWnd : public CChildViewWnd, public IPageTabState
{
    DECLARE_DYNCREATE(CHKModuleViewWnd)
public:
    CHKModuleViewWnd();
    ~CHKModuleViewWnd() override;

    // An embedded view belongs to its container's object: destroying its window does not
    // delete it.
    void SetEmbedded(BOOL bEmbedded) { m_bEmbedded = bEmbedded; }
    void SetStock(CStockAttr* pStock) { m_pStock = pStock; }
    CStockAttr* GetStock() const { return m_pStock; }
    void OnInitView() override;
    // The view scaled to the printer's page: with print info the frame's title, "第%d頁,共%d頁"
    // and the local time (a 24-hour dial) at twice the view's size, then the header and the page
    // (or the not-offered notice), centred and 200 units down for orientations 1 and 2.
    void OnPrint(CDC* pDC, int nRange, int nOrientation, CPrintInfo* pInfo) override;
    int GetInitCount() const { return m_nInits; }
    // Takes the font size of the enclosing pane's settings and lays itself out again.
    void RefreshFont();
    int GetFontSize() const { return m_nFontSize; }
    void PrintDraw(CDC* pDC, int nScale);
    // The window the view answers to: the host's view when a pane's container holds it, else
    // its parent.
    CWnd* GetHostWnd() const;
    // The page document of the view the module view answers to; null without one.
    CovDoc* GetPageDocument() const;

    CHKPageWnd& GetPage() { return m_page; }
    // 0 the industry peers, 1 the stock index; null outside.
    CTickNoToolChildWnd* GetHeaderWindow(int nIndex) const;
    // The header strip: the client width, twice the height of the taller of the page's fonts.
    CRect GetHeaderRect();
    void LayoutHeaderWindows();
    // A Hong Kong stock, bond, fund or warrant (type 16, subtype 2, 201, 203 or 204) is shown.
    BOOL IsAnalysisOffered() const;
    // The cursor over the view or its page: the arrow.
    BOOL HandleCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    // Within the header from its left + 3: the width of the symbol's name and code, at most a
    // quarter of the client width; the header itself without page or settings.
    CRect GetSymbolRect();
    // The name and code of the page's symbol ("%s(%s)").
    CString GetDisplayText() const;
    // The header strip: background, the symbol's name (cut with an ellipsis) in its colour, the
    // frame, the underline while hovered.
    void DrawHeader(CDC* pDC);
    // Below the header: "本商品不提供dov分析！" centred at the top.
    void DrawNotOffered(CDC* pDC);
    void TrackHover(CPoint point);
    BOOL IsHover() const { return m_nHover != 0; }
    // The document address's symbol: the query (after ";PG," when it holds one) up to the first
    // "|".
    CString GetAddressSymbol() const;
    // 0x601: every occurrence of the address's symbol replaced by the new one, the history entry
    // updated, the page switched; the page and header windows shown by availability.
    void SwitchToSymbol(LPCTSTR pszSymbol);
    CFontSetting& GetFontSetting() { return m_fontSetting; }
    // The watch list the address names after its first "|"; FALSE without one.
    BOOL GetAddressListRef(CSymbolListRef& ref) const;
    // With the list and the address's symbol: a symbol after and before it (a missing symbol
    // counts as the first).
    void UpdateNavigation();
    // 6204 / 6205: the address's list symbol before / after the current one (its first when the
    // current one is missing); nothing past either end. FALSE when nothing moved.
    BOOL StepSymbol(BOOL bForward);
    // 6105 / 6106 / 6107: the page settings' size a step up, down or back to the default; when it
    // changed the header and the page are laid out in the new fonts. TRUE when it changed.
    BOOL ChangeFontSize(UINT nCmd);
    BOOL HasNext() const { return m_nHasNext != 0; }
    BOOL HasPrevious() const { return m_nHasPrevious != 0; }
    // The page's tab-state text, kept by the page history with the module address; empty without
    // the page's window.
    CString GetTabStateText() const override;

protected:
    void PostNcDestroy() override;
    // The class of a header window (0 or 1).
    virtual CRuntimeClass* GetHeaderWindowClass(int nIndex) const;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnReload(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSymbolChosen(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    // On the name: the symbol's menu with "加入自選商品組合..." (6118) once the page has its list;
    // elsewhere, embedded in a symbol-detail pane, that pane's menu; a stand-alone view shows none.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnStepSymbol(UINT nID);
    afx_msg void OnUpdateStepSymbol(CCmdUI* pCmdUI);
    afx_msg void OnFontSize(UINT nID);
    afx_msg void OnUpdateFontSize(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRefresh(CCmdUI* pCmdUI);
    afx_msg void OnAddToList();
    DECLARE_MESSAGE_MAP()

    IHKModuleHost* GetHolder() const;
    // Page and header windows shown and enabled when the analysis is offered, else hidden.
    void ShowByAvailability();

    CHKPageWnd m_page;
    CTickNoToolChildWnd* m_pHeaders[2];
    BOOL m_bInitialised;
    CFontSetting m_fontSetting;
    int m_nHover;
    int m_nHasNext;
    int m_nHasPrevious;
    // The header's fonts: one step above the enclosing symbol-detail pane's when embedded, else
    // the view's own.
    CFontEntry* HeaderFont(int nKind);

    CStockAttr* m_pStock;
    int m_nInits;
    int m_nFontSize;
    BOOL m_bEmbedded;
};
