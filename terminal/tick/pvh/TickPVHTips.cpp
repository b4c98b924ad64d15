/*
 * Keeps one tooltip tool per slot and remembers its rectangle and text, so that the tooltip
 * control gets a message only when one of them changed. A paint calls Begin, then Set for the rows
 * it draws, then End, which drops the tools of rows not set if the whole area was painted.
 */
#include "TickPVHTips.h"

#include "ToolTipTools.h"

#include <commctrl.h>

CTickPVHTips::CTickPVHTips()
{
}

void CTickPVHTips::Begin()
{
    for (Tip& t : m_tips)
        t.bSeen = FALSE;
}

void CTickPVHTips::Set(HWND hTip, HWND hOwner, int nSlot, const CRect& rc, const CString& strText)
{
    if (hTip == NULL || hOwner == NULL || nSlot < 0 || nSlot > 0xFFFF)
        return;
    if ((size_t)nSlot >= m_tips.size())
        m_tips.resize((size_t)nSlot + 1);
    Tip& t = m_tips[(size_t)nSlot];
    t.bSeen = TRUE;
    const UINT_PTR nId = kFirstId + (UINT_PTR)nSlot;
    if (!t.bAdded)
    {
        // If adding fails, bAdded stays FALSE and the next Set for this slot tries again.
        t.bAdded = AddRectTool(hTip, hOwner, strText, rc, nId);
        t.rc = rc;
        t.strText = strText;
        return;
    }
    TOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = hOwner;
    ti.uId = nId;
    if (t.rc != rc)
    {
        ti.rect = rc;
        ::SendMessageA(hTip, TTM_NEWTOOLRECTA, 0, (LPARAM)&ti);
        t.rc = rc;
    }
    if (t.strText != strText)
    {
        ti.lpszText = const_cast<LPSTR>((LPCSTR)strText);
        ::SendMessageA(hTip, TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
        t.strText = strText;
    }
}

void CTickPVHTips::Remove(HWND hTip, HWND hOwner, size_t nSlot)
{
    Tip& t = m_tips[nSlot];
    if (t.bAdded && hTip != NULL)
    {
        TOOLINFOA ti = {};
        ti.cbSize = sizeof(ti);
        ti.hwnd = hOwner;
        ti.uId = kFirstId + (UINT_PTR)nSlot;
        ::SendMessageA(hTip, TTM_DELTOOLA, 0, (LPARAM)&ti);
    }
    t = Tip();
}

void CTickPVHTips::End(HWND hTip, HWND hOwner, BOOL bWhole)
{
    if (!bWhole)
        return;
    for (size_t i = 0; i < m_tips.size(); ++i)
        if (!m_tips[i].bSeen)
            Remove(hTip, hOwner, i);
    // Only the tail is cut. The tool id is derived from the slot number, so erasing in the middle
    // would shift the ids of the later tools.
    while (!m_tips.empty() && !m_tips.back().bAdded)
        m_tips.pop_back();
}

void CTickPVHTips::RemoveAll(HWND hTip, HWND hOwner)
{
    for (size_t i = 0; i < m_tips.size(); ++i)
        Remove(hTip, hOwner, i);
    m_tips.clear();
}
