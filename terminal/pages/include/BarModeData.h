/*
 * Keeps a title setting and two number arrays behind plain accessors, with copying, saving and
 * loading as overrides of the base class.
 */
#pragma once
// CBarModeData: settings of the indicator-light pane (mode 2): the lights shown and selected.
#include "ModeData.h"

#include <afxcoll.h>

class CBarModeData : public CModeData
{
    DECLARE_DYNCREATE(CBarModeData)

public:
    CBarModeData();

    void CopyFrom(const CModeData& src) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;

    int GetShowTitle() const { return m_nShowTitle; }
    void SetShowTitle(int n) { m_nShowTitle = n; }
    // Returns the member itself, so a caller's edits change these settings directly.
    CUIntArray& GetBarIDs() { return m_arrBarID; }
    CUIntArray& GetSelect() { return m_arrSelect; }
    // CUIntArray cannot be assigned with =, hence Copy, which replaces the old contents.
    void SetBarIDs(const CUIntArray& arr) { m_arrBarID.Copy(arr); }
    void SetSelect(const CUIntArray& arr) { m_arrSelect.Copy(arr); }

private:
    int m_nShowTitle;
    CUIntArray m_arrBarID;
    CUIntArray m_arrSelect;
};
