#pragma once
// ovBlobFile: a store of named byte items kept in one file. A store opened for reading (mode
// ssModeRead) holds the file's items in memory; a created store (ssModeCreate) starts empty and
// writes its items to the file when it is released, through a temporary file replaced whole.
//
// File layout: "OVBF", version 1, the store name, the item count, then per item its name and
// its bytes, each as a 32-bit little-endian length followed by the bytes. A file that does not
// read this way whole, or whose store name differs, is not opened.
#include <afx.h>

enum
{
    ssModeRead = 17,     // an existing store, read only
    ssModeCreate = 50    // a new store, replacing any file of that name when released
};

class IssFile
{
public:
    virtual BOOL ItemExists(LPCSTR pszName) = 0;
    // Adds an empty item (TRUE also when it exists); FALSE for a store opened for reading.
    virtual BOOL ItemCreate(LPCSTR pszName) = 0;
    // The item's size in bytes; -1 when there is no such item.
    virtual long ItemGetSize(LPCSTR pszName) = 0;
    // Copies at most nSize bytes from nOffset; the count copied, -1 without the item.
    virtual long ItemRead(LPCSTR pszName, void* pBuffer, long nSize, long nOffset) = 0;
    // Sets the item's bytes (creating it); FALSE for a store opened for reading.
    virtual BOOL ItemWrite(LPCSTR pszName, const void* pData, long nSize) = 0;
    // Writes a created store and frees the object; 0, or negative when writing failed.
    virtual int Release() = 0;

protected:
    virtual ~IssFile() {}
};

// Opens the store of that name in the file (nReserved unused); 0 and *ppFile set, or a
// negative code: -1 bad arguments or mode, -2 file missing or unreadable, -3 not a store of
// that name.
int ssFileOpen(LPCSTR pszPath, LPCSTR pszStore, int nReserved, int nMode, IssFile** ppFile);
