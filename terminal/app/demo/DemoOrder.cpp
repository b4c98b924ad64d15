// The demo's order: once the program's main frame is logged in, opens the trading
// window on group 500 (the quick order view), fills the order form as a user does (the first
// account or the one of that index, 2330, buy, 1,000 shares at 1080) and sends it, opens the active report window and waits
// until the order's line is listed there. It drives the running program from another process,
// through window messages only.
//
//   ovkdemo_order.exe <seconds> [account index]
//   ovkdemo_order.exe <seconds> batch [prepare | twice]
//   ovkdemo_order.exe <seconds> view <group> <tab> <rows>
//   ovkdemo_order.exe <seconds> view <group> <tab> <list id> <text>[|<text>...]
//
// "batch" opens group 500's batch order view (its second tab) and waits for its form; with
// "prepare" it then adds two orders to the view's list as a user does with the form: the first
// account's 2330, buy, 1,000 at 1080, and the second account's 2317, sell, 2,000 at 105.5;
// "twice" adds the first of them twice (a customer queueing the same order on purpose) and then
// the second.
// "view" opens the group's view on that tab (the trading window's tabs count from 0), presses
// its query button and waits until its list (or, without one, its grid) holds at least that many
// rows (0: the rows are given a few seconds after the press).
//
// With a list's control ID and texts, "view" waits instead until that list holds a row with one
// of the texts in a cell (the view's own query fills it, or the query button as above, pressed
// while the list is empty); it prints the list's rows, cells joined by tabs. A control of that ID
// that is not a list (a view's grid) is read through its accessible object: its rows, each with
// its cells' texts.
//
// Exit code 0 when the line is listed (the batch view's form is there, the orders added, the
// view's rows are there); 1, with the step that did not come, when the time ran out.
#include <afxwin.h>
#include <commctrl.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AppGlobals.h"

namespace {

const UINT IDS_CONNECTED_STATE = 37173;   // "已連線"
const UINT kSwitchTradeTab = 6469;        // the main frame's trading window (Alt+O)
const UINT kQuickOrderGroup = 500;
const UINT kOpenActiveReport = 1937;      // the manager window's command
const int kViewTabs = 6945;               // the trading window's view tabs
const int kBatchSendAll = 1114;           // the batch order view's send button
const int kFormFirst = 7400;              // the trade bar's securities form: account, symbol, side,
const int kReportList = 6683;             // volume, price, send; the report window's list
const int kViewQuery = 1104;              // an account view's query button and its list
const int kViewList = 1201;
const int kViewGrid = 6947;               // an account view's grid
const DWORD kLookEvery = 250;

// The first visible window of the program (any thread) holding a child of that control ID.
HWND DemoOrderFindChild(HWND hTop, int nID)
{
    struct Find
    {
        int nID;
        HWND hFound;
    } find = {nID, NULL};
    ::EnumChildWindows(
        hTop,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Find* f = reinterpret_cast<Find*>(lParam);
            if (::GetDlgCtrlID(hWnd) != f->nID || !::IsWindowVisible(hWnd))
                return TRUE;
            f->hFound = hWnd;
            return FALSE;
        },
        (LPARAM)&find);
    return find.hFound;
}

// The first top-level window of the process of hFrame that pMatch accepts; what it answers
// (a child of that window, or the window itself).
HWND DemoOrderFindTopWindow(HWND hFrame, HWND (*pMatch)(HWND))
{
    struct Find
    {
        DWORD dwProcess;
        HWND (*pMatch)(HWND);
        HWND hFound;
    } find = {0, pMatch, NULL};
    ::GetWindowThreadProcessId(hFrame, &find.dwProcess);
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Find* f = reinterpret_cast<Find*>(lParam);
            DWORD dwProcess = 0;
            ::GetWindowThreadProcessId(hWnd, &dwProcess);
            if (dwProcess != f->dwProcess)
                return TRUE;
            f->hFound = f->pMatch(hWnd);
            return f->hFound == NULL;
        },
        (LPARAM)&find);
    return find.hFound;
}

// The report list of the process of hFrame.
HWND DemoOrderFindReportList(HWND hFrame)
{
    return DemoOrderFindTopWindow(hFrame, [](HWND hWnd) -> HWND {
        return ::IsWindowVisible(hWnd) ? ::GetDlgItem(hWnd, kReportList) : NULL;
    });
}

