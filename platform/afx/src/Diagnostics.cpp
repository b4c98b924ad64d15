// Diagnostics: assertions and validity checks.
#include "afxbase.h"
#include "afxobj.h"
#include <stdio.h>

// Reports failed assertions to the debugger output and stderr, and checks pointers by comparing
// them with NULL, without probing memory. The report returns whether a debugger is attached, and
// AfxAssertValidObject breaks only then; without one, a NULL object is reported and the call
// returns.
BOOL AFXAPI AfxAssertFailedLine(LPCSTR lpszFileName, int nLine)
{
    char sz[MAX_PATH + 64];
    _snprintf(sz, sizeof(sz) - 1, "Assertion failed: %s(%d)\n", lpszFileName ? lpszFileName : "?", nLine);
    // _snprintf adds no terminator when the text fills the buffer, as a long path can make it do.
    sz[sizeof(sz) - 1] = '\0';
    OutputDebugStringA(sz);
    fputs(sz, stderr);
    return IsDebuggerPresent();
}

void AFXAPI AfxDebugBreak()
{
    DebugBreak();
}

BOOL AFXAPI AfxIsValidAddress(const void* lp, UINT_PTR nBytes, BOOL /*bReadWrite*/)
{
    return lp != NULL || nBytes == 0;
}

BOOL AFXAPI AfxIsValidString(LPCSTR lpsz, int /*nLength*/)
{
    return lpsz != NULL;
}

BOOL AFXAPI AfxIsValidString(LPCWSTR lpsz, int /*nLength*/)
{
    return lpsz != NULL;
}

void AFXAPI AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine)
{
    if (pOb == NULL)
    {
        if (AfxAssertFailedLine(lpszFileName, nLine))
            AfxDebugBreak();
        return;
    }
    pOb->AssertValid();
}
