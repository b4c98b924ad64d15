#pragma once
// The database blocks of one stock data object: what the service delivered for each block type,
// read into a date and items of texts.
#include "ovStock.h"

#include <map>
#include <memory>
#include <vector>

class CStockDBBlocks
{
public:
    struct CBlock
    {
        BOOL bAsked = FALSE;  // the service was asked to keep it
        BOOL bRead = FALSE;   // read since it was last asked for or changed
        BOOL bPresent = FALSE;
        long nDate = 0;
        std::vector<std::unique_ptr<CStringArray>> items;
        std::vector<long> itemDates; // one per item
    };

    // Marks the block for reading; asks the service to keep it the first time.
    BOOL Update(CStockFeed* pFeed, void* hSymbol, int nType);
    // The block, read when it is due; null when the service has none.
    CBlock* Get(CStockFeed* pFeed, void* hSymbol, int nType, LPCSTR pszAppName);
    // The block changed at the service, or is dropped: read again on the next question.
    void Invalidate(int nType);

    // Reads block bytes: the first line the date (yyyymmdd), then one item a line, its texts
    // separated by commas; a line "date<TAB>texts" gives its item a date of its own (others take
    // the block's). Over-long blocks, lines and items are cut.
    static void Parse(const CString& strData, CBlock& block);

private:
    std::map<int, CBlock> m_blocks;
};
