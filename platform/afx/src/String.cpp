// CString: MBCS string; every search and case change walks whole characters, so a Big5
// trail byte (which may look like '\\', '|' or a letter) is never taken for ASCII.
#include "afxstr.h"
#include "afxexcept.h"
#include <limits.h>
#include <stdio.h>
#include <algorithm>

namespace {

// The shared representation of every empty string: header + terminator, never written.
struct EmptyRep
{
    // The two counts sit directly before the characters, as in an allocated string's header, so
    // GetData() also works on an empty string.
    int nDataLength;
    int nAllocLength;
    char chNil[8];
};
EmptyRep g_emptyRep = {0, 0, {0}};

inline LPTSTR EmptyData()
{
    return g_emptyRep.chNil;
}

// Any module's empty representation: a string may come from another module of the process,
// whose empty representation is its own, so it is told by its zero capacity, not its address.
inline bool IsSharedEmpty(LPCTSTR p)
{
    // The int just before the text is nAllocLength. Allocated buffers have a capacity of at least
    // 1, which leaves 0 as the mark of an empty representation.
    return reinterpret_cast<const int*>(p)[-1] == 0;
}

// Frees a string's own buffer. Out of line: the compiler cannot see that a buffer with a capacity
// is never the shared empty representation, and would warn about freeing it.
__attribute__((noinline)) void FreeBuffer(void* p)
{
    free(p);
}

// Lead bytes of the ANSI code page, computed once.
struct LeadByteTable
{
    bool lead[256];
    LeadByteTable()
    {
        for (int i = 0; i < 256; i++)
            lead[i] = IsDBCSLeadByte((BYTE)i) != FALSE;
    }
};

const LeadByteTable& LeadBytes()
{
    // Built at the first call, so strings constructed during static initialisation can use it too.
    static const LeadByteTable table;
    return table;
}

inline int CharLen(const char* p, const char* pEnd)
{
    // A lead byte that is last in the range, or is followed by a terminator, counts as one byte. A
    // walk by CharLen therefore lands on pEnd and does not step over it.
    if (p + 1 < pEnd && LeadBytes().lead[(BYTE)p[0]] && p[1] != '\0')
        return 2;
    return 1;
}

// Is the character [p, p+nLen) one of the characters of lpszSet?
bool CharInSet(const char* p, int nLen, LPCTSTR lpszSet)
{
    if (lpszSet == NULL)
        return false;
    const char* pSetEnd = lpszSet + strlen(lpszSet);
    for (const char* q = lpszSet; q < pSetEnd;)
    {
        int nSetLen = CharLen(q, pSetEnd);
        // Comparing lengths first keeps a backslash in the set from matching the trail byte of a
        // pair such as 0xA5 0x5C.
        if (nSetLen == nLen && memcmp(p, q, nLen) == 0)
            return true;
        q += nSetLen;
    }
    return false;
}

inline bool IsSpaceChar(char ch)
{
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// First character boundary at or after nStart.
int BoundaryAtOrAfter(const char* psz, int nLength, int nStart)
{
    // A byte alone does not show whether it starts a character, so the walk begins at the front.
    // With a two-byte character at 0, nStart 1 gives 2; an nStart past the end gives nLength.
    const char* pEnd = psz + nLength;
    int i = 0;
    while (i < nStart && i < nLength)
        i += CharLen(psz + i, pEnd);
    return i;
}

// Length of the leading run of characters that are (bInclude) or are not in lpszSet.
int SpanChars(const char* psz, int nLength, LPCTSTR lpszSet, bool bInclude)
{
    const char* pEnd = psz + nLength;
    int i = 0;
    while (i < nLength)
    {
        int n = CharLen(psz + i, pEnd);
        // CharInSet is false for a NULL set, so including then spans nothing and excluding spans
        // the whole text.
        if (CharInSet(psz + i, n, lpszSet) != bInclude)
            break;
        i += n;
    }
    return i;
}

int SafeStrLen(LPCSTR lpsz)
{
    if (lpsz == NULL)
        return 0;
    size_t n = strlen(lpsz);
    // Lengths are held as int; the margin of 64 leaves headroom for the header and terminator.
    if (n > (size_t)(INT_MAX - 64))
        AfxThrowMemoryException();
    return (int)n;
}

} // namespace

bool CString::IsLeadByte(TCHAR ch)
{
    return LeadBytes().lead[(BYTE)ch];
}

int CString::CharLength(LPCTSTR p)
{
    // At the terminator the answer is still 1, so a caller stepping by this value has to test for
    // the end itself.
    if (p == NULL || p[0] == '\0')
        return 1;
    return (LeadBytes().lead[(BYTE)p[0]] && p[1] != '\0') ? 2 : 1;
}

// ---------------------------------------------------------------------------
// Buffer management

void CString::AllocBuffer(int nLen)
{
    // Does not release what m_pchData held, so it must be called on a string that is still the
    // shared empty one, as the constructors and the local temporaries here do.
    if (nLen <= 0)
    {
        m_pchData = EmptyData();
        return;
    }
    if (nLen > INT_MAX - 64)
        AfxThrowMemoryException();
    CStringData* pData = static_cast<CStringData*>(malloc(sizeof(CStringData) + (size_t)nLen + 1));
    if (pData == NULL)
        AfxThrowMemoryException();
    // The length is set but the characters are not initialised; the caller must fill nLen bytes.
    pData->nDataLength = nLen;
    pData->nAllocLength = nLen;
    pData->data()[nLen] = '\0';
    m_pchData = pData->data();
}

void CString::FreeData()
{
    if (!IsSharedEmpty(m_pchData))
        FreeBuffer(GetData());
    m_pchData = EmptyData();
}

// Makes room for nLen bytes (plus terminator) in a buffer of our own.
void CString::EnsureCapacity(int nLen, bool bKeep)
{
    // An own buffer that is large enough is left as it is, contents included, even when bKeep is
    // false.
    if (!IsSharedEmpty(m_pchData) && GetData()->nAllocLength >= nLen)
        return;
    if (nLen < 0 || nLen > INT_MAX - 64)
        AfxThrowMemoryException();
    int nOldLen = GetData()->nDataLength;
    int nAlloc = nLen;
    // When text is kept, capacity rises by at least half: with 100 bytes allocated, a request for
    // 101 allocates 150, and one for 400 allocates 400.
    if (bKeep && nOldLen > 0)
    {
        // grow geometrically for repeated appends
        long long nGrow = (long long)GetData()->nAllocLength + GetData()->nAllocLength / 2;
        if (nGrow > nAlloc && nGrow < INT_MAX - 64)
            nAlloc = (int)nGrow;
    }
    // Capacity 0 would make the new buffer look like the shared empty one, and it would not be
    // freed.
    if (nAlloc < 1)
        nAlloc = 1;
    CStringData* pNew = static_cast<CStringData*>(malloc(sizeof(CStringData) + (size_t)nAlloc + 1));
    if (pNew == NULL)
        AfxThrowMemoryException();
    pNew->nAllocLength = nAlloc;
    if (bKeep)
    {
        // The extra byte carries the terminator across.
        memcpy(pNew->data(), m_pchData, (size_t)nOldLen + 1);
        pNew->nDataLength = nOldLen;
    }
    else
    {
        pNew->data()[0] = '\0';
        pNew->nDataLength = 0;
    }
    if (!IsSharedEmpty(m_pchData))
        FreeBuffer(GetData());
    m_pchData = pNew->data();
}

void CString::AssignCopy(int nSrcLen, LPCTSTR lpszSrcData)
{
    if (nSrcLen <= 0)
    {
        // An own buffer keeps its capacity for the next assignment. The shared representation must
        // not be written, and it is empty already.
        if (!IsSharedEmpty(m_pchData))
        {
            GetData()->nDataLength = 0;
            m_pchData[0] = '\0';
        }
        return;
    }
    if (!IsSharedEmpty(m_pchData) && GetData()->nAllocLength >= nSrcLen)
    {
        // The source may be part of this same string, so the ranges can overlap.
        memmove(m_pchData, lpszSrcData, (size_t)nSrcLen);
    }
    else
    {
        // the source may live in our own buffer: copy before freeing
        CString strNew;
        strNew.AllocBuffer(nSrcLen);
        memcpy(strNew.m_pchData, lpszSrcData, (size_t)nSrcLen);
        // After the swap strNew holds the old buffer, and its destructor frees it.
        std::swap(m_pchData, strNew.m_pchData);
        return;
    }
    GetData()->nDataLength = nSrcLen;
    m_pchData[nSrcLen] = '\0';
}

void CString::AssignWide(LPCWSTR lpsz, int nLength)
{
    if (lpsz == NULL || nLength == 0)
    {
        Empty();
        return;
    }
    // A negative length means that the text runs up to its terminator.
    if (nLength < 0)
        nLength = (int)wcslen(lpsz);
    // The first call only measures. One wide character may need two bytes, so nLength cannot serve
    // as the buffer size.
    int nBytes = WideCharToMultiByte(CP_ACP, 0, lpsz, nLength, NULL, 0, NULL, NULL);
    if (nBytes <= 0)
    {
        Empty();
        return;
    }
    CString strNew;
    strNew.AllocBuffer(nBytes);
    WideCharToMultiByte(CP_ACP, 0, lpsz, nLength, strNew.m_pchData, nBytes, NULL, NULL);
    std::swap(m_pchData, strNew.m_pchData);
}

void CString::ConcatInPlace(int nSrcLen, LPCTSTR lpszSrcData)
{
    if (nSrcLen <= 0)
        return;
    int nOldLen = GetLength();
    // Written as a subtraction because the sum of the two lengths could overflow an int.
    if (nSrcLen > INT_MAX - 64 - nOldLen)
        AfxThrowMemoryException();
    int nNewLen = nOldLen + nSrcLen;
    if (IsSharedEmpty(m_pchData) || GetData()->nAllocLength < nNewLen)
    {
        // keep the old buffer alive until the source (which may be inside it) is copied
        LPTSTR pOld = m_pchData;
        m_pchData = EmptyData();
        // Appending to existing text reserves half as much again: 10 bytes plus 5 make 15 and
        // allocate 22. The first append to an empty string allocates the exact size.
        long long nGrow = nOldLen > 0 ? (long long)nNewLen + nNewLen / 2 : nNewLen;
        int nAlloc = nGrow < INT_MAX - 64 ? (int)nGrow : nNewLen;
        CStringData* pNew = static_cast<CStringData*>(malloc(sizeof(CStringData) + (size_t)nAlloc + 1));
        if (pNew == NULL)
        {
            // The old text is put back, so a failed allocation leaves the string as it was.
            m_pchData = pOld;
            AfxThrowMemoryException();
        }
        pNew->nAllocLength = nAlloc;
        memcpy(pNew->data(), pOld, (size_t)nOldLen);
        memcpy(pNew->data() + nOldLen, lpszSrcData, (size_t)nSrcLen);
        if (!IsSharedEmpty(pOld))
            FreeBuffer(reinterpret_cast<CStringData*>(pOld) - 1);
        m_pchData = pNew->data();
    }
    else
    {
        // Appending a string to itself comes through here too; the source may lie in this buffer.
        memmove(m_pchData + nOldLen, lpszSrcData, (size_t)nSrcLen);
    }
    GetData()->nDataLength = nNewLen;
    m_pchData[nNewLen] = '\0';
}

// ---------------------------------------------------------------------------
// Construction

CString::CString() noexcept : m_pchData(EmptyData()) {}

CString::CString(const CString& stringSrc) : m_pchData(EmptyData())
{
    // Copies own separate buffers, so a write through one string does not show in another.
    AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
}

CString::CString(CString&& stringSrc) noexcept : m_pchData(stringSrc.m_pchData)
{
    // The source is left as a valid empty string, and its destructor does not free the buffer
    // taken here.
    stringSrc.m_pchData = EmptyData();
}

CString::CString(TCHAR ch, int nRepeat) : m_pchData(EmptyData())
{
    if (nRepeat > 0)
    {
        AllocBuffer(nRepeat);
        memset(m_pchData, ch, (size_t)nRepeat);
    }
}

CString::CString(LPCSTR lpsz) : m_pchData(EmptyData())
{
    // A pointer value below 65536 is a resource ID from MAKEINTRESOURCE. NULL would pass that test
    // as well, so it is excluded first and gives an empty string.
    if (lpsz != NULL && IS_INTRESOURCE(lpsz))
        LoadString((UINT)(UINT_PTR)lpsz);
    else
        AssignCopy(SafeStrLen(lpsz), lpsz);
}

CString::CString(LPCWSTR lpsz) : m_pchData(EmptyData())
{
    AssignWide(lpsz, -1);
}

CString::CString(LPCSTR lpch, int nLength) : m_pchData(EmptyData())
{
    if (lpch != NULL && nLength > 0)
        AssignCopy(nLength, lpch);
}

CString::CString(LPCWSTR lpch, int nLength) : m_pchData(EmptyData())
{
    if (lpch != NULL && nLength > 0)
        AssignWide(lpch, nLength);
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) {}

CString::~CString()
{
    FreeData();
}

void CString::Empty()
{
    // Gives the buffer back, whereas assigning zero-length text through AssignCopy keeps it.
    FreeData();
}

TCHAR CString::GetAt(int nIndex) const
{
    // The index equal to the length is allowed and yields the terminator.
    if (nIndex < 0 || nIndex > GetLength())
        AfxThrowInvalidArgException();
    return m_pchData[nIndex];
}

void CString::SetAt(int nIndex, TCHAR ch)
{
    // Stricter than GetAt: overwriting the terminator would break the string, and for an empty one
    // it would write to the shared representation.
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    m_pchData[nIndex] = ch;
}

// ---------------------------------------------------------------------------
// Assignment and concatenation

const CString& CString::operator=(const CString& stringSrc)
{
    if (this != &stringSrc)
        AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
    return *this;
}

const CString& CString::operator=(CString&& stringSrc) noexcept
{
    if (this != &stringSrc)
    {
        FreeData();
        m_pchData = stringSrc.m_pchData;
        stringSrc.m_pchData = EmptyData();
    }
    return *this;
}

const CString& CString::operator=(TCHAR ch)
{
    AssignCopy(1, &ch);
    return *this;
}

const CString& CString::operator=(LPCSTR lpsz)
{
    // Resource IDs are understood by the constructor alone; here the pointer must be real text or
    // NULL.
    AssignCopy(SafeStrLen(lpsz), lpsz);
    return *this;
}

const CString& CString::operator=(LPCWSTR lpsz)
{
    AssignWide(lpsz, -1);
    return *this;
}

const CString& CString::operator=(const unsigned char* psz)
{
    return *this = reinterpret_cast<LPCSTR>(psz);
}

const CString& CString::operator+=(const CString& string)
{
    ConcatInPlace(string.GetLength(), string.m_pchData);
    return *this;
}

const CString& CString::operator+=(TCHAR ch)
{
    ConcatInPlace(1, &ch);
    return *this;
}

const CString& CString::operator+=(LPCTSTR lpsz)
{
    ConcatInPlace(SafeStrLen(lpsz), lpsz);
    return *this;
}

void CString::SetString(LPCTSTR lpsz)
{
    AssignCopy(SafeStrLen(lpsz), lpsz);
}

void CString::SetString(LPCTSTR lpch, int nLength)
{
    if (lpch == NULL || nLength <= 0)
        Empty();
    else
        AssignCopy(nLength, lpch);
}

void CString::Append(LPCTSTR lpsz)
{
    ConcatInPlace(SafeStrLen(lpsz), lpsz);
}

void CString::Append(LPCTSTR lpch, int nLength)
{
    if (lpch != NULL && nLength > 0)
        ConcatInPlace(nLength, lpch);
}

void CString::Append(const CString& string)
{
    ConcatInPlace(string.GetLength(), string.m_pchData);
}

void CString::AppendChar(TCHAR ch)
{
    ConcatInPlace(1, &ch);
}

static CString ConcatStrings(LPCTSTR p1, int n1, LPCTSTR p2, int n2)
{
    CString s;
    // Reserving the total first lets both appends run without another allocation.
    s.Preallocate(n1 + n2);
    s.Append(p1, n1);
    s.Append(p2, n2);
    return s;
}

CString AFXAPI operator+(const CString& string1, const CString& string2)
{
    return ConcatStrings(string1, string1.GetLength(), string2, string2.GetLength());
}

CString AFXAPI operator+(const CString& string, TCHAR ch)
{
    return ConcatStrings(string, string.GetLength(), &ch, 1);
}

CString AFXAPI operator+(TCHAR ch, const CString& string)
{
    return ConcatStrings(&ch, 1, string, string.GetLength());
}

CString AFXAPI operator+(const CString& string, LPCTSTR lpsz)
{
    return ConcatStrings(string, string.GetLength(), lpsz, SafeStrLen(lpsz));
}

CString AFXAPI operator+(LPCTSTR lpsz, const CString& string)
{
    return ConcatStrings(lpsz, SafeStrLen(lpsz), string, string.GetLength());
}

// ---------------------------------------------------------------------------
// Comparison

int CString::Compare(LPCTSTR lpsz) const
{
    // NULL compares as an empty string. The order follows byte values and ignores the locale.
    return strcmp(m_pchData, lpsz != NULL ? lpsz : "");
}

int CString::CompareNoCase(LPCTSTR lpsz) const
{
    // ASCII letters fold; both bytes of a double-byte character compare as they are
    const char* p1 = m_pchData;
    const char* p2 = lpsz != NULL ? lpsz : "";
    for (;;)
    {
        BYTE c1 = (BYTE)*p1;
        BYTE c2 = (BYTE)*p2;
        // At the end of either string the difference decides: 0 if both end here, otherwise the
        // shorter one is less.
        if (c1 == 0 || c2 == 0)
            return (int)c1 - (int)c2;
        bool bLead1 = IsLeadByte((char)c1) && p1[1] != '\0';
        bool bLead2 = IsLeadByte((char)c2) && p2[1] != '\0';
        if (!bLead1 && c1 >= 'A' && c1 <= 'Z')
            c1 = (BYTE)(c1 + ('a' - 'A'));
        if (!bLead2 && c2 >= 'A' && c2 <= 'Z')
            c2 = (BYTE)(c2 + ('a' - 'A'));
        if (c1 != c2)
            return (int)c1 - (int)c2;
        // The first bytes are equal, yet one is half of a pair and the other stands alone, as with
        // a lead byte cut off at the end. The full pair sorts after it.
        if (bLead1 != bLead2)
            return bLead1 ? 1 : -1;
        if (bLead1)
        {
            BYTE t1 = (BYTE)p1[1];
            BYTE t2 = (BYTE)p2[1];
            // Trail bytes are compared unfolded, since one that looks like a letter belongs to a
            // different character.
            if (t1 != t2)
                return (int)t1 - (int)t2;
            p1 += 2;
            p2 += 2;
        }
        else
        {
            p1++;
            p2++;
        }
    }
}

int CString::Collate(LPCTSTR lpsz) const
{
    // CompareStringA answers 1, 2 or 3 for less, equal and greater; taking off CSTR_EQUAL, which
    // is 2, gives -1, 0 or 1.
    return CompareStringA(LOCALE_USER_DEFAULT, 0, m_pchData, -1, lpsz != NULL ? lpsz : "", -1) - CSTR_EQUAL;
}

int CString::CollateNoCase(LPCTSTR lpsz) const
{
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, m_pchData, -1, lpsz != NULL ? lpsz : "", -1) -
           CSTR_EQUAL;
}

