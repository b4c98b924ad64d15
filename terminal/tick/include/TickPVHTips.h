// CTickPVHTips: the rectangle tips of the rows or levels a price-volume window shows, one tool a
// slot (row on screen or level), each changed in place when its rectangle or text changes, so
// that a repaint re-registers nothing that stayed the same.
#pragma once

#include <afxwin.h>

#include <vector>

class CTickPVHTips
{
public:
    // Tool ids of the slots start here (window tools use their window handles as ids).
    static const UINT_PTR kFirstId = 0x7FFF0000;

    CTickPVHTips();

    // A drawing begins: the slots set until End are the ones it shows.
    void Begin();
    // The slot's tip on the owner window, in the tip control.
    void Set(HWND hTip, HWND hOwner, int nSlot, const CRect& rc, const CString& strText);
    // The drawing ends; with bWhole (it covered every slot) the tips of slots it did not set go.
    void End(HWND hTip, HWND hOwner, BOOL bWhole);
    // Removes every tip.
    void RemoveAll(HWND hTip, HWND hOwner);
    int GetCount() const { return (int)m_tips.size(); }

private:
    struct Tip
    {
        BOOL bAdded = FALSE;
        BOOL bSeen = FALSE;
        CRect rc;
        CString strText;
    };
    void Remove(HWND hTip, HWND hOwner, size_t nSlot);
    std::vector<Tip> m_tips;
};
