#pragma once
// CMatchReportModeData: settings of the match-report pane (mode 14): the accounts reported on,
// display types, speed and layout.
#include "ModeData.h"

#include <afxcoll.h>

class CMatchReportModeData : public CModeData
{
    DECLARE_DYNCREATE(CMatchReportModeData)

public:
    CMatchReportModeData();

    void CopyFrom(const CModeData& src) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;

    int GetShowType() const { return m_nShowType; }
    void SetShowType(int n) { m_nShowType = n; }
    int GetShowTitle() const { return m_nShowTitle; }
    void SetShowTitle(int n) { m_nShowTitle = n; }
    int GetSpeed() const { return m_nSpeed; }
    void SetSpeed(int n) { m_nSpeed = n; }
    // 0 for a null array. An empty DisType is first filled with 1 and 2.
    BOOL GetDisTypes(CUIntArray* pOut);
    BOOL SetDisTypes(const CUIntArray* pTypes);
    BOOL GetAccounts(CStringArray* pOut) const;
    BOOL SetAccounts(const CStringArray* pAccounts);

private:
    int m_nShowType;
    int m_nShowTitle;
    CStringArray m_arrAccounts;
    int m_nSpeed;
    CUIntArray m_arrDisType;
};
