// CAdvSettingsSheet: the market breadth pane's settings sheet on its own copy of CAdvModeData:
// the view (one of the twelve captions), the chart type and the title row. The pane fills the
// copy before showing the sheet modally and applies it after OK.
#pragma once

#include "AdvModeData.h"

#include <afxwin.h>

class CAdvSettingsSheet
{
public:
    explicit CAdvSettingsSheet(CWnd* pParent) : m_pParent(pParent) {}

    CAdvModeData& GetData() { return m_data; }
    // IDOK or IDCANCEL.
    INT_PTR DoModal();

    // Runs in place of the dialog while set (tests): gets the sheet, returns IDOK or IDCANCEL.
    typedef INT_PTR (*ModalHook)(CAdvSettingsSheet& sheet);
    static ModalHook SetModalHook(ModalHook pfn);

private:
    static INT_PTR CALLBACK DialogProc(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam);

    CWnd* m_pParent;
    CAdvModeData m_data;
};
