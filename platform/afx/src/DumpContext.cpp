// CDumpContext: diagnostic output to a file or the debugger.
#include "afxobj.h"
#include "afxstr.h"
#include "afxfile.h"
#include <stdio.h>

// Turns strings, pointers, numbers, objects and raw bytes into narrow text for diagnostics. The
// operators and HexDump end in OutputString, which writes to m_pFile when it is set and to the
// debugger otherwise. The operators return the context so that calls can be chained, and the
// numeric ones share DumpNumber for formatting.
CDumpContext afxDump;

void CDumpContext::OutputString(LPCSTR lpsz)
{
    if (lpsz == NULL)
        lpsz = "(null)";
    if (m_pFile != NULL)
        m_pFile->Write(lpsz, (UINT)strlen(lpsz));
    else
        OutputDebugStringA(lpsz);
}

void CDumpContext::Flush()
{
    if (m_pFile != NULL)
        m_pFile->Flush();
}

CDumpContext& CDumpContext::operator<<(LPCSTR lpsz)
{
    OutputString(lpsz);
    return *this;
}

CDumpContext& CDumpContext::operator<<(LPCWSTR lpsz)
{
    CString str(lpsz);
    OutputString(str);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const void* lp)
{
    char sz[32];
    _snprintf(sz, sizeof(sz), "$%p", lp);
    // _snprintf adds no terminator when the text fills the buffer, so the last byte is set by
    // hand.
    sz[sizeof(sz) - 1] = '\0';
    OutputString(sz);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject* pOb)
{
    if (pOb == NULL)
        OutputString("NULL");
    else
        pOb->Dump(*this);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& ob)
{
    return *this << &ob;
}

// At most 63 characters survive: a double near 1e300 needs about 300 digits under %f and is cut
// off there.
template <class T> static CDumpContext& DumpNumber(CDumpContext& dc, const char* pszFormat, T value)
{
    char sz[64];
    _snprintf(sz, sizeof(sz), pszFormat, value);
    sz[sizeof(sz) - 1] = '\0';
    return dc << (LPCSTR)sz;
}

CDumpContext& CDumpContext::operator<<(BYTE by) { return DumpNumber(*this, "%u", (unsigned)by); }
CDumpContext& CDumpContext::operator<<(WORD w) { return DumpNumber(*this, "%u", (unsigned)w); }
CDumpContext& CDumpContext::operator<<(UINT u) { return DumpNumber(*this, "%u", u); }
CDumpContext& CDumpContext::operator<<(LONG l) { return DumpNumber(*this, "%ld", l); }
CDumpContext& CDumpContext::operator<<(DWORD dw) { return DumpNumber(*this, "%lu", dw); }
CDumpContext& CDumpContext::operator<<(float f) { return DumpNumber(*this, "%f", (double)f); }
CDumpContext& CDumpContext::operator<<(double d) { return DumpNumber(*this, "%f", d); }
CDumpContext& CDumpContext::operator<<(int n) { return DumpNumber(*this, "%d", n); }
CDumpContext& CDumpContext::operator<<(LONGLONG n) { return DumpNumber(*this, "%I64d", n); }
CDumpContext& CDumpContext::operator<<(ULONGLONG n) { return DumpNumber(*this, "%I64u", n); }

void CDumpContext::HexDump(LPCTSTR lpszLine, BYTE* pby, int nBytes, int nWidth)
{
    if (pby == NULL || nBytes <= 0)
        return;
    if (nWidth <= 0)
        nWidth = 16;
    CString strLine;
    for (int i = 0; i < nBytes; i++)
    {
        if (i % nWidth == 0)
        {
            // A full line goes out only when the next one starts. With 20 bytes at width 16, the
            // first 16 are sent here at i = 16 and the last 4 after the loop.
            if (i > 0)
                OutputString(strLine + "\n");
            strLine = lpszLine != NULL ? lpszLine : "";
        }
        strLine.AppendFormat(" %02X", (unsigned)pby[i]);
    }
    // nBytes is above zero here, so strLine holds at least one byte.
    OutputString(strLine + "\n");
}