// ---------------------------------------------------------------------------
// Extraction

CString CString::Mid(int nFirst, int nCount) const
{
    // Positions and counts are bytes, so a bad choice can split a double-byte character.
    // Out-of-range values are clamped: for 10 bytes, Mid(7, 100) returns the last 3.
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    int nLength = GetLength();
    if (nFirst >= nLength)
        return CString();
    // Comparing with the remainder avoids adding nFirst and nCount, which could overflow.
    if (nCount > nLength - nFirst)
        nCount = nLength - nFirst;
    if (nFirst == 0 && nCount == nLength)
        return *this;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Left(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    if (nCount >= GetLength())
        return *this;
    return CString(m_pchData, nCount);
}

CString CString::Right(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    int nLength = GetLength();
    if (nCount >= nLength)
        return *this;
    return CString(m_pchData + nLength - nCount, nCount);
}

CString CString::SpanIncluding(LPCTSTR lpszCharSet) const
{
    // The span ends on a character boundary, so Left cannot split a pair here.
    return Left(SpanChars(m_pchData, GetLength(), lpszCharSet, true));
}

CString CString::SpanExcluding(LPCTSTR lpszCharSet) const
{
    return Left(SpanChars(m_pchData, GetLength(), lpszCharSet, false));
}

CString CString::Tokenize(LPCTSTR pszTokens, int& iStart) const
{
    // iStart carries the state between calls, and -1 reports the end. A loop must stop there,
    // since passing the -1 back in throws.
    if (iStart < 0)
        AfxThrowInvalidArgException();
    int nLength = GetLength();
    if (pszTokens == NULL || *pszTokens == '\0')
    {
        if (iStart < nLength)
            return Mid(iStart);
    }
    else if (iStart < nLength)
    {
        int nStart = BoundaryAtOrAfter(m_pchData, nLength, iStart);
        // Leading separators are skipped, so empty tokens are not returned. For "a,,b" split at
        // ",", the first call gives "a" and sets iStart to 2; the second skips the comma at 2,
        // gives "b" and sets iStart to 5; the third gives an empty string and -1.
        int nIncluding = SpanChars(m_pchData + nStart, nLength - nStart, pszTokens, true);
        if (nStart + nIncluding < nLength)
        {
            int iFrom = nStart + nIncluding;
            int nUntil = SpanChars(m_pchData + iFrom, nLength - iFrom, pszTokens, false);
            int nNext = iFrom + nUntil;
            // step over the separator character (one or two bytes)
            if (nNext < nLength)
                nNext += CharLen(m_pchData + nNext, m_pchData + nLength);
            else
                nNext++;
            // After the last token iStart lies beyond the length, so the next call falls through
            // to the end mark.
            iStart = nNext;
            return Mid(iFrom, nUntil);
        }
    }
    iStart = -1;
    return CString();
}

// ---------------------------------------------------------------------------
// Case and order

CString& CString::MakeUpper()
{
    int nLength = GetLength();
    const char* pEnd = m_pchData + nLength;
    for (int i = 0; i < nLength;)
    {
        int n = CharLen(m_pchData + i, pEnd);
        // Changes ASCII letters only; the n == 1 test protects trail bytes that have the value of
        // a letter.
        if (n == 1 && m_pchData[i] >= 'a' && m_pchData[i] <= 'z')
            m_pchData[i] = (char)(m_pchData[i] - ('a' - 'A'));
        i += n;
    }
    return *this;
}

CString& CString::MakeLower()
{
    int nLength = GetLength();
    const char* pEnd = m_pchData + nLength;
    for (int i = 0; i < nLength;)
    {
        int n = CharLen(m_pchData + i, pEnd);
        if (n == 1 && m_pchData[i] >= 'A' && m_pchData[i] <= 'Z')
            m_pchData[i] = (char)(m_pchData[i] + ('a' - 'A'));
        i += n;
    }
    return *this;
}

CString& CString::MakeReverse()
{
    int nLength = GetLength();
    if (nLength < 2)
        return *this;
    // The copy is needed because the text is written from the back while it is read from the
    // front.
    CString strOld(*this);
    const char* pSrc = strOld.m_pchData;
    const char* pEnd = pSrc + nLength;
    char* pDst = m_pchData + nLength;
    for (const char* p = pSrc; p < pEnd;)
    {
        int n = CharLen(p, pEnd);
        // Characters change places but keep their own byte order: A, the pair XY, B becomes B, XY,
        // A.
        pDst -= n;
        memcpy(pDst, p, (size_t)n);
        p += n;
    }
    return *this;
}

// ---------------------------------------------------------------------------
// Modification

int CString::Replace(TCHAR chOld, TCHAR chNew)
{
    int nCount = 0;
    if (chOld == chNew)
        return 0;
    int nLength = GetLength();
    const char* pEnd = m_pchData + nLength;
    for (int i = 0; i < nLength;)
    {
        int n = CharLen(m_pchData + i, pEnd);
        // A single-byte chOld cannot match half of a pair. The length stays the same, so the
        // change is made in place.
        if (n == 1 && m_pchData[i] == chOld)
        {
            m_pchData[i] = chNew;
            nCount++;
        }
        i += n;
    }
    return nCount;
}

int CString::Replace(LPCTSTR lpszOld, LPCTSTR lpszNew)
{
    int nOldLen = SafeStrLen(lpszOld);
    if (nOldLen == 0)
        return 0;
    int nNewLen = SafeStrLen(lpszNew);
    int nLength = GetLength();
    const char* pEnd = m_pchData + nLength;
    CString strResult;
    int nCount = 0;
    int nCopied = 0;
    for (int i = 0; i < nLength;)
    {
        // Matches are tried at character boundaries, so lpszOld is not found starting at a trail
        // byte.
        if (i + nOldLen <= nLength && memcmp(m_pchData + i, lpszOld, (size_t)nOldLen) == 0)
        {
            // nCopied marks the end of the previous match. For "a--b-" with "--" replaced by "+",
            // the match at 1 appends "a" and "+" and sets nCopied to 3; the tail "b-" follows
            // after the loop, giving "a+b-" and a count of 1. Inserted text is not searched again.
            strResult.Append(m_pchData + nCopied, i - nCopied);
            strResult.Append(lpszNew, nNewLen);
            i += nOldLen;
            nCopied = i;
            nCount++;
        }
        else
        {
            i += CharLen(m_pchData + i, pEnd);
        }
    }
    // Without a match the string keeps its buffer and pointers into it stay valid.
    if (nCount > 0)
    {
        strResult.Append(m_pchData + nCopied, nLength - nCopied);
        *this = std::move(strResult);
    }
    return nCount;
}

int CString::Remove(TCHAR chRemove)
{
    int nLength = GetLength();
    const char* pEnd = m_pchData + nLength;
    int nDst = 0;
    for (int i = 0; i < nLength;)
    {
        int n = CharLen(m_pchData + i, pEnd);
        if (!(n == 1 && m_pchData[i] == chRemove))
        {
            // nDst cannot pass i, so the kept characters move down in place within one pass.
            memmove(m_pchData + nDst, m_pchData + i, (size_t)n);
            nDst += n;
        }
        i += n;
    }
    int nRemoved = nLength - nDst;
    // Skipping the write when nothing was removed also protects the shared empty representation.
    if (nRemoved > 0)
    {
        GetData()->nDataLength = nDst;
        m_pchData[nDst] = '\0';
    }
    return nRemoved;
}

int CString::Insert(int nIndex, TCHAR ch)
{
    char sz[2] = {ch, '\0'};
    if (ch == '\0')
        return GetLength();
    return Insert(nIndex, sz);
}

int CString::Insert(int nIndex, LPCTSTR pstr)
{
    int nInsertLen = SafeStrLen(pstr);
    int nLength = GetLength();
    // An index out of range is clamped: negative inserts at the front, too large appends.
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > nLength)
        nIndex = nLength;
    if (nInsertLen > 0)
    {
        // Building a separate string lets pstr point into this one.
        CString strResult;
        strResult.Preallocate(nLength + nInsertLen);
        strResult.Append(m_pchData, nIndex);
        strResult.Append(pstr, nInsertLen);
        strResult.Append(m_pchData + nIndex, nLength - nIndex);
        *this = std::move(strResult);
    }
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    int nLength = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    // An empty string fails the second test, so the shared representation is not written.
    if (nCount > 0 && nIndex < nLength)
    {
        if (nCount > nLength - nIndex)
            nCount = nLength - nIndex;
        // The terminator moves with the tail. For 10 bytes, Delete(7, 5) is cut to 3, moves just
        // the terminator and leaves 7.
        memmove(m_pchData + nIndex, m_pchData + nIndex + nCount, (size_t)(nLength - nIndex - nCount) + 1);
        GetData()->nDataLength = nLength - nCount;
    }
    return GetLength();
}

