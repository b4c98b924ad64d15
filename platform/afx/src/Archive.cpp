// CArchive: buffered serialisation over a CFile in MFC's binary format.  Every count,
// tag and index read from the archive is checked: damaged input ends in a
// CArchiveException, never in a wild allocation or a bad pointer.
#include "afxarch.h"
#include <algorithm>

namespace {
// The lower limit also guarantees that a one-byte Read goes through the buffer, which ReadString
// relies on to step back.
const UINT nMinBufSize = 128;
const UINT nStringChunk = 65536; // strings are read in chunks, not sized by their prefix
} // namespace

// The archive borrows pFile, which must outlive it or be detached with Close or Abort. Index 0 in
// the object tables means the null object, so m_nMapCount starts at 1.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pDocument(NULL), m_nMode(nMode), m_bUserBuf(lpBuf != NULL), m_nBufSize(nBufSize), m_pFile(pFile),
      m_lpBufCur(NULL), m_lpBufMax(NULL), m_lpBufStart(NULL), m_nObjectSchema((UINT)-1), m_nMapCount(1)
{
    if (pFile == NULL)
        AfxThrowInvalidArgException();
    if (m_nBufSize < (int)nMinBufSize)
        m_nBufSize = (int)nMinBufSize;
    // Tests the parameter, since m_nBufSize has already been raised. A caller's buffer of 64 bytes
    // is ignored and 128 bytes are allocated instead.
    if (lpBuf != NULL && nBufSize < (int)nMinBufSize)
        m_bUserBuf = FALSE; // too small to use
    if (m_bUserBuf)
        m_lpBufStart = static_cast<BYTE*>(lpBuf);
    else
        m_lpBufStart = new BYTE[(size_t)m_nBufSize];
    m_lpBufCur = m_lpBufStart;
    // When loading, m_lpBufMax marks the end of the data read so far, so an empty buffer has both
    // pointers equal. When storing, it marks the end of the buffer, and the gap to m_lpBufCur is
    // free space.
    m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
    m_loadArray.push_back(NULL); // index 0: the null object
    m_loadIsClass.push_back(false);
    // The path serves as context for exceptions, so failing to get it does not stop the archive
    // from working.
    try
    {
        m_strFileName = pFile->GetFilePath();
    }
    catch (CException* e)
    {
        e->Delete();
    }
}

CArchive::~CArchive()
{
    if (m_pFile != NULL && !(m_nMode & bNoFlushOnDelete))
    {
        // An exception must not leave a destructor, so a failed final flush is swallowed here.
        // Callers who need to know about it call Close themselves first.
        try
        {
            Close();
        }
        catch (CException* e)
        {
            e->Delete();
        }
    }
    if (!m_bUserBuf)
        delete[] m_lpBufStart;
    m_lpBufStart = NULL;
}

// Reading the schema also resets it to -1, so a second call for the same object gets (UINT)-1. A
// Serialize method should keep the value it obtains.
UINT CArchive::GetObjectSchema()
{
    UINT nResult = m_nObjectSchema;
    m_nObjectSchema = (UINT)-1;
    return nResult;
}

// Detaches from the file without closing it. If Flush throws, m_pFile stays set, but the buffer
// already counts as empty, so the destructor's second Close does not repeat the transfer.
void CArchive::Close()
{
    if (m_pFile == NULL)
        return;
    Flush();
    m_pFile = NULL;
}

// Drops the file without flushing: buffered output is lost, and a loading archive does not give
// back what it read ahead.
void CArchive::Abort()
{
    m_pFile = NULL;
}

// Storing sends the buffered bytes to the file; loading moves the file position back to where the
// archive's reader stands, so that the file can then be used directly.
void CArchive::Flush()
{
    if (m_pFile == NULL)
        return;
    if (IsStoring())
    {
        if (m_lpBufCur != m_lpBufStart)
        {
            UINT nCount = (UINT)(m_lpBufCur - m_lpBufStart);
            // Reset before the write, so bytes whose write failed are not sent again by a later
            // Flush.
            m_lpBufCur = m_lpBufStart;
            m_pFile->Write(m_lpBufStart, nCount);
        }
    }
    else if (m_lpBufMax != m_lpBufCur)
    {
        // give back what was read ahead
        LONGLONG nUnused = (LONGLONG)(m_lpBufMax - m_lpBufCur);
        // Marks the buffer empty, so the next read starts from the file position restored below.
        m_lpBufCur = m_lpBufMax;
        m_pFile->Seek(-nUnused, CFile::current);
    }
}

