#pragma once
// CString: the MBCS (Big5, code page 950) string of the layer.
//
// A CString is exactly one pointer: the character data, preceded by a hidden header with
// the length and the allocated size, so (LPCTSTR)str stays valid while the string lives and
// is not modified.  Copies are plain (each string owns its buffer).
//
// Format, AppendFormat and FormatMessage are variadic templates: a CString argument is
// passed to the formatter as its LPCTSTR, so Format("%s", str) works as in MFC (g++ would
// pass a CString object through a C "..." by hidden reference, not by value).
#include "afxbase.h"
#include <oleauto.h>

// A CString passed through a C "..." other than Format's arrives as the address of a copy:
// make the compiler say so (cast with (LPCTSTR) in such calls).
#pragma GCC diagnostic warning "-Wconditionally-supported"

#include <utility>
#include <type_traits>
#include <string>

class CString;
class CStringW;

namespace afx_detail {
template <class T> inline T FormatArg(T value) { return value; }
inline LPCTSTR FormatArg(const CString& s);
inline LPCWSTR FormatArg(const CStringW& s);
}

class CString
{
public:
    // Construction
    CString() noexcept;
    CString(const CString& stringSrc);
    CString(CString&& stringSrc) noexcept;
    CString(TCHAR ch, int nRepeat = 1);
    CString(LPCSTR lpsz);
    CString(LPCWSTR lpsz);
    CString(LPCSTR lpch, int nLength);
    CString(LPCWSTR lpch, int nLength);
    CString(const unsigned char* psz);
    ~CString();

