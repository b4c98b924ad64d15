// What the time-and-sales settings pages share with the wizard's pages: the table's fields and
// their captions, the name kinds, the marquee speeds and the display form's controls.
#pragma once

#include <afxwin.h>

#include <initializer_list>

// A field's caption (string 42002 + id) without its "%".
CString GetTSFieldCaption(UINT nField);
// Empties the available list and adds fields 2 to 11 but 10 that the chosen list does not hold
// (item data = field id).
void FillTSAvailableFields(CListBox& available, const CListBox& chosen);
// The field ids a chosen list may load: 2 to 11 but 10, in their order.
void KeepTSTableFields(const CUIntArray& fields, CUIntArray& kept);
// The five name kinds "商品", "中文簡稱", "中文全名", "英文簡稱", "英文全名" (item data 0-4).
void FillTSNameKinds(CComboBox& list);
// "快", "中", "慢" (levels 0, 3 and 6), the entry of level / 3 selected (none outside).
void FillTSSpeedList(CComboBox& list, int nLevel);
// Ticks the radio of the display type (1 table, 2 marquee) and enables the speed list with the
// marquee and the table's controls with the table; any other type changes nothing.
void ShowTSDisplayForm(CWnd* pPage, int nType, int nMarquee, int nTable, int nSpeed,
                       std::initializer_list<int> tableControls);
