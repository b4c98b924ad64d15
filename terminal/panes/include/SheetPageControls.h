// Small steps the pane settings pages share on their controls: check boxes, enabling, the key of
// a drop-down list's chosen entry, the number boxes and their up-down buddies.
#pragma once

#include <afxwin.h>

class COVSpinBox;

// Ticks or clears a check box or radio button.
void SetBoxCheck(CWnd* pPage, int nID, int nValue);
// 1 when the box is ticked, else 0 (also without the control).
int GetBoxCheck(CWnd* pPage, int nID);
void EnableControl(CWnd* pPage, int nID, BOOL bEnable);
// The key at the chosen entry's position of a drop-down list; FALSE without a choice or key.
BOOL GetChosenKey(CWnd* pPage, int nCombo, const CStringArray& keys, CString& strKey);
// A number box's value when it holds a whole number from nMin to nMax, else -1.
int ReadNumberBox(CWnd* pPage, int nID, int nMin, int nMax);
// TRUE when the box holds a number from nMin to nMax; otherwise "請輸入 %d 到 %d 之間的整數"
// is shown, the box takes the focus with its text selected and the answer is FALSE.
BOOL CheckNumberBox(CWnd* pPage, int nID, int nMin, int nMax);
// Gives an up-down control its range and the value clamped into it.
void SetSpinRange(CWnd* pPage, int nSpin, int nMin, int nMax, int nValue);
// A line-width list: "1" to "5" added when it is empty, entry nWidth - 1 selected (none for a
// width outside), its selection field as high as the text "1" in its own font.
void LoadLineWidthList(CComboBox& list, int nWidth);
// The chosen entry's text of a drop-down list read as a decimal number; -1 without a choice.
int GetChosenNumber(CWnd* pPage, int nCombo);
// The data exchange of a spin box of whole numbers with the value, in either direction; when
// bCheck, a value saved outside nMin..nMax (the box's own range while it keeps one) fails. FALSE
// after the box's message.
BOOL ExchangeSpinBox(CWnd* pPage, BOOL bSave, int nID, COVSpinBox& box, int nMin, int nMax, int& nValue, BOOL bCheck);
// A period box of whole numbers: binds box to the edit nID (with its up-down), which keeps its
// value inside nMin..nMax, and shows nValue.
void LoadSpinPeriod(CWnd* pPage, int nID, COVSpinBox& box, int nMin, int nMax, int nValue);
// The page's exchange of the box in the save direction: FALSE after the box's own message when
// it holds no number or one outside its range.
BOOL CheckSpinPeriod(CWnd* pPage, int nID, COVSpinBox& box, int nMin, int nMax);
// The box's value when it holds a whole number from nMin to nMax, else -1 (no message).
int ReadSpinPeriod(const COVSpinBox& box, int nMin, int nMax);
