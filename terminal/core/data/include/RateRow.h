#pragma once
// CRateRow: one row of the cross-rate table, a cell per column.
#include "RateCell.h"

#include <vector>

class CRateRow
{
public:
    explicit CRateRow(int nRow = 0) : m_nRow(nRow) {}

    std::vector<CRateCell> m_cells;
    int m_nRow;
};
