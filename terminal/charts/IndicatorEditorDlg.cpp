#include "IndicatorEditorDlg.h"

BEGIN_MESSAGE_MAP(CIndicatorEditorDlg, CDialog)
END_MESSAGE_MAP()

CIndicatorEditorDlg::CIndicatorEditorDlg(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nFuturesNo(0), m_editors(10), m_bCheckFocus(TRUE), m_bEditorsReady(FALSE)
{
    for (int i = 0; i < ROW_COUNT; i++)
        m_nValue[i] = 2;
}

CIndicatorEditorDlg::~CIndicatorEditorDlg() {}

int CIndicatorEditorDlg::GetSymbolRowID() const { return m_entry.GetID(1); }
void CIndicatorEditorDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
BOOL CIndicatorEditorDlg::PreTranslateMessage(MSG* pMsg) { return CDialog::PreTranslateMessage(pMsg); }
void CIndicatorEditorDlg::OnPaint() {}
void CIndicatorEditorDlg::OnSymbolButton() {}
void CIndicatorEditorDlg::OnSymbolKillFocus() {}
