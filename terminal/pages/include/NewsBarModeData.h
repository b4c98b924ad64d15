#pragma once
// CNewsBarModeData: settings of the main frame's scrolling news bar (not a pane mode), kept in
// the registry store (section "Setting") as well as in nodes.
#include "ModeData.h"

#include <afxcoll.h>

class CAppRegConfig;

class CNewsBarModeData : public CModeData
{
    DECLARE_DYNCREATE(CNewsBarModeData)

public:
    CNewsBarModeData();

    // Also rows outside 2-10 become 3.
    void Validate() override;
    void CopyFrom(const CModeData& src) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;

    // 0 for a null store. Loading appends the stored lists' non-empty pieces, then validates.
    BOOL SaveToRegistry(CAppRegConfig* pStore);
    BOOL LoadFromRegistry(CAppRegConfig* pStore);
    // 1 when other is null or its filters or lists differ.
    BOOL IsFilterDifferent(const CNewsBarModeData* pOther) const;

    int GetRows() const { return m_nRows; }
    void SetRows(int n) { m_nRows = n; }
    CStringArray& GetProviders() { return m_arrProvider; }
    void SetProviders(const CStringArray& arr) { m_arrProvider.Copy(arr); }
    CStringArray& GetCategories() { return m_arrCat; }
    void SetCategories(const CStringArray& arr) { m_arrCat.Copy(arr); }
    int GetFilterProvider() const { return m_nFilterProvider; }
    void SetFilterProvider(int n) { m_nFilterProvider = n; }
    int GetFilterCat() const { return m_nFilterCat; }
    void SetFilterCat(int n) { m_nFilterCat = n; }

private:
    CStringArray m_arrProvider;
    CStringArray m_arrCat;
    int m_nFilterProvider;
    int m_nFilterCat;
    int m_nRows;
};
