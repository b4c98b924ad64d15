/*
 * Provides a dynamically creatable CMDIFrameWnd subclass with an empty message map.
 */
#include "XTPMDIFrameWnd.h"

IMPLEMENT_DYNCREATE(CXTPMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CXTPMDIFrameWnd, CMDIFrameWnd)
END_MESSAGE_MAP()

CXTPMDIFrameWnd::CXTPMDIFrameWnd() = default;

CXTPMDIFrameWnd::~CXTPMDIFrameWnd() = default;
