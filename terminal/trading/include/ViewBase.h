#pragma once
// CViewBase: the base of the trading and account views that the trade-view host creates by class
// name: trade-type code, footer strip (HTML from the trading library), the hooks of the host,
// a bottom-up layout rule for footer, summary list and grid, and a buffered background.
#include <afxcmn.h>
#include <afxwin.h>

class CHtmlMessageWnd;
class CXTPPropExchangeXMLNode;

#define IDC_VIEW_FOOTER 6932
// The empty form of the base (60 by 24 dialog units).
#define IDD_VIEW_BASE 426

class CViewBase : public CScrollView
{
    DECLARE_DYNCREATE(CViewBase)
public:
    CViewBase();
    explicit CViewBase(UINT nIDTemplate);
    ~CViewBase() override;

    virtual void SetViewData(int nCode);
    // Reads (loading) or writes (storing) the view's own configuration element.
    virtual void DoPropExchange(CXTPPropExchangeXMLNode* pPX);
    virtual void OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected);
    virtual void ClearRows();
    // Footer, then the summary list, bottom up; the fill window takes the rest below its top.
    virtual void RecalcLayout(CRect rcArea, CWnd* pFill, CListCtrl* pList, int nListWidth, CWnd* pBottom);
    virtual CRect DockBottom(CRect rcArea, CWnd* pWnd);
    virtual CRect DockListBottom(CRect rcArea, CListCtrl* pList, int nListWidth);
    virtual CRect FillRest(CRect rcArea, CWnd* pWnd);
    virtual void PaintView();

    int GetViewData() const { return m_nViewData; }
    UINT GetTemplateId() const { return m_nIDTemplate; }
    BOOL GetIndicator() const { return m_bIndicator; }
    void SetIndicator(BOOL bOn) { m_bIndicator = bOn; }
    UINT GetFooterId() const { return m_nFooterId; }
    void SetFooterId(UINT nId) { m_nFooterId = nId; }
    // Shows the library's footer nId; 1 (nothing changes when the library has no text for it).
    int LoadFooter(UINT nId);
    // Pixel height of the footer strip; 0 without one.
    int GetFooterHeight() const;
    CHtmlMessageWnd* GetFooterWnd() const { return m_pFooter; }
    // Takes the footer strip off the bottom of a client rectangle.
    void ExcludeFooter(CRect& rc) const;

    // Query code of a trade-type selector code (futures and options queries).
    static int ConvertTradeType(int nCode);

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL EnsureFooterWindow();
    // The background without the footer, through a buffer, then the form's own painting; into a
    // given device context as well (WM_PAINT with one).
    virtual void PaintBackground(CDC* pDC);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    int m_nViewData = -1;
    BOOL m_bIndicator = TRUE;
    UINT m_nFooterId = 0;
    int m_nFooterHeight = 0;
    CHtmlMessageWnd* m_pFooter = nullptr;
    UINT m_nIDTemplate;
};

// Shared helpers of the trading views.
class CMarketInfo;
class CExchangeInfo;
// Fills a trade-type selector (securities or futures and options kinds); FALSE without a window.
BOOL FillTradeTypeCombo(CComboBox* pCombo, BOOL bSecurities);
// "code:message" becomes two labelled lines; a text without ':' stays.
void ViewFormatErrorText(CString& strText);
CString ViewOffsetText(int nCode);
CString ViewTimeInForceText(char ch);
CString ViewListingText(char ch);
// "name(symbol)" with the symbol cut at its '.'; the cut symbol when there is no name.
CString ViewSymbolDisplayText(LPCTSTR pszSymbol, LPCTSTR pszName);
// The name of the market whose code (by suffix: the text after '.') or id matches.
BOOL ViewLookupMarketName(CString& strName, LPCTSTR pszText, BOOL bBySuffix,
                          const CArray<CMarketInfo*, CMarketInfo*>& markets);
BOOL ViewLookupExchangeName(CString& strName, LPCTSTR pszText, const CArray<CExchangeInfo*, CExchangeInfo*>& exchanges);
BOOL IsFolderPath(LPCTSTR pszPath);
