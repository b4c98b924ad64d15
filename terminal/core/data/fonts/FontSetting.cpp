/*
 * Keeps a user's font size and faces and turns them into font entries at that size or some ladder
 * steps away. The Get methods go through GetFromSlot, which reuses a slot's entry while the
 * request is unchanged and otherwise asks the manager and rebinds. The New methods bypass slots
 * and cache, so their caller owns the result. Changing the size touches no slot; the next request
 * simply fails to match.
 */
#include "FontSetting.h"

#include "SysParam.h"

namespace {

// First slot of each group of three; the kind (0 to 2) is added, so KindBoldDigit in the smaller
// group uses slot 8.
const int kSlotsAtSize = 0;
const int kSlotsLarger = 3;
const int kSlotsSmaller = 6;

BOOL IsSlotKind(int nKind)
{
    return nKind >= CFontMgr::KindText && nKind <= CFontMgr::KindBoldDigit;
}

} // namespace

CFontSetting::CFontSetting() : m_nSize(0)
{
}

CFontSetting::CFontSetting(const CFontSetting& other) : m_nSize(0)
{
    *this = other;
}

CFontSetting& CFontSetting::operator=(const CFontSetting& other)
{
    if (this == &other)
        return *this;
    m_nSize = other.m_nSize;
    m_strTextFace = other.m_strTextFace;
    m_strDigitFace = other.m_strDigitFace;
    // Copied slots share the same entries, each copy adding its own count.
    for (int i = 0; i < SlotCount; ++i)
        m_slots[i] = other.m_slots[i];
    return *this;
}

int CFontSetting::ResetSize()
{
    int nOld = m_nSize;
    m_nSize = GetSysParam().m_nDefaultFont;
    return m_nSize != nOld ? 1 : 0;
}

BOOL CFontSetting::CanEnlarge() const
{
    return CFontMgr::CanStep(m_nSize, TRUE);
}

BOOL CFontSetting::CanShrink() const
{
    return CFontMgr::CanStep(m_nSize, FALSE);
}

int CFontSetting::Enlarge()
{
    return StepOnce(TRUE);
}

int CFontSetting::Shrink()
{
    return StepOnce(FALSE);
}

// NextSize gives 0 at the ladder's end or for a size off it; the size then stays and 0 reports no
// change.
int CFontSetting::StepOnce(BOOL bUp)
{
    int nNext = CFontMgr::NextSize(m_nSize, bUp);
    if (nNext == 0 || nNext == m_nSize)
        return 0;
    m_nSize = nNext;
    return 1;
}

void CFontSetting::OnUpdateFontSize(CCmdUI* pCmdUI) const
{
    if (pCmdUI == NULL)
        return;
    if (pCmdUI->m_nID == CmdLargerFont)
        pCmdUI->Enable(CanEnlarge());
    else if (pCmdUI->m_nID == CmdSmallerFont)
        pCmdUI->Enable(CanShrink());
}

int CFontSetting::OnFontSize(UINT nID)
{
    if (nID == CmdLargerFont)
        return Enlarge();
    if (nID == CmdSmallerFont)
        return Shrink();
    return ResetSize();
}

// An empty result is valid: the manager then substitutes its own face for the kind.
CString CFontSetting::FaceOf(int nKind, BOOL bBuiltInFaces) const
{
    if (!IsSlotKind(nKind))
        return CString();
    if (bBuiltInFaces)
        return nKind == CFontMgr::KindText ? CFontMgr::GetBuiltInTextFace() : CFontMgr::GetBuiltInDigitFace();
    return nKind == CFontMgr::KindText ? m_strTextFace : m_strDigitFace;
}

CFontEntry* CFontSetting::GetFromSlot(int nSlotBase, int nSize, int nKind, BOOL bBuiltInFaces)
{
    CString strFace = FaceOf(nKind, bBuiltInFaces);
    CFontEntry* pEntry = NULL;
    if (!IsSlotKind(nKind))
    {
        // No slot of its own: asked of the manager each time (it answers as for kind 0).
        return GetFontMgr().GetFont(nKind, strFace, nSize, &pEntry) ? pEntry : NULL;
    }
    CFontRef& slot = m_slots[nSlotBase + nKind];
    pEntry = slot.Match(nKind, strFace, nSize);
    if (pEntry != NULL)
        return pEntry;
    if (!GetFontMgr().GetFont(nKind, strFace, nSize, &pEntry))
        return NULL;
    // Binding gives the entry its count, which protects it from eviction. The slot's previous
    // entry loses this hold, so GetFontAt(2) after GetFontAt(1) for the same kind releases the
    // first font.
    slot.Bind(pEntry, nKind, strFace, nSize);
    return pEntry;
}

CFontEntry* CFontSetting::GetFont(int nKind, BOOL bBuiltInFaces)
{
    return GetFromSlot(kSlotsAtSize, m_nSize, nKind, bBuiltInFaces);
}

// From size 16, two steps give 20 here and 14 in GetFontBelow.
CFontEntry* CFontSetting::GetFontAt(int nSteps, int nKind, BOOL bBuiltInFaces)
{
    return GetFromSlot(kSlotsLarger, CFontMgr::StepSize(m_nSize, nSteps), nKind, bBuiltInFaces);
}

CFontEntry* CFontSetting::GetFontBelow(int nSteps, int nKind, BOOL bBuiltInFaces)
{
    return GetFromSlot(kSlotsSmaller, CFontMgr::StepSize(m_nSize, -nSteps), nKind, bBuiltInFaces);
}

CFontEntry* CFontSetting::NewAt(int nSize, int nKind, BOOL bBuiltInFaces) const
{
    CFontEntry* pEntry = NULL;
    return GetFontMgr().NewFont(nKind, FaceOf(nKind, bBuiltInFaces), nSize, &pEntry) ? pEntry : NULL;
}

CFontEntry* CFontSetting::NewFont(int nKind, BOOL bBuiltInFaces)
{
    return NewAt(m_nSize, nKind, bBuiltInFaces);
}

CFontEntry* CFontSetting::NewFontAt(int nSteps, int nKind, BOOL bBuiltInFaces)
{
    return NewAt(CFontMgr::StepSize(m_nSize, nSteps), nKind, bBuiltInFaces);
}

CFontEntry* CFontSetting::NewFontBelow(int nSteps, int nKind, BOOL bBuiltInFaces)
{
    return NewAt(CFontMgr::StepSize(m_nSize, -nSteps), nKind, bBuiltInFaces);
}

// The size is 0 until ResetSize runs; until then fonts come out at the manager's default size and
// both stepping commands are disabled.
CFontSetting& GetBarFontSetting()
{
    static CFontSetting setting;
    return setting;
}
