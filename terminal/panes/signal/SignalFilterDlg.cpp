/*
 * Edits one limit per market row, first reading the row's box and then its number text. The owner
 * fills the public flags, limits and region mask before the dialog runs; OnInitDialog turns them
 * into controls and OnOK turns the controls back. Limits are integers scaled by the number of
 * decimals, so FormatLimit and ParseLimit must stay inverse to each other.
 */
#include "SignalFilterDlg.h"

#include "AppMessages.h"
#include "SheetPageControls.h"
#include "Utility.h"

#include <commctrl.h>
#include <stdlib.h>

namespace
{
enum
{
    kFirstBox = 1181,
    kFirstNumber = 1121,
    kFirstUnit = 1141,
    kFirstSpin = 1221
};
const int kMin = 1;
const UINT kOutOfRange = 43520;
} // namespace

CSignalFilterDlg::CSignalFilterDlg(UINT nIDTemplate, int nMax, int nDecimals)
    : CDialog(nIDTemplate, NULL), m_nRegions(0), m_nMax(nMax), m_nDecimals(nDecimals)
{
    for (int i = 0; i < kMarkets; ++i)
        m_nFlags[i] = m_nLimits[i] = 0;
}

int CSignalFilterDlg::RegionOf(int nMarket)
{
    return nMarket == 5 ? kTaiwan : nMarket == 4 ? kHongKong : kMainland;
}

CString CSignalFilterDlg::FormatLimit(int nLimit) const
{
    // With two decimals 1205 becomes "12.05"; the zero padding keeps it apart from "12.5", which
    // parses to 1250.
    CString str;
    if (m_nDecimals == 2)
        str.Format("%d.%02d", nLimit / 100, nLimit % 100);
    else
        str.Format("%d", nLimit);
    return str;
}

BOOL CSignalFilterDlg::ParseLimit(const CString& strText, int& nLimit) const
{
    CString str = strText;
    str.Trim();
    const int nDot = str.Find('.');
    const CString strWhole = nDot < 0 ? str : str.Left(nDot);
    const CString strPart = nDot < 0 ? CString() : str.Mid(nDot + 1);
    // At most seven whole digits keep the scaled value inside an int: 9999999 * 100 + 99 still
    // fits. ".5" is refused because its whole part is empty, while "12." passes.
    if (strWhole.IsEmpty() || strWhole.GetLength() > 7 || strWhole.SpanIncluding("0123456789") != strWhole ||
        strPart.GetLength() > m_nDecimals || strPart.SpanIncluding("0123456789") != strPart)
        return FALSE;
    int nScale = 1;
    for (int i = 0; i < m_nDecimals; ++i)
        nScale *= 10;
    int nPart = strPart.IsEmpty() ? 0 : atoi(strPart);
    // Missing decimals are padded: "12.5" gives part 5, then 50, and so 12 * 100 + 50 = 1250.
    for (int i = strPart.GetLength(); i < m_nDecimals; ++i)
        nPart *= 10;
    nLimit = atoi(strWhole) * nScale + nPart;
    return TRUE;
}

BOOL CSignalFilterDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < kMarkets; ++i)
    {
        const BOOL bPresent = (m_nRegions & RegionOf(i)) != 0;
        SetBoxCheck(this, kFirstBox + i, m_nFlags[i]);
        SetDlgItemText(kFirstNumber + i, FormatLimit(m_nFlags[i] ? m_nLimits[i] : 0));
        if (CWnd* pSpin = GetDlgItem(kFirstSpin + i))
            pSpin->SendMessage(UDM_SETRANGE32, kMin, m_nMax);
        for (int nID : {kFirstBox + i, kFirstNumber + i, kFirstUnit + i, kFirstSpin + i})
            EnableControl(this, nID, bPresent);
    }
    return TRUE;
}

void CSignalFilterDlg::OnOK()
{
    // Limits are gathered here first, so a bad later row returns with the members unchanged.
    int nLimits[kMarkets] = {};
    int nScale = 1;
    for (int i = 0; i < m_nDecimals; ++i)
        nScale *= 10;
    for (int i = 0; i < kMarkets; ++i)
    {
        if (!GetBoxCheck(this, kFirstBox + i))
            continue;
        CString strText;
        GetDlgItemText(kFirstNumber + i, strText);
        int nValue = 0;
        // Bounds are scaled like the value: for prices 100 to 99999900, so "0.50" fails as 50.
        if (!ParseLimit(strText, nValue) || nValue < kMin * nScale || nValue > m_nMax * nScale)
        {
            CString strMessage;
            strMessage.Format(LoadResText(kOutOfRange), kMin, m_nMax);
            ShowMessage(this, strMessage, MB_OK | MB_ICONEXCLAMATION);
            if (CEdit* pBox = (CEdit*)GetDlgItem(kFirstNumber + i))
            {
                pBox->SetFocus();
                pBox->SetSel(0, -1);
            }
            return;
        }
        nLimits[i] = nValue;
    }
    for (int i = 0; i < kMarkets; ++i)
    {
        m_nFlags[i] = GetBoxCheck(this, kFirstBox + i);
        m_nLimits[i] = nLimits[i];
    }
    EndDialog(IDOK);
}

CSignalPriceFilterDlg::CSignalPriceFilterDlg() : CSignalFilterDlg(IDD, 999999, 2)
{
}

CSignalAvgVolFilterDlg::CSignalAvgVolFilterDlg() : CSignalFilterDlg(IDD, 100000, 0)
{
}
