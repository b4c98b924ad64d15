#pragma once
// A notification area made in the test process: a hidden top-level window of its own class
// (unique per process), its "TrayNotifyWnd" child at (100, 2) and a real button bar at (10, 4)
// in that, with one 24 x 24 button per icon record (owner window and icon id, as the shell
// keeps them). The bar's records live in this object.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

class CTestTray
{
public:
    struct IconRecord
    {
        HWND hOwner;
        UINT nIconId;
    };

    // Icons with bHidden set get the hidden button state.
    struct Icon
    {
        HWND hOwner;
        UINT nIconId;
        bool bHidden;
    };

    CTestTray(const std::vector<Icon>& icons, int x = 300, int y = 500)
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&icc);
        m_class = "OvkTestTray" + std::to_string(::GetCurrentProcessId());
        m_hTray = MakeWindow(m_class.c_str(), NULL, WS_POPUP, x, y, 400, 40);
        m_hNotify = MakeWindow("TrayNotifyWnd", m_hTray, WS_CHILD | WS_VISIBLE, 100, 2, 280, 36);
        m_hBar = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN |
                                   CCS_NODIVIDER | TBSTYLE_FLAT, 10, 4, 200, 28, m_hNotify, NULL,
                                   ::GetModuleHandleA(NULL), NULL);
        m_records.resize(icons.size());
        ::SendMessageA(m_hBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        ::SendMessageA(m_hBar, TB_SETBUTTONSIZE, 0, MAKELPARAM(24, 24));
        std::vector<TBBUTTON> buttons(icons.size());
        for (size_t i = 0; i < icons.size(); i++)
        {
            m_records[i] = {icons[i].hOwner, icons[i].nIconId};
            buttons[i].iBitmap = I_IMAGENONE;
            buttons[i].idCommand = 100 + (int)i;
            buttons[i].fsState = TBSTATE_ENABLED | (icons[i].bHidden ? TBSTATE_HIDDEN : 0);
            buttons[i].fsStyle = BTNS_BUTTON;
            buttons[i].dwData = (DWORD_PTR)&m_records[i];
        }
        if (!buttons.empty())
            ::SendMessageA(m_hBar, TB_ADDBUTTONS, buttons.size(), (LPARAM)buttons.data());
    }
    ~CTestTray()
    {
        ::DestroyWindow(m_hTray);
    }
    CTestTray(const CTestTray&) = delete;
    CTestTray& operator=(const CTestTray&) = delete;

    const char* GetClass() const { return m_class.c_str(); }
    HWND GetTray() const { return m_hTray; }
    HWND GetNotify() const { return m_hNotify; }
    HWND GetBar() const { return m_hBar; }

    // The screen rectangle of the button at the index.
    RECT ButtonRect(int nIndex) const
    {
        RECT rc = {};
        ::SendMessageA(m_hBar, TB_GETITEMRECT, nIndex, (LPARAM)&rc);
        ::MapWindowPoints(m_hBar, NULL, (LPPOINT)&rc, 2);
        return rc;
    }

    static HWND MakeWindow(const char* pszClass, HWND hParent, DWORD dwStyle, int x, int y, int cx, int cy)
    {
        WNDCLASSA wc = {};
        if (!::GetClassInfoA(::GetModuleHandleA(NULL), pszClass, &wc))
        {
            wc.lpfnWndProc = ::DefWindowProcA;
            wc.hInstance = ::GetModuleHandleA(NULL);
            wc.lpszClassName = pszClass;
            ::RegisterClassA(&wc);
        }
        return ::CreateWindowExA(0, pszClass, "", dwStyle, x, y, cx, cy, hParent, NULL, ::GetModuleHandleA(NULL), NULL);
    }

private:
    std::string m_class;
    HWND m_hTray = NULL;
    HWND m_hNotify = NULL;
    HWND m_hBar = NULL;
    std::vector<IconRecord> m_records;
};
