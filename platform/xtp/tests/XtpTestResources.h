#pragma once
// Resources of the kit's tests.
#define IDR_XTP_MENU 100
#define IDR_XTP_TOOLBAR 101
#define IDI_XTP_RED 110
#define IDI_XTP_GREY 111
#define IDI_XTP_GREEN 112
#define ID_XTP_OPEN 5001
#define ID_XTP_SAVE 5002
#define ID_XTP_EXIT 5003
#define ID_XTP_ABOUT 5004
#define IDD_XTP_RESIZE 120
#define IDC_XTP_FIXED 1201
#define IDC_XTP_WIDE 1202
#define IDC_XTP_CORNER 1203
#define IDC_XTP_LIST 1204

#ifndef RC_INVOKED
// The colour of the icon IDI_XTP_RED.
const COLORREF kRed = RGB(220, 0, 0);
#endif
