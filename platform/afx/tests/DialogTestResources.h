/*
 * Numbers the templates, controls and strings that the dialog tests refer to. Each group keeps to
 * its own hundred: data exchange 3000, controls 3100, property pages 3200, modeless 3300, strings
 * 3500. The number 3998 has to stay free, because a test uses it as a template that does not
 * exist.
 */
#pragma once
// Resource ids of the dialog tests (range 3000-3999).

// Data exchange dialog
#define IDD_DLG_DATA            3000
#define IDC_DLG_LABEL           3010
#define IDC_DLG_NAME            3011
#define IDC_DLG_COUNT           3012
#define IDC_DLG_PRICE           3013
#define IDC_DLG_UNITS           3014
#define IDC_DLG_ENABLE          3015
// The three radio ids must stay consecutive and in this order: CheckRadioButton and
// GetCheckedRadioButton treat the first and last as the ends of a range.
#define IDC_DLG_RADIO1          3016
#define IDC_DLG_RADIO2          3017
#define IDC_DLG_RADIO3          3018
#define IDC_DLG_KIND            3019
#define IDC_DLG_SYMBOL          3020
#define IDC_DLG_LIST            3021
#define IDC_DLG_SCROLL          3022
#define IDC_DLG_SLIDER          3023
#define IDC_DLG_APPLY           3024

// Controls dialog
#define IDD_DLG_CONTROLS        3100
#define IDC_CTL_CHECKLIST       3101
#define IDC_CTL_LISTVIEW        3102
#define IDC_CTL_TREE            3103
#define IDC_CTL_TAB             3104
#define IDC_CTL_SPINEDIT        3105
#define IDC_CTL_SPIN            3106
#define IDC_CTL_PROGRESS        3107
#define IDC_CTL_EDIT            3108
#define IDC_CTL_COMBO           3109
#define IDC_CTL_LISTBOX         3110
#define IDC_CTL_MULTILIST       3111
#define IDC_CTL_BUTTON          3112

// Property pages
#define IDD_DLG_PAGE_GENERAL    3200
#define IDC_PAGE_NAME           3210
#define IDC_PAGE_SHOW           3211
#define IDD_DLG_PAGE_ADVANCED   3201
#define IDC_PAGE_LIMIT          3220

// Modeless dialog
#define IDD_DLG_MODELESS        3300
#define IDC_MODELESS_BUTTON     3301
#define IDC_MODELESS_EDIT       3302

// Strings
#define IDS_DLG_TEXT_FILTER     3500
#define IDS_DLG_PAGE_CAPTION    3501