// The first visible main frame whose title shows the connected state; null when none.
HWND DemoOrderLoggedInFrame(const CString& strConnected)
{
    HWND hFrame = NULL;
    while ((hFrame = ::FindWindowExA(NULL, hFrame, "OVKMainWnd", NULL)) != NULL)
    {
        char szTitle[512] = "";
        DWORD_PTR nLength = 0;
        if (::IsWindowVisible(hFrame) &&
            ::SendMessageTimeoutA(hFrame, WM_GETTEXT, sizeof(szTitle), (LPARAM)szTitle, SMTO_ABORTIFHUNG, 2000,
                                  &nLength) &&
            strstr(szTitle, "[" + strConnected + "]") != NULL)
            return hFrame;
    }
    return NULL;
}

// The texts of the message boxes the program shows.
void DemoOrderPrintMessages(HWND hFrame)
{
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hFrame, &dwProcess);
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            DWORD dwOwner = 0;
            ::GetWindowThreadProcessId(hWnd, &dwOwner);
            char szClass[16] = "";
            ::GetClassNameA(hWnd, szClass, sizeof(szClass));
            if (dwOwner != (DWORD)lParam || !::IsWindowVisible(hWnd) || strcmp(szClass, "#32770") != 0)
                return TRUE;
            char szText[512] = "";
            ::SendMessageA(::GetDlgItem(hWnd, 0xFFFF), WM_GETTEXT, sizeof(szText), (LPARAM)szText);
            fprintf(stderr, "ovkdemo_order: the program shows \"%s\"\n", szText);
            return TRUE;
        },
        (LPARAM)dwProcess);
}

// The manager window of the program of hFrame (its class name begins with the manager's).
HWND DemoOrderManagerWindow(HWND hFrame)
{
    return DemoOrderFindTopWindow(hFrame, [](HWND hWnd) -> HWND {
        char szClass[64] = "";
        ::GetClassNameA(hWnd, szClass, sizeof(szClass));
        return strncmp(szClass, "OVKFrameMgr", 11) == 0 ? hWnd : NULL;
    });
}

bool DemoOrderWait(DWORD dwStart, int nSeconds)
{
    ::Sleep(kLookEvery);
    return ::GetTickCount() - dwStart < (DWORD)nSeconds * 1000;
}

// The trading window on group 500's batch order view (its second tab) with the form's accounts.
bool DemoOrderOpenBatchView(HWND hFrame, DWORD dwStart, int nSeconds)
{
    ::SendMessageA(hFrame, WM_COMMAND, kSwitchTradeTab, 0);
    ::SendMessageA(hFrame, WM_COMMAND, kQuickOrderGroup, 0);
    // The tabs move as a user's arrow key moves them, telling the host of the change.
    for (;;)
    {
        const HWND hTabs = DemoOrderFindChild(hFrame, kViewTabs);
        const int nSelected = hTabs != NULL ? (int)::SendMessageA(hTabs, TCM_GETCURSEL, 0, 0) : -1;
        if (nSelected == 1 && DemoOrderFindChild(hFrame, kBatchSendAll) != NULL &&
            ::SendMessageA(DemoOrderFindChild(hFrame, kFormFirst), CB_GETCOUNT, 0, 0) > 1)
            return true;
        if (nSelected >= 0 && nSelected != 1)
            ::SendMessageA(hTabs, WM_KEYDOWN, nSelected < 1 ? VK_RIGHT : VK_LEFT, 0);
        if (!DemoOrderWait(dwStart, nSeconds))
            return false;
    }
}

// The trading window on the group's view of that tab.
bool DemoOrderOpenView(HWND hFrame, int nGroup, int nTab, DWORD dwStart, int nSeconds)
{
    ::SendMessageA(hFrame, WM_COMMAND, kSwitchTradeTab, 0);
    ::SendMessageA(hFrame, WM_COMMAND, (WPARAM)nGroup, 0);
    // The tabs move as a user's arrow key moves them, telling the host of the change.
    for (;;)
    {
        const HWND hTabs = DemoOrderFindChild(hFrame, kViewTabs);
        const int nSelected = hTabs != NULL ? (int)::SendMessageA(hTabs, TCM_GETCURSEL, 0, 0) : -1;
        if (nSelected == nTab)
            return true;
        if (nSelected >= 0)
            ::SendMessageA(hTabs, WM_KEYDOWN, nSelected < nTab ? VK_RIGHT : VK_LEFT, 0);
        if (!DemoOrderWait(dwStart, nSeconds))
            return false;
    }
}

