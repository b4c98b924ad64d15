#pragma once
// CXTPFrameWndBase: what the kit's frames (single and MDI) add to their library frame: the
// command bars (made on demand from a runtime class, the frame as their site) see each
// message before it is dispatched.
#include <afxwin.h>

#include "XTPCommandBars.h"

#include <memory>

template <class TBase>
class CXTPFrameWndBase : public TBase
{
public:
    // Makes the frame's command bars of the class (a CXTPCommandBars) with the frame as site;
    // FALSE when the class is not one.
    BOOL InitCommandBars(CRuntimeClass* pCommandBarsClass = RUNTIME_CLASS(CXTPCommandBars))
    {
        CXTPCommandBars* pBars = CXTPCommandBars::CreateCommandBars(pCommandBarsClass);
        if (pBars == nullptr)
            return FALSE;
        m_pCommandBars.reset(pBars);
        pBars->SetSite(this);
        return TRUE;
    }
    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars.get(); }

    // Lets the frame's command bars see a message before it is dispatched; TRUE when they
    // handled it. Without command bars nothing is handled.
    virtual BOOL PreTranslateFrameMessage(MSG* /*pMsg*/) { return FALSE; }

    // The command bars' hook first, then the library frame (its accelerators).
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (PreTranslateFrameMessage(pMsg))
            return TRUE;
        return TBase::PreTranslateMessage(pMsg);
    }

protected:
    // The bars' windows go with the frame's; the objects go with the frame object.
    std::unique_ptr<CXTPCommandBars> m_pCommandBars;
};