namespace {

// What the trims remove, as pred(p, n) over a character of n bytes at p: white space, one
// given single-byte character, or any character of a set.
bool IsSpaceAt(const char* p, int n)
{
    return n == 1 && IsSpaceChar(*p);
}

struct SameCharAt
{
    TCHAR ch;
    bool operator()(const char* p, int n) const { return n == 1 && *p == ch; }
};

struct CharOfSetAt
{
    // Borrowed from the caller and read only while the trim runs. NULL matches no character, so
    // nothing is trimmed.
    LPCTSTR lpszSet;
    bool operator()(const char* p, int n) const { return CharInSet(p, n, lpszSet); }
};

} // namespace

// Trims characters for which pred(p, n) is true.
template <class Pred> static CString& TrimLeftIf(CString& s, Pred pred)
{
    // Points into the string's own buffer; it is not used after Delete has shifted the text.
    LPCTSTR psz = s;
    int nLength = s.GetLength();
    const char* pEnd = psz + nLength;
    int i = 0;
    while (i < nLength)
    {
        int n = CharLen(psz + i, pEnd);
        if (!pred(psz + i, n))
            break;
        i += n;
    }
    if (i > 0)
        s.Delete(0, i);
    return s;
}

template <class Pred> static CString& TrimRightIf(CString& s, Pred pred)
{
    LPCTSTR psz = s;
    int nLength = s.GetLength();
    const char* pEnd = psz + nLength;
    // The scan runs forward because, read from the end, a trail byte could pass for a space or a
    // target. For "ab" and two spaces nKeep stops at 2, and Delete(2, 2) follows.
    int nKeep = 0; // end of the last character that stays
    for (int i = 0; i < nLength;)
    {
        int n = CharLen(psz + i, pEnd);
        if (!pred(psz + i, n))
            nKeep = i + n;
        i += n;
    }
    if (nKeep < nLength)
        s.Delete(nKeep, nLength - nKeep);
    return s;
}

