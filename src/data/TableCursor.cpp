#include "TableCursor.h"
