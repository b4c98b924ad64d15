#pragma once
// A test main frame and page of pane frames whose main frame runs the real pane-setup wizard,
// with the application mode the test sets and message boxes answered and recorded.
#include "AppContext.h"
#include "AppGlobals.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "PaneWizard.h"
#include "TestPump.h"
#include "WizardDriver.h"
#include "WizardPropertySheet.h"
#include "Utility.h"
#include "ovCommon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class WizardFixture : public ::testing::Test
{
protected:
    CTestMainFrame host;
    CTestPageView view;
    CPageRecord page;
    CPageHostAppContext app;

    void SetUp() override
    {
        LoadPaneModeNames();
        app.appMode = 1;
        SetAppContext(&app);
        host.paneWizard = ::RunPaneWizard;
        ASSERT_TRUE(host.CreateHost(600, 400));
        ovSetMessageAnswer(IDYES);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        ovSetMessageAnswer(0);
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        SetAppContext(NULL);
        PumpMessages();
    }
    void Lay(const std::vector<int>& modes)
    {
        MakeColumnsPage(page, 600, 400, modes);
        ASSERT_TRUE(view.Layout(&host, &page));
        view.m_pActive = view.Frame(0);
    }
public:
    // The sheet object, its active page's window and object.
    static CWizardPropertySheet* Sheet(HWND hSheet)
    {
        return dynamic_cast<CWizardPropertySheet*>(CWnd::FromHandlePermanent(hSheet));
    }
    static HWND PageWnd(HWND hSheet) { return (HWND)::SendMessage(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0); }
    template <class T> static T* Page(HWND hSheet) { return dynamic_cast<T*>(CWnd::FromHandlePermanent(PageWnd(hSheet))); }
    static void Press(HWND hSheet, int nButton) { ::SendMessage(hSheet, PSM_PRESSBUTTON, nButton, 0); }
    static void Click(HWND hPage, int nID)
    {
        ::SendMessage(hPage, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(hPage, nID));
    }
    // A drop-down list's entry chosen as the user does (the change notified with nCode).
    static void Choose(HWND hPage, int nID, int nItem, UINT nCode = CBN_SELCHANGE)
    {
        HWND hList = ::GetDlgItem(hPage, nID);
        ::SendMessage(hList, CB_SETCURSEL, nItem, 0);
        ::SendMessage(hPage, WM_COMMAND, MAKEWPARAM(nID, nCode), (LPARAM)hList);
    }
    static CString Text(HWND hWnd, int nID)
    {
        char sz[512] = "";
        ::GetDlgItemTextA(hWnd, nID, sz, sizeof(sz));
        return sz;
    }
    static bool Enabled(HWND hWnd, int nID) { return ::IsWindowEnabled(::GetDlgItem(hWnd, nID)) != FALSE; }
    static bool Visible(HWND hWnd, int nID) { return ::IsWindowVisible(::GetDlgItem(hWnd, nID)) != FALSE; }
    static bool Checked(HWND hWnd, int nID) { return ::IsDlgButtonChecked(hWnd, nID) == BST_CHECKED; }
    static std::vector<UINT> Ids(const CUIntArray& arr)
    {
        return std::vector<UINT>(arr.GetData(), arr.GetData() + arr.GetSize());
    }
protected:
    // The texts of the message boxes shown since the last call.
    std::vector<CString> Messages()
    {
        std::vector<CString> texts;
        for (int i = 0; i < ovGetMessageCount(); ++i)
        {
            OVMessageRecord r;
            if (ovGetMessage(i, &r))
                texts.push_back(r.strText);
        }
        ovClearMessageLog();
        return texts;
    }
};
