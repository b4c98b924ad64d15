#pragma once
// CUserPaneModeData: settings of the user web pane (mode 13): the address it shows and whether
// it scrolls. No font keys.
#include "ModeData.h"

class CUserPaneModeData : public CModeData
{
    DECLARE_DYNCREATE(CUserPaneModeData)

public:
    CUserPaneModeData();

    void CopyFrom(const CModeData& src) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;

    CString GetLinkAddr() const { return m_strLinkAddr; }
    void SetLinkAddr(const CString& str) { m_strLinkAddr = str; }
    int GetShowScroll() const { return m_nShowScroll; }
    void SetShowScroll(int n) { m_nShowScroll = n; }

private:
    CString m_strLinkAddr;
    int m_nShowScroll;
};
