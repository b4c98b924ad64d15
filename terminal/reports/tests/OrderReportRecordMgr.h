/*
 * Answers the base manager's record reads from memory, with no login behind it. SetRecord must be
 * called first: it builds the 284-byte record and the entry block that the overrides then copy
 * out.
 */
#pragma once
// A quote-data manager logged in with the login service's order-report record: the service id
// (key 0) and text, and its entries keyed 1, 2, ... in block 9.
#include <afxwin.h>

#include <ovCommon.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include <QuoteDataMgr.h>

class COrderReportRecordMgr : public CQuoteDataMgr
{
public:
    void SetRecord(const char* pszId, const char* pszServer, std::initializer_list<const char*> entries)
    {
        memset(record, 0, sizeof(record));
        // The id field is 5 bytes, so up to four characters keep a closing zero from the memset.
        strncpy((char*)record, pszId, 5);
        strncpy((char*)record + 5, pszServer, 130);
        block.assign(262 * entries.size(), '\0');
        int i = 0;
        for (const char* pszEntry : entries)
        {
            // Entries are 262 bytes apart with the key at offset 128, so a text has to stay
            // shorter than that.
            memcpy(&block[262 * i], pszEntry, strlen(pszEntry));
            const INT16 nKey = (INT16)(i + 1);
            memcpy(&block[262 * i + 128], &nKey, 2);
            ++i;
        }
        const UINT32 id = 9;
        memcpy(record + 276, &id, 4);
        const INT32 n = i;
        memcpy(record + 280, &n, 4);
    }
    BYTE record[284];
    std::string block;

protected:
    BOOL ReadPLXInfo(void* pRecord) override
    {
        memcpy(pRecord, record, sizeof(record));
        return TRUE;
    }
    void ReleasePLXInfo(void*) override {}
    int ReadPLXBlock(UINT32 dwBlock, void* pBuffer, int nSize) override
    {
        if (dwBlock != 9)
            return 0;
        // A null buffer just asks for the size; a short one gets a cut copy.
        if (pBuffer != NULL && nSize > 0)
            memcpy(pBuffer, block.data(), std::min((size_t)nSize, block.size()));
        return (int)block.size();
    }
    BOOL IsLoggedIn() override { return TRUE; }
};