std::vector<std::string> DemoOrderControlRows(HWND hWnd);

// The trading window on the group's view of that tab; its query pressed until its list holds
// the rows.
bool DemoOrderShowView(HWND hFrame, UINT nGroup, int nTab, int nRows, DWORD dwStart, int nSeconds)
{
    if (!DemoOrderOpenView(hFrame, (int)nGroup, nTab, dwStart, nSeconds))
    {
        fprintf(stderr, "ovkdemo_order: tab %d of group %u was not selected\n", nTab, nGroup);
        return false;
    }
    DWORD dwAsked = 0;
    for (;;)
    {
        // The view's list, else its grid (read through its accessible object).
        HWND hList = DemoOrderFindChild(hFrame, kViewList);
        if (hList == NULL)
            hList = DemoOrderFindChild(hFrame, kViewGrid);
        if (nRows > 0 && hList != NULL && (int)DemoOrderControlRows(hList).size() >= nRows)
            return true;
        // A view without a list (its rows in a grid): pressed once, given the time of a query.
        if (nRows <= 0 && dwAsked != 0 && ::GetTickCount() - dwAsked > 2500)
            return true;
        // The button as a user presses it, again now and then while the rows have not come.
        const HWND hQuery = DemoOrderFindChild(hFrame, kViewQuery);
        if (hQuery != NULL && ::IsWindowEnabled(hQuery) && ::GetTickCount() - dwAsked > 3000)
        {
            ::PostMessageA(::GetParent(hQuery), WM_COMMAND, MAKEWPARAM(kViewQuery, BN_CLICKED), (LPARAM)hQuery);
            dwAsked = ::GetTickCount();
        }
        if (!DemoOrderWait(dwStart, nSeconds))
        {
            fprintf(stderr, "ovkdemo_order: list %s (%d rows), query button %s%s\n", hList != NULL ? "shown" : "not shown",
                    hList != NULL ? (int)DemoOrderControlRows(hList).size() : 0,
                    hQuery == NULL ? "not shown" : ::IsWindowEnabled(hQuery) ? "enabled" : "disabled",
                    dwAsked != 0 ? ", pressed" : "");
            return false;
        }
    }
}

// Fills the visible form as a user does and presses its button.
void DemoOrderFillForm(HWND hFrame, int nAccount, const char* pszSymbol, int nSide, const char* pszVolume,
                       const char* pszPrice)
{
    ::SendMessageA(DemoOrderFindChild(hFrame, kFormFirst), CB_SETCURSEL, (WPARAM)nAccount, 0);
    ::SendMessageA(DemoOrderFindChild(hFrame, kFormFirst + 1), WM_SETTEXT, 0, (LPARAM)pszSymbol);
    ::SendMessageA(DemoOrderFindChild(hFrame, kFormFirst + 2), CB_SETCURSEL, (WPARAM)nSide, 0);
    ::SendMessageA(DemoOrderFindChild(hFrame, kFormFirst + 3), WM_SETTEXT, 0, (LPARAM)pszVolume);
    ::SendMessageA(DemoOrderFindChild(hFrame, kFormFirst + 4), WM_SETTEXT, 0, (LPARAM)pszPrice);
    ::SendMessageA(DemoOrderFindChild(hFrame, kFormFirst + 5), BM_CLICK, 0, 0);
}

