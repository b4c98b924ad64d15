/*
 * Ties two lists and four buttons to a CChosenListPair and keeps the outcome in m_items and
 * m_ticks. SetUpPage binds the controls and empties both arrays, LoadLists shows them, and
 * ReadLists copies the lists back.
 */
#include "WizardChosenPage.h"

namespace {

enum { kAvailable = 1201, kChosen = 1202, kAdd = 1101, kRemove = 1102, kUp = 1103, kDown = 1104 };

} // namespace

CWizardChosenPage::CWizardChosenPage(UINT nIDTemplate, int nMode, int nPosition, BOOL bLast, BOOL bRelabel,
                                     std::function<void(CListBox&, const CListBox&)> refill)
    : CWizardStepPage(nIDTemplate, nMode, nPosition, bLast, bRelabel),
      m_lists(this, m_available, m_chosen, kAdd, kRemove, m_up, m_down,
              [this, refill] { refill(m_available, m_chosen); })
{
}

void CWizardChosenPage::SetUpPage()
{
    m_available.SubclassDlgItem(kAvailable, this);
    m_chosen.SubclassDlgItem(kChosen, this);
    m_up.SubclassDlgItem(kUp, this);
    m_down.SubclassDlgItem(kDown, this);
    SetUpMoveButtons(this, m_up, m_down);
    m_items.RemoveAll();
    m_ticks.RemoveAll();
}

BOOL CWizardChosenPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The pair sees a command first; what it takes does not reach the base page.
    return m_lists.OnCommand(wParam) || CWizardStepPage::OnCommand(wParam, lParam);
}

void CWizardChosenPage::LoadLists(const std::function<CString(UINT)>& caption)
{
    m_lists.Load(m_items, m_ticks, caption);
}

void CWizardChosenPage::ReadLists()
{
    // Without a window the arrays keep what they held.
    if (m_chosen.GetSafeHwnd() != NULL)
        m_lists.Store(m_items, m_ticks);
}