// Keeps what is left in the buffer and reads more, up to a full buffer.
void CArchive::FillBuffer(UINT nBytesNeeded)
{
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
    if (m_pFile == NULL)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    UINT nUnused = (UINT)(m_lpBufMax - m_lpBufCur);
    // Source and target may overlap, hence memmove.
    if (nUnused > 0 && m_lpBufCur != m_lpBufStart)
        memmove(m_lpBufStart, m_lpBufCur, nUnused);
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + nUnused;
    // The request is capped at the buffer size, so one call may supply less than asked; Read loops
    // for that reason. Reaching the end of the file is not an error here and shows as too few
    // bytes available.
    UINT nTotal = std::min<UINT>(std::max(nBytesNeeded, nUnused), (UINT)m_nBufSize);
    while ((UINT)(m_lpBufMax - m_lpBufStart) < nTotal)
    {
        UINT nRead = m_pFile->Read(m_lpBufMax, (UINT)(m_lpBufStart + m_nBufSize - m_lpBufMax));
        if (nRead == 0)
            break;
        m_lpBufMax += nRead;
    }
}

// Returns the number of bytes obtained, which is below nMax only when the file ends. ReadExact
// turns such a shortfall into an exception.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (nMax == 0)
        return 0;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
    if (m_pFile == NULL)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);

    BYTE* pDest = static_cast<BYTE*>(lpBuf);
    UINT nMaxSave = nMax;
    // what is in the buffer first
    UINT nTemp = std::min<UINT>(nMax, (UINT)(m_lpBufMax - m_lpBufCur));
    memcpy(pDest, m_lpBufCur, nTemp);
    m_lpBufCur += nTemp;
    pDest += nTemp;
    nMax -= nTemp;
    if (nMax == 0)
        return nMaxSave;

    // large remainders straight from the file, whole buffers at a time
    UINT nDirect = nMax - nMax % (UINT)m_nBufSize;
    while (nDirect > 0)
    {
        UINT nRead = m_pFile->Read(pDest, nDirect);
        if (nRead == 0)
            return nMaxSave - nMax;
        pDest += nRead;
        nMax -= nRead;
        nDirect -= nRead;
    }
    // the rest through the buffer
    while (nMax > 0)
    {
        FillBuffer(nMax);
        UINT nAvail = (UINT)(m_lpBufMax - m_lpBufCur);
        if (nAvail == 0)
            break;
        nTemp = std::min(nMax, nAvail);
        memcpy(pDest, m_lpBufCur, nTemp);
        m_lpBufCur += nTemp;
        pDest += nTemp;
        nMax -= nTemp;
    }
    return nMaxSave - nMax;
}

void CArchive::ReadExact(void* lpBuf, UINT nCount)
{
    // The IsLoading test matters because in a storing archive the same pointer difference is free
    // space and would pass for readable data.
    if ((UINT)(m_lpBufMax - m_lpBufCur) >= nCount && IsLoading())
    {
        memcpy(lpBuf, m_lpBufCur, nCount);
        m_lpBufCur += nCount;
        return;
    }
    if (Read(lpBuf, nCount) != nCount)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (nMax == 0)
        return;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
    if (m_pFile == NULL)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);

    const BYTE* pSrc = static_cast<const BYTE*>(lpBuf);
    UINT nTemp = std::min<UINT>(nMax, (UINT)(m_lpBufMax - m_lpBufCur));
    memcpy(m_lpBufCur, pSrc, nTemp);
    m_lpBufCur += nTemp;
    pSrc += nTemp;
    nMax -= nTemp;
    if (nMax == 0)
        return;

    // The buffer is full here and must reach the file before the direct write below, or the data
    // would be out of order.
    Flush();
    // whole buffers straight to the file, the rest into the buffer
    UINT nDirect = nMax - nMax % (UINT)m_nBufSize;
    if (nDirect > 0)
    {
        m_pFile->Write(pSrc, nDirect);
        pSrc += nDirect;
        nMax -= nDirect;
    }
    // Fewer than m_nBufSize bytes remain and the buffer was just emptied, so they fit.
    memcpy(m_lpBufCur, pSrc, nMax);
    m_lpBufCur += nMax;
}

// ---------------------------------------------------------------------------
// Fundamental types (little-endian, as in memory)

#define AFX_ARCHIVE_POD(T)                      \
    CArchive& CArchive::operator<<(T value)     \
    {                                           \
        Write(&value, sizeof(value));           \
        return *this;                           \
    }                                           \
    CArchive& CArchive::operator>>(T& value)    \
    {                                           \
        ReadExact(&value, sizeof(value));       \
        return *this;                           \
    }