// The rows of a list of another process of this user, cells joined by tabs: the item texts are
// read through a buffer in that process.
std::vector<std::string> DemoOrderListRows(HWND hList)
{
    std::vector<std::string> rows;
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hList, &dwProcess);
    const HANDLE hProcess = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcess);
    if (hProcess == NULL)
        return rows;
    const size_t nText = 512;
    BYTE* pRemote = (BYTE*)::VirtualAllocEx(hProcess, NULL, sizeof(LVITEMA) + nText, MEM_COMMIT, PAGE_READWRITE);
    const HWND hHeader = (HWND)::SendMessageA(hList, LVM_GETHEADER, 0, 0);
    const int nColumns = hHeader != NULL ? (int)::SendMessageA(hHeader, HDM_GETITEMCOUNT, 0, 0) : 1;
    const int nRows = (int)::SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0);
    for (int i = 0; pRemote != NULL && i < nRows; ++i)
    {
        std::string row;
        for (int n = 0; n < nColumns; ++n)
        {
            LVITEMA item = {};
            item.iSubItem = n;
            item.pszText = (LPSTR)(pRemote + sizeof(LVITEMA));
            item.cchTextMax = (int)nText;
            char szText[nText + 1] = "";
            SIZE_T nDone = 0;
            if (::WriteProcessMemory(hProcess, pRemote, &item, sizeof(item), &nDone))
            {
                ::SendMessageA(hList, LVM_GETITEMTEXTA, (WPARAM)i, (LPARAM)pRemote);
                ::ReadProcessMemory(hProcess, pRemote + sizeof(LVITEMA), szText, nText, &nDone);
            }
            row += (n > 0 ? "\t" : "") + std::string(szText);
        }
        rows.push_back(row);
    }
    if (pRemote != NULL)
        ::VirtualFreeEx(hProcess, pRemote, 0, MEM_RELEASE);
    ::CloseHandle(hProcess);
    return rows;
}

// A text of the accessible object, in the code page of this process; empty on failure.
std::string DemoOrderAccessibleText(HRESULT hr, BSTR bstr)
{
    std::string text;
    if (SUCCEEDED(hr) && bstr != NULL)
    {
        const int nWide = (int)::SysStringLen(bstr);
        const int n = ::WideCharToMultiByte(CP_ACP, 0, bstr, nWide, NULL, 0, NULL, NULL);
        if (n > 0)
        {
            text.assign((size_t)n, '\0');
            ::WideCharToMultiByte(CP_ACP, 0, bstr, nWide, &text[0], n, NULL, NULL);
        }
    }
    ::SysFreeString(bstr);
    return text;
}

// The rows of a grid of another process through its accessible table, cells joined by tabs.
std::vector<std::string> DemoOrderGridRows(HWND hGrid)
{
    std::vector<std::string> rows;
    IAccessible* pTable = NULL;
    if (FAILED(::AccessibleObjectFromWindow(hGrid, (DWORD)OBJID_CLIENT, __uuidof(IAccessible), (void**)&pTable)) ||
        pTable == NULL)
        return rows;
    long nRows = 0;
    pTable->get_accChildCount(&nRows);
    for (long r = 1; r <= nRows; ++r)
    {
        VARIANT child;
        ::VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = r;
        IDispatch* pDisp = NULL;
        IAccessible* pRow = NULL;
        if (pTable->get_accChild(child, &pDisp) == S_OK && pDisp != NULL)
            pDisp->QueryInterface(__uuidof(IAccessible), (void**)&pRow);
        if (pDisp != NULL)
            pDisp->Release();
        if (pRow == NULL)
            continue;
        long nCells = 0;
        pRow->get_accChildCount(&nCells);
        std::string row;
        for (long c = 1; c <= nCells; ++c)
        {
            child.lVal = c;
            BSTR bstr = NULL;
            const HRESULT hr = pRow->get_accValue(child, &bstr);
            row += (c > 1 ? "\t" : "") + DemoOrderAccessibleText(hr, bstr);
        }
        if (nCells == 0)
        {
            // A group row: its name.
            child.lVal = CHILDID_SELF;
            BSTR bstr = NULL;
            const HRESULT hr = pRow->get_accName(child, &bstr);
            row = DemoOrderAccessibleText(hr, bstr);
        }
        pRow->Release();
        rows.push_back(row);
    }
    pTable->Release();
    return rows;
}

// The rows of a list, or of another control (a grid) through its accessible object.
std::vector<std::string> DemoOrderControlRows(HWND hWnd)
{
    char szClass[64] = "";
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    return strcmp(szClass, WC_LISTVIEWA) == 0 ? DemoOrderListRows(hWnd) : DemoOrderGridRows(hWnd);
}

