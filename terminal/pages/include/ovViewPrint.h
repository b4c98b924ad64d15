// Command ids of the page window's printing.
#pragma once

#define ID_PRINT_PREVIEW 6007
#define ID_PRINT_PAGE 6008
#define ID_PRINT_TO_IMAGE 6009

// Sent to a window that prints itself (web page, fixed page, news pane): wParam TRUE for its
// own print preview, FALSE for its own print.
unsigned int GetSelfPrintMessage();
