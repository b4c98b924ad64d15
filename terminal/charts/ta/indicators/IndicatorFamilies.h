#pragma once
// The creation function of each indicator family. Each answers a new object for an id of its
// own family, constructed with the id, the symbol type, p1, p2, p3, the owning engine and the
// parameter text, and null for any other id or when memory runs out (nothing is thrown).
#include "IndicatorBase.h"

// 3001-3010: averages, alligator, MA channel, Bollinger band, SAR (PriceOverlays.cpp).
CIndicatorBase* CreateOverlayIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, LPCSTR pszParam,
                                       CTAObj* pOwner);
// 2001-2006 (VolumeIndicators.cpp).
CIndicatorBase* CreateVolumeIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, LPCSTR pszParam,
                                      CTAObj* pOwner);
// 1001-1012 (MomentumIndicators.cpp).
CIndicatorBase* CreateMomentumIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, LPCSTR pszParam,
                                        CTAObj* pOwner);
// 1013-1019 (DirectionalIndicators.cpp).
CIndicatorBase* CreateDirectionalIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, LPCSTR pszParam,
                                           CTAObj* pOwner);
// 1020 (ThreeLineBreak.cpp).
CIndicatorBase* CreateThreeLineBreak(int nID, int nSymbolType, int nP1, int nP2, int nP3, LPCSTR pszParam,
                                     CTAObj* pOwner);
// 1-40 and 201-213 (DataFedIndicators.cpp).
CIndicatorBase* CreateDataFedIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, LPCSTR pszParam,
                                       CTAObj* pOwner);
