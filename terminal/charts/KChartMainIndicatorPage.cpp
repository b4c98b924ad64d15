#include "KChartMainIndicatorPage.h"

#include <string.h>

#include "AppMessages.h"

namespace {

struct OverlayParam
{
    int nDefault, nMin, nMax, nDP;
};
// The boxes 1121-1135 in order.
const OverlayParam kParams[KChartOverlayRow::VALUE_COUNT] = {
    {5, 1, 360, 0},  {10, 1, 360, 0}, {20, 1, 360, 0}, {30, 1, 360, 0}, {60, 1, 360, 0},
    {240, 1, 360, 0}, {10, 1, 360, 0}, {3, 1, 50, 0},   {3, 1, 50, 0},   {20, 1, 360, 0},
    {2, 1, 10, 0},   {2, 1, 10, 0},   {2, 1, 10, 2},   {2, 1, 10, 2},   {2, 1, 10, 1},
};
const int kAlligator = 6, kChannel = 7, kBand = 8, kSar = 9;
const int kSarStart = 12, kSarMax = 14;
const UINT kSarStartNotBelowMax = 43517;

// The flag that switches box i on.
int FlagOfBox(int i)
{
    return i < 6 ? i : i < 9 ? kChannel : i < 12 ? kBand : kSar;
}

int InRange(int nValue, int i)
{
    return nValue >= kParams[i].nMin && nValue <= kParams[i].nMax ? nValue : kParams[i].nDefault;
}

} // namespace

BEGIN_MESSAGE_MAP(CKChartMainIndicatorPage, CKChartSheetPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FIRST_CHECK, IDC_SAR_CHECK, OnCheck)
    ON_CBN_DROPDOWN(IDC_FREQ, OnFreqDropDown)
    ON_CBN_SELCHANGE(IDC_FREQ, OnFreqChanged)
    ON_BN_CLICKED(IDC_APPLY_ALL, OnApplyAll)
END_MESSAGE_MAP()

CKChartMainIndicatorPage::CKChartMainIndicatorPage(CKChartModeData* pData)
    : CKChartSheetPage(IDD, pData, 2), m_nShownRow(0)
{
    memset(m_rows, 0xff, sizeof(m_rows));
}

BOOL CKChartMainIndicatorPage::OnInitDialog()
{
    CKChartSheetPage::OnInitDialog();
    for (int i = 0; i < KChartOverlayRow::VALUE_COUNT; ++i)
    {
        m_boxes[i].Attach(this, IDC_FIRST_BOX + i);
        m_boxes[i].SetDP(kParams[i].nDP);
        m_boxes[i].SetRange(kParams[i].nMin, kParams[i].nMax);
    }
    LoadSettings();
    return TRUE;
}

void CKChartMainIndicatorPage::ReadRow(int nRow)
{
    KChartOverlayRow& row = m_rows[nRow];
    const CChartPanelSetting* pPanel = m_pData->GetPanel(nRow + 1);
    if (pPanel == NULL)
        return;
    for (int i = 0; i < 6; ++i)
    {
        row.nFlag[i] = pPanel->GetShowMA(i);
        row.nValue[i] = InRange(pPanel->GetMA(i), i);
    }
    row.nFlag[kAlligator] = pPanel->GetAlligator();
    row.nFlag[kChannel] = pPanel->GetShowMAChannel();
    row.nFlag[kBand] = pPanel->GetShowBBand();
    row.nFlag[kSar] = pPanel->GetShowSAR();
    for (int k = 0; k < 3; ++k)
    {
        row.nValue[6 + k] = InRange(pPanel->GetMAChannel(k), 6 + k);
        row.nValue[9 + k] = InRange(pPanel->GetBBand(k), 9 + k);
        row.nValue[12 + k] = InRange(pPanel->GetSAR(k), 12 + k);
    }
}

void CKChartMainIndicatorPage::ShowRow(int nRow)
{
    const KChartOverlayRow& row = m_rows[nRow];
    for (int i = 0; i < KChartOverlayRow::FLAG_COUNT; ++i)
        CheckDlgButton(IDC_FIRST_CHECK + i, row.nFlag[i] > 0 ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < KChartOverlayRow::VALUE_COUNT; ++i)
        m_boxes[i].SetValue(row.nValue[i]);
    LoadPageShown();
}

void CKChartMainIndicatorPage::LoadSettings()
{
    memset(m_rows, 0xff, sizeof(m_rows));
    FillFreqList(IDC_FREQ);
    for (int r = 0; r < KCHART_FREQ_COUNT; ++r)
        ReadRow(r);
    m_nShownRow = GetChosenRow(IDC_FREQ);
    ShowRow(m_nShownRow);
}

