/*
 * Turns integer lists, string lists, rectangles and sizes into one line of delimited text and
 * back. A list is written as its item count followed by the items, and the parsers read that count
 * first and then take that many tokens. Two readers do the splitting: the ReadIntToken and
 * ReadStringToken pair cuts tokens off the front of the caller's string, while CCommaListReader
 * moves a pointer along text it leaves unchanged. Items are written without escaping, so the
 * CanFormat functions tell beforehand whether an item contains the separator.
 */
#include "CommaList.h"

#include <stdlib.h>
#include <string.h>

BOOL ReadIntToken(CString& strText, int& nValue, TCHAR chSep)
{
    // An empty leading token is refused without being consumed: ",5" returns FALSE and stays ",5".
    if (strText.IsEmpty() || strText[0] == chSep)
        return FALSE;
    CString strToken;
    ReadStringToken(strText, strToken, chSep);
    // strtol gives 0 for text that does not start with a number, so "abc" yields 0 and TRUE.
    nValue = (int)strtol(strToken, NULL, 10);
    return TRUE;
}

BOOL ReadStringToken(CString& strText, CString& strToken, TCHAR chSep)
{
    if (strText.IsEmpty())
        return FALSE;
    // "7,8,9" gives the token "7" and leaves "8,9"; without a separator the whole text is the
    // token and nothing is left.
    int nPos = strText.Find(chSep);
    if (nPos < 0)
    {
        strToken = strText;
        strText.Empty();
    }
    else
    {
        strToken = strText.Left(nPos);
        strText = strText.Mid(nPos + 1);
    }
    return TRUE;
}

CString FormatIntList(const CUIntArray& arr)
{
    CString str;
    str.Format("%d", (int)arr.GetSize());
    // The values 4 and 7 become "2,4,7", and an empty array becomes "0". A UINT above INT_MAX is
    // written as a negative number, which ParseIntList casts back to the same value.
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        str.AppendFormat(",%d", (int)arr[i]);
    return str;
}

CString FormatStringArray(const CStringArray& arr)
{
    CString str;
    str.Format("%d", (int)arr.GetSize());
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
    {
        str += ',';
        str += arr[i];
    }
    return str;
}

CString FormatStringList(const CStringList& list)
{
    CString str;
    str.Format("%d", (int)list.GetCount());
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
    {
        str += ',';
        str += list.GetNext(pos);
    }
    return str;
}

CString FormatRect(const CRect& rc)
{
    CString str;
    str.Format("%d,%d,%d,%d", (int)rc.left, (int)rc.top, (int)rc.right, (int)rc.bottom);
    return str;
}

CString FormatSize(const CSize& size)
{
    CString str;
    str.Format("%d,%d", (int)size.cx, (int)size.cy);
    return str;
}

BOOL CanFormatStringArray(const CStringArray& arr, TCHAR chSep)
{
    // An item such as "a,b" would be read back as two tokens and shift everything after it.
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        if (arr[i].Find(chSep) >= 0)
            return FALSE;
    return TRUE;
}

BOOL CanFormatStringList(const CStringList& list, TCHAR chSep)
{
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        if (list.GetNext(pos).Find(chSep) >= 0)
            return FALSE;
    return TRUE;
}

// m_p points into the caller's text, so that text must outlive the reader and stay unmodified.
CCommaListReader::CCommaListReader(LPCTSTR pszText, TCHAR chSep)
    : m_p(pszText != NULL ? pszText : ""), m_chSep(chSep), m_bPending(FALSE)
{
}

BOOL CCommaListReader::ReadString(CString& strToken)
{
    // After a separator one more token is due even at the end of the text: "a," gives "a", then an
    // empty token, then FALSE.
    if (*m_p == 0 && !m_bPending)
        return FALSE;
    // The separator is a single byte below 0x40, so it never matches a Big5 trail byte.
    LPCTSTR pSep = strchr(m_p, m_chSep);
    if (pSep == NULL)
    {
        strToken = m_p;
        m_p += strlen(m_p);
        m_bPending = FALSE;
    }
    else
    {
        strToken = CString(m_p, (int)(pSep - m_p));
        m_p = pSep + 1;
        m_bPending = TRUE;
    }
    return TRUE;
}

BOOL CCommaListReader::ReadInt(int& nValue)
{
    // Unlike ReadString, an empty token is a failure here and the position does not move. Past
    // this test ReadString always finds a token.
    if (*m_p == 0 || *m_p == m_chSep)
        return FALSE;
    CString strToken;
    ReadString(strToken);
    nValue = (int)strtol(strToken, NULL, 10);
    return TRUE;
}

namespace {

// Calls add for each item as it is read, so some items may already have been added when a missing
// token makes it return FALSE. Callers therefore collect into a temporary. Tokens beyond the count
// are ignored.
template <class TAdd>
BOOL ReadCountedStrings(const CString& strText, TAdd add)
{
    CCommaListReader reader(strText);
    int nCount = 0;
    if (!reader.ReadInt(nCount) || nCount < 0)
        return FALSE;
    CString strItem;
    for (int i = 0; i < nCount; ++i)
    {
        if (!reader.ReadString(strItem))
            return FALSE;
        add(strItem);
    }
    return TRUE;
}

} // namespace

BOOL ParseIntList(CUIntArray& arr, const CString& strText)
{
    CCommaListReader reader(strText);
    int nCount = 0;
    // Each item takes at least one character, so a count above the text length cannot be right.
    // "9,1" is refused here, before the count is used to size an allocation.
    if (!reader.ReadInt(nCount) || nCount < 0 || nCount > strText.GetLength())
        return FALSE;
    CUIntArray tmp;
    // The size stays 0; nCount is the growth step, so the first Add makes room for the whole list.
    tmp.SetSize(0, nCount);
    for (int i = 0; i < nCount; ++i)
    {
        int n = 0;
        if (!reader.ReadInt(n))
            return FALSE;
        tmp.Add((UINT)n);
    }
    // The caller's array is replaced only after every number has been read.
    arr.RemoveAll();
    arr.Append(tmp);
    return TRUE;
}

BOOL ParseStringList(CStringList& list, const CString& strText)
{
    CStringList tmp;
    try
    {
        if (!ReadCountedStrings(strText, [&](const CString& s) { tmp.AddTail(s); }))
            return FALSE;
        // Malformed text has already returned by now, with the caller's list untouched.
        list.RemoveAll();
        list.AddTail(&tmp);
    }
    catch (CException* e)
    {
        // MFC throws exceptions by pointer, and whoever catches one must delete it.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL ParseStringArray(CStringArray& arr, const CString& strText)
{
    CStringArray tmp;
    try
    {
        if (!ReadCountedStrings(strText, [&](const CString& s) { tmp.Add(s); }))
            return FALSE;
        arr.RemoveAll();
        arr.Append(tmp);
    }
    catch (CException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL ParseRect(CRect& rc, const CString& strText)
{
    CCommaListReader reader(strText);
    int v[4];
    for (int i = 0; i < 4; ++i)
        if (!reader.ReadInt(v[i]))
            return FALSE;
    // The order is left, top, right, bottom, as FormatRect writes it, and rc is set only once all
    // four are read.
    rc.SetRect(v[0], v[1], v[2], v[3]);
    return TRUE;
}

BOOL ParseSize(CSize& size, const CString& strText)
{
    CCommaListReader reader(strText);
    int n = 0;
    if (!reader.ReadInt(n))
        return FALSE;
    size.cx = n;
    if (!reader.ReadInt(n))
        return FALSE;
    size.cy = n;
    return TRUE;
}
