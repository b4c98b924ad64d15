#pragma once
// Comma-list texts of the settings files: "count,item,item,...", rectangles and sizes.
#include <afxwin.h>
#include <afxcoll.h>

// Integer token: fails (nothing stored) when the text is empty or begins with the separator;
// otherwise the text up to the separator is removed with it and converted base 10.
BOOL ReadIntToken(CString& strText, int& nValue, TCHAR chSep = ',');
// String token: fails only when the text is empty; the token may be empty.
BOOL ReadStringToken(CString& strText, CString& strToken, TCHAR chSep = ',');

CString FormatIntList(const CUIntArray& arr);
CString FormatStringArray(const CStringArray& arr);
CString FormatStringList(const CStringList& list);
CString FormatPoint(const CPoint& pt);
CString FormatRect(const CRect& rc);
CString FormatSize(const CSize& size);

// TRUE when every element can be written as a list item (holds no separator), so that the
// list reads back exactly as it was written.
BOOL CanFormatStringArray(const CStringArray& arr, TCHAR chSep = ',');
BOOL CanFormatStringList(const CStringList& list, TCHAR chSep = ',');

// The list readers take a count (0 or more) and exactly that many items; text after them is
// ignored. On success the target is emptied and refilled; on failure it is untouched. A
// separator at the very end stands before an empty last item ("2,a," is a and "").
BOOL ParseIntList(CUIntArray& arr, const CString& strText);
BOOL ParseStringList(CStringList& list, const CString& strText);
BOOL ParseStringArray(CStringArray& arr, const CString& strText);
BOOL ParsePoint(CPoint& pt, const CString& strText);
BOOL ParseRect(CRect& rc, const CString& strText);
// The two values are stored into cx and cy as they are read.
BOOL ParseSize(CSize& size, const CString& strText);

// Value kinds of the settings files, told apart by their own classes.
class CStringListEx : public CStringList
{
public:
    CStringListEx() : CStringList(10) {}
    virtual ~CStringListEx() {}
};

class CUIntArrayEx : public CUIntArray
{
public:
    virtual ~CUIntArrayEx() {}
};

class CStringArrayEx : public CStringArray
{
public:
    virtual ~CStringArrayEx() {}
};

// Reads the tokens of one comma-list text from the front.
class CCommaListReader
{
public:
    explicit CCommaListReader(LPCTSTR pszText, TCHAR chSep = ',');

    // Fails at the end of the text or on an empty token.
    BOOL ReadInt(int& nValue);
    // Fails only at the end of the text; a separator at the end leaves one empty token.
    BOOL ReadString(CString& strToken);

private:
    CStringArray m_parts;
    INT_PTR m_nNext;
};
