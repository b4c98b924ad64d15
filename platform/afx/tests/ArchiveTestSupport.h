#pragma once
// Helpers of the archive tests: bytes stored through a CArchive on a memory file, and
// loaded back the same way.
#include "afx.h"
#include <vector>

typedef std::vector<BYTE> ByteVector;

// Stores through an archive on a memory file and returns the bytes.
template <class F> ByteVector Store(F fnStore)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        fnStore(ar);
        ar.Close();
    }
    ByteVector bytes((size_t)file.GetLength());
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// Loads from the bytes; the loader runs with a load archive.
template <class F> void Load(const ByteVector& bytes, F fnLoad)
{
    CMemFile file;
    if (!bytes.empty())
        file.Write(bytes.data(), (UINT)bytes.size());
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    fnLoad(ar);
    ar.Close();
}
