// Anchors the workbook library until its writers arrive.
#include "core/workbook/SheetWriter.h"
