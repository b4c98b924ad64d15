/*
 * Builds the list of related info kinds in display order and finds their names. The list starts in
 * numeric order, then each move in kMoves puts one kind directly in front of another.
 */
#include "RelatedInfoOrder.h"

namespace {

const UINT kFirstName = 39050;
// Pairs (kind, the kind it goes in front of), applied in this order.
const UINT kMoves[][2] = {{20, 15}, {21, 6}, {22, 9}, {23, 18}, {24, 18}, {25, 18}};

INT_PTR Find(const CUIntArray& ids, UINT nKind)
{
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        if (ids[i] == nKind)
            return i;
    return -1;
}

} // namespace

void RelatedInfoOrder(CUIntArray& ids)
{
    for (const auto& move : kMoves)
    {
        const INT_PTR nFrom = Find(ids, move[0]);
        // A move is skipped unless both kinds are present, so partial lists work too.
        if (nFrom < 0 || Find(ids, move[1]) < 0)
            continue;
        ids.RemoveAt(nFrom);
        // The target is looked up again because RemoveAt may have shifted it. The last three moves
        // share target 18, which gives 23, 24, 25, 18.
        ids.InsertAt(Find(ids, move[1]), move[0]);
    }
}

void GetOrderedRelatedInfoKinds(CUIntArray& ids)
{
    ids.RemoveAll();
    for (UINT n = 1; n <= RELATED_INFO_KINDS; ++n)
        ids.Add(n);
    RelatedInfoOrder(ids);
}

CString GetRelatedInfoName(UINT nKind)
{
    CString str;
    // Name IDs follow the kinds, so kind 1 loads string 39051; other kinds give an empty string.
    if (nKind >= 1 && nKind <= RELATED_INFO_KINDS)
        str.LoadString(kFirstName + nKind);
    return str;
}
