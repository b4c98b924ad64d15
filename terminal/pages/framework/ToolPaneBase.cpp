/*
 * Routes a chart pane's mouse and keyboard messages to the current drawing tool and turns the
 * tool's answer code into taking or releasing the mouse capture. Handlers go through DispatchMouse
 * or DispatchKey, and a 0 result generally leaves the message to Default(). m_nCapture marks a
 * running tool action and lets mouse events through even if the pane is no longer the active one.
 * The rest walks the pane record's list of drawn objects to draw, find or erase them, and tells
 * the other panes under the same host when that list has changed.
 */
#include "ToolPaneBase.h"

#include "FontSetting.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "Tool.h"
#include "ToolMgr.h"

IMPLEMENT_DYNCREATE(CToolPaneBase, CWnd)

BEGIN_MESSAGE_MAP(CToolPaneBase, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_SETCURSOR()
    ON_WM_CANCELMODE()
    ON_WM_CONTEXTMENU()
    ON_MESSAGE(WM_OVK_TOOLDATACHANGED, OnToolDataChanged)
END_MESSAGE_MAP()

CToolPaneBase::CToolPaneBase() : m_nCapture(0), m_bFollowNewest(FALSE), m_nToolNotice(0)
{
}

CToolPaneBase::~CToolPaneBase()
{
}

// ---------------------------------------------------------------------------------------------
// Manager and capture

CToolMgr* CToolPaneBase::GetToolMgr() const
{
    // A parent CPaneWnd decides on the manager, even if it answers NULL; the host is asked only
    // when the parent is of another class.
    CWnd* pParent = const_cast<CToolPaneBase*>(this)->GetParentWnd();
    if (CPaneWnd* pPane = dynamic_cast<CPaneWnd*>(pParent))
        return pPane->GetToolMgr();
    IPaneHost* pHost = GetPaneHostOf(this);
    return pHost != NULL ? pHost->GetToolMgr() : NULL;
}

void CToolPaneBase::AttachTool()
{
    if (CToolMgr* pTools = GetToolMgr())
        pTools->AttachWnd(this);
}

void CToolPaneBase::EndTool()
{
    // The manager goes first because it checks whether this pane still holds the capture before
    // telling the tool to let go.
    if (CToolMgr* pTools = GetToolMgr())
        pTools->ReleaseWnd(this);
    if (m_hWnd != NULL && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_nCapture = 0;
}

BOOL CToolPaneBase::IsActivePane()
{
    IPaneHost* pHost = GetPaneHostOf(this);
    CWnd* pToolWnd = pHost != NULL ? pHost->GetActiveToolWnd() : NULL;
    CWnd* pParent = GetParentWnd();
    return pToolWnd != NULL && pParent != NULL && pToolWnd->m_hWnd != NULL && pToolWnd->m_hWnd == pParent->m_hWnd;
}

// Tells whether a tool may work in this pane; -1 stands for the current tool. The pane must also
// be the active one.
BOOL CToolPaneBase::CanUseTool(int nType)
{
    CToolMgr* pTools = GetToolMgr();
    if (pTools == NULL)
        return FALSE;
    CTool* pTool = nType == -1 ? pTools->GetCurrentTool() : pTools->GetTool(nType);
    if (pTool == NULL || !IsActivePane())
        return FALSE;
    const int nKinds = GetToolFlags() & 0xFF;
    const int nToolKinds = pTool->GetId() & 0xFF;
    // The tool must cover each kind bit of the pane. With pane bits 0x03, a tool with 0x07 fits
    // (0x03 & 0x07 = 0x03), while one with 0x01 does not. A pane without kind bits accepts any
    // tool.
    return (nKinds & nToolKinds) == nKinds;
}

// Carries out the tool's answer and returns 1 if the event was used, 0 if the caller should go on
// with it. Key results pass through here as well, so a key can also start or end a capture.
int CToolPaneBase::ApplyMouseResult(int nCode)
{
    switch (nCode)
    {
    case TOOL_TAKE_CAPTURE:
        if (m_nCapture == 0)
        {
            SetCapture();
            m_nCapture = 1;
        }
        return 1;
    case TOOL_HANDLED:
        return 1;
    case TOOL_RELEASE_CAPTURE:
        // The ownership test avoids taking the capture away from another window, while m_nCapture
        // is cleared either way.
        if (m_hWnd != NULL && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        m_nCapture = 0;
        return 1;
    default:
        return 0;
    }
}

int CToolPaneBase::DispatchMouse(UINT nMsg, UINT nFlags, int x, int y)
{
    CToolMgr* pTools = GetToolMgr();
    if (pTools == NULL)
        return 0;
    // The capture is tested first so that an action already started gets its moves and its
    // button-up even after the pane has lost the active state.
    if (m_nCapture != 0 || CanUseTool(-1))
        return ApplyMouseResult(pTools->OnMouse(this, nMsg, nFlags, x, y));
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    return 0;
}

// Unlike DispatchMouse, this already runs Default() for an unused move, so a caller must not run
// it again.
BOOL CToolPaneBase::RouteMouseMove(UINT nFlags, int x, int y)
{
    if (DispatchMouse(WM_MOUSEMOVE, nFlags, x, y) != 0)
        return TRUE;
    Default();
    return FALSE;
}

int CToolPaneBase::DispatchKey(UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags)
{
    // This claims tracking only if no live pane has it; when another pane is tracked, the
    // IsToolWnd test below fails and the key is left alone.
    AttachTool();
    CToolMgr* pTools = GetToolMgr();
    if (pTools == NULL || !pTools->IsToolWnd(this))
        return 0;
    if (CanUseTool(-1) || m_nCapture != 0)
    {
        const int nCode = ApplyMouseResult(pTools->OnKey(this, nMsg, nKey, nRepeat, nFlags));
        // While the capture is held, a key counts as used even if the tool ignored it.
        if (nCode != 0 || m_nCapture != 0)
            return 1;
    }
    // With a tool other than the pointer, Space and Enter are swallowed here, so they do not reach
    // the default handling.
    if ((nKey == VK_SPACE || nKey == VK_RETURN) && pTools->GetCurrentToolType() != TOOL_POINTER)
        return 1;
    return 0;
}

void CToolPaneBase::OnCancelMode()
{
    // The tool cancels while the capture is still held, and the pane drops it afterwards.
    if (CToolMgr* pTools = GetToolMgr())
        pTools->Cancel(this);
    if (m_hWnd != NULL && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_nCapture = 0;
}

void CToolPaneBase::NotifyTool(int nStart)
{
    CToolMgr* pTools = GetToolMgr();
    CTool* pTool = pTools != NULL ? pTools->GetCurrentTool() : NULL;
    // One shared bit is enough here, whereas CanUseTool asks for all kind bits of the pane.
    if (pTool != NULL && (pTool->GetId() & GetToolFlags()) != 0)
        pTools->SetTrackingWnd(this, nStart);
}

BOOL CToolPaneBase::IsToolHere() const
{
    CToolMgr* pTools = GetToolMgr();
    return pTools != NULL && pTools->IsToolWnd(this);
}

void CToolPaneBase::RefreshTool()
{
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

// Prefers the panel the tool reports and otherwise takes the first one for which GetPanelInfo
// succeeds. The result stays negative when there is neither.
int CToolPaneBase::GetActivePanel()
{
    CToolMgr* pTools = GetToolMgr();
    int nPanel = pTools != NULL ? pTools->GetToolPanel(this) : -1;
    if (nPanel >= 0)
        return nPanel;
    const int nCount = GetPanelCount();
    for (int i = 0; i < nCount; ++i)
    {
        PanelInfo info = {};
        if (GetPanelInfo(i, info))
            return i;
    }
    return nPanel;
}

void CToolPaneBase::ToolValueChanged(int nIndex, int /*nFlag*/, double dValue, int a, int b)
{
    if (CToolMgr* pTools = GetToolMgr())
        pTools->ValueChanged(this, nIndex, dValue, a, b);
}

void CToolPaneBase::ToolNotify(int nCode, int nFlag)
{
    // Packs code and flag into one number: code 3 with a non-zero flag gives 31, with a zero flag
    // 30.
    m_nToolNotice = nCode * 10 + (nFlag != 0 ? 1 : 0);
    if (CToolMgr* pTools = GetToolMgr())
        pTools->Notify(this, nCode);
}

void CToolPaneBase::RefreshInspector()
{
    CToolMgr* pTools = GetToolMgr();
    if (pTools == NULL || pTools->GetCurrentToolType() != TOOL_INSPECTOR)
        return;
    if (CTool* pTool = pTools->GetCurrentTool())
        pTool->RefreshInspector(this);
}

// ---------------------------------------------------------------------------------------------
// Stored objects

void CToolPaneBase::DrawToolObjects(CDC* pDC, int nFreq, LPCTSTR pszKey, CRgn* pClip)
{
    CPaneRecord* pRecord = GetPaneRecord();
    CToolMgr* pTools = GetToolMgr();
    if (pRecord == NULL || pTools == NULL || pszKey == NULL || !CTool::IsStorableKey(pszKey))
        return;
    CString strKey = pszKey;
    // Stored objects are matched by the normalized key, but the key as passed in goes to the tool
    // below.
    NormalizeKey(strKey);
    const CToolList& list = pRecord->GetToolData();
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
    {
        const CToolObject& obj = list.GetNext(pos);
        if (obj.m_nAllSymbols != 0 || obj.m_nFreq != nFreq || obj.GetSymbolID().CompareNoCase(strKey) != 0)
            continue;
        // The key is replaced in a copy so that the stored object keeps its normalized form.
        CToolObject copy = obj;
        copy.SetSymbolID(pszKey);
        pTools->DrawObject(copy.m_nType, this, pDC, copy, pClip);
    }
}

// Draws the objects marked for all symbols. The key plays no part in the choice, so they are
// passed on without a copy.
void CToolPaneBase::DrawGlobalToolObjects(CDC* pDC, int nFreq, LPCTSTR /*pszKey*/, CRgn* pClip)
{
    CPaneRecord* pRecord = GetPaneRecord();
    CToolMgr* pTools = GetToolMgr();
    if (pRecord == NULL || pTools == NULL)
        return;
    const CToolList& list = pRecord->GetToolData();
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
    {
        const CToolObject& obj = list.GetNext(pos);
        if (obj.m_nAllSymbols != 0 && obj.m_nFreq == nFreq)
            pTools->DrawObject(obj.m_nType, this, pDC, obj, pClip);
    }
}

// Removes the objects under the point and returns how many went. It first collects list positions
// and removes them in one call, so the list is not changed while it is being walked.
int CToolPaneBase::EraseToolObjects(int nPanel, CPoint pt)
{
    CString strRaw;
    if (GetPanelKey(nPanel, strRaw) == -1)
        return 0;
    CPaneRecord* pRecord = GetPaneRecord();
    CToolMgr* pTools = GetToolMgr();
    if (pRecord == NULL || pTools == NULL)
        return 0;
    CString strKey = strRaw;
    NormalizeKey(strKey);
    const BOOL bRawFits = CTool::IsStorableKey(strRaw);
    std::vector<int> marked;
    int nIndex = 0;
    const CToolList& list = pRecord->GetToolData();
    // The index advances in the loop header, so it stays in step with the list through each
    // continue.
    for (POSITION pos = list.GetHeadPosition(); pos != NULL; ++nIndex)
    {
        const CToolObject& obj = list.GetNext(pos);
        CTool* pTool = pTools->GetTool(obj.m_nType);
        // An object whose type has no tool can be neither drawn nor hit-tested, so it is marked
        // wherever the click was.
        if (pTool == NULL)
        {
            marked.push_back(nIndex);
            continue;
        }
        CToolObject copy = obj;
        if (obj.GetSymbolID().CompareNoCase(strKey) == 0)
        {
            // A raw key that the record could not hold is never tested under a cut form.
            if (!bRawFits)
                continue;
            copy.SetSymbolID(strRaw);
        }
        else if (obj.m_nAllSymbols == 0)
            continue;
        if (pTool->HitTest(this, pt, copy))
        {
            marked.push_back(nIndex);
            // An all-symbols object may show in more panels than nPanel, so the whole window is
            // repainted.
            if (obj.m_nAllSymbols != 0)
                Invalidate(FALSE);
        }
    }
    if (marked.empty())
        return 0;
    // The list changes before the repaint and the broadcast, as both lead to code that looks at it
    // again.
    const int nRemoved = pRecord->RemoveToolObjects(marked.data(), (int)marked.size());
    InvalidatePanel(nPanel, strKey);
    BroadcastToolDataChanged(pRecord->GetToolKey());
    return nRemoved;
}

namespace {
struct ToolDataNotice
{
    LPCTSTR pszKey;
    CWnd* pSender;
};

BOOL CALLBACK SendToolDataChanged(HWND hWnd, LPARAM lParam)
{
    const ToolDataNotice* pNotice = reinterpret_cast<const ToolDataNotice*>(lParam);
    // Only windows with a lasting MFC object in this thread are sent the message. SendMessage
    // returns after the receiver is done, so the pointers in the notice, which live on the
    // caller's stack, stay valid.
    if (CWnd::FromHandlePermanent(hWnd) != NULL)
        ::SendMessage(hWnd, WM_OVK_TOOLDATACHANGED, (WPARAM)pNotice->pszKey, (LPARAM)pNotice->pSender);
    return TRUE;
}
} // namespace

BOOL CToolPaneBase::HasToolObject(int nType, int nFreq, LPCTSTR pszKey)
{
    CPaneRecord* pRecord = GetPaneRecord();
    if (pRecord == NULL)
        return FALSE;
    const CToolList& list = pRecord->GetToolData();
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
    {
        const CToolObject& obj = list.GetNext(pos);
        // The key is compared as given, without NormalizeKey, so callers need to pass it in stored
        // form. Case does not matter.
        if (obj.m_nType == nType && obj.m_nFreq == nFreq && obj.GetSymbolID().CompareNoCase(pszKey) == 0)
            return TRUE;
    }
    return FALSE;
}

void CToolPaneBase::BroadcastToolDataChanged(LPCTSTR pszKey)
{
    BroadcastToolDataChanged(this, pszKey);
}

// Reaches all descendants of the sender's host, not just its direct children, and includes the
// sender so that a receiver can recognize its own message.
void CToolPaneBase::BroadcastToolDataChanged(CWnd* pSender, LPCTSTR pszKey)
{
    CWnd* pHost = GetPaneHostWnd(pSender);
    if (pHost == NULL || pszKey == NULL)
        return;
    // The key is copied: a receiver reloading its record may replace the text it came from.
    const CString strKey = pszKey;
    ToolDataNotice notice = {strKey, pSender};
    ::EnumChildWindows(pHost->m_hWnd, SendToolDataChanged, (LPARAM)&notice);
}

LRESULT CToolPaneBase::OnToolDataChanged(WPARAM wParam, LPARAM lParam)
{
    LPCTSTR pszKey = (LPCTSTR)wParam;
    // The sender is only compared as a pointer and never used. The pane that made the change has
    // already updated itself.
    if (pszKey == NULL || (CWnd*)lParam == this)
        return 0;
    CPaneRecord* pRecord = GetPaneRecord();
    if (pRecord == NULL)
        return 0;
    // Holding the key in a CString keeps it valid while the record it came from handles the
    // command.
    const CString strKey = pRecord->GetToolKey();
    if (strKey.CompareNoCase(pszKey) != 0)
        return 0;
    pRecord->SetToolDataCommand(strKey);
    Invalidate(TRUE);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Geometry defaults

BOOL CToolPaneBase::GetPlotRect(CRect& rc, int /*nPanel*/)
{
    rc.SetRectEmpty();
    return FALSE;
}

CPaneRecord* CToolPaneBase::GetPaneRecord()
{
    return GetPaneInfo(GetParentWnd());
}

CWnd* CToolPaneBase::GetParentWnd()
{
    // The :: picks the free function; without it the name would resolve to this member.
    return ::GetParentWnd(this);
}

void CToolPaneBase::SetupFontSetting(CFontSetting& setting)
{
    setting.SetSize(10);
}

// ---------------------------------------------------------------------------------------------
// Messages

void CToolPaneBase::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Left presses and double clicks attach the pane before dispatch, so the tool finds it tracked
    // if no other pane was. Right buttons and moves do not attach.
    AttachTool();
    if (DispatchMouse(WM_LBUTTONDOWN, nFlags, point.x, point.y) == 0)
        Default();
}

void CToolPaneBase::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    AttachTool();
    if (DispatchMouse(WM_LBUTTONDBLCLK, nFlags, point.x, point.y) == 0)
        Default();
}

void CToolPaneBase::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (DispatchMouse(WM_LBUTTONUP, nFlags, point.x, point.y) == 0)
        Default();
}

void CToolPaneBase::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (DispatchMouse(WM_RBUTTONDOWN, nFlags, point.x, point.y) == 0)
        Default();
}

void CToolPaneBase::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    if (DispatchMouse(WM_RBUTTONDBLCLK, nFlags, point.x, point.y) == 0)
        Default();
}

void CToolPaneBase::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (DispatchMouse(WM_RBUTTONUP, nFlags, point.x, point.y) == 0)
        Default();
}

