// Command ids of the page window's printing.
#pragma once

#define ID_PRINT_PREVIEW 6007
#define ID_PRINT_PAGE 6008
#define ID_PRINT_TO_IMAGE 6009

// Sent to a window that prints itself (web page, fixed page, news pane): wParam TRUE for its
// own print preview, FALSE for its own print.
unsigned int GetSelfPrintMessage();

class CPrintDialog;
class CWnd;
// The page window's print dialog settings: pages 1 to 1 of 1 to 0xFFFF, template 8433.
void InitViewPrintDialog(CPrintDialog* pDlg);
// The application's printer orientation (1 portrait, 2 landscape); FALSE without a printer.
int SetAppPrintOrientation(int nOrientation);
// The application's print frame while a preview starts or ends.
void SetAppPrintFrame(CWnd* pFrame);
