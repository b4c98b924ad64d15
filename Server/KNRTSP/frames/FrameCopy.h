#pragma once
#include <afx.h>

// A good frame waiting for the decoder: owned copy of checksum byte + payload.
class CFrameCopy : public CObject
{
public:
    CFrameCopy(const BYTE* block, int length);
    ~CFrameCopy() override;
    const BYTE* Data() const { return m_pData; }
    int Length() const { return m_nLength; }

private:
    BYTE* m_pData;
    int m_nLength;
};
