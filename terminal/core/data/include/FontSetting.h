#pragma once
// CFontSetting: the program's text and digit font faces and the fonts made from them, one
// per size (10 to 32), cached until freed. Initialised at start with the default faces
// (strings 36021 and 36022) and freed at exit.
#include <afxwin.h>

class CFontSetting
{
public:
    enum
    {
        MinSize = 10,
        MaxSize = 32
    };

    CFontSetting();
    ~CFontSetting();

    // Default faces from the string table; cached fonts dropped.
    void Init();
    // Deletes the cached fonts.
    void Free();

    // An empty name is ignored; a new face drops the cached fonts of that kind.
    void SetTextFace(LPCTSTR pszName);
    void SetDigitFace(LPCTSTR pszName);
    CString GetTextFace() const { return m_strTextFace; }
    CString GetDigitFace() const { return m_strDigitFace; }

    // The font of a size (clamped to 10..32), made on first use; null when it cannot be made.
    CFont* GetTextFont(int nSize);
    CFont* GetDigitFont(int nSize);

    static int GetMinSize() { return MinSize; }
    static int GetMaxSize() { return MaxSize; }
    // 14 below a screen width of 1024 pixels, 15 at 1024, 16 above.
    static int GetDefaultSize();
    static int DefaultSizeForWidth(int cxScreen);

private:
    CFontSetting(const CFontSetting&) = delete;
    CFontSetting& operator=(const CFontSetting&) = delete;
    CFont* GetFont(CFont** ppCache, const CString& strFace, int nSize);
    void FreeCache(CFont** ppCache);

    CString m_strTextFace;
    CString m_strDigitFace;
    CFont* m_pTextFonts[MaxSize + 1];
    CFont* m_pDigitFonts[MaxSize + 1];
};

CFontSetting& GetFontSetting();
// Start and exit steps of the application object.
void InitFontSettings();
void FreeFontSettings();

// Texts of the default faces when the string table lacks them.
CString GetDefaultTextFace();
CString GetDefaultDigitFace();
