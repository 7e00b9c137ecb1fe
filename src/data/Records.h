#pragma once
// Placeholder records kept in GSetting's lists. Each belongs to the store or screen that
// reads and writes it; that work fills in the fields (and may move the record to its own
// header). Only what the settings blackboard itself needs is here.

#include <string>

#include "data/Achievement.h"
#include "data/Challenge.h"
#include "data/SaleItem.h"
#include "data/ShopItem.h"
#include "data/Song.h"

// One row of the device file browser (ui/FileSelector.h).
class FileObject;
