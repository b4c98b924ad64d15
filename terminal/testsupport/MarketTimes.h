#pragma once
// Times of the trading day as the tests' ticks carry them: seconds since midnight.
#include <windows.h>

// The market's open, 09:00.
const INT32 k0900 = 9 * 3600;
