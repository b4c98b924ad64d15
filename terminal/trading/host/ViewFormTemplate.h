#pragma once
// The trading views' forms: the child controls of a dialog resource (DIALOGEX) made in a view
// window at their dialog-unit places, measured in the form's own font. Controls the view already
// has (by id) are left as they are.
#include <afxwin.h>

// The controls made (0 when the resource is missing or broken); pSize gets the form's size in
// pixels when given.
int ViewCreateFormControls(CWnd* pView, UINT nTemplate, CSize* pSize = NULL);
// The dialog-unit base of a form font (points, face): horizontal and vertical pixels per 4 and 8
// units.
CSize ViewFormBaseUnits(int nPoints, LPCWSTR pszFace);