// Each line defines both operators for one type. The stored size is sizeof of that type, and a
// read that runs out of data throws.
AFX_ARCHIVE_POD(BYTE)
AFX_ARCHIVE_POD(WORD)
AFX_ARCHIVE_POD(LONG)
AFX_ARCHIVE_POD(DWORD)
AFX_ARCHIVE_POD(float)
AFX_ARCHIVE_POD(double)
AFX_ARCHIVE_POD(LONGLONG)
AFX_ARCHIVE_POD(ULONGLONG)
AFX_ARCHIVE_POD(int)
AFX_ARCHIVE_POD(short)
AFX_ARCHIVE_POD(char)
AFX_ARCHIVE_POD(signed char)
AFX_ARCHIVE_POD(unsigned)
AFX_ARCHIVE_POD(wchar_t)

#undef AFX_ARCHIVE_POD

// bool travels as one byte, like MFC's
CArchive& CArchive::operator<<(bool b)
{
    return *this << (BYTE)(b ? 1 : 0);
}

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by = 0;
    *this >> by;
    b = by != 0;
    return *this;
}

// Stored with a length prefix like a CString, unlike WriteString, which writes bare characters.
CArchive& CArchive::operator<<(LPCSTR lpsz)
{
    return *this << CString(lpsz);
}

// Undoes WriteCount: each all-ones value says that a wider count follows.
DWORD_PTR CArchive::ReadCount()
{
    WORD wCount = 0;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount = 0;
    *this >> dwCount;
    if (dwCount != 0xFFFFFFFF)
        return dwCount;
    ULONGLONG qwCount = 0;
    *this >> qwCount;
    return (DWORD_PTR)qwCount;
}

// Uses the narrowest form that fits and keeps all-ones as the escape. 70000 becomes the word
// 0xFFFF and then a DWORD, six bytes; 65535 itself also needs the DWORD form.
void CArchive::WriteCount(DWORD_PTR dwCount)
{
    if (dwCount < 0xFFFF)
    {
        *this << (WORD)dwCount;
        return;
    }
    *this << (WORD)0xFFFF;
    if (dwCount < 0xFFFFFFFF)
    {
        *this << (DWORD)dwCount;
        return;
    }
    *this << (DWORD)0xFFFFFFFF;
    *this << (ULONGLONG)dwCount;
}

// ---------------------------------------------------------------------------
// Text lines

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz == NULL)
        AfxThrowInvalidArgException();
    // Neither a terminator nor a line end is written, so the caller adds "\n" where ReadString is
    // to find a line.
    Write(lpsz, (UINT)strlen(lpsz));
}

// Stores at most nMax - 1 characters and a terminator. A line end is kept as a single '\n',
// whichever of "\n", "\r" or "\r\n" was read; NULL means that no character was read.
LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (lpsz == NULL || nMax == 0)
        AfxThrowInvalidArgException();
    UINT nStop = nMax - 1;
    UINT nRead = 0;
    bool bAny = false;
    char ch = 0;
    while (nRead < nStop)
    {
        if (Read(&ch, 1) != 1)
            break;
        bAny = true;
        if (ch == '\n' || ch == '\r')
        {
            if (ch == '\r')
            {
                // "\r\n" is one line end
                char chNext = 0;
                // A character that does not belong to the line end is put back by moving the
                // pointer. That works because a one-byte Read has just taken it from the buffer.
                if (Read(&chNext, 1) == 1 && chNext != '\n')
                    m_lpBufCur--;
            }
            lpsz[nRead++] = '\n';
            break;
        }
        lpsz[nRead++] = ch;
    }
    lpsz[nRead] = '\0';
    return bAny ? lpsz : NULL;
}

// Collects pieces of up to 128 characters until one ends in '\n', which is removed. An empty line
// gives TRUE with an empty string; FALSE means the archive had nothing left.
BOOL CArchive::ReadString(CString& rString)
{
    rString.Empty();
    char szBuf[129];
    for (;;)
    {
        LPTSTR lpszResult = ReadString(szBuf, sizeof(szBuf));
        // Text whose last piece exactly filled the buffer ends here, and still counts as a line.
        if (lpszResult == NULL)
            return !rString.IsEmpty();
        int nLen = (int)strlen(szBuf);
        if (nLen > 0 && szBuf[nLen - 1] == '\n')
        {
            rString.Append(szBuf, nLen - 1);
            return TRUE;
        }
        rString.Append(szBuf, nLen);
        if (nLen < (int)sizeof(szBuf) - 1)
            return TRUE; // end of the archive
    }
}

