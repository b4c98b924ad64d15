/*
 * Gives the drawing tools their shared base: the tracked pane, the host frame and the input source
 * are all fetched through the manager pointer. Until a manager is set, pane and frame come back
 * NULL and input falls back to the system source. The code also decides which panel keys may be
 * stored with a drawn object.
 */
#include "Tool.h"

#include <afxpriv.h>
#include <afxres.h>

#include <cstring>

#include "PaneHost.h"
#include "ToolInput.h"
#include "ToolMgr.h"

IMPLEMENT_DYNAMIC(CTool, CObject)

namespace {
// The separators of the drawn-tool text that a panel key must not hold.
const char kKeySeparators[] = ":;#|[]";
} // namespace

CTool::CTool()
    : m_ptFirst(TOOL_NO_POINT, TOOL_NO_POINT), m_posFirst(), m_ptSecond(TOOL_NO_POINT, TOOL_NO_POINT),
      m_posSecond(), m_nHeldKey(0), m_nReadout(0), m_pMgr(NULL), m_ptLastScreen(TOOL_NO_POINT, TOOL_NO_POINT),
      m_nPanel(-1), m_nCurFreq(TOOL_NO_FREQ), m_nTrackingSuppressed(0), m_nLabelHidden(0), m_nCancelled(0),
      m_nLocateNoCache(0), m_nPanelHit(0)
{
}

CTool::~CTool()
{
}

CToolPaneBase* CTool::GetTrackingWnd() const
{
    return m_pMgr != NULL ? m_pMgr->GetTrackingWnd() : NULL;
}

IPaneHost* CTool::GetFrame() const
{
    return m_pMgr != NULL ? m_pMgr->GetFrame() : NULL;
}

BOOL CTool::IsWorkingIn(const CToolPaneBase* pPane) const
{
    CToolPaneBase* pTracking = GetTrackingWnd();
    return pTracking != NULL && pTracking == pPane;
}

IToolInput& CTool::GetInput() const
{
    return m_pMgr != NULL ? m_pMgr->GetInput() : GetSystemToolInput();
}

void CTool::ResetCachedPoints()
{
    m_ptFirst = CPoint(TOOL_NO_POINT, TOOL_NO_POINT);
    m_ptSecond = CPoint(TOOL_NO_POINT, TOOL_NO_POINT);
}

void CTool::ShowIdleMessage() const
{
    // This cross-cast gives NULL both when there is no frame and when the host is not a window.
    CWnd* pFrame = dynamic_cast<CWnd*>(GetFrame());
    if (pFrame != NULL && pFrame->m_hWnd != NULL)
        pFrame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

void CTool::ShowMessageText(LPCTSTR pszText) const
{
    if (IPaneHost* pFrame = GetFrame())
        pFrame->SetMessageBarText(pszText);
}

BOOL CTool::IsStorableKey(LPCTSTR pszKey)
{
    if (pszKey == NULL)
        return FALSE;
    const size_t nLen = strlen(pszKey);
    // Lengths up to kSymbolSize - 1 pass, which leaves one place for the terminating zero.
    if (nLen >= (size_t)CToolObject::kSymbolSize)
        return FALSE;
    for (const char* p = pszKey; *p != 0; ++p)
    {
        // In a double-byte code page a trail byte can equal '[' or '|', so both bytes are skipped.
        // A lead byte right before the end is tested alone, which keeps p from passing the
        // terminator.
        if (CString::IsLeadByte(*p) && p[1] != 0)
        {
            ++p;
            continue;
        }
        if (strchr(kKeySeparators, *p) != NULL)
            return FALSE;
    }
    return TRUE;
}

BOOL CTool::SetTemplateKey(LPCTSTR pszKey)
{
    return IsStorableKey(pszKey) && m_template.SetSymbolID(pszKey);
}
