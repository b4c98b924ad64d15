#pragma once
// CTextLineCtrl: a static control holding rows of fixed-width text, each row written in place,
// with optional colour spans (a line with spans shows only its spans) or turned into a rule.
// Colours are indices into the frame's colour scheme.
#include <afxwin.h>

#include <vector>

class CTextLineCtrl : public CStatic
{
public:
    struct ColorSpan
    {
        int nStart;
        int nLength;
        int nTextColor;
        int nBackColor;
    };
    struct TextLine
    {
        CStringA strText;
        int nRuleHeight = 0;
        int nRuleColor = 70;
        std::vector<ColorSpan> spans;
    };

    CTextLineCtrl();
    ~CTextLineCtrl() override;

    BOOL SetFaceName(LPCTSTR pszFace);
    BOOL SetGrid(int nRows, int nColumns);
    BOOL ResetLines();
    BOOL SetText(int nRow, int nColumn, LPCSTR pszText, int nLength, BOOL bRedraw);
    BOOL SetText(int nRow, int nColumn, LPCSTR pszText, BOOL bRedraw);
    BOOL SetColorText(int nRow, int nColumn, LPCSTR pszText, int nTextColor = 21, int nBackColor = 20);
    BOOL SetRule(int nRow, int nColor, int nHeight);
    BOOL ClearLine(int nRow);
    BOOL ClearText(int nRow, int nColumn, int nCount);

    // Paints every row into the DC (client coordinates).
    void DrawLines(CDC* pDC);

    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    int GetCellWidth() const { return m_nCellWidth; }
    int GetLineHeight() const { return m_nLineHeight; }
    const TextLine* GetLine(int nRow) const;
    CFont& GetFont() { return m_font; }

protected:
    BOOL IsValidCell(int nRow, int nColumn) const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    CFont m_font;
    int m_nCellWidth;
    int m_nLineHeight;
    int m_nRows;
    int m_nColumns;
    std::vector<TextLine> m_lines;
};
