#pragma once
// One reward of a daily task or an activity reward box (a value record, copied wherever it
// goes); defined with the configuration enumerations it shares with the tables.

#include "data/config/ConfigEnums.h"
