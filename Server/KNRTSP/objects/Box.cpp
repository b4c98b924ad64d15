/*
 * Manages the memory block behind each record box, stores and reloads it, and creates boxes from
 * type numbers. A derived class states its size through DataSize; Allocate turns that into a
 * zeroed block, and Regrow swaps in one of another length while keeping the data. File and buffer
 * transfers share one template that runs over two small stream adapters. The block comes from
 * calloc and is released with free, and its pointer and length change together.
 */
#include "objects/Box.h"

#include "base/FeedLog.h"
#include "bytes/ByteBuffer.h"
#include "objects/FixPageBox.h"
#include "objects/HeaderBox.h"
#include "objects/TickBox.h"

#include <stdlib.h>
#include <string.h>

IMPLEMENT_DYNCREATE(CBox, CObject)

CBox::CBox() : m_pData(nullptr), m_nLength(0), m_bFarLogged(0)
{
}

// With 100 records held, index 2601 leaves 2500 missing between and passes, while 2602 leaves 2501
// and is refused. The log flag is not reset here, so later refusals of the same box stay silent.
BOOL CBox::IsBeyondWindow(long long index, long long count)
{
    if (index - count - 1 <= RT_GAP_LIMIT)
        return FALSE;
    if (!InterlockedExchange(&m_bFarLogged, 1))
        RTLog()(4).Write("%s index %lld refused: %lld records held\n",
                         GetRuntimeClass()->m_lpszClassName, index, count);
    return TRUE;
}

CBox::~CBox()
{
    free(m_pData);
}

// The base box has no records, so Allocate succeeds without a block; derived classes override this
// to get one.
int CBox::DataSize() const
{
    return 0;
}

// The block must come from malloc or calloc, since the box releases it with free. A null block
// sets the length to 0 whatever was passed.
void CBox::AdoptBlock(BYTE* data, int length)
{
    free(m_pData);
    m_pData = data;
    m_nLength = data ? length : 0;
}

int CBox::Regrow(long long length)
{
    if (length <= 0 || length > RT_MAX_BOX_BYTES)
        return 0;
    BYTE* block = (BYTE*)calloc(1, (size_t)length);
    if (!block)
        return 0;
    // The old block is released only after the copy, so a failed allocation loses nothing. A
    // 40-byte block regrown to 60 keeps its 40 bytes followed by 20 zeros; regrown to 24 it keeps
    // the first 24. OnDataChanged is not called on this path, so a caller that relies on that hook
    // must see to it itself.
    if (m_pData && m_nLength > 0)
        memcpy(block, m_pData, (size_t)(m_nLength < length ? m_nLength : length));
    AdoptBlock(block, (int)length);
    return 1;
}

int CBox::Create()
{
    return Allocate();
}

int CBox::Allocate()
{
    // The size is asked for before the old block goes. From there on the old data is lost even if
    // the call fails, unlike in Regrow.
    int size = DataSize();
    if (m_pData) {
        free(m_pData);
        m_pData = nullptr;
        m_nLength = 0;
    }
    if (size < 0 || size > RT_MAX_BOX_BYTES) {
        // The hook runs on the failing paths too, because the old block has already been freed and
        // pointers into it are no longer valid.
        OnDataChanged();
        return 0;
    }
    if (size > 0) {
        BYTE* block = (BYTE*)calloc(1, (size_t)size);
        if (!block) {
            OnDataChanged();
            return 0;
        }
        m_pData = block;
        m_nLength = size;
    }
    OnDataChanged();
    return 1;
}

void CBox::Free()
{
    free(m_pData);
    m_pData = nullptr;
    m_nLength = 0;
    OnDataChanged();
}

// Zeroes the records in place; block, length and address stay the same, so OnDataChanged is not
// needed.
void CBox::Clear()
{
    if (m_pData && m_nLength > 0)
        memset(m_pData, 0, (size_t)m_nLength);
}

namespace {

// Gives CFile the same Put and Get as the buffer adapter, so one template serves both. Get returns
// the number of bytes read, which may be short at the end of the file.
struct CFileStream
{
    CFile* file;
    void Put(const void* data, int length) { file->Write(data, (UINT)length); }
    int Get(void* data, int length) { return (int)file->Read(data, (UINT)length); }
};

struct CBufferStream
{
    CByteBuffer* buffer;
    void Put(const void* data, int length) { buffer->Append(data, length); }
    int Get(void* data, int length) { return buffer->Read(data, length); }
};

// The class at index of a table of box classes; nullptr outside the table.
template <size_t N>
CRuntimeClass* ClassAt(CRuntimeClass* const (&table)[N], int index)
{
    return index >= 0 && index < (int)N ? table[index] : nullptr;
}

} // namespace

// Defined here rather than in the header, as its only two instantiations are in the functions
// below.
template <class Stream>
int CBox::SaveLoadStream(Stream& stream, BOOL load)
{
    BYTE head[4];
    if (!load) {
        RTWriteInt(head, 4, m_nLength);
        stream.Put(head, 4);
        if (m_nLength > 0)
            stream.Put(m_pData, m_nLength);
        return 1;
    }
    // Whatever the box held is dropped before the first read, so a failed load leaves it empty
    // rather than with its former data.
    Free();
    if (stream.Get(head, 4) != 4)
        return 0;
    int length = RTReadInt(head, 4);
    // The box must already be set up so that DataSize gives the expected size: if it gives 40,
    // only a stored length of 40 is accepted. This also keeps a damaged length from deciding how
    // much is allocated.
    if (length != DataSize())
        return 0;
    if (!Allocate())
        return 0;
    if (length > 0 && stream.Get(m_pData, length) != length) {
        // A half-filled block is not kept, so callers find either the whole data or none.
        Free();
        return 0;
    }
    return 1;
}

