#include "MgrPLX.h"

#include <stdlib.h>

CString NormalizeAccount(LPCTSTR pszText)
{
    CString strText = pszText != NULL ? pszText : "";
    const int nLength = strText.GetLength();
    if (nLength == 0 || nLength == 7)
        return strText;
    for (int i = 0; i < nLength; ++i)
        if (strText[i] < '0' || strText[i] > '9')
            return strText;
    // Only the digits that fit a number: a longer text keeps its own form.
    if (nLength > 9)
        return strText;
    const long nNumber = strtol(strText, NULL, 10);
    if (nNumber == 0)
        return strText;
    CString strOut;
    strOut.Format("%.7ld", nNumber);
    return strOut;
}
