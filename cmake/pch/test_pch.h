// Precompiled for the test programs, after the common headers: the test framework.
#include <gtest/gtest.h>
