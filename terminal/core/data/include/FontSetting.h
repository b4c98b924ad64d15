#pragma once
// CFontSetting: the fonts of one pane mode (or of the main frame's bars): a ladder size (0 =
// not set: the default size, and no stepping), a text face and a digit face (empty = the
// manager's face of the kind), and nine slots that remember the fonts handed out last: slots
// 0-2 kinds 0-2 at the size, 3-5 at a larger size, 6-8 at a smaller one. The owner stores size
// and faces under FontSize, TextFontFace and DigitFontFace; the slots are never stored.
#include <afxwin.h>

#include "FontEntry.h"
#include "FontMgr.h"
#include "FontRef.h"

class CFontSetting
{
public:
    enum
    {
        SlotCount = 9,
        // Commands served through the setting.
        CmdLargerFont = 6105,
        CmdSmallerFont = 6106,
        CmdDefaultFont = 6107
    };

    CFontSetting();
    CFontSetting(const CFontSetting& other);
    // Size, faces and the nine slots (each slot's binding is shared, not a new font).
    CFontSetting& operator=(const CFontSetting& other);

    int GetSize() const { return m_nSize; }
    void SetSize(int nSize) { m_nSize = nSize; }
    CString GetTextFace() const { return m_strTextFace; }
    void SetTextFace(LPCTSTR pszFace) { m_strTextFace = pszFace != NULL ? pszFace : ""; }
    CString GetDigitFace() const { return m_strDigitFace; }
    void SetDigitFace(LPCTSTR pszFace) { m_strDigitFace = pszFace != NULL ? pszFace : ""; }

    // Takes the system parameters' default size; 1 when the size changed.
    int ResetSize();
    BOOL CanEnlarge() const;
    BOOL CanShrink() const;
    // One ladder step up or down; 1 when the size changed.
    int Enlarge();
    int Shrink();
    // Enables command 6105 by CanEnlarge and 6106 by CanShrink; other commands are left alone.
    void OnUpdateFontSize(CCmdUI* pCmdUI) const;
    // Command 6105 steps up, 6106 down, any other takes the default size; 1 when the size changed.
    int OnFontSize(UINT nID);

    // The font of a kind at the setting's size, nSteps larger, or nSteps smaller; NULL when it
    // cannot be made. With bBuiltInFaces the built-in faces replace the setting's own. The
    // entry stays the manager's.
    CFontEntry* GetFont(int nKind, BOOL bBuiltInFaces = FALSE);
    CFontEntry* GetFontAt(int nSteps, int nKind, BOOL bBuiltInFaces = FALSE);
    CFontEntry* GetFontBelow(int nSteps, int nKind, BOOL bBuiltInFaces = FALSE);
    // The same fonts made anew without the cache or a slot: the caller deletes them.
    CFontEntry* NewFont(int nKind, BOOL bBuiltInFaces = FALSE);
    CFontEntry* NewFontAt(int nSteps, int nKind, BOOL bBuiltInFaces = FALSE);
    CFontEntry* NewFontBelow(int nSteps, int nKind, BOOL bBuiltInFaces = FALSE);

    const CFontRef& GetSlot(int nSlot) const { return m_slots[nSlot]; }

private:
    int StepOnce(BOOL bUp);
    CString FaceOf(int nKind, BOOL bBuiltInFaces) const;
    CFontEntry* GetFromSlot(int nSlotBase, int nSize, int nKind, BOOL bBuiltInFaces);
    CFontEntry* NewAt(int nSize, int nKind, BOOL bBuiltInFaces) const;

    int m_nSize;
    CString m_strTextFace;
    CString m_strDigitFace;
    CFontRef m_slots[SlotCount];
};

// The one setting of the main frame's price-inspect and news bars.
CFontSetting& GetBarFontSetting();
