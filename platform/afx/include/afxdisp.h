#pragma once
// OLE automation helpers; COleDateTime lives with the other time classes.
#include "afx.h"
#include <ole2.h>
#include <oleauto.h>
