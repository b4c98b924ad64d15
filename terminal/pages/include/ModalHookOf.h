// CModalHookOf: one modal hook per class T, with which tests answer T's dialog without a person.
// The hook gets the object and returns the result DoModal would have (IDOK, IDCANCEL).
#pragma once

#include <afxwin.h>

template <class T>
class CModalHookOf
{
public:
    typedef INT_PTR (*ModalHook)(T& owner);

    // Sets the hook of T (NULL: the dialog runs itself); the old one comes back.
    static ModalHook SetModalHook(ModalHook pfn)
    {
        ModalHook pOld = Hook();
        Hook() = pfn;
        return pOld;
    }

protected:
    // Runs the hook on owner when one is set: TRUE and its result in nResult.
    static BOOL RunModalHook(T& owner, INT_PTR& nResult)
    {
        if (Hook() == NULL)
            return FALSE;
        nResult = Hook()(owner);
        return TRUE;
    }

private:
    static ModalHook& Hook()
    {
        static ModalHook s_pfn = NULL;
        return s_pfn;
    }
};
