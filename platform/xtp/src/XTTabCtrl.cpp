/*
 * Sets the tab control's defaults and destroys its window on destruction.
 */
#include "XTTabCtrl.h"

IMPLEMENT_DYNAMIC(CXTTabCtrl, CTabCtrl)

CXTTabCtrl::CXTTabCtrl() : m_nTheme(0), m_bNavButtons(TRUE)
{
}

CXTTabCtrl::~CXTTabCtrl()
{
    DestroyWindow();
}
