// CActiveReportDlg: the small always-on-top window (dialog 420) that lists the day's order and
// fill reports of every logged-in trade account as the message service delivers them (message
// 1144), one line per order, newest first; fresh lines stay highlighted for a few seconds; a
// double-click hands the line's report key to the separate trading program.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <memory>
#include <vector>

#include <XTResizeDialog.h>
#include <ovTrade.h>

#include "SizedListCtrl.h"

class CMsgSymbol;
class CTradeInfoCache;

class CActiveReportDlg : public CXTResizeDialog
{
    DECLARE_DYNAMIC(CActiveReportDlg)
public:
    enum { IDD = 420, IDC_LIST = 6683, IDC_STATUS = 6684, TIMER_HIGHLIGHT = 1001, REPORT_SOUND = 825 };
    enum { COL_TIME, COL_MARKET, COL_SIDE, COL_PRODUCT, COL_PRICE, COL_VOLUME, COL_CANCELLED, COL_FILLED,
           COL_AVG_PRICE, COL_CURRENCY, COL_STATUS, COL_CHANGED, COL_ACCOUNT, COL_ORDER_NO, COL_COUNT };
    // The market-data exchange-symbol notice holds at most this many 15-byte symbol cells.
    enum { MAX_NAME_CELLS = 10, NAME_CELL_SIZE = 15 };
    // A line stays highlighted this many seconds after a live report.
    enum { HIGHLIGHT_SECONDS = 5 };

    explicit CActiveReportDlg(CWnd* pParent = NULL);
    ~CActiveReportDlg() override;

    // Connection state of the login (0 none, 1 connecting, 2 or 3 connected): the caption
    // follows it.
    void SetConnState(int nState);
    int GetConnState() const { return m_nConnState; }
    // Report setting of the service configuration, overwritten on every trade connect and
    // disconnect.
    INT32 m_nReportSetting;

    // Message 1144 (wParam 0-4, lParam the subscription): 1 when handled; 0 for another code or
    // a subscription the message manager does not hold.
    afx_msg LRESULT OnReportNotify(WPARAM wParam, LPARAM lParam);
    // The subscription's new records become lines (after the lines of its re-sent records are
    // removed); *pLine the last new line or -1. With bAlert fresh reports are highlighted and go
    // to the host's alert pop-up; with bTimeOrdered new lines are placed by report time.
    BOOL AddItems(const CMsgSymbol* pMsg, int* pLine, BOOL bAlert, BOOL bTimeOrdered);
    // A report order as a new line (its index) or as an update of its order's line (-1); -1 too
    // for a reserved report without error, which is ignored.
    int AddOrUpdateLine(const COrder& order, BOOL bTimeOrdered);
    // The line of the same account, order number and order time; -1 when none or when the
    // order number is empty or all zeros.
    int FindOrderLine(const COrder& order) const;
    // Where a new line of that report time goes: above the first line not later than it.
    int FindTimeSlot(time_t tReport) const;
    // Removes the lines of a subscription (bAll) or of its re-sent records.
    void RemoveSubscriptionLines(const CMsgSymbol* pMsg, BOOL bAll);
    // Removes the lines whose subscription has that first key.
    void RemoveKeyLines(LPCTSTR pszKey);
    // Caption from its template: trade date (today when none) and, when asked, the login state.
    void UpdateTitle(BOOL bWithLoginState);
    // Lines without a symbol name look it up and rewrite their product cell.
    void RefreshProductNames();
    // A symbol change of an exchange: pIDs holds nCount blank-padded 15-byte cells (at most ten
    // are read). Type 2 (removal) changes nothing; for the exchanges 1 ("TW") and 7 ("HK"),
    // type 0 clears the names of the lines whose symbol is among the cells; then empty names are
    // looked up.
    void OnSymbolsChanged(int nCount, const BYTE* pIDs, short nExch, int nUpdateType);

    // "%s(%s)" of name and code, the code alone without a name.
    static CString FormatProductText(const COrder& order);
    // The cache of a service id, made and loaded on first use; null for an empty id.
    CTradeInfoCache* GetServiceCache(LPCTSTR pszServiceId);
    // A trade service by its id: its cache is made, or a held one reads the service's tables
    // again; null for an empty id.
    CTradeInfoCache* AddTradeService(LPCTSTR pszServiceId);
    int GetServiceCacheCount() const { return (int)m_caches.GetSize(); }

    int GetLineCount() const;
    // The report order of a line; null outside the lines.
    const COrder* GetLineOrder(int nLine) const;
    CString GetCellText(int nLine, int nColumn) const;
    CSizedListCtrl& GetList() { return m_list; }
    // Whether the last report reached a line (added or updated).
    BOOL IsTouched() const { return m_bTouched; }
    const CString& GetTradeDateText() const { return m_strTradeDate; }
    // Draws line nLine of the list into a device context (the owner-draw step).
    void DrawLine(CDC* pDC, int nLine, const CRect& rcItem, BOOL bSelected);
    // Starts the trading program with the report key of a line; FALSE when nothing started.
    BOOL LaunchTradeProgram(int nLine);

    // Seams for tests: the report sound and the clock.
    typedef void (*PlaySoundFn)(HINSTANCE hInstance, UINT nResource);
    static void SetPlaySoundFn(PlaySoundFn pfn);
    typedef time_t (*ClockFn)();
    static void SetClockFn(ClockFn pfn);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT pDraw);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasure);
    afx_msg void OnListDblClk(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // A line's item data: its report order and its subscription's first key (kept as text: the
    // subscription may be gone when the line is removed).
    struct Line
    {
        COrder order;
        CString strSubKey;
    };
    Line* GetLine(int nLine) const;
    void DeleteLine(int nLine);
    void DeleteAllLines();
    void SetPriceCell(int nLine, const COrder& order);
    void SetProductCell(int nLine, const COrder& order);
    // A cell's text; its column widens to show it whole (the table's widths are the least).
    void SetCell(int nLine, int nColumn, const CString& strText);
    void FitColumn(int nLine, int nColumn, const CString& strText);
    void ShowLine(int nLine);
    void PlayReportSound();
    CString ServiceIdOf(const CMsgSymbol* pMsg) const;

    CSizedListCtrl m_list;
    // The list's header as the trading library's theme paints it.
    std::unique_ptr<CWnd> m_pHeader;
    // The lines' item data in list order (the list's own order mirrored, for look-ups without a
    // message per line).
    std::vector<Line*> m_lines;
    CString m_strCaptionTemplate;
    CString m_strTradeDate;
    int m_nConnState;
    UINT_PTR m_nTimer;
    BOOL m_bTouched;
    CArray<CTradeInfoCache*, CTradeInfoCache*> m_caches;
    // Cell texts are measured in the list's font here.
    HDC m_hMeasureDC;
    HGDIOBJ m_hMeasureFont;
};

// The key that names a report to other programs: the order's action template with [TSID],
// [TYPE], [TT] and [UID] filled, or "Q:<service>:<deal kind>:<trade type>:<account>:<flags>"
// when it has none. A null order gives the key of service 0 with flags 1.
CString BuildReportKey(const COrder* pOrder);
