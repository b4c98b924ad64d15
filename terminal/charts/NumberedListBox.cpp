#include "NumberedListBox.h"

BEGIN_MESSAGE_MAP(CNumberedListBox, CListBox)
END_MESSAGE_MAP()

CNumberedListBox::CNumberedListBox() : m_clock([] { return time(nullptr); }), m_nNumber(0), m_tStart(0) {}
CNumberedListBox::~CNumberedListBox() {}
void CNumberedListBox::OnChar(UINT, UINT, UINT) {}
void CNumberedListBox::OnPaint() { Default(); }
void CNumberedListBox::OnDestroy() { CListBox::OnDestroy(); }
