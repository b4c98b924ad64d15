#pragma once
// CViewBalanceBase: the cash side of an overseas or Hong Kong account on a form of captioned,
// display-only lists (CViewTLRMoney, CViewHKMoney): the bank-balance query, the update-time line
// from the last record, the bank's balance page in the system's web browser (http and https
// only) and the horizontal gradient background under a graded title band.
#include <KRProxy2.h>
#include <XTButton.h>
#include <XTListCtrl.h>

#include "TitleLabels.h"
#include "ViewTitleBase.h"
#include "ViewTitleListView.h"

#define IDC_BALANCE_CAPTION1 1141
#define IDC_BALANCE_CAPTION2 1142
#define IDC_BALANCE_CAPTION3 1143
#define IDC_BALANCE_UPDATE 1144
#define IDC_BALANCE_CAPTION4 1145
#define IDC_BALANCE_CAPTION5 1146
#define IDC_BALANCE_LIST1 1201
#define IDC_BALANCE_LIST5 1205
#define IDC_BALANCE_BANKPAGE 6698

// A list column: caption, width, format.
struct BALANCE_COLUMN
{
    LPCTSTR pszCaption;
    int nWidth;
    int nFormat;
};

// An address the bank-page command may open: http or https with a host.
BOOL ViewIsWebPageAddress(LPCTSTR pszAddress);
// Opens the address in a new, visible system web browser (put_Visible, Navigate2); the browser
// is let go at once. FALSE when it is no web address or the browser cannot be made.
BOOL ViewOpenBrowserPage(LPCTSTR pszAddress);

class CViewBalanceBase : public CViewTitleBase
{
    DECLARE_DYNAMIC(CViewBalanceBase)
public:
    static const int kMaxLists = 5;

    CViewBalanceBase(UINT nIDTemplate, int nLists);
    ~CViewBalanceBase() override;

    void OnInitialUpdate() override;
    // The bank balances of the selected account; 0 (the lists as they were) on any failure.
    int RunQuery() override;
    // The lists emptied and filled from the result; 1.
    virtual int FillRows(const ITSResultHKQueryBankBalance& result);
    // Places the captions and lists in the client area without the footer.
    virtual void Relayout() = 0;

    int GetListCount() const { return m_nLists; }
    CXTListCtrl& GetList(int n) { return m_lists[n]; }
    CViewListHeader& GetListHeader(int n) { return m_headers[n]; }
    CBalanceCaptionLabel& GetCaption(int n) { return m_captions[n]; }
    CBalanceCaptionLabel& GetUpdateLine() { return m_wndUpdate; }
    CXTButton& GetBankButton() { return m_btnBank; }
    const CString& GetPageAddress() const { return m_strPageUrl; }
    // The caption ids in list order.
    static UINT CaptionId(int n);

protected:
    // The columns of list n.
    virtual const BALANCE_COLUMN* GetColumns(int n, int& nCount) const = 0;
    // The header (null without one): the page address kept; the Hong Kong view shows its accounts.
    virtual void TakeHeader(const KRP_HKBANKBALANCE_HEADER* pHeader);
    virtual void AddRecord(const KRP_HKBANKBALANCE_REC& record) = 0;
    // The bottom of the graded title band.
    virtual int GetTitleBandBottom() const = 0;
    // The painted area's right edge (the client's by default).
    virtual int GetPaintRight(const CRect& rcClient) const { return rcClient.right; }
    // A row appended to a list; its index.
    int AppendRow(CListCtrl& list, const std::initializer_list<CString>& texts);
    // Sets a cell's text; bWiden: the column grows to the text's width + 5 when narrower.
    void SetCell(CListCtrl& list, int nItem, int nColumn, const CString& strText, BOOL bWiden);
    // An amount as "%.2f" through the order's number text.
    static CString AmountText(double dAmount);
    CString CurrencyName(const char* pszCurrency, size_t nSize) const;
    // The height of a child, 0 without one.
    int ChildHeight(CWnd* pWnd) const;
    // A caption and its list with its header placed at x in the block [top, bottom) of width cx,
    // or hidden when the block ends below nLimit.
    void PlaceBlock(int n, int x, int top, int bottom, int cx, int nLimit);
    // A block's least height: caption + list header + 10.
    int BlockNeed(int n) const;
    // Shows or hides a caption, its list and header.
    void ShowBlock(int n, BOOL bShow);
    void PaintBalanceBackground(CDC* pDC);
    // The painted area: the client without the footer, to the paint's right edge.
    CRect GetPaintArea() const;
    // The gradient and the title band.
    void DrawBackground(CDC* pDC, const CRect& rc) const;
    // The view's label of a window; null for another.
    virtual CStyledStatic* FindLabel(HWND hWnd);
    // A brush of the background under a label (its origin set in hDC); null when none can be made.
    HBRUSH LabelBrush(HDC hDC, CWnd* pLabel);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CreateTitleControls() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnQuery();
    afx_msg void OnBankPage();
    afx_msg void OnListItemChanging(UINT nId, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    int m_nLists;
    CBalanceCaptionLabel m_captions[kMaxLists];
    CBalanceCaptionLabel m_wndUpdate;
    CXTListCtrl m_lists[kMaxLists];
    CViewListHeader m_headers[kMaxLists];
    CXTButton m_btnBank;
    CString m_strPageUrl;
    CBrush m_labelBack;
    CPoint m_szLabelBack;
};