// TRUE when a cell of the rows is one of the texts ("a|b").
bool DemoOrderRowsHold(const std::vector<std::string>& rows, const char* pszTexts)
{
    std::vector<std::string> texts;
    for (const char* p = pszTexts;; ++p)
    {
        const char* pEnd = strchr(p, '|');
        texts.push_back(pEnd != NULL ? std::string(p, pEnd) : std::string(p));
        if (pEnd == NULL)
            break;
        p = pEnd;
    }
    for (const std::string& row : rows)
        for (size_t nFrom = 0;;)
        {
            const size_t nEnd = row.find('\t', nFrom);
            const std::string cell = row.substr(nFrom, nEnd == std::string::npos ? std::string::npos : nEnd - nFrom);
            for (const std::string& text : texts)
                if (cell == text)
                    return true;
            if (nEnd == std::string::npos)
                break;
            nFrom = nEnd + 1;
        }
    return false;
}

// "view": the group's view of that tab until its list holds one of the texts.
int DemoOrderWatchView(HWND hFrame, int argc, char** argv, DWORD dwStart, int nSeconds)
{
    if (argc != 7)
    {
        fprintf(stderr, "usage: ovkdemo_order <seconds> view <group> <tab> <list id> <text>[|<text>...]\n");
        return 2;
    }
    const int nGroup = atoi(argv[3]);
    const int nTab = atoi(argv[4]);
    const int nList = atoi(argv[5]);
    if (!DemoOrderOpenView(hFrame, nGroup, nTab, dwStart, nSeconds))
    {
        fprintf(stderr, "ovkdemo_order: the view of group %d tab %d did not come within %d s\n", nGroup, nTab,
                nSeconds);
        DemoOrderPrintMessages(hFrame);
        return 1;
    }
    std::vector<std::string> rows;
    // A view that did not ask by itself (nothing listed) is asked as a user does, with its query
    // button; a view that lists rows is left to change them itself.
    DWORD dwAsked = ::GetTickCount();
    for (;;)
    {
        if (rows.empty() && ::GetTickCount() - dwAsked > 10000)
        {
            if (const HWND hQuery = DemoOrderFindChild(hFrame, kViewQuery))
                ::PostMessageA(hQuery, BM_CLICK, 0, 0);
            dwAsked = ::GetTickCount();
        }
        const HWND hList = DemoOrderFindChild(hFrame, nList);
        rows = hList != NULL ? DemoOrderControlRows(hList) : std::vector<std::string>();
        if (DemoOrderRowsHold(rows, argv[6]))
            break;
        if (!DemoOrderWait(dwStart, nSeconds))
        {
            fprintf(stderr, "ovkdemo_order: list %d of group %d tab %d did not show \"%s\" within %d s (%u rows%s)\n",
                    nList, nGroup, nTab, argv[6], nSeconds, (unsigned)rows.size(), hList == NULL ? ", no list" : "");
            for (const std::string& row : rows)
                fprintf(stderr, "  %s\n", row.c_str());
            DemoOrderPrintMessages(hFrame);
            return 1;
        }
    }
    for (const std::string& row : rows)
        printf("%s\n", row.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool bView = (argc == 6 || argc == 7) && strcmp(argv[2], "view") == 0;
    const int nSeconds = (argc >= 2 && argc <= 4) || bView ? atoi(argv[1]) : 0;
    const bool bBatch = argc >= 3 && strcmp(argv[2], "batch") == 0;
    const bool bTwice = argc == 4 && strcmp(argv[3], "twice") == 0;
    if (nSeconds <= 0 || (argc == 4 && (!bBatch || (strcmp(argv[3], "prepare") != 0 && !bTwice))))
    {
        fprintf(stderr, "usage: ovkdemo_order <seconds> [account index | batch [prepare | twice] | view <group> <tab> "
                        "<rows> | view <group> <tab> <list id> <text>[|<text>...]]\n");
        return 2;
    }
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    // Grids are read through their accessible objects.
    ::CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    const DWORD dwStart = ::GetTickCount();
    const CString strConnected = LoadAppString(IDS_CONNECTED_STATE);
    const char* pszStep = "the program's main frame logged in";
    HWND hFrame = NULL;
    while ((hFrame = DemoOrderLoggedInFrame(strConnected)) == NULL)
        if (!DemoOrderWait(dwStart, nSeconds))
        {
            fprintf(stderr, "ovkdemo_order: %s did not come within %d s\n", pszStep, nSeconds);
            return 1;
        }

    if (bView && argc == 7)
        return DemoOrderWatchView(hFrame, argc, argv, dwStart, nSeconds);
    if (bView)
    {
        if (!DemoOrderShowView(hFrame, (UINT)atoi(argv[3]), atoi(argv[4]), atoi(argv[5]), dwStart, nSeconds))
        {
            fprintf(stderr, "ovkdemo_order: the rows of group %s's view %s did not come within %d s\n", argv[3],
                    argv[4], nSeconds);
            DemoOrderPrintMessages(hFrame);
            return 1;
        }
        // Once more, so that what was painted has reached the screen.
        ::Sleep(1000);
        printf("ovkdemo_order: group %s's view %s lists its rows after %.1f s\n", argv[3], argv[4],
               (::GetTickCount() - dwStart) / 1000.0);
        return 0;
    }

    if (bBatch)
    {
        if (!DemoOrderOpenBatchView(hFrame, dwStart, nSeconds))
        {
            fprintf(stderr, "ovkdemo_order: the batch order view's form did not come within %d s\n", nSeconds);
            DemoOrderPrintMessages(hFrame);
            return 1;
        }
        if (argc == 4)
        {
            DemoOrderFillForm(hFrame, 0, "2330", 0, "1000", "1080");
            if (bTwice)
                DemoOrderFillForm(hFrame, 0, "2330", 0, "1000", "1080");
            DemoOrderFillForm(hFrame, 1, "2317", 1, "2000", "105.5");
        }
        printf("ovkdemo_order: the batch order view is there after %.1f s\n", (::GetTickCount() - dwStart) / 1000.0);
        return 0;
    }

    // The trading window on the quick order view.
    pszStep = "the quick order form";
    ::SendMessageA(hFrame, WM_COMMAND, kSwitchTradeTab, 0);
    ::SendMessageA(hFrame, WM_COMMAND, kQuickOrderGroup, 0);
    HWND hSend = NULL;
    while ((hSend = DemoOrderFindChild(hFrame, kFormFirst + 5)) == NULL ||
           ::SendMessageA(DemoOrderFindChild(hFrame, kFormFirst), CB_GETCOUNT, 0, 0) <= 0)
        if (!DemoOrderWait(dwStart, nSeconds))
        {
            fprintf(stderr, "ovkdemo_order: %s did not come within %d s\n", pszStep, nSeconds);
            return 1;
        }
    const HWND hAccount = DemoOrderFindChild(hFrame, kFormFirst);
    ::SendMessageA(hAccount, CB_SETCURSEL, argc == 3 ? (WPARAM)atoi(argv[2]) : 0, 0);
    ::SendMessageA(DemoOrderFindChild(hFrame, kFormFirst + 1), WM_SETTEXT, 0, (LPARAM) "2330");
    ::SendMessageA(DemoOrderFindChild(hFrame, kFormFirst + 2), CB_SETCURSEL, 0, 0);
    ::SendMessageA(DemoOrderFindChild(hFrame, kFormFirst + 3), WM_SETTEXT, 0, (LPARAM) "1000");
    ::SendMessageA(DemoOrderFindChild(hFrame, kFormFirst + 4), WM_SETTEXT, 0, (LPARAM) "1080");
    ::SendMessageA(hSend, BM_CLICK, 0, 0);

    // The report window with the order's line.
    pszStep = "the order's line in the active report window";
    HWND hManager = DemoOrderManagerWindow(hFrame);
    if (hManager != NULL)
        ::SendMessageA(hManager, WM_COMMAND, kOpenActiveReport, 0);
    for (;;)
    {
        const HWND hList = DemoOrderFindReportList(hFrame);
        if (hList != NULL && ::SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0) > 0)
            break;
        if (!DemoOrderWait(dwStart, nSeconds))
        {
            char szOutcome[512] = "";
            ::SendMessageA(DemoOrderFindChild(hFrame, kFormFirst + 6), WM_GETTEXT, sizeof(szOutcome), (LPARAM)szOutcome);
            fprintf(stderr, "ovkdemo_order: %s did not come within %d s (the form says \"%s\"%s)\n", pszStep, nSeconds,
                    szOutcome, hList == NULL ? ", no report window" : "");
            DemoOrderPrintMessages(hFrame);
            return 1;
        }
    }
    // Once more, so that what was painted has reached the screen.
    ::Sleep(1000);
    printf("ovkdemo_order: the order is listed after %.1f s\n", (::GetTickCount() - dwStart) / 1000.0);
    return 0;
}