CString& CString::TrimLeft()
{
    return TrimLeftIf(*this, IsSpaceAt);
}

CString& CString::TrimLeft(TCHAR chTarget)
{
    return TrimLeftIf(*this, SameCharAt{chTarget});
}

CString& CString::TrimLeft(LPCTSTR lpszTargets)
{
    return TrimLeftIf(*this, CharOfSetAt{lpszTargets});
}

CString& CString::TrimRight()
{
    return TrimRightIf(*this, IsSpaceAt);
}

CString& CString::TrimRight(TCHAR chTarget)
{
    return TrimRightIf(*this, SameCharAt{chTarget});
}

CString& CString::TrimRight(LPCTSTR lpszTargets)
{
    return TrimRightIf(*this, CharOfSetAt{lpszTargets});
}

CString& CString::Trim()
{
    // Trimming the right end first leaves fewer bytes to shift when the left end is removed.
    TrimRight();
    return TrimLeft();
}

CString& CString::Trim(TCHAR chTarget)
{
    TrimRight(chTarget);
    return TrimLeft(chTarget);
}

CString& CString::Trim(LPCTSTR lpszTargets)
{
    TrimRight(lpszTargets);
    return TrimLeft(lpszTargets);
}

// ---------------------------------------------------------------------------
// Searching