int CBox::SaveLoadFile(CFile* file, BOOL load)
{
    if (!file)
        return 0;
    CFileStream stream{file};
    return SaveLoadStream(stream, load);
}

int CBox::SaveLoadBuffer(CByteBuffer* buffer, BOOL load)
{
    if (!buffer)
        return 0;
    CBufferStream stream{buffer};
    return SaveLoadStream(stream, load);
}

// Built byte by byte, so p needs no alignment. Bytes FE FF read with width 2 give -2; a width
// other than 1, 2 or 4 gives 0.
int RTReadInt(const BYTE* p, int width)
{
    switch (width) {
    case 1:
        return (int)(signed char)p[0];
    case 2:
        return (int)(INT16)(p[0] | (p[1] << 8));
    case 4:
        return (int)((UINT32)p[0] | ((UINT32)p[1] << 8) | ((UINT32)p[2] << 16) |
                     ((UINT32)p[3] << 24));
    default:
        return 0;
    }
}

void RTWriteInt(BYTE* p, int width, int value)
{
    // Unsigned, so that the shifts are well defined for negative values too. A value too large for
    // the width loses its high bytes: 258 written with width 1 stores 2.
    UINT32 v = (UINT32)value;
    if (width != 1 && width != 2 && width != 4)
        return;
    for (int i = 0; i < width; ++i)
        p[i] = (BYTE)(v >> (8 * i));
}

CBox* RTCreateBox(CRuntimeClass* cls, CRuntimeClass* base)
{
    if (!cls)
        return nullptr;
    CObject* obj = nullptr;
    try {
        obj = cls->CreateObject();
    } catch (CException* e) {
        // MFC throws its exceptions as pointers, so the handler has to delete the one it caught.
        e->Delete();
        return nullptr;
    }
    // The cast below is unchecked, so this test is what guards the type. Without a base it is
    // skipped, and cls must then derive from CBox.
    if (obj && base && !obj->IsKindOf(base)) {
        delete obj;
        return nullptr;
    }
    return static_cast<CBox*>(obj);
}

CRuntimeClass* RTHeaderBoxClass(int headerType)
{
    // The position in the table is the type number, so the order must stay as it is and new
    // classes go at the end.
    static CRuntimeClass* const table[] = {
        RUNTIME_CLASS(CHeaderBox),    RUNTIME_CLASS(CHeaderBox_1),  RUNTIME_CLASS(CHeaderBox_2),
        RUNTIME_CLASS(CHeaderBox_3),  RUNTIME_CLASS(CHeaderBox_4),  RUNTIME_CLASS(CHeaderBox_5),
        RUNTIME_CLASS(CHeaderBox_6),  RUNTIME_CLASS(CHeaderBox_7),  RUNTIME_CLASS(CHeaderBox_8),
        RUNTIME_CLASS(CHeaderBox_9),  RUNTIME_CLASS(CHeaderBox_10), RUNTIME_CLASS(CHeaderBox_11),
        RUNTIME_CLASS(CHeaderBox_12), RUNTIME_CLASS(CHeaderBox_13), RUNTIME_CLASS(CHeaderBox_14),
        RUNTIME_CLASS(CHeaderBox_15), RUNTIME_CLASS(CHeaderBox_16), RUNTIME_CLASS(CHeaderBox_17),
        RUNTIME_CLASS(CHeaderBox_18), RUNTIME_CLASS(CHeaderBox_19),
    };
    return ClassAt(table, headerType);
}

CRuntimeClass* RTTickBoxClass(int tickType)
{
    static CRuntimeClass* const table[] = {
        RUNTIME_CLASS(CTickBox),    RUNTIME_CLASS(CTickBox_1),  RUNTIME_CLASS(CTickBox_2),
        RUNTIME_CLASS(CTickBox_3),  RUNTIME_CLASS(CTickBox_4),  RUNTIME_CLASS(CTickBox_5),
        RUNTIME_CLASS(CTickBox_6),  RUNTIME_CLASS(CTickBox_7),  RUNTIME_CLASS(CTickBox_8),
        RUNTIME_CLASS(CTickBox_9),  RUNTIME_CLASS(CTickBox_10), RUNTIME_CLASS(CTickBox_11),
        RUNTIME_CLASS(CTickBox_12), RUNTIME_CLASS(CTickBox_13), RUNTIME_CLASS(CTickBox_14),
        RUNTIME_CLASS(CTickBox_15), RUNTIME_CLASS(CTickBox_16), RUNTIME_CLASS(CTickBox_17),
        RUNTIME_CLASS(CTickBox_18), RUNTIME_CLASS(CTickBox_19), RUNTIME_CLASS(CTickBox_20),
        RUNTIME_CLASS(CTickBox_21), RUNTIME_CLASS(CTickBox_22), RUNTIME_CLASS(CTickBox_23),
        RUNTIME_CLASS(CTickBox_24), RUNTIME_CLASS(CTickBox_25), RUNTIME_CLASS(CTickBox_26),
        RUNTIME_CLASS(CTickBox_27), RUNTIME_CLASS(CTickBox_28), RUNTIME_CLASS(CTickBox_29),
        RUNTIME_CLASS(CTickBox_30), RUNTIME_CLASS(CTickBox_31), RUNTIME_CLASS(CTickBox_32),
    };
    return ClassAt(table, tickType);
}

CRuntimeClass* RTFixPageBoxClass(int attrType)
{
    // Here the number is one below the class suffix: 0 gives CFixPageBox_1 and 1 gives
    // CFixPageBox_2, whereas header type 1 gives CHeaderBox_1.
    static CRuntimeClass* const table[] = {RUNTIME_CLASS(CFixPageBox_1), RUNTIME_CLASS(CFixPageBox_2)};
    return ClassAt(table, attrType);
}
