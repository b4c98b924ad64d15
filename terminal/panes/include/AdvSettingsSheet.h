// CAdvSettingsSheet: the market breadth pane's settings sheet on its own copy of CAdvModeData:
// the view (one of the twelve captions), the chart type, the title row, the font size and the
// text and digit faces. The pane fills the
// copy before showing the sheet modally and applies it after OK.
#pragma once

#include "AdvModeData.h"
#include "ModalHookOf.h"

#include <afxwin.h>

// The font lists of the sheet's page.
#define IDC_ADV_FONTSIZE 1242
#define IDC_ADV_TEXTFACE 1244
#define IDC_ADV_DIGITFACE 1245

// Its modal hook runs in place of the dialog while set (tests).
class CAdvSettingsSheet : public CModalHookOf<CAdvSettingsSheet>
{
public:
    explicit CAdvSettingsSheet(CWnd* pParent) : m_pParent(pParent) {}

    CAdvModeData& GetData() { return m_data; }
    // IDOK or IDCANCEL.
    INT_PTR DoModal();

private:
    static INT_PTR CALLBACK DialogProc(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam);

    CWnd* m_pParent;
    CAdvModeData m_data;
};
