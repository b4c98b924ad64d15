#pragma once
// CMatchReportRecord: one order, change, cancel or fill report of the user's accounts as the
// alert-report displays show it, parsed from a fixed-width report line of the message service:
// type "10" (securities, at most 77 characters) or type "11" (futures and options, at most 94
// characters, one or two legs).
#include <afxwin.h>

class CMatchReportRecord
{
public:
    enum { kSecuritiesLineMax = 77, kFuturesLineMax = 94 };
    // Actions and sides.
    enum { ActionNone, ActionOrder, ActionFill, ActionCancel, ActionChange };
    enum { SideNone, SideBuyFill, SideSellFill, SideBuyOrder, SideSellOrder };

    CMatchReportRecord();

    // A type "10" line; 1.
    BOOL ParseSecuritiesLine(LPCSTR pszLine, int nSequence, LPCSTR pszSourceKey);
    // One leg (0 first, 1 second) of a type "11" line; 0 for a null line.
    BOOL ParseFuturesLine(LPCSTR pszLine, int nLeg, int nSequence, LPCSTR pszSourceKey);
    // Both legs of a two-leg type "11" line in one record; 0 for a null line.
    BOOL ParseSpreadLine(LPCSTR pszLine, int nSequence, LPCSTR pszSourceKey);

    int GetTime(CString& strText) const;
    void GetOrderNo(CString& strText) const { strText = m_strOrderNo; }
    int GetAccount(CString& strText) const;
    int GetAction(CString& strText) const;
    int GetSide(CString& strText) const;
    int GetSequence() const { return m_nSequence; }
    void GetSourceKey(CString& strText) const { strText = m_strSourceKey; }
    void GetSymbol(CString& strText) const { strText = m_strSymbol; }
    void GetName(CString& strText) const { strText = m_strName; }
    void GetPrice(CString& strText) const { strText = m_strPrice; }
    void GetQuantity(CString& strText) const { strText = m_strQuantity; }
    void GetNote(CString& strText) const { strText = m_strNote; }
    void SetNote(LPCSTR pszNote) { m_strNote = pszNote != NULL ? pszNote : ""; }

    // The text a grid column shows (0 time ... 7 quantity); empty for other columns.
    const CString& GetColumnText(int nColumn) const;
    int GetSideCode() const { return m_nSide; }
    const CString& GetSourceKeyText() const { return m_strSourceKey; }
    const CString& GetAccountText() const { return m_strAccount; }
    const CString& GetOrderNoText() const { return m_strOrderNo; }
    const CString& GetTimeText() const { return m_strTime; }
    const CString& GetActionText() const { return m_strAction; }
    const CString& GetSideText() const { return m_strSide; }
    const CString& GetNameText() const { return m_strName; }
    const CString& GetPriceText() const { return m_strPrice; }
    const CString& GetQuantityText() const { return m_strQuantity; }
    const CString& GetNoteText() const { return m_strNote; }
    const CString& GetSymbolText() const { return m_strSymbol; }
    int GetTimeValue() const { return m_nTime; }
    int GetAccountValue() const { return m_nAccount; }
    int GetActionCode() const { return m_nAction; }

    // The record that stands in when there is no report: note "尚無警示回報資料".
    static CMatchReportRecord Placeholder();

private:
    // The common fields of a line: time, order number, account and action (from the function
    // code); bFirst: the leg that shows time, order number and account.
    void TakeHeader(const char* pLine, int nLength, int nTimeAt, int nCodeAt, int nAccountAt, int nOrderAt,
                    BOOL bFirst, BOOL bAlwaysTime);
    void TakeSide(char cSide, char cKind, BOOL bFutures);

    int m_nTime;
    int m_nAccount;
    int m_nAction;
    int m_nSide;
    int m_nSequence;
    int m_nFunction;
    CString m_strSourceKey;
    CString m_strTime;
    CString m_strOrderNo;
    CString m_strAccount;
    CString m_strAction;
    CString m_strSide;
    CString m_strSymbol;
    CString m_strName;
    CString m_strPrice;
    CString m_strQuantity;
    CString m_strNote;
};
