#pragma once
// CViewTitleBase: the base of the account-bound trading views: title, account and time lines,
// the account combo filled from the active trading service with the last-used account and the
// automatic query, the service's market, exchange and currency lists, column fitting of list
// controls and owner-drawn summary rows.
#include <afxcmn.h>
#include <afxtempl.h>

#include "StatusLabel.h"
#include "StyledStatic.h"
#include "ViewBase.h"
#include <XTButton.h>

class CAccountInfo;
class CCurrencyInfo;
class CExchangeInfo;
class CMarketInfo;
class COrder;
struct IKRTradeObj;
struct ITSRequest;
struct ITSResult;
struct KRP_ACCOUNT_BLOCK;

#define IDC_VIEW_TITLE 1157
#define IDC_VIEW_ACCOUNT_NAME 1158
#define IDC_VIEW_UPDATE_TIME 1159
#define IDC_VIEW_ACCOUNTS 1241
#define IDC_VIEW_QUERY 1104
#define IDC_VIEW_GRID_PLACE 1156

class CViewTitleBase : public CViewBase
{
    DECLARE_DYNCREATE(CViewTitleBase)
public:
    // The interfaces of one account query, released on every path.
    struct CAccountQuery
    {
        IKRTradeObj* pTS = NULL;
        ITSRequest* pRequest = NULL;
        ITSResult* pResult = NULL;
        CAccountQuery() = default;
        CAccountQuery(const CAccountQuery&) = delete;
        CAccountQuery& operator=(const CAccountQuery&) = delete;
        ~CAccountQuery();
        // The view's account block on the request, then send (the trading library's flag: 1 for
        // a query, 0 for an application); FALSE on any failure.
        BOOL Run(const CViewTitleBase* pView, int nFlag = 1);
        // The active service's trading object; FALSE without one.
        BOOL Open();
        // A query of the view's account: the trading object, the request of the record, Run, then
        // the typed result; FALSE on any failure.
        template <class Info, class Typed>
        BOOL Ask(const CViewTitleBase* pView, BOOL (*pMake)(IKRTradeObj*, ITSRequest**, const Info*), const Info* pInfo,
                 BOOL (*pTake)(ITSResult*, Typed*), Typed& typed)
        {
            return Open() && pMake(pTS, &pRequest, pInfo) && pRequest != NULL && Run(pView) && pTake(pResult, &typed);
        }
    };

    CViewTitleBase();
    explicit CViewTitleBase(UINT nIDTemplate);
    ~CViewTitleBase() override;

    virtual int SelectAccount(LPCTSTR pszAccountId, BOOL bQuery);
    virtual void SelectAccountOfOrder(const COrder* pOrder);
    virtual BOOL IsAccountAccepted(const CAccountInfo* pAccount);
    virtual UINT GetRowTextFormat(int nRow);
    virtual BOOL SelectAccountById(LPCTSTR pszAccountId, BOOL bShow);
    virtual BOOL OnAccountSelected(int nIndex, BOOL bShow);
    virtual BOOL DrawListItem(LPDRAWITEMSTRUCT lpDIS, CListCtrl* pList);
    // The view's query for the selected account; 0 when nothing came (none in the base).
    virtual int RunQuery() { return 0; }