// ---------------------------------------------------------------------------
// Strings

CArchive& AFXAPI operator<<(CArchive& ar, const CString& string)
{
    UINT nLen = (UINT)string.GetLength();
    if (nLen < 255)
    {
        ar << (BYTE)nLen;
    }
    else if (nLen < 0xFFFE)
    {
        ar << (BYTE)0xFF;
        ar << (WORD)nLen;
    }
    else
    {
        ar << (BYTE)0xFF;
        ar << (WORD)0xFFFF;
        ar << (DWORD)nLen;
    }
    ar.Write((LPCTSTR)string, nLen);
    return ar;
}

// Length prefix; nCharSize becomes 2 for a UTF-16 string.
static ULONGLONG ReadStringLength(CArchive& ar, int& nCharSize)
{
    nCharSize = 1;
    BYTE bLen = 0;
    ar >> bLen;
    if (bLen < 0xFF)
        return bLen;
    WORD wLen = 0;
    ar >> wLen;
    if (wLen == 0xFFFE)
    {
        // After the mark the length starts again from its one-byte form, and now counts two-byte
        // characters.
        nCharSize = 2;
        ar >> bLen;
        if (bLen < 0xFF)
            return bLen;
        ar >> wLen;
    }
    if (wLen < 0xFFFF)
        return wLen;
    DWORD dwLen = 0;
    ar >> dwLen;
    if (dwLen < 0xFFFFFFFF)
        return dwLen;
    ULONGLONG qwLen = 0;
    ar >> qwLen;
    return qwLen;
}

CArchive& AFXAPI operator>>(CArchive& ar, CString& string)
{
    int nCharSize = 1;
    ULONGLONG nLen = ReadStringLength(ar, nCharSize);
    ULONGLONG nBytes = nLen * (ULONGLONG)nCharSize;
    // Keeps the byte count, even when doubled for UTF-16, within the int that CString lengths use.
    // The product above is used only once this test has passed.
    if (nLen > 0x7FFFFFF0ULL / 2)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // read in chunks so that a damaged length cannot make a huge allocation up front
    CString strBytes;
    ULONGLONG nDone = 0;
    while (nDone < nBytes)
    {
        // A length of 150000 bytes is read as 65536, 65536 and 18928. Memory therefore grows only
        // as far as the data really continues, plus one chunk.
        UINT nChunk = (UINT)std::min<ULONGLONG>(nStringChunk, nBytes - nDone);
        int nOld = strBytes.GetLength();
        LPTSTR p = strBytes.GetBufferSetLength(nOld + (int)nChunk);
        if (ar.Read(p + nOld, nChunk) != nChunk)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        nDone += nChunk;
    }
    // The target string is assigned after all chunks have arrived, so a failed read leaves it as
    // it was.
    if (nCharSize == 1)
        string = std::move(strBytes);
    else
        string = CString(reinterpret_cast<LPCWSTR>((LPCTSTR)strBytes), (int)nLen);
    return ar;
}

// ---------------------------------------------------------------------------
// Objects and classes

void CArchive::CheckCount()
{
    if (m_nMapCount >= nMaxMapCount)
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
}

// Reserves room in the map and sets no limit; the block size is ignored.
void CArchive::SetStoreParams(UINT nHashSize, UINT /*nBlockSize*/)
{
    m_storeMap.reserve(nHashSize);
}

void CArchive::SetLoadParams(UINT nGrowBy)
{
    m_loadArray.reserve(nGrowBy);
}

// Gives an object an index without writing or reading it, so that later references to it can be
// resolved. Both sides must do this at the same point in the sequence, or all later indexes shift.
void CArchive::MapObject(const CObject* pOb)
{
    if (IsStoring())
    {
        if (pOb != NULL && m_storeMap.find(pOb) == m_storeMap.end())
        {
            CheckCount();
            m_storeMap[pOb] = m_nMapCount++;
        }
    }
    else
    {
        CheckCount();
        m_loadArray.push_back(const_cast<CObject*>(pOb));
        m_loadIsClass.push_back(false);
        m_nMapCount++;
    }
}

