// CPrintInfo: the state of one print job of a view.
#include "afxwin.h"

CPrintInfo::CPrintInfo()
    : m_pPD(NULL), m_bDocObject(FALSE), m_bDirect(FALSE), m_bPreview(FALSE), m_bContinuePrinting(TRUE),
      m_nCurPage(1), m_nNumPreviewPages(0), m_lpUserData(NULL), m_nJobNumber(-1), m_nMinPage(1),
      m_nMaxPage(0xFFFF), m_nFromPage(0), m_nToPage(0), m_nOffsetPage(0)
{
}

CPrintInfo::~CPrintInfo()
{
}