    void OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected) override;
    void OnInitialUpdate() override;

    CAccountInfo* GetSelectedAccount() const;
    BOOL BuildAccountInfo(KRP_ACCOUNT_BLOCK* pBlock) const;
    // "yyyymmdd hhmmss" shown as "yyyy/mm/dd hh:mm:ss" after the time caption; empty: now.
    void SetUpdateTime(LPCTSTR pszTime);
    // A result's "yyyymmddhhmmss" on the time line; anything else shows now.
    void ShowResultTime(LPCSTR pszTime);
    BOOL AutoFitColumns(CListCtrl* pList);
    int GetTotalColumnWidth() const { return m_nTotalWidth; }
    const CArray<double, double>& GetColumnWidthCache() const { return m_colWidths; }

    void LoadMarketInfo();
    void FreeMarketInfo();
    BOOL LookupMarketName(CString& strName, LPCTSTR pszText, BOOL bBySuffix) const;
    BOOL LookupExchangeName(CString& strName, LPCTSTR pszText) const;
    void LoadCurrencyInfo();
    void FreeCurrencyInfo();
    BOOL LookupCurrencyName(LPCTSTR pszCurrencyId, CString& strName) const;

    void SetTitle(LPCTSTR pszTitle) { m_strTitle = pszTitle; }
    const CString& GetTitle() const { return m_strTitle; }
    void SetTimeCaption(LPCTSTR pszCaption) { m_strTimeCaption = pszCaption; }
    const CString& GetTimeCaption() const { return m_strTimeCaption; }
    BOOL IsAutoQuery() const { return m_bAutoQuery; }
    void SetAutoQuery(BOOL bOn) { m_bAutoQuery = bOn; }
    CComboBox* GetAccountCombo();
    CStyledStatic& GetTitleLabel() { return m_wndTitle; }
    CStyledStatic& GetAccountLabel() { return m_wndAccount; }
    CStatusLabel& GetTimeLabel() { return m_wndTime; }
    CXTButton& GetQueryButton() { return m_btnQuery; }

protected:
    // The title line's controls (title, account combo, query button, account and time lines and
    // the grid's placeholder line) that the view does not have yet.
    virtual void CreateTitleControls();
    // A form that is the whole title line: its controls made from the template, the account
    // combo, query button, time label (nTimeLabel), title and account-name lines taken over,
    // nothing else created.
    void CreateFormTitleControls(UINT nTimeLabel);
    // The no-account message of the connection state; the combo gets the focus.
    void ShowNoAccountMessage();
    BOOL IsSwitchingHost() const;
    void PostQuery();
    // The query button's work: the button busy, the selected account taken, RunQuery; a query
    // that brings nothing leaves the time line as it was.
    void QuerySelectedAccount();
    // The buffered background with a vertical gradient (trading colours 6 to 4) from the top of
    // the view down to the top of pBelow (the grid or list); then the form's own painting.
    void PaintGradientBackground(CDC* pDC, CWnd* pBelow);
    // The gradient's colour at a row of the view (above pBelow; the window colour below it).
    COLORREF GradientColorAt(int y, CWnd* pBelow) const;
    // The window the gradient stops at (the grid or list); none in the base.
    virtual CWnd* GetGradientStop() { return NULL; }
    // The labels' background: the gradient under each of them (their own colour request would
    // leave them unpainted over a view that clips its children).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnAccountSelChange();
    DECLARE_MESSAGE_MAP()

    CString m_strTitle;
    CString m_strTimeCaption;
    CStyledStatic m_wndTitle;
    CStyledStatic m_wndAccount;
    CStatusLabel m_wndTime;
    CComboBox m_wndAccounts;
    CXTButton m_btnQuery;
    CArray<CMarketInfo*, CMarketInfo*> m_markets;
    CArray<CExchangeInfo*, CExchangeInfo*> m_exchanges;
    CArray<CCurrencyInfo*, CCurrencyInfo*> m_currencies;
    CArray<double, double> m_colWidths;
    int m_nTotalWidth = 0;
    BOOL m_bAutoQuery = FALSE;
    CBrush m_labelBrush;
    int m_nLabelBrushHeight = 0;
    int m_nLabelBrushStop = 0;
};

// Sets a label's text and repaints it with the part of its parent under it.
void SetLabelText(CWnd* pLabel, LPCTSTR pszText);
// Whether an account trades that kind (CAccountInfo::m_nKind); an account of no known kind
// serves every kind.
BOOL ViewAccountOfKind(const CAccountInfo* pAccount, int nKind);