// The first use of a class writes wNewClassTag and its description; later uses write its index
// with the class bit set. Indexes too large for the short form follow wBigObjectTag as a DWORD.
void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    if (pClassRef == NULL)
        AfxThrowInvalidArgException();
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    if (pClassRef->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException(); // not DECLARE_SERIAL

    auto it = m_storeMap.find(pClassRef);
    if (it != m_storeMap.end())
    {
        DWORD nClassIndex = it->second;
        if (nClassIndex < wBigObjectTag)
        {
            *this << (WORD)(wClassTag | nClassIndex);
        }
        else
        {
            *this << (WORD)wBigObjectTag;
            *this << (DWORD)(dwBigClassTag | nClassIndex);
        }
        return;
    }
    *this << (WORD)wNewClassTag;
    pClassRef->Store(*this);
    CheckCount();
    // Numbered after Store, at the same point where ReadClass appends the class to its table.
    m_storeMap[pClassRef] = m_nMapCount++;
}

// Returns the class, or NULL with the tag in pObTag when the archive holds an object reference
// instead. Callers that pass no pObTag, such as SerializeClass, get an exception for a reference.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);

    WORD wTag = 0;
    *this >> wTag;
    DWORD obTag;
    if (wTag == wBigObjectTag)
        *this >> obTag;
    else
        obTag = ((DWORD)(wTag & wClassTag) << 16) | (DWORD)(wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag))
    {
        // an object reference, not a class
        if (pObTag == NULL)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        *pObTag = obTag;
        return NULL;
    }

    CRuntimeClass* pClassRef = NULL;
    UINT nSchema = 0;
    if (wTag == wNewClassTag)
    {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        // only DECLARE_SERIAL classes may come out of an archive
        if (pClassRef == NULL || pClassRef->m_wSchema == 0xFFFF || pClassRef->m_pfnCreateObject == NULL)
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        // The stored schema must equal the class's own unless the class is marked versionable;
        // then any schema is accepted and Serialize has to tell them apart through
        // GetObjectSchema.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema &&
            !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
        // Remembered because later references to this class carry an index but no schema.
        m_schemaMap[pClassRef] = nSchema;
        CheckCount();
        m_loadArray.push_back(pClassRef);
        m_loadIsClass.push_back(true);
        m_nMapCount++;
    }
    else
    {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        // The table holds untyped pointers, so m_loadIsClass must confirm that the entry is a
        // class before the cast.
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || !m_loadIsClass[nClassIndex])
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        pClassRef = static_cast<CRuntimeClass*>(m_loadArray[nClassIndex]);
        nSchema = m_schemaMap[pClassRef];
    }

    if (pClassRefRequested != NULL && !pClassRef->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);

    // ReadObject takes the schema through the pointer and sets the member itself; other callers
    // find it through GetObjectSchema.
    if (pSchema != NULL)
        *pSchema = nSchema;
    else
        m_nObjectSchema = nSchema;
    if (pObTag != NULL)
        *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef);
}

// Writes the null tag, the index of an object already stored, or the class followed by the
// object's contents. In a new archive the first object's class gets index 1 and the object 2; a
// second object of that class gets 3.
void CArchive::WriteObject(const CObject* pOb)
{
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
    if (pOb == NULL)
    {
        *this << (WORD)wNullTag;
        return;
    }
    auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end())
    {
        DWORD nObIndex = it->second;
        if (nObIndex < wBigObjectTag)
        {
            *this << (WORD)nObIndex;
        }
        else
        {
            *this << (WORD)wBigObjectTag;
            *this << nObIndex;
        }
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    CheckCount();
    // Mapped before Serialize, so an object that refers back to itself, directly or through
    // others, is written as an index and the recursion ends.
    m_storeMap[pOb] = m_nMapCount++;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (pClassRef == NULL)
    {
        // a reference to an object loaded before (or the null tag)
        if (obTag >= m_loadArray.size() || m_loadIsClass[obTag])
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        CObject* pOb = static_cast<CObject*>(m_loadArray[obTag]);
        if (pOb != NULL && pClassRefRequested != NULL && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        return pOb;
    }

    CObject* pOb = pClassRef->CreateObject();
    if (pOb == NULL)
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    CheckCount();
    // Entered before Serialize, matching WriteObject, so that references back to this object
    // resolve while its contents are still being read.
    m_loadArray.push_back(pOb);
    m_loadIsClass.push_back(false);
    m_nMapCount++;

    // Serialize may read nested objects through this same method, so each level puts back the
    // schema of the level above.
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try
    {
        pOb->Serialize(*this);
    }
    catch (...)
    {
        // the half-read object stays unreachable rather than half-deleted
        m_nObjectSchema = nSchemaSave;
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

// Accepts an object of any serialisable class, since none is requested. A caller that needs a
// particular class can pass it to ReadObject and have it checked.
CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(NULL);
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(NULL);
    return ar;
}
