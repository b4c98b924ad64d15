/*
 * Turns numbers, string lists and simple geometry into separated text and back. Lists are written
 * as a count followed by the items, for example "2,a,b", with no escaping, so the CanFormat
 * functions tell beforehand whether the items would survive the trip. The Parse functions read
 * through CCommaListReader, which splits the text once and then moves an index along the parts.
 * The two ReadToken functions instead cut items off the front of the caller's own string.
 */
#include "CommaList.h"

#include "ListSplitter.h"

#include <stdlib.h>
#include <string.h>

BOOL ReadIntToken(CString& strText, int& nValue, TCHAR chSep)
{
    // An empty item is refused and left in place, with nValue unchanged. Text that is no number is
    // not refused: strtol makes "x" a 0 and "5x" a 5.
    if (strText.IsEmpty() || strText[0] == chSep)
        return FALSE;
    CString strToken;
    ReadStringToken(strText, strToken, chSep);
    nValue = (int)strtol(strToken, NULL, 10);
    return TRUE;
}

BOOL ReadStringToken(CString& strText, CString& strToken, TCHAR chSep)
{
    if (strText.IsEmpty())
        return FALSE;
    CStringArray parts;
    SplitList(strText, chSep, parts, SPLIT_KEEP_EMPTY | SPLIT_KEEP_LAST_EMPTY);
    // "a,b,c" gives the token "a" and leaves "b,c". Both "a" and "a," leave an empty text, so the
    // empty item after a last separator is not returned by a further call.
    strToken = parts[0];
    // The rest follows the first item's separator.
    strText = parts.GetSize() > 1 ? strText.Mid(strToken.GetLength() + 1) : CString();
    return TRUE;
}

CString FormatIntList(const CUIntArray& arr)
{
    CString str;
    str.Format("%d", (int)arr.GetSize());
    // Values go out signed: 5 and 0xFFFFFFFF become "2,5,-1", and the cast in ParseIntList turns
    // -1 back into 0xFFFFFFFF.
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        str.AppendFormat(",%d", (int)arr[i]);
    return str;
}

CString FormatStringArray(const CStringArray& arr)
{
    // The leading count keeps an empty array, "0", apart from one with a single empty string,
    // "1,".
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

CString FormatPoint(const CPoint& pt)
{
    return FormatSize(CSize(pt.x, pt.y));
}

BOOL CanFormatStringArray(const CStringArray& arr, TCHAR chSep)
{
    // An item holding the separator would be read back as two: "a,b" alone is written as "1,a,b"
    // and returns as "a".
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

CCommaListReader::CCommaListReader(LPCTSTR pszText, TCHAR chSep) : m_nNext(0)
{
    // Every item counts, an empty last one too ("a," is a and ""); an empty text has none.
    if (pszText != NULL && *pszText != 0)
        SplitList(pszText, chSep, m_parts, SPLIT_KEEP_EMPTY | SPLIT_KEEP_LAST_EMPTY);
}

BOOL CCommaListReader::ReadString(CString& strToken)
{
    if (m_nNext >= m_parts.GetSize())
        return FALSE;
    strToken = m_parts[m_nNext++];
    return TRUE;
}

BOOL CCommaListReader::ReadInt(int& nValue)
{
    // On an empty item the index stays put, so the caller can still take it with ReadString.
    if (m_nNext >= m_parts.GetSize() || m_parts[m_nNext].IsEmpty())
        return FALSE;
    nValue = (int)strtol(m_parts[m_nNext++], NULL, 10);
    return TRUE;
}

namespace {

// Hands each item to add as it is read, so a text with too few items fails after some were already
// added; callers therefore collect into a temporary. Items beyond the count are ignored.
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
    // Each item needs at least one character, so a count above the text length cannot be met:
    // "9,1,2" has five characters and fails at once.
    if (!reader.ReadInt(nCount) || nCount < 0 || nCount > strText.GetLength())
        return FALSE;
    // Grown as values are read: the count alone never sizes an allocation.
    CUIntArray tmp;
    for (int i = 0; i < nCount; ++i)
    {
        int n = 0;
        if (!reader.ReadInt(n))
            return FALSE;
        tmp.Add((UINT)n);
    }
    arr.RemoveAll();
    arr.Append(tmp);
    return TRUE;
}

BOOL ParseStringList(CStringList& list, const CString& strText)
{
    CStringList tmp;
    // MFC reports lack of memory by throwing a CException pointer, which the catcher has to
    // release with Delete. The caller's list is touched only after the whole text was read.
    try
    {
        if (!ReadCountedStrings(strText, [&](const CString& s) { tmp.AddTail(s); }))
            return FALSE;
        list.RemoveAll();
        list.AddTail(&tmp);
    }
    catch (CException* e)
    {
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
    // All four values are read before rc is set, so a short text such as "1,2,3" leaves it
    // unchanged.
    int v[4];
    for (int i = 0; i < 4; ++i)
        if (!reader.ReadInt(v[i]))
            return FALSE;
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

BOOL ParsePoint(CPoint& pt, const CString& strText)
{
    // Starting from pt gives a coordinate that could not be read its old value back.
    CSize size(pt.x, pt.y);
    BOOL bOk = ParseSize(size, strText);
    pt.x = size.cx;
    pt.y = size.cy;
    return bOk;
}
