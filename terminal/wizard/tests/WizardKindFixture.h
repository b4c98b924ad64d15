#pragma once
// The wizard opened on a frame of the kind under test (the frame's own settings loaded), Next on
// the chooser to the kind's pages, then the test's steps. Finishing on the frame's own kind asks
// before the pane is replaced (43511, answered yes).
#include "WizardFixture.h"

#include <initializer_list>

class WizardKindFixture : public WizardFixture
{
protected:
    // The driver cancelled the sheet (no step finished it).
    bool cancelled = false;

    void RunOnFrame(std::vector<CWizardDriver::Step> steps)
    {
        steps.insert(steps.begin(), [](HWND hSheet) { Press(hSheet, PSBTN_NEXT); });
        CWizardDriver driver(std::move(steps));
        view.Frame(0)->SendMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
        cancelled = driver.cancelledByDriver;
    }
    // The messages of a finished run: the replacement question only.
    std::vector<CString> AskedOnly() { return {LoadResText(43511)}; }

public:
    static std::vector<UINT> IdsOf(const CUIntArray& arr)
    {
        std::vector<UINT> ids;
        for (INT_PTR i = 0; i < arr.GetSize(); ++i)
            ids.push_back(arr[i]);
        return ids;
    }
    static void SetIdsOf(CUIntArray& arr, std::initializer_list<UINT> ids)
    {
        arr.RemoveAll();
        for (UINT n : ids)
            arr.Add(n);
    }
    static int CurSel(HWND hPage, int nID) { return (int)::SendDlgItemMessage(hPage, nID, CB_GETCURSEL, 0, 0); }
    static int ListSel(HWND hPage, int nID) { return (int)::SendDlgItemMessage(hPage, nID, LB_GETCURSEL, 0, 0); }
    static void SelectIn(HWND hPage, int nID, int nItem)
    {
        ::SendDlgItemMessage(hPage, nID, LB_SETCURSEL, nItem, 0);
        ::SendMessage(hPage, WM_COMMAND, MAKEWPARAM(nID, LBN_SELCHANGE), (LPARAM)::GetDlgItem(hPage, nID));
    }
    // The texts of a list box's entries.
    static std::vector<CString> ListTexts(HWND hPage, int nID)
    {
        std::vector<CString> texts;
        HWND hList = ::GetDlgItem(hPage, nID);
        const int n = (int)::SendMessage(hList, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i)
        {
            char sz[256] = "";
            ::SendMessage(hList, LB_GETTEXT, i, (LPARAM)sz);
            texts.push_back(sz);
        }
        return texts;
    }
};