int CString::Find(TCHAR ch) const
{
    return Find(ch, 0);
}

int CString::Find(TCHAR ch, int nStart) const
{
    int nLength = GetLength();
    if (nStart < 0)
        nStart = 0;
    if (nStart >= nLength)
        return -1;
    const char* pEnd = m_pchData + nLength;
    // An nStart that falls inside a pair moves on to the next character.
    for (int i = BoundaryAtOrAfter(m_pchData, nLength, nStart); i < nLength;)
    {
        int n = CharLen(m_pchData + i, pEnd);
        if (n == 1 && m_pchData[i] == ch)
            return i;
        i += n;
    }
    return -1;
}

int CString::Find(LPCTSTR lpszSub) const
{
    return Find(lpszSub, 0);
}

int CString::Find(LPCTSTR lpszSub, int nStart) const
{
    int nLength = GetLength();
    if (nStart < 0)
        nStart = 0;
    // nStart equal to the length is accepted, because an empty lpszSub is found exactly where the
    // search starts, even at the end.
    if (nStart > nLength)
        return -1;
    int nSubLen = SafeStrLen(lpszSub);
    const char* pEnd = m_pchData + nLength;
    for (int i = BoundaryAtOrAfter(m_pchData, nLength, nStart); i + nSubLen <= nLength;)
    {
        if (memcmp(m_pchData + i, lpszSub, (size_t)nSubLen) == 0)
            return i;
        if (i >= nLength)
            break;
        i += CharLen(m_pchData + i, pEnd);
    }
    return -1;
}

