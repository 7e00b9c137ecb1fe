#pragma once
// The kind of an obstacle point; declared with the point record the road objects share.
#include "run/CSplinePoint.h"
