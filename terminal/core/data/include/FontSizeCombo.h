#pragma once
// Font-size combo boxes of the settings sheets: one entry per ladder size, "%d點" (string
// 44193), with the size as item data.
#include <afxwin.h>

class CComboBox;

// Empties the box and lists the ladder sizes in order.
void FillFontSizeCombo(CComboBox* pCombo);
// The size of the selected entry; the system parameters' default size when none is selected.
int GetComboFontSize(CComboBox* pCombo);
// Selects the first entry holding the size, or entry 0 when none does.
void SelectComboFontSize(CComboBox* pCombo, int nSize);
// Empties both face lists and lists every installed face in each.
void FillFaceNameCombos(CComboBox* pText, CComboBox* pDigit);