void CToolPaneBase::OnMouseMove(UINT nFlags, CPoint point)
{
    if (DispatchMouse(WM_MOUSEMOVE, nFlags, point.x, point.y) == 0)
        Default();
}

void CToolPaneBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CToolMgr* pTools = GetToolMgr();
    if (pTools != NULL && pTools->IsToolWnd(this))
        AttachTool();
    if (DispatchKey(WM_KEYDOWN, nChar, nRepCnt, nFlags) == 0)
        Default();
}

void CToolPaneBase::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (DispatchKey(WM_KEYUP, nChar, nRepCnt, nFlags) == 0)
        Default();
}

void CToolPaneBase::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (DispatchKey(WM_CHAR, nChar, nRepCnt, nFlags) != 0)
        return;
    CToolMgr* pTools = GetToolMgr();
    // Characters the tool did not use are dropped under a drawing tool and reach the default
    // handling only with the pointer or without a manager.
    if (pTools == NULL || pTools->GetCurrentToolType() == TOOL_POINTER)
        Default();
}

BOOL CToolPaneBase::OnSetCursor(CWnd* /*pWnd*/, UINT nHitTest, UINT message)
{
    if (!CanUseTool(-1))
        return FALSE;
    // The manager needs no NULL test here, since CanUseTool has already failed without one.
    return GetToolMgr()->SetCursor(this, nHitTest, message);
}

void CToolPaneBase::OnContextMenu(CWnd* /*pWnd*/, CPoint /*pos*/)
{
    // No context menu may open in the middle of a captured action.
    if (m_nCapture == 0)
        Default();
}
