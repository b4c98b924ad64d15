#include "XTPCommandBar.h"

IMPLEMENT_DYNAMIC(CXTPCommandBar, CWnd)

BEGIN_MESSAGE_MAP(CXTPCommandBar, CWnd)
END_MESSAGE_MAP()

CXTPCommandBar::CXTPCommandBar() = default;

CXTPCommandBar::~CXTPCommandBar() = default;
