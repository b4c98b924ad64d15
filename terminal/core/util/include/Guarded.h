#pragma once
// Runs a step that allocates: an allocation exception (CException or std::bad_alloc) is
// swallowed and gives FALSE; otherwise the step's own result.
#include <afxwin.h>

#include <new>

template <class F> BOOL Guarded(F f)
{
    try {
        return f();
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return FALSE;
}
