#pragma once
// Windows part of the MFC-compatible layer: GDI, windows, applications, documents, dialogs
// and the standard controls.
#include "afx.h"
#include "afxres.h"
#include "afxgdi.h"
#include "afxwnd.h"
#include "afxdlg.h"