int CString::ReverseFind(TCHAR ch) const
{
    int nLength = GetLength();
    const char* pEnd = m_pchData + nLength;
    // Walks the whole string and remembers the latest hit, since character boundaries can only be
    // found from the front.
    int nFound = -1;
    for (int i = 0; i < nLength;)
    {
        int n = CharLen(m_pchData + i, pEnd);
        if (n == 1 && m_pchData[i] == ch)
            nFound = i;
        i += n;
    }
    return nFound;
}

int CString::FindOneOf(LPCTSTR lpszCharSet) const
{
    int nLength = GetLength();
    int n = SpanChars(m_pchData, nLength, lpszCharSet, false);
    // A span over the full length means that none of the characters occurs.
    return n < nLength ? n : -1;
}

// ---------------------------------------------------------------------------
// Formatting

void CString::FormatV(LPCTSTR lpszFormat, va_list argList)
{
    // The old text stays alive in strResult until the method returns, so an argument may point
    // into this string, as when a string is formatted into itself.
    CString strResult;
    std::swap(m_pchData, strResult.m_pchData);
    AppendFormatV(lpszFormat, argList);
}

void CString::AppendFormatV(LPCTSTR lpszFormat, va_list argList)
{
    if (lpszFormat == NULL)
        AfxThrowInvalidArgException();
    va_list argCopy;
    // Measuring consumes an argument list, so it works on a copy and argList is left for the real
    // output.
    va_copy(argCopy, argList);
    int nLen = _vscprintf(lpszFormat, argCopy);
    va_end(argCopy);
    if (nLen <= 0)
        return;
    int nOldLen = GetLength();
    if (nLen > INT_MAX - 64 - nOldLen)
        AfxThrowMemoryException();
    // May free the current buffer before the output is written. Arguments must therefore not point
    // into this string; FormatV avoids this by moving the old text aside first.
    EnsureCapacity(nOldLen + nLen, true);
    _vsnprintf(m_pchData + nOldLen, (size_t)nLen + 1, lpszFormat, argList);
    m_pchData[nOldLen + nLen] = '\0';
    GetData()->nDataLength = nOldLen + nLen;
}

void CString::FormatImpl(LPCTSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    FormatV(lpszFormat, argList);
    va_end(argList);
}

void CString::AppendFormatImpl(LPCTSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    AppendFormatV(lpszFormat, argList);
    va_end(argList);
}

