#pragma once
// CMsgSymbol: one report message of the message service: a subscription of two keys (the
// report source and the account) holding its report lines. Each delivery appends the new lines
// and may name earlier lines that were updated in place.
#include <afxwin.h>
#include <afxcoll.h>

class CMsgSymbol
{
public:
    CMsgSymbol();
    CMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2);

    const CString& GetKey1() const { return m_strKey1; }
    const CString& GetKey2() const { return m_strKey2; }
    void SetKeys(LPCTSTR pszKey1, LPCTSTR pszKey2);

    // The trade service the stream belongs to (its index), the account's label (the third text)
    // and the trade date of the stream's header (yyyymmdd, 0 when none).
    int GetServiceIndex() const { return m_nService; }
    void SetServiceIndex(int nService) { m_nService = nService; }
    const CString& GetAccountLabel() const { return m_strText3; }
    void SetAccountLabel(LPCTSTR pszLabel) { m_strText3 = pszLabel != NULL ? pszLabel : ""; }
    int GetTradeDate() const { return m_nTradeDate; }
    void SetTradeDate(int nDate) { m_nTradeDate = nDate; }

    const CStringArray& GetLines() const { return m_arrLines; }
    int GetLineCount() const { return (int)m_arrLines.GetSize(); }
    // Line nIndex; empty outside the lines.
    CString GetLine(int nIndex) const;
    int GetFirstNewIndex() const { return m_nFirstNew; }
    int GetNewCount() const { return m_nNewCount; }
    int GetUpdatedCount() const { return (int)m_arrUpdated.GetSize(); }
    int GetUpdatedIndex(int n) const { return n >= 0 && n < GetUpdatedCount() ? (int)m_arrUpdated[n] : -1; }
    // Whether the index is in the list of updated lines (FALSE when the list is empty).
    BOOL IsIndexUpdated(int nIndex) const;

    // A delivery: the lines appended become the new ones, the updated list is emptied.
    void AppendLines(const CStringArray& arrLines);
    void AppendLine(LPCTSTR pszLine);
    // A delivery that rewrites line nIndex in place (FALSE outside the lines): no new lines,
    // the index becomes the updated list.
    BOOL UpdateLine(int nIndex, LPCTSTR pszLine);
    // Adds an index to the updated list (ignored outside the lines or when listed).
    void MarkUpdated(int nIndex);
    void ClearUpdated() { m_arrUpdated.RemoveAll(); }

private:
    CString m_strKey1;
    CString m_strKey2;
    CStringArray m_arrLines;
    int m_nFirstNew;
    int m_nNewCount;
    CDWordArray m_arrUpdated;
    int m_nService = 0;
    CString m_strText3;
    int m_nTradeDate = 0;
};
