#pragma once
// Resource ids of the GDI tests (range 4000-4999).

// 16 x 8 strip of two 8 x 8 images on magenta (the mask colour): image 0 is a red 4 x 4
// square at (2, 2); image 1 is green with a magenta top-left pixel.
#define IDB_GDI_STRIP           4000
