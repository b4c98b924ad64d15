#include "TickNewsHKModuleWnd.h"

IMPLEMENT_DYNCREATE(CTickNewsHKModuleWnd, CTickNewsWnd)

CTickNewsHKModuleWnd::CTickNewsHKModuleWnd()
{
}

CTickNewsHKModuleWnd::~CTickNewsHKModuleWnd()
{
}
