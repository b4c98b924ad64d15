/*
 * Edits the overlay settings of all chart frequencies through one set of check boxes and spin
 * boxes. Load copies the panels into m_rows, Show puts one row on the page, TakeCheck and Store
 * bring the page's state back into a row, and Save writes the rows to the panels. Row r belongs to
 * frequency r + 1. Attach must come before the calls that use the page, and because the boxes are
 * shared, a row's edits must be stored before another row is shown.
 */
#include "KChartOverlayEditor.h"

#include <string.h>

#include "AppMessages.h"
#include "ChartPanelSetting.h"

namespace {

struct OverlayParam
{
    // Values are whole numbers scaled by nDP decimals: 2 is 0.02 with nDP 2 and 0.2 with nDP 1.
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
    // Boxes 0-5 have a flag each, then three boxes share one. Flag 6, kAlligator, has no boxes, so
    // box 6 belongs to flag 7, box 11 to flag 8 and box 14 to flag 9.
    return i < 6 ? i : i < 9 ? kChannel : i < 12 ? kBand : kSar;
}

int InRange(int nValue, int i)
{
    // A value out of range becomes the default, not the nearest limit: 400 in box 0 gives 5, not
    // 360.
    return nValue >= kParams[i].nMin && nValue <= kParams[i].nMax ? nValue : kParams[i].nDefault;
}

} // namespace

CKChartOverlayEditor::CKChartOverlayEditor() : m_pPage(NULL)
{
    // Bytes of 0xff make signed integers -1. Show takes such a flag as unchecked, and InRange
    // replaces such a value by the default, as the minimums are all 1.
    memset(m_rows, 0xff, sizeof(m_rows));
}

void CKChartOverlayEditor::Attach(CWnd* pPage)
{
    m_pPage = pPage;
    for (int i = 0; i < KChartOverlayRow::VALUE_COUNT; ++i)
    {
        m_boxes[i].Attach(pPage, IDC_FIRST_BOX + i);
        m_boxes[i].SetDP(kParams[i].nDP);
        m_boxes[i].SetRange(kParams[i].nMin, kParams[i].nMax);
    }
}

void CKChartOverlayEditor::Load(CKChartModeData& data)
{
    memset(m_rows, 0xff, sizeof(m_rows));
    for (int r = 0; r < KCHART_FREQ_COUNT; ++r)
    {
        const CChartPanelSetting* pPanel = data.GetPanel(r + 1);
        // The row keeps its -1 entries, so Show displays defaults with nothing checked.
        if (pPanel == NULL)
            continue;
        KChartOverlayRow& row = m_rows[r];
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
}

void CKChartOverlayEditor::Show(int nRow)
{
    if (m_pPage == NULL || nRow < 0 || nRow >= KCHART_FREQ_COUNT)
        return;
    const KChartOverlayRow& row = m_rows[nRow];
    for (int i = 0; i < KChartOverlayRow::FLAG_COUNT; ++i)
        m_pPage->CheckDlgButton(IDC_FIRST_CHECK + i, row.nFlag[i] > 0 ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < KChartOverlayRow::VALUE_COUNT; ++i)
        m_boxes[i].SetValue(InRange(row.nValue[i], i));
}

void CKChartOverlayEditor::TakeCheck(UINT nID, int nRow)
{
    if (m_pPage == NULL || nID < IDC_FIRST_CHECK || nID > IDC_SAR_CHECK || nRow < 0 || nRow >= KCHART_FREQ_COUNT)
        return;
    m_rows[nRow].nFlag[nID - IDC_FIRST_CHECK] = m_pPage->IsDlgButtonChecked(nID) == BST_CHECKED ? 1 : 0;
}

BOOL CKChartOverlayEditor::Store(int nRow)
{
    if (m_pPage == NULL || nRow < 0 || nRow >= KCHART_FREQ_COUNT)
        return FALSE;
    // The boxes are read into a copy, so a failure halfway leaves the row as it was.
    int nValue[KChartOverlayRow::VALUE_COUNT];
    memcpy(nValue, m_rows[nRow].nValue, sizeof(nValue));
    try
    {
        CDataExchange dx(m_pPage, TRUE);
        for (int i = 0; i < KChartOverlayRow::VALUE_COUNT; ++i)
        {
            const OverlayParam& p = kParams[i];
            DDX_SpinBox(&dx, IDC_FIRST_BOX + i, m_boxes[i], p.nMin, p.nMax, p.nDP, nValue[i]);
            // The limits are enforced only for boxes whose overlay is checked; a bad number under
            // an unchecked one doesn't block the user. Show later replaces such a number by the
            // default.
            if (m_pPage->IsDlgButtonChecked(IDC_FIRST_CHECK + FlagOfBox(i)) == BST_CHECKED)
                DDV_MinMaxSpinBox(&dx, IDC_FIRST_BOX + i, m_boxes[i], p.nMin, p.nMax, p.nDP, nValue[i]);
        }
    }
    catch (CUserException* e)
    {
        e->Delete();
        return FALSE;
    }
    memcpy(m_rows[nRow].nValue, nValue, sizeof(nValue));
    return TRUE;
}

// Copies flags and values from the stored row, not from the page, so Store must run first if the
// boxes hold newer numbers.
void CKChartOverlayEditor::CopyToAll(int nRow)
{
    if (nRow < 0 || nRow >= KCHART_FREQ_COUNT)
        return;
    for (int r = 0; r < KCHART_FREQ_COUNT; ++r)
        if (r != nRow)
            m_rows[r] = m_rows[nRow];
}

BOOL CKChartOverlayEditor::CheckSar()
{
    if (m_pPage == NULL || m_pPage->IsDlgButtonChecked(IDC_SAR_CHECK) != BST_CHECKED)
        return TRUE;
    int nStart = 0, nMax = 0;
    m_boxes[kSarStart].GetValue(nStart);
    m_boxes[kSarMax].GetValue(nMax);
    // The start has two decimals and the maximum one, so times 10 brings both to hundredths. Start
    // 2 and maximum 2 mean 2 < 20 and pass; start 10 and maximum 1 mean 10 < 10 and fail.
    if (nStart < nMax * 10)
        return TRUE;
    ShowMessageId(m_pPage, kSarStartNotBelowMax, 0);
    return FALSE;
}

void CKChartOverlayEditor::Save(CKChartModeData& data) const
{
    for (int r = 0; r < KCHART_FREQ_COUNT; ++r)
    {
        CChartPanelSetting* pPanel = data.GetPanel(r + 1);
        if (pPanel == NULL)
            continue;
        const KChartOverlayRow& row = m_rows[r];
        for (int i = 0; i < 6; ++i)
        {
            pPanel->SetShowMA(i, row.nFlag[i]);
            // Values of an overlay that is off are not written, so the panel keeps its earlier
            // numbers.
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
}
