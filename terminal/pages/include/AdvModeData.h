#pragma once
// CAdvModeData: settings of the advance/decline (leading indicator) pane (mode 3): which of
// its twelve indicators is shown, type, overlap and line width.
#include "ModeData.h"

class CAdvModeData : public CModeData
{
    DECLARE_DYNCREATE(CAdvModeData)

public:
    CAdvModeData();

    // Also an indicator outside 1-12 becomes 1, with type 1.
    void Validate() override;
    void CopyFrom(const CModeData& src) override;
    BOOL Save(IPropNode* pNode, int nVersion) override;
    BOOL Load(IPropNode* pNode, int nVersion) override;

    int GetShowTitle() const { return m_nShowTitle; }
    void SetShowTitle(int n) { m_nShowTitle = n; }
    int GetOverlap() const { return m_nOverlap; }
    void SetOverlap(int n) { m_nOverlap = n; }
    int GetType() const { return m_nType; }
    void SetType(int n) { m_nType = n; }
    int GetAdvID() const { return m_nAdvID; }
    void SetAdvID(int n) { m_nAdvID = n; }
    int GetLineWidth() const { return m_nLineWidth; }
    void SetLineWidth(int n) { m_nLineWidth = n; }

private:
    int m_nShowTitle;
    int m_nOverlap;
    int m_nAdvID;
    int m_nType;
    int m_nLineWidth;
};