BOOL CKChartMainIndicatorPage::ReadBoxes(int nValue[KChartOverlayRow::VALUE_COUNT])
{
    return Exchange(TRUE, [&](CDataExchange& dx) {
        for (int i = 0; i < KChartOverlayRow::VALUE_COUNT; ++i)
        {
            const OverlayParam& p = kParams[i];
            DDX_SpinBox(&dx, IDC_FIRST_BOX + i, m_boxes[i], p.nMin, p.nMax, p.nDP, nValue[i]);
            if (IsDlgButtonChecked(IDC_FIRST_CHECK + FlagOfBox(i)) == BST_CHECKED)
                DDV_MinMaxSpinBox(&dx, IDC_FIRST_BOX + i, m_boxes[i], p.nMin, p.nMax, p.nDP, nValue[i]);
        }
    });
}

BOOL CKChartMainIndicatorPage::StoreShown()
{
    int nValue[KChartOverlayRow::VALUE_COUNT];
    memcpy(nValue, m_rows[GetChosenRow(IDC_FREQ)].nValue, sizeof(nValue));
    if (!ReadBoxes(nValue))
        return FALSE;
    memcpy(m_rows[GetChosenRow(IDC_FREQ)].nValue, nValue, sizeof(nValue));
    return TRUE;
}

void CKChartMainIndicatorPage::OnCheck(UINT nID)
{
    m_rows[GetChosenRow(IDC_FREQ)].nFlag[nID - IDC_FIRST_CHECK] = IsDlgButtonChecked(nID) == BST_CHECKED ? 1 : 0;
}

void CKChartMainIndicatorPage::OnFreqDropDown()
{
    m_nShownRow = GetChosenRow(IDC_FREQ);
}

void CKChartMainIndicatorPage::OnFreqChanged()
{
    CComboBox* pList = (CComboBox*)GetDlgItem(IDC_FREQ);
    const int nRow = GetChosenRow(IDC_FREQ);
    if (pList == NULL || nRow == m_nShownRow)
        return;
    int nValue[KChartOverlayRow::VALUE_COUNT];
    memcpy(nValue, m_rows[m_nShownRow].nValue, sizeof(nValue));
    if (!ReadBoxes(nValue))
    {
        pList->SetCurSel(m_nShownRow);
        return;
    }
    memcpy(m_rows[m_nShownRow].nValue, nValue, sizeof(nValue));
    ShowRow(nRow);
    m_nShownRow = nRow;
}

void CKChartMainIndicatorPage::OnApplyAll()
{
    if (!StoreShown())
        return;
    const int nRow = GetChosenRow(IDC_FREQ);
    for (int r = 0; r < KCHART_FREQ_COUNT; ++r)
        if (r != nRow)
            m_rows[r] = m_rows[nRow];
}

BOOL CKChartMainIndicatorPage::OnSetActive()
{
    const BOOL bResult = CKChartSheetPage::OnSetActive();
    m_nShownRow = ChooseCurrentFreq(IDC_FREQ);
    ShowRow(m_nShownRow);
    return bResult;
}

BOOL CKChartMainIndicatorPage::OnKillActive()
{
    if (!StoreShown())
        return FALSE;
    return CKChartSheetPage::OnKillActive();
}

BOOL CKChartMainIndicatorPage::SaveSettings()
{
    if (!StoreShown())
        return FALSE;
    // The SAR check reads the boxes shown: start (2 places) below maximum (1 place).
    if (IsDlgButtonChecked(IDC_FIRST_CHECK + kSar) == BST_CHECKED)
    {
        int nStart = 0, nMax = 0;
        m_boxes[kSarStart].GetValue(nStart);
        m_boxes[kSarMax].GetValue(nMax);
        if (nStart >= nMax * 10)
        {
            ShowMessageId(this, kSarStartNotBelowMax, 0);
            return FALSE;
        }
    }
    for (int r = 0; r < KCHART_FREQ_COUNT; ++r)
    {
        CChartPanelSetting* pPanel = m_pData->GetPanel(r + 1);
        if (pPanel == NULL)
            continue;
        const KChartOverlayRow& row = m_rows[r];
        for (int i = 0; i < 6; ++i)
        {
            pPanel->SetShowMA(i, row.nFlag[i]);
            if (row.nFlag[i] > 0)
                pPanel->SetMA(i, row.nValue[i]);
        }
        pPanel->SetAlligator(row.nFlag[kAlligator]);
        pPanel->SetShowMAChannel(row.nFlag[kChannel]);
        pPanel->SetShowBBand(row.nFlag[kBand]);
        pPanel->SetShowSAR(row.nFlag[kSar]);
        for (int k = 0; k < 3; ++k)
        {
            if (row.nFlag[kChannel] > 0)
                pPanel->SetMAChannel(k, row.nValue[6 + k]);
            if (row.nFlag[kBand] > 0)
                pPanel->SetBBand(k, row.nValue[9 + k]);
            if (row.nFlag[kSar] > 0)
                pPanel->SetSAR(k, row.nValue[12 + k]);
        }
    }
    return TRUE;
}
