// CCmdTarget: message-map look-up and command dispatch.
#include "afxwin.h"
#include "afxwndstate_.h"

// Finds the handler for a message or command by walking a chain of entry tables, derived class
// first, and calls it through a member pointer cast to the signature the entry names. OnCmdMsg
// does both halves for commands, notifications and update requests, passing its match to
// DispatchCmdMsg; FindMessageEntry only looks up and leaves the call to its caller. Both stop at
// the first match, so a derived entry hides a base one.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// The root of every map chain: no entries and no base.
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    // The lone AfxSig_end entry is what stops the inner search loops; a table needs one because no
    // length is stored.
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
        { 0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0 }
    };
    static const AFX_MSGMAP messageMap = { NULL, &_messageEntries[0] };
    return &messageMap;
}

CCmdTarget::CCmdTarget()
{
}

CCmdTarget::~CCmdTarget()
{
}

const AFX_MSGMAP_ENTRY* PASCAL CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg,
                                                            UINT nCode, UINT nID)
{
    for (; pMap != NULL; pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL)
    {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nSig != AfxSig_end; ++p)
        {
            // Registered messages get their number at run time, so the entry stores 0xC000 and its
            // nSig is the address of the UINT holding the real number. Code and ID play no part in
            // this match.
            if (nMsg >= 0xC000 && nMsg <= 0xFFFF)
            {
                if (p->nMessage == 0xC000 && *reinterpret_cast<const UINT*>(p->nSig) == nMsg)
                    return p;
                continue;
            }
            if (p->nMessage == nMsg && p->nCode == nCode && nID >= p->nID && nID <= p->nLastID)
                return p;
        }
    }
    return NULL;
}

BOOL PASCAL CCmdTarget::DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn,
                                       void* pExtra, UINT_PTR nSig,
                                       AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // With pHandlerInfo set this is only a query: the handler is reported, not called.
    // CCmdUI::DoUpdate relies on this to learn whether a command has a handler.
    if (pHandlerInfo != NULL)
    {
        pHandlerInfo->pTarget = pTarget;
        pHandlerInfo->pmf = pfn;
        return TRUE;
    }
    (void)nCode;
    switch (nSig)
    {
    case AfxSigCmd_v:
        (pTarget->*pfn)();
        return TRUE;
    // A FALSE from the handler goes back through OnCmdMsg as not handled, and no further map entry
    // is tried.
    case AfxSigCmd_b:
        return (pTarget->*AfxMsgCastTo<AFX_PMSG, BOOL (CCmdTarget::*)()>(pfn))();
    case AfxSigCmd_RANGE:
        (pTarget->*AfxMsgCastTo<AFX_PMSG, void (CCmdTarget::*)(UINT)>(pfn))(nID);
        return TRUE;
    case AfxSigCmd_EX:
        return (pTarget->*AfxMsgCastTo<AFX_PMSG, BOOL (CCmdTarget::*)(UINT)>(pfn))(nID);
    case AfxSigCmdUI:
    {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // Cleared first so that a set flag afterwards comes from the handler, which thereby
        // declines the update.
        pCmdUI->m_bContinueRouting = FALSE;
        (pTarget->*AfxMsgCastTo<AFX_PMSG, void (CCmdTarget::*)(CCmdUI*)>(pfn))(pCmdUI);
        BOOL bResult = !pCmdUI->m_bContinueRouting;
        pCmdUI->m_bContinueRouting = FALSE;
        return bResult;
    }
    case AfxSigNotify_v:
    {
        AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
        (pTarget->*AfxMsgCastTo<AFX_PMSG, void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(
            pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    }
    case AfxSigNotify_b:
    {
        AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
        return (pTarget->*AfxMsgCastTo<AFX_PMSG, BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(
            pNotify->pNMHDR, pNotify->pResult);
    }
    case AfxSigNotify_RANGE:
    {
        AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
        (pTarget->*AfxMsgCastTo<AFX_PMSG, void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(
            nID, pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    }
    case AfxSigNotify_EX:
    {
        AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
        return (pTarget->*AfxMsgCastTo<AFX_PMSG, BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(
            nID, pNotify->pNMHDR, pNotify->pResult);
    }
    default:
        return FALSE;
    }
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // nCode carries the message in its high word (0 means WM_COMMAND)
    UINT nMsg = 0;
    // The update code is compared whole and kept unsplit so that it still equals the nCode in its
    // entries. Other codes are split: 0x004E0005 gives message 0x004E (WM_NOTIFY) and code 5.
    if ((UINT)nCode != CN_UPDATE_COMMAND_UI)
    {
        nMsg = HIWORD(nCode);
        nCode = LOWORD(nCode);
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;

    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL;
         pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL)
    {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nSig != AfxSig_end; ++p)
        {
            if (p->nMessage == nMsg && p->nCode == (UINT)nCode && nID >= p->nID && nID <= p->nLastID)
                return DispatchCmdMsg(this, nID, nCode, p->pfn, pExtra, p->nSig, pHandlerInfo);
        }
    }
    return FALSE;
}

// Begin passes +1 and End passes -1, so calls must be paired; without an application object
// nothing happens.
void CCmdTarget::BeginWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(0);
}
