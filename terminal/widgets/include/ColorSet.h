#pragma once
// CColorSet: the colour scheme of a main frame: 400 colours by entry number, the preset index
// handed to themed controls, and the field and symbol colour lists read from the system
// parameters' "FieldColor" and "SymbolColor" texts ("count,c1,c2,...").
#include <afxwin.h>
#include <afxcoll.h>

#include "AppFolders.h"

class CColorSet : public IColorPresetLoader
{
public:
    enum
    {
        ColorCount = 400,
        PresetCount = 3,
        StyleSheetId = 370
    };

    CColorSet();
    virtual ~CColorSet();

    // Entry n of the table; black outside 0..399.
    COLORREF GetColor(int nEntry) const;
    void SetColor(int nEntry, COLORREF clr);

    void SetPresetIndex(int nIndex) { m_nPresetIndex = nIndex; }
    int GetPresetIndex() const { return m_nPresetIndex; }
    // The style handed to themed controls: while the order-report flag is set 2 when the
    // report preset is not 0, else 0; otherwise the preset last announced.
    int GetStyle() const { return m_bReport ? (m_nReportPreset != 0 ? 2 : 0) : m_nPresetIndex; }
    // The report window's colours: its preset and the flag that they are shown.
    void SetReportPreset(int nPreset) { m_nReportPreset = nPreset; }
    void SetReportFlag(BOOL bOn) { m_bReport = bOn ? TRUE : FALSE; }
    BOOL GetReportFlag() const { return m_bReport; }

    // Fills the program-wide preset table from the colour-set document (TEXTFILE resource):
    // styles 0..2, colour IDs 0..399 with R, G and B, ID 370 the style sheet. 0 (the table as
    // it was) when the document or its colour sets cannot be read.
    BOOL LoadPresets(UINT nResourceId) override;
    // The same from a document's text.
    static BOOL LoadPresetsXml(LPCSTR pszXml);
    // Copies a preset's colours and style sheet (an index outside 0..2 selects preset 0), then
    // reloads the field and symbol colour lists. Always 1.
    BOOL SelectPreset(int nIndex);
    const CString& GetStyleSheet() const { return m_strStyleSheet; }
    // The program-wide preset table (read-only), for tests and the print preview.
    static COLORREF GetPresetColor(int nPreset, int nEntry);

    // Cursor resources matching the preset index (0, 1, anything else).
    int GetListCursorId() const { return PickByPreset(992, 993, 994); }
    int GetToolCursorId() const { return PickByPreset(101, 114, 127); }
    int GetCellCursorId() const { return PickByPreset(996, 997, 998); }

    // Colours of the symbol-name colour picker: list nList of the document's
    // SelectSymbolColor, "(r,g,b)" or "{r,g,b}" triples. Reads at most nCount triples and only
    // those the text holds; the number of colours written.
    int LoadSelectSymbolColors(int nCount, COLORREF* pColors, int nList) const;
    static int LoadSelectSymbolColorsXml(LPCSTR pszXml, int nCount, COLORREF* pColors, int nList);

    // Field colours from the system parameters' "FieldColor"; an unreadable text empties them.
    BOOL LoadColorList();
    // Symbol colours from "SymbolColor".
    BOOL LoadColorList2();

    const CUIntArray& GetFieldColors() const { return m_fieldColors; }
    const CUIntArray& GetSymbolColors() const { return m_symbolColors; }
    void GetFieldColors(CUIntArray& arr) const { arr.Copy(m_fieldColors); }
    void SetFieldColors(const CUIntArray& arr) { m_fieldColors.Copy(arr); }
    void GetSymbolColors(CUIntArray& arr) const { arr.Copy(m_symbolColors); }
    void SetSymbolColors(const CUIntArray& arr) { m_symbolColors.Copy(arr); }

    // Field id (as "%d" text) -> position in a field list.
    void SetFieldIndexMap(const CStringArray& arrFields);
    // FALSE with nIndex -1 when the field is not in the map.
    BOOL LookupFieldIndex(int nFieldId, int& nIndex) const;
    BOOL HasFieldIndexMap() const { return !m_fieldIndex.IsEmpty(); }
    void ClearFieldIndexMap() { m_fieldIndex.RemoveAll(); }

    // Symbol category code text -> position of its three entries in the symbol colours.
    void SetSymbolCategories(const CStringArray& arrCodes);
    void ClearSymbolCategories() { m_symbolCategories.RemoveAll(); }
    BOOL HasSymbolCategories() const { return !m_symbolCategories.IsEmpty(); }
    // Non-zero with the position when "%d" of the category is mapped; otherwise position -1.
    BOOL FindSymbolCategory(int nCategory, int& nPosition) const;

    // Drawing code reads the table directly.
    COLORREF m_colors[ColorCount];

private:
    static void FillIndexMap(CMapStringToPtr& map, const CStringArray& arrKeys);
    static BOOL LookupIndex(const CMapStringToPtr& map, int nKey, int& nIndex);
    static BOOL LoadPresetsFrom(const CXmlDoc& doc);
    static int LoadSelectSymbolColorsFrom(const CXmlDoc& doc, int nCount, COLORREF* pColors, int nList);
    int PickByPreset(int n0, int n1, int nOther) const
    {
        return m_nPresetIndex == 0 ? n0 : m_nPresetIndex == 1 ? n1 : nOther;
    }

    CString m_strStyleSheet;
    int m_nPresetIndex;
    CUIntArray m_fieldColors;
    CUIntArray m_symbolColors;
    CMapStringToPtr m_fieldIndex;
    CMapStringToPtr m_symbolCategories;
    int m_nReportPreset = 0;
    BOOL m_bReport = FALSE;
};

// The colour scheme of the main frame that holds a window (the first frame's for null); null
// while the program has no frame. The application sets the lookup.
CColorSet* GetFrameColorSet(CWnd* pWnd = NULL);
typedef CColorSet* (*FrameColorSetLookup)(CWnd* pWnd);
void SetFrameColorSetLookup(FrameColorSetLookup pfnLookup);