    // Attributes and element access
    int GetLength() const { return GetData()->nDataLength; }
    BOOL IsEmpty() const { return GetData()->nDataLength == 0; }
    void Empty();
    int GetAllocLength() const { return GetData()->nAllocLength; }
    TCHAR GetAt(int nIndex) const;
    TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, TCHAR ch);
    operator LPCTSTR() const noexcept { return m_pchData; }
    LPCTSTR GetString() const noexcept { return m_pchData; }

    // Assignment and concatenation
    const CString& operator=(const CString& stringSrc);
    const CString& operator=(CString&& stringSrc) noexcept;
    const CString& operator=(TCHAR ch);
    const CString& operator=(LPCSTR lpsz);
    const CString& operator=(LPCWSTR lpsz);
    const CString& operator=(const unsigned char* psz);
    const CString& operator+=(const CString& string);
    const CString& operator+=(TCHAR ch);
    const CString& operator+=(LPCTSTR lpsz);
    void SetString(LPCTSTR lpsz);
    void SetString(LPCTSTR lpch, int nLength);
    void Append(LPCTSTR lpsz);
    void Append(LPCTSTR lpch, int nLength);
    void Append(const CString& string);
    void AppendChar(TCHAR ch);

    friend CString AFXAPI operator+(const CString& string1, const CString& string2);
    friend CString AFXAPI operator+(const CString& string, TCHAR ch);
    friend CString AFXAPI operator+(TCHAR ch, const CString& string);
    friend CString AFXAPI operator+(const CString& string, LPCTSTR lpsz);
    friend CString AFXAPI operator+(LPCTSTR lpsz, const CString& string);

    // Comparison
    int Compare(LPCTSTR lpsz) const;
    int CompareNoCase(LPCTSTR lpsz) const;
    int Collate(LPCTSTR lpsz) const;
    int CollateNoCase(LPCTSTR lpsz) const;

    // Extraction
    CString Mid(int nFirst, int nCount) const;
    CString Mid(int nFirst) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCTSTR lpszCharSet) const;
    CString SpanExcluding(LPCTSTR lpszCharSet) const;
    CString Tokenize(LPCTSTR pszTokens, int& iStart) const;

    // Upper/lower/reverse; Big5 characters are kept whole
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Modification
    int Replace(TCHAR chOld, TCHAR chNew);
    int Replace(LPCTSTR lpszOld, LPCTSTR lpszNew);
    int Remove(TCHAR chRemove);
    int Insert(int nIndex, TCHAR ch);
    int Insert(int nIndex, LPCTSTR pstr);
    int Delete(int nIndex, int nCount = 1);
    CString& Trim();
    CString& Trim(TCHAR chTarget);
    CString& Trim(LPCTSTR lpszTargets);
    CString& TrimLeft();
    CString& TrimLeft(TCHAR chTarget);
    CString& TrimLeft(LPCTSTR lpszTargets);
    CString& TrimRight();
    CString& TrimRight(TCHAR chTarget);
    CString& TrimRight(LPCTSTR lpszTargets);

    // Searching (indexes are byte offsets; a trail byte never matches)
    int Find(TCHAR ch) const;
    int Find(TCHAR ch, int nStart) const;
    int Find(LPCTSTR lpszSub) const;
    int Find(LPCTSTR lpszSub, int nStart) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCTSTR lpszCharSet) const;

    // Formatting (printf semantics of the C runtime)
    template <class... Args> void Format(LPCTSTR lpszFormat, const Args&... args)
    {
        FormatImpl(lpszFormat, afx_detail::FormatArg(args)...);
    }
    template <class... Args> void Format(UINT nFormatID, const Args&... args)
    {
        CString strFormat;
        strFormat.LoadString(nFormatID);
        FormatImpl(strFormat.m_pchData, afx_detail::FormatArg(args)...);
    }
    template <class... Args> void AppendFormat(LPCTSTR lpszFormat, const Args&... args)
    {
        AppendFormatImpl(lpszFormat, afx_detail::FormatArg(args)...);
    }
    template <class... Args> void AppendFormat(UINT nFormatID, const Args&... args)
    {
        CString strFormat;
        strFormat.LoadString(nFormatID);
        AppendFormatImpl(strFormat.m_pchData, afx_detail::FormatArg(args)...);
    }
    // FormatMessage uses the Win32 message-insert syntax (%1, %2!d!, ...)
    template <class... Args> void FormatMessage(LPCTSTR lpszFormat, const Args&... args)
    {
        FormatMessageImpl(lpszFormat, afx_detail::FormatArg(args)...);
    }
    template <class... Args> void FormatMessage(UINT nFormatID, const Args&... args)
    {
        CString strFormat;
        strFormat.LoadString(nFormatID);
        FormatMessageImpl(strFormat.m_pchData, afx_detail::FormatArg(args)...);
    }
    void FormatV(LPCTSTR lpszFormat, va_list argList);
    void AppendFormatV(LPCTSTR lpszFormat, va_list argList);
    void FormatMessageV(LPCTSTR lpszFormat, va_list* pArgList);

    // Resources and OLE strings
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);
    BSTR AllocSysString() const;
    BSTR SetSysString(BSTR* pbstr) const;
    void AnsiToOem();
    void OemToAnsi();

    // Raw buffer access
    LPTSTR GetBuffer(int nMinBufLength);
    LPTSTR GetBuffer();
    void ReleaseBuffer(int nNewLength = -1);
    LPTSTR GetBufferSetLength(int nNewLength);
    void FreeExtra();
    void Preallocate(int nLength);
    LPTSTR LockBuffer();
    void UnlockBuffer();

    // Big5 helpers: true when the byte is a lead byte of the ANSI code page
    static bool IsLeadByte(TCHAR ch);
    // Byte length of the character at p (2 for a lead byte followed by a trail byte)
    static int CharLength(LPCTSTR p);

private:
    struct CStringData
    {
        int nDataLength;  // bytes, without the terminator
        int nAllocLength; // bytes available, without the terminator
        char* data() { return reinterpret_cast<char*>(this + 1); }
    };
    CStringData* GetData() const { return reinterpret_cast<CStringData*>(m_pchData) - 1; }
    void AllocBuffer(int nLen);
    void FreeData();
    void AssignCopy(int nSrcLen, LPCTSTR lpszSrcData);
    void AssignWide(LPCWSTR lpsz, int nLength);
    void EnsureCapacity(int nLen, bool bKeep);
    void ConcatInPlace(int nSrcLen, LPCTSTR lpszSrcData);
    void FormatImpl(LPCTSTR lpszFormat, ...);
    void AppendFormatImpl(LPCTSTR lpszFormat, ...);
    void FormatMessageImpl(LPCTSTR lpszFormat, ...);

    LPTSTR m_pchData;
};