void CString::FormatMessageV(LPCTSTR lpszFormat, va_list* pArgList)
{
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system stores a pointer to its own block here, hence
    // the cast of the address, and LocalFree has to release it.
    LPSTR lpszTemp = NULL;
    DWORD dwLen = ::FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, lpszFormat, 0, 0,
                                   reinterpret_cast<LPSTR>(&lpszTemp), 0, pArgList);
    if (dwLen == 0 || lpszTemp == NULL)
    {
        if (lpszTemp != NULL)
            LocalFree(lpszTemp);
        AfxThrowMemoryException();
    }
    // The message is complete in its own block by now, so its arguments may have pointed into this
    // string.
    AssignCopy((int)dwLen, lpszTemp);
    LocalFree(lpszTemp);
}

void CString::FormatMessageImpl(LPCTSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    FormatMessageV(lpszFormat, &argList);
    va_end(argList);
}

// ---------------------------------------------------------------------------
// Resources, OLE strings, code pages

BOOL CString::LoadString(UINT nID)
{
    return LoadString(AfxGetResourceHandle(), nID);
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID)
{
    // LoadStringA cuts long text without saying so. A result shorter than nSize proves that it
    // fitted; otherwise the size is multiplied by four, from 256 through 1024, 4096 and 16384 to
    // 65536, where the result is accepted as it is.
    int nSize = 256;
    for (;;)
    {
        CString strBuf;
        LPTSTR p = strBuf.GetBuffer(nSize);
        int nLen = ::LoadStringA(hInstance, nID, p, nSize + 1);
        if (nLen <= 0)
        {
            // A missing string clears the old text, so callers that ignore the result do not see
            // stale contents.
            Empty();
            return FALSE;
        }
        if (nLen < nSize || nSize >= 65536)
        {
            strBuf.ReleaseBuffer(nLen);
            *this = std::move(strBuf);
            return TRUE;
        }
        nSize *= 4;
    }
}

BSTR CString::AllocSysString() const
{
    int nLength = GetLength();
    int nWide = nLength > 0 ? MultiByteToWideChar(CP_ACP, 0, m_pchData, nLength, NULL, 0) : 0;
    // An empty string gives a zero-length BSTR and not NULL. The caller owns the result and must
    // release it with SysFreeString.
    BSTR bstr = ::SysAllocStringLen(NULL, (UINT)nWide);
    if (bstr == NULL)
        AfxThrowMemoryException();
    if (nWide > 0)
        MultiByteToWideChar(CP_ACP, 0, m_pchData, nLength, bstr, nWide);
    bstr[nWide] = L'\0';
    return bstr;
}

BSTR CString::SetSysString(BSTR* pbstr) const
{
    int nLength = GetLength();
    int nWide = nLength > 0 ? MultiByteToWideChar(CP_ACP, 0, m_pchData, nLength, NULL, 0) : 0;
    // Reallocates what *pbstr holds, so it must be a valid BSTR or NULL on entry.
    if (!::SysReAllocStringLen(pbstr, NULL, (UINT)nWide))
        AfxThrowMemoryException();
    if (nWide > 0)
        MultiByteToWideChar(CP_ACP, 0, m_pchData, nLength, *pbstr, nWide);
    (*pbstr)[nWide] = L'\0';
    return *pbstr;
}

void CString::AnsiToOem()
{
    // Converted in place, byte for byte, so the length is unchanged. The test keeps the shared
    // empty representation out of the call.
    if (!IsEmpty())
        ::CharToOemBuffA(m_pchData, m_pchData, (DWORD)GetLength());
}

void CString::OemToAnsi()
{
    if (!IsEmpty())
        ::OemToCharBuffA(m_pchData, m_pchData, (DWORD)GetLength());
}

// ---------------------------------------------------------------------------
// Raw buffer access

LPTSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        AfxThrowInvalidArgException();
    // Even GetBuffer(0) on an empty string allocates, because the caller may write to the result.
    // After writing, ReleaseBuffer must be called to bring the stored length up to date.
    if (IsSharedEmpty(m_pchData) || GetData()->nAllocLength < nMinBufLength)
    {
        int nOldLen = GetLength();
        // A request smaller than the current text does not cut it.
        int nAlloc = std::max(nMinBufLength, nOldLen);
        CString strNew;
        strNew.EnsureCapacity(nAlloc, false);
        memcpy(strNew.m_pchData, m_pchData, (size_t)nOldLen + 1);
        strNew.GetData()->nDataLength = nOldLen;
        std::swap(m_pchData, strNew.m_pchData);
    }
    return m_pchData;
}

LPTSTR CString::GetBuffer()
{
    return GetBuffer(0);
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (IsSharedEmpty(m_pchData))
        return;
    int nAlloc = GetData()->nAllocLength;
    if (nNewLength < 0)
    {
        // The search covers the capacity plus the terminator's place, so text that was left
        // unterminated does not lead it past the buffer.
        const void* pNul = memchr(m_pchData, 0, (size_t)nAlloc + 1);
        nNewLength = pNul != NULL ? (int)(static_cast<const char*>(pNul) - m_pchData) : nAlloc;
    }
    // A length beyond the capacity would put the terminator outside the buffer.
    if (nNewLength > nAlloc)
        nNewLength = nAlloc;
    GetData()->nDataLength = nNewLength;
    m_pchData[nNewLength] = '\0';
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        AfxThrowInvalidArgException();
    GetBuffer(nNewLength);
    // GetBuffer has ensured an own buffer, even for length 0. Bytes beyond the old text are not
    // initialised.
    GetData()->nDataLength = nNewLength;
    m_pchData[nNewLength] = '\0';
    return m_pchData;
}

void CString::FreeExtra()
{
    if (!IsSharedEmpty(m_pchData) && GetData()->nAllocLength > GetData()->nDataLength)
    {
        // The copy gets exactly the length it needs; for length 0 it is the shared representation,
        // and the buffer is freed altogether.
        CString strNew(m_pchData, GetLength());
        std::swap(m_pchData, strNew.m_pchData);
    }
}

