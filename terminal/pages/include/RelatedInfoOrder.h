// The related-information kinds of the symbol-detail pane (1 to 27, kind k named by string
// 39050 + k) and the order in which they are listed: numeric order with kind 20 in front of 15,
// 21 in front of 6, 22 in front of 9, and 23, 24 and 25 in front of 18.
#pragma once

#include <afxcoll.h>
#include <afxwin.h>

enum { RELATED_INFO_KINDS = 27 };

// Applies the moves to ids: each takes out the first kind and inserts it in front of the second;
// a move whose kinds are not both in the list changes nothing.
void RelatedInfoOrder(CUIntArray& ids);
// All 27 kinds in that order.
void GetOrderedRelatedInfoKinds(CUIntArray& ids);
// The name of kind nKind; empty outside 1 to 27.
CString GetRelatedInfoName(UINT nKind);
