// Item texts of list and combo boxes, shared by the control classes and the data exchange.
#include "afxwin.h"
#include "afxctlitem_.h"
#include <string>

CString AFXAPI AfxGetCtrlItemText(HWND hWnd, UINT msgLen, UINT msgText, int nIndex)
{
    int nLen = static_cast<int>(::SendMessage(hWnd, msgLen, static_cast<WPARAM>(nIndex), 0));
    if (nLen <= 0)
        return CString();
    std::string buf(static_cast<size_t>(nLen) + 1, '\0');
    nLen = static_cast<int>(::SendMessage(hWnd, msgText, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&buf[0])));
    return nLen > 0 ? CString(buf.c_str(), nLen) : CString();
}
