#pragma once
// Record box: owns one block of packed little-endian records, sized by DataSize.
#include <afx.h>

class CByteBuffer;
class CFile;

// Largest block a box allocates (64 MiB).
#define RT_MAX_BOX_BYTES (64 * 1024 * 1024)
// Longest missing range one gap request asks for; a list never grows over more missing
// records than this at once.
#define RT_GAP_LIMIT 2500

class CBox : public CObject
{
    DECLARE_DYNCREATE(CBox)
public:
    CBox();
    ~CBox() override;

    // Save: int32 length, then the block. Load: Free, read the length, fail (no block)
    // when it differs from DataSize or the stream ends early, else Allocate and read.
    virtual int SaveLoadFile(CFile* file, BOOL load);
    virtual int SaveLoadBuffer(CByteBuffer* buffer, BOOL load);
    virtual int Create();
    // A zeroed block of DataSize bytes (none when it is 0): 1, or 0 with no block.
    virtual int Allocate();
    virtual void Free();
    virtual void Clear();
    virtual int DataSize() const;
    virtual BYTE* GetData() const { return m_pData; }
    virtual void OnDataChanged() {}
    virtual int QueryState() { return 0; }

    int GetLength() const { return m_nLength; }
    // 1 when the 1-based index lies so far past the count that more than RT_GAP_LIMIT
    // records between would be missing; the first such index of the box is logged.
    BOOL IsBeyondWindow(long long index, long long count);

protected:
    template <class Stream>
    int SaveLoadStream(Stream& stream, BOOL load);

    // Replaces the block by a new one (ownership passes to the box).
    void AdoptBlock(BYTE* data, int length);
    // Moves the data into a new zeroed block of length bytes (1 to RT_MAX_BOX_BYTES), cut when
    // it is shorter: 1, or 0 with the block as it was.
    int Regrow(long long length);

    BYTE* m_pData;
    INT32 m_nLength;
    LONG m_bFarLogged;
};

// Box classes by type number; null outside 0..19 (header), 0..32 (tick), 0..1 (fixed page).
CRuntimeClass* RTHeaderBoxClass(int headerType);
CRuntimeClass* RTTickBoxClass(int tickType);
CRuntimeClass* RTFixPageBoxClass(int attrType);
// Dynamic creation checked against the expected base; null on failure.
CBox* RTCreateBox(CRuntimeClass* cls, CRuntimeClass* base);

// Little-endian reads and writes at any offset.
int RTReadInt(const BYTE* p, int width);    // width 1 and 2 sign-extend
void RTWriteInt(BYTE* p, int width, int value);
