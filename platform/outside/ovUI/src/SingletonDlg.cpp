/*
 * Hands template and parent to CDialog and keeps a flag and a name, empty for NULL.
 */
#include "SingletonDlg.h"

CSingletonDlg::CSingletonDlg(LPCTSTR pszName, UINT nIDTemplate, CWnd* pParent, int nFlag)
    : CDialog(nIDTemplate, pParent), m_strName(pszName != NULL ? pszName : ""), m_nFlag(nFlag)
{
}
