#include "XTPFrameWnd.h"

IMPLEMENT_DYNCREATE(CXTPFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CXTPFrameWnd, CFrameWnd)
END_MESSAGE_MAP()

CXTPFrameWnd::CXTPFrameWnd() = default;

CXTPFrameWnd::~CXTPFrameWnd() = default;

BOOL CXTPFrameWnd::PreTranslateFrameMessage(MSG* /*pMsg*/)
{
    return FALSE;
}

BOOL CXTPFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CFrameWnd::PreTranslateMessage(pMsg))
        return TRUE;
    return PreTranslateFrameMessage(pMsg);
}