static_assert(sizeof(CString) == sizeof(char*), "CString is one pointer");

namespace afx_detail {
inline LPCTSTR FormatArg(const CString& s) { return (LPCTSTR)s; }
}

typedef CString CStringA;

// Comparisons
inline bool AFXAPI operator==(const CString& s1, const CString& s2) { return s1.GetLength() == s2.GetLength() && s1.Compare(s2) == 0; }
inline bool AFXAPI operator==(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) == 0; }
inline bool AFXAPI operator==(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
inline bool AFXAPI operator!=(const CString& s1, const CString& s2) { return !(s1 == s2); }
inline bool AFXAPI operator!=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) != 0; }
inline bool AFXAPI operator!=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
inline bool AFXAPI operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
inline bool AFXAPI operator<(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) < 0; }
inline bool AFXAPI operator<(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) > 0; }
inline bool AFXAPI operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
inline bool AFXAPI operator>(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) > 0; }
inline bool AFXAPI operator>(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) < 0; }
inline bool AFXAPI operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
inline bool AFXAPI operator<=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) <= 0; }
inline bool AFXAPI operator<=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) >= 0; }
inline bool AFXAPI operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
inline bool AFXAPI operator>=(const CString& s1, LPCTSTR s2) { return s1.Compare(s2) >= 0; }
inline bool AFXAPI operator>=(LPCTSTR s1, const CString& s2) { return s2.Compare(s1) <= 0; }

// A minimal wide string for the few wide interfaces (COM, BSTR).
class CStringW
{
public:
    CStringW() {}
    CStringW(LPCWSTR lpsz) : m_str(lpsz ? lpsz : L"") {}
    CStringW(LPCWSTR lpch, int nLength) : m_str(lpch, lpch ? nLength : 0) {}
    CStringW(LPCSTR lpsz);
    CStringW(const CString& str);
    int GetLength() const { return (int)m_str.size(); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    operator LPCWSTR() const { return m_str.c_str(); }
    LPCWSTR GetString() const { return m_str.c_str(); }
    CStringW& operator+=(LPCWSTR lpsz) { m_str += (lpsz ? lpsz : L""); return *this; }
    CStringW& operator+=(wchar_t ch) { m_str += ch; return *this; }
    bool operator==(LPCWSTR lpsz) const { return m_str == (lpsz ? lpsz : L""); }
    bool operator!=(LPCWSTR lpsz) const { return !(*this == lpsz); }
    BSTR AllocSysString() const;
    CString ToAnsi() const;

private:
    std::wstring m_str;
};

namespace afx_detail {
inline LPCWSTR FormatArg(const CStringW& s) { return (LPCWSTR)s; }
}

// UTF-16 conversions through the ANSI code page (Big5)
CStringW AFXAPI AfxAnsiToWide(LPCSTR lpsz, int nLength = -1);
CString AFXAPI AfxWideToAnsi(LPCWSTR lpsz, int nLength = -1);

// Substrings and resource-string helpers
BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, TCHAR chSep = '\n');
void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);
void AFXAPI AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString);
void AFXAPI AfxFormatStrings(CString& rString, UINT nIDS, LPCTSTR const* rglpsz, int nString);
int AFXAPI AfxLoadString(UINT nIDS, LPTSTR lpszBuf, UINT nMaxBuf = 256);

// TRACE with CString arguments
void AFXAPI AfxTraceImpl(LPCTSTR lpszFormat, ...);
template <class... Args> inline void AfxTrace(LPCTSTR lpszFormat, const Args&... args)
{
    AfxTraceImpl(lpszFormat, afx_detail::FormatArg(args)...);
}
