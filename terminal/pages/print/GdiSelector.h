// CGdiSelector: selects a drawing object into a device context for a scope and selects the
// object it replaced back when it ends (while the context still has its handle).
#pragma once

#include <afxwin.h>

class CGdiSelector
{
public:
    CGdiSelector(CDC* pDC, CGdiObject* pObject);
    CGdiSelector(CDC* pDC, HGDIOBJ hObject);
    virtual ~CGdiSelector();

    // The object that was selected before, or null.
    HGDIOBJ GetOldObject() const { return m_hOld; }

private:
    void Select(CDC* pDC, HGDIOBJ hObject);

    BOOL m_bHasDC;
    CDC* m_pDC;
    BOOL m_bHasObject;
    HGDIOBJ m_hOld;

    CGdiSelector(const CGdiSelector&) = delete;
    CGdiSelector& operator=(const CGdiSelector&) = delete;
};