void CString::Preallocate(int nLength)
{
    // Keeps the text and does not shrink; the length stays as it is and only capacity is gained.
    if (nLength > 0)
        EnsureCapacity(nLength, true);
}

LPTSTR CString::LockBuffer()
{
    return GetBuffer(0);
}

// Nothing to undo: buffers are not shared between strings, so LockBuffer merely made this one
// writable.
void CString::UnlockBuffer() {}

// ---------------------------------------------------------------------------
// CStringW and conversions

CStringW::CStringW(LPCSTR lpsz)
{
    m_str = AfxAnsiToWide(lpsz).m_str;
}

CStringW::CStringW(const CString& str)
{
    m_str = AfxAnsiToWide(str, str.GetLength()).m_str;
}

BSTR CStringW::AllocSysString() const
{
    // The explicit size carries embedded null characters across. The caller must free the result.
    BSTR bstr = ::SysAllocStringLen(m_str.c_str(), (UINT)m_str.size());
    if (bstr == NULL)
        AfxThrowMemoryException();
    return bstr;
}

CString CStringW::ToAnsi() const
{
    return AfxWideToAnsi(m_str.c_str(), (int)m_str.size());
}

CStringW AFXAPI AfxAnsiToWide(LPCSTR lpsz, int nLength)
{
    CStringW str;
    // NULL, zero length and a failed conversion all come back as an empty string, without an
    // error.
    if (lpsz == NULL)
        return str;
    if (nLength < 0)
        nLength = SafeStrLen(lpsz);
    if (nLength == 0)
        return str;
    int nWide = MultiByteToWideChar(CP_ACP, 0, lpsz, nLength, NULL, 0);
    if (nWide <= 0)
        return str;
    std::wstring w((size_t)nWide, L'\0');
    MultiByteToWideChar(CP_ACP, 0, lpsz, nLength, &w[0], nWide);
    return CStringW(w.c_str(), nWide);
}

CString AFXAPI AfxWideToAnsi(LPCWSTR lpsz, int nLength)
{
    if (lpsz == NULL || nLength == 0)
        return CString();
    if (nLength < 0)
        nLength = (int)wcslen(lpsz);
    // The conversion is done by the CString constructor for wide text, through AssignWide.
    return CString(lpsz, nLength);
}

// ---------------------------------------------------------------------------
// Global helpers

BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, TCHAR chSep)
{
    if (lpszFullString == NULL)
    {
        rString.Empty();
        return FALSE;
    }
    const char* p = lpszFullString;
    const char* pEnd = p + strlen(p);
    // finds chSep at a character boundary from p; pEnd when absent
    auto findSep = [&](const char* q) {
        while (q < pEnd)
        {
            int n = CharLen(q, pEnd);
            if (n == 1 && *q == chSep)
                return q;
            q += n;
        }
        return pEnd;
    };
    // Skips iSubString separators. For "a,,c" split at ',', index 1 gives an empty string with
    // TRUE, index 2 gives "c", and index 3 returns FALSE. A negative index acts like 0.
    while (iSubString-- > 0)
    {
        const char* pSep = findSep(p);
        if (pSep == pEnd)
        {
            rString.Empty();
            return FALSE;
        }
        p = pSep + 1;
    }
    const char* pSep = findSep(p);
    // The field is copied before rString changes, so lpszFullString may be the text of rString
    // itself.
    rString = CString(p, (int)(pSep - p));
    return TRUE;
}

void AFXAPI AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString)
{
    CString strResult;
    const char* p = lpszFormat != NULL ? lpszFormat : "";
    const char* pEnd = p + strlen(p);
    while (p < pEnd)
    {
        // Markers run from %1 to %9. A percent sign before another character is copied as it
        // stands, so "%%" stays two signs.
        if (*p == '%' && p + 1 < pEnd && p[1] >= '1' && p[1] <= '9')
        {
            int i = p[1] - '1';
            // "%3" takes rglpsz[2]; a marker whose argument is missing or NULL is dropped from the
            // result.
            if (i < nString && rglpsz != NULL && rglpsz[i] != NULL)
                strResult += rglpsz[i];
            p += 2;
        }
        else
        {
            int n = CharLen(p, pEnd);
            strResult.Append(p, n);
            p += n;
        }
    }
    // Assigned last, so the format and the arguments may point into rString.
    rString = std::move(strResult);
}

void AFXAPI AfxFormatStrings(CString& rString, UINT nIDS, LPCTSTR const* rglpsz, int nString)
{
    CString strFormat;
    // If the resource is missing, the format is empty, and so is rString.
    strFormat.LoadString(nIDS);
    AfxFormatStrings(rString, strFormat, rglpsz, nString);
}

void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    AfxFormatStrings(rString, nIDS, &lpsz1, 1);
}

void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    LPCTSTR rglpsz[2] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, nIDS, rglpsz, 2);
}

int AFXAPI AfxLoadString(UINT nIDS, LPTSTR lpszBuf, UINT nMaxBuf)
{
    if (lpszBuf == NULL || nMaxBuf == 0)
        return 0;
    // nMaxBuf counts the terminator, so longer text is cut to nMaxBuf - 1 bytes.
    int nLen = ::LoadStringA(AfxGetResourceHandle(), nIDS, lpszBuf, (int)nMaxBuf);
    // Leaves a terminated buffer behind even when the load fails.
    if (nLen <= 0)
        lpszBuf[0] = '\0';
    return nLen;
}

void AFXAPI AfxTraceImpl(LPCTSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    // A CString takes the output, so there is no fixed limit on the length of a message.
    CString str;
    str.FormatV(lpszFormat, argList);
    va_end(argList);
    OutputDebugStringA(str);
}

void AFX_CDECL AfxTrace(LPCTSTR lpszFormat, ...)
{
    va_list argList;
    va_start(argList, lpszFormat);
    CString str;
    str.FormatV(lpszFormat, argList);
    va_end(argList);
    OutputDebugStringA(str);
}
