#pragma once
// CMsgSymbol: one report stream of the message service: a subscription of two keys (the
// message server and the account) holding its records. Each update stores the records it read
// and lists the earlier ones that changed.
#include <afxwin.h>
#include <afxcoll.h>

#include <NotiProxyApi.h>

class CMsgSymbol
{
public:
    CMsgSymbol();
    CMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2);
    CMsgSymbol(int nServiceIndex, LPCTSTR pszKey1, LPCTSTR pszKey2);
    ~CMsgSymbol();

    const CString& GetKey1() const { return m_strKey1; }
    const CString& GetKey2() const { return m_strKey2; }
    void SetKeys(LPCTSTR pszKey1, LPCTSTR pszKey2);
    // The trade service the stream belongs to (its index), the account's label (the third text,
    // from the account record) and the trade date of the stream (yyyymmdd, 0 when none).
    int GetServiceIndex() const { return m_nServiceIndex; }
    void SetServiceIndex(int nService) { m_nServiceIndex = nService; }
    const CString& GetAccountLabel() const { return m_strKey3; }
    void SetAccountLabel(LPCTSTR pszLabel) { m_strKey3 = pszLabel != NULL ? pszLabel : ""; }
    int GetTradeDate() const { return m_nTradeDate; }
    void SetTradeDate(int nDate) { m_nTradeDate = nDate; }

    // The stream of the message client: KNAddMsg then its handle (both keys needed).
    BOOL Subscribe();
    void Unsubscribe();
    BOOL IsSubscribed() const { return m_hSymbol != NULL; }
    // Reads nCount records from number nIndex (1-based) of the stream: FALSE without a stream,
    // when the stream holds fewer, or when nothing was stored.
    BOOL UpdateData(int nIndex, int nCount);
    // Records, updated list, first index and count emptied.
    void Clear();
    // Every record listed as updated, the update covering them all.
    void MarkAllUpdated();
    void RefreshHeader();
    const MsgHeader& GetHeader() const { return m_header; }

    int GetStatus() const { return m_nStatus; }
    void SetStatus(int nStatus) { m_nStatus = nStatus; }
    int GetRefCount() const { return m_nRefCount; }
    int AddRef() { return ++m_nRefCount; }
    // One less, not below 0.
    int ReleaseRef() { return m_nRefCount > 0 ? --m_nRefCount : 0; }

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
    CMsgSymbol(const CMsgSymbol&) = delete;
    CMsgSymbol& operator=(const CMsgSymbol&) = delete;

    int m_nServiceIndex;
    CString m_strKey1;
    CString m_strKey2;
    CString m_strKey3;
    HMSGSYMBOL m_hSymbol;
    MsgHeader m_header;
    int m_nStatus;
    int m_nRefCount;
    CStringArray m_arrLines;
    CDWordArray m_arrUpdated;
    int m_nFirstNew;
    int m_nNewCount;
    int m_nTradeDate;
};
