#pragma once
// CReportQueryWndBase: the base of the query report windows (stock fills, futures and options
// fills, margin balances, holdings). It holds what they share: the report grid and its strategy,
// the report helper and stock cache, the query cycle of the message service (subscription,
// notification, query, reply, merge, refill, refresh, cancel and release), the account-service
// query of the windows that run one, the saved scroll state, and the title band, layout, painting,
// keys and scheme change. A window adds its bands, its channels and its strategy. Its view
// forwards the services' messages: 0x478 a message-service notification (wParam 1 or 4 clear,
// 2 or 3 query; lParam the manager's subscription), 0x48C a message query's reply and 0x482 an
// account-service query's reply (wParam 0, lParam the handle); it posts 0x605 for a refresh.
#include <afxwin.h>

#include <NotiProxyApi.h>
#include <PLXProxyApi.h>
#include <StockKeyCache.h>
#include <ovTrade.h>

#include <string.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "OvkReportCtrl.h"
#include "ReportData.h"
#include "ReportPainter.h"
#include "ReportScheme.h"

#define WM_REPORT_MSG_NOTIFY 0x478
#define WM_REPORT_MSG_REPLY 0x48C
#define WM_REPORT_PLX_REPLY 0x482
#define WM_REPORT_REFRESH 0x605
#define WM_REPORT_SCHEME 0x60B

class CMsgSymbol;

class CReportQueryWndBase : public CWnd
{
    DECLARE_DYNAMIC(CReportQueryWndBase)
public:
    ~CReportQueryWndBase() override;

    // A hidden child.
    BOOL Create(CWnd* pParent, const RECT& rect, UINT nID);

    // The added operations, in this order. The next display mode (nothing here).
    virtual BOOL SwitchDisplayMode() { return TRUE; }
    // Fonts, scheme, strategy (with the account-service query) and the channels' subscriptions.
    virtual BOOL InitReport();
    // Empties the helper's messages and the grid, the next fill scrolling to the bottom; FALSE
    // without a window or grid.
    BOOL ClearReport();
    // Cancels the queries, empties the grid, cache and helper and releases the subscriptions;
    // repaints when they were released or without a parent.
    BOOL ResetReport();

    // Paints the whole window into a DC (client coordinates).
    void DrawAll(CDC* pDC);

    CAuthMatchReportCtrl& GetGrid() { return m_grid; }
    CReportData* GetStrategy() const { return m_pData.get(); }
    COrderHelper& GetHelper() { return m_helper; }
    CStockKeyCache& GetStockCache() { return m_cache; }
    CReportPainter& GetPainter() { return m_painter; }
    unsigned long GetMsgQueryHandle() const { return m_hMsgQuery; }
    BOOL IsMsgQuerying() const { return m_bMsgQuerying != 0; }
    const MSGParamQuery& GetMsgParam() const { return m_msgParam; }
    const std::vector<CString>& GetCodes() const { return m_codes; }
    int GetScheme() const { return m_scheme.Get(); }
    int GetScrollCode() const { return m_nScrollCode; }
    int GetScrollPosition() const { return m_nScrollPos; }
    CRect GetTitleRect() const { return m_rcTitle; }
    CRect GetGridRect() const { return m_rcGrid; }
    CRect GetSummaryRect() const { return m_rcSummary; }

protected:
    // The account-service query a window runs: none, PLXQueryTDF (complete at status 6) or
    // PLXAsyncQueryTDF (complete at status 0).
    enum QueryKind { NoQuery, SyncQuery, AsyncQuery };

    // The grid's child id, the helper's status kind of the messages (0 stocks, 1 futures and
    // options) and the account-service query.
    CReportQueryWndBase(UINT nGridId, int nStatusKind, QueryKind nQueryKind);

    // A new strategy in the emptied grid and the account-service query; FALSE without the window,
    // its grid, a main frame or the account texts.
    virtual BOOL BuildStrategy() = 0;
    // Subscribes the window's channels with the quote-data manager; releases them (here the ones
    // remembered by SubscribeChannel, even when the account texts have changed since).
    virtual BOOL SubscribeChannels() = 0;
    virtual BOOL ReleaseChannels();
    // Empties the helper when the report is cleared or reset: its message data and status.
    virtual void CleanHelper();
    // Empties the helper's message data before a complete message reply.
    virtual void CleanMsgData();
    // A message reply's status words into the helper (the header's two and the reply's third),
    // when the reply has a header.
    virtual void TakeMsgStatus(IMSGData* pData);
    // After a message reply has been merged (the rows refilled), and the bands it changes.
    virtual void OnMsgMerged();
    virtual void InvalidateMsgBands();
    // Notification 1 or 4 on the message query's channel: the report cleared.
    virtual void OnMsgCleared();
    // A notification whose keys are not the message query's channel: not the window's (0).
    virtual LRESULT OnOtherChannel(WPARAM wParam, const CMsgSymbol* pSymbol);
    // A complete account-service result into the helper, and what follows once it is released.
    virtual void TakeQueryResult(IPLXTDF* /*pResult*/) {}
    virtual void OnQueryTaken() {}
    // The bands other than the title taken off what is left of the client (h the row height,
    // b half of it); the grid gets the rest.
    virtual void LayoutBands(CRect& rcLeft, int h, int b) = 0;
    // Every band with text.
    virtual void InvalidateBands();
    // The title band: the page text at the right, the title line at the left.
    virtual void DrawTitle(CDC* pDC);
    virtual CString GetTitleLine(CDC* pDC, int cx);
    // The bands other than the title.
    virtual void DrawBands(CDC* pDC) = 0;
    // Whether a shown last page keeps the next fill at the bottom.
    virtual BOOL FollowsLastPage() { return TRUE; }
    // Whether left and right keys scroll the grid.
    virtual BOOL ScrollsSideways() const { return FALSE; }
    // Whether a reset paints at once or with the next paint.
    virtual BOOL UpdatesOnReset() const { return TRUE; }

