// CTickHeadlineGrid: the headline grid of the symbol-detail pane's headline window; the selected
// item's row is filled with the refresh colour (35).
#pragma once

#include "HeadlineGrid.h"

class CTickHeadlineGrid : public CHeadlineGrid
{
public:
    CTickHeadlineGrid();
    ~CTickHeadlineGrid() override;

    void DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC) override;
};
