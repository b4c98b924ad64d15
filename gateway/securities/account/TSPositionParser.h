#pragma once
// The position statement, page ePosition (request id 19; no route reaches it): a position item
// per Row of Type 1, 2, 4 or 8; the result gets only the server time.
#include <vector>

#include "TSPositionItem.h"
#include "TSReplyParser.h"

class CTSPositionParser : public CTSReplyParser
{
public:
    CTSPositionParser() = default;
    ~CTSPositionParser() override;

    // The page's error, or the server time and an item per Row of a known Type: 1. A reply that
    // does not load, or without Rows: 0. A Row whose Type is absent or no number is passed over
    // like one of an unknown Type. Never throws.
    int Parse(const char* reply) override;
    // A page error: code 8200 and nothing more. Else code 0, the server time and each item's
    // Output (which adds nothing). 1.
    int Fill(CTSResult* result) override;

    // The item of a Row's Type: 1 or 2 basic, 4 one fee, 8 three fees; null for any other (or
    // when it cannot be made).
    static CTSPositionItem* CreateItem(int type);

    size_t GetItemCount() const { return m_items.size(); }
    const CTSPositionItem* GetItem(size_t index) const { return m_items[index]; }

private:
    std::vector<CTSPositionItem*> m_items;
};
