/*
 * Report row that owns its COrder and deletes it with itself, unless DetachOrder has passed the
 * order, and the duty to delete it, to the caller.
 */
#include "StockTradeRec.h"

#include <Order.h>

IMPLEMENT_DYNAMIC(CStockTradeRec, CXTPReportRecord)

CStockTradeRec::CStockTradeRec() : m_pOrder(NULL), m_bHighlight(0), m_bChecked(FALSE) {}

CStockTradeRec::CStockTradeRec(int nChecked, CPtrArray* /*pButtons*/, COrder* pOrder)
    : m_pOrder(pOrder), m_bHighlight(0), m_bChecked(pOrder != NULL && nChecked != 0)
{
}

CStockTradeRec::~CStockTradeRec()
{
    delete m_pOrder;
}

COrder* CStockTradeRec::DetachOrder()
{
    COrder* pOrder = m_pOrder;
    m_pOrder = NULL;
    return pOrder;
}
