// ovCommon: the program-wide error record and message boxes.
//
// An error is a number (the id of the program's string that describes it), optionally with the
// text of a file exception or a system error. Boxes carry the caption set by ovSetCaption.
//
// Boxes can be answered without a person: ovSetMessageAnswer(answer) from code, or the
// environment variable OV_MSGBOX_ANSWER (a button id) for a whole process; each box is then
// recorded instead of shown, and appended to the file named by OV_MSGBOX_LOG when that is set.
#pragma once

#include <afx.h>

class CException;

// Records an error code; file and line of the caller may be null / 0.
void _ovSetErrCode(UINT nCode, LPCSTR pszFile, int nLine);
// Records an exception (a file exception keeps its cause, OS error and file name).
void _ovSetErrException(CException* pEx, LPCSTR pszFile, int nLine);

#define ovSetErrCode(code) _ovSetErrCode((code), __FILE__, __LINE__)
#define ovSetErrException(ex) _ovSetErrException((ex), __FILE__, __LINE__)

void ovResetErrCode();
// The recorded code: 0 when none; the code of an exception is the string id given below.
UINT ovGetErrCode();
// The text of the recorded error: the program's string of the code, or the exception's text.
CString ovGetErrString();
// Same into a buffer of nSize bytes (always terminated); returns the length copied.
int ovGetErrString(LPSTR pszBuf, int nSize);

// Code recorded for an exception whose class gives no code of its own.
const UINT OV_ERR_EXCEPTION = 20002;

// Caption of every box (empty: the program's module name).
void ovSetCaption(LPCSTR pszCaption);
CString ovGetCaption();

// Shows a box with the text; returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO ...).
int ovShowMessageStr(HWND hOwner, LPCSTR pszText, UINT nType);
// Shows the program's string nID, formatted with the arguments (printf rules).
int ovShowMessage(HWND hOwner, UINT nID, UINT nType, ...);
// Shows the recorded error's text with the stop icon.
int ovShowErrMessage(HWND hOwner);

// Answering boxes without a person. nAnswer 0 shows boxes again.
void ovSetMessageAnswer(int nAnswer);
// Boxes recorded since the last ovClearMessageLog (text, caption and type of each).
struct OVMessageRecord
{
    CString strText;
    CString strCaption;
    UINT nType;
};
int ovGetMessageCount();
BOOL ovGetMessage(int nIndex, OVMessageRecord* pRecord);
void ovClearMessageLog();