    // The window, its grid and a main frame exist.
    BOOL HasGridAndFrame();
    // Replaces the strategy, sets it up and colours it; the grid's rows rebuilt, the bands
    // invalidated.
    void SetStrategy(CReportData* pData);
    // The strategy's rows from the helper, scrolled as saved.
    void Fill();
    BOOL RefreshVisibleQuotes();
    // The account texts into the account-service parameter (server, server record, account) and
    // the message parameter (channel key, account); each fits its field.
    void CopyAccountTexts(const CString& strServer, const CString& strRecord, const CString& strAccount,
                          const CString& strChannelKey);
    // Remembered for the release.
    BOOL SubscribeChannel(const CString& strKey, const CString& strAccount);
    BOOL StartMsgQuery();
    // Starts the account-service query of the parameter; after releasing the previous one.
    BOOL StartAccountQuery();
    BOOL RestartAccountQuery();
    // The result's block of the code, its report date given to the helper; NULL without one.
    IPLXTDFBlock* TakeBlock(IPLXTDF* pResult, LPCTSTR pszCode);
    // A summary block's header and records into the helper under the code's kind (none for 0).
    void StoreSummaryBlock(IPLXTDFBlock* pBlock, int nKind);
    // The title and summary bands.
    void InvalidateTitleAndSummary();
    void RepaintBands(BOOL bNow);
    // The next fill scrolls to the bottom, or keeps the position.
    void ResetScrollState();
    void KeepScrollPosition(int nPos);
    // Range, page and position 0; the bar stays, disabled.
    void ResetGridScroll();
    BOOL ReadGridScroll(SCROLLINFO& si);

    // A text field's text (up to its first 0), and a text into a field (cut to fit, 0-ended).
    template <size_t N>
    static CString FieldText(const char (&field)[N])
    {
        size_t n = 0;
        while (n < N && field[n] != 0)
            ++n;
        return CString(field, (int)n);
    }
    template <size_t N>
    static void CopyField(char (&field)[N], const CString& str)
    {
        memset(field, 0, N);
        memcpy(field, (LPCTSTR)str, std::min(N - 1, (size_t)str.GetLength()));
    }
    // The record's keys are the parameter's channel key (not empty) and account.
    static BOOL IsChannelOf(const MSGParamQuery& param, const CMsgSymbol* pSymbol);
    // strLeft, up to 8 spaces and strRight: the most spaces that fit in cx, none when none fit.
    static CString PadBetween(CDC* pDC, const CString& strLeft, const CString& strRight, int cx);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnQueryReply(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMsgNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMsgReply(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridScrolled(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSchemeChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CReportPainter m_painter;
    CAuthMatchReportCtrl m_grid;
    CRect m_rcTitle;
    CRect m_rcGrid;
    CRect m_rcSummary;
    CStockKeyCache m_cache;
    COrderHelper m_helper;
    // The account-service query: pending handle (0 none), report codes in request order and
    // parameter.
    unsigned long m_hQuery;
    std::vector<CString> m_codes;
    PLXParamQueryTDF m_param;
    // The message query: pending handle (0 none) and parameter, whose channel's notifications
    // ask for it.
    unsigned long m_hMsgQuery;
    MSGParamQuery m_msgParam;
    std::unique_ptr<CReportData> m_pData;
    CReportScheme m_scheme;
    // How the next fill scrolls: code 7 to the bottom (position -1), 4 to the kept position.
    int m_nScrollCode;
    short m_nScrollPos;
    BYTE m_bMsgQuerying;
    const int m_nStatusKind;
    // The channels subscribed: (channel key, account).
    std::vector<std::pair<CString, CString>> m_subscribed;

private:
    const UINT m_nGridId;
    const QueryKind m_nQueryKind;
};
