#pragma once
// Everything a day caption needs from the Chinese calendar.

#include "calendar/calendarnames.h"
#include "calendar/daynumber.h"
#include "calendar/festivals.h"
#include "calendar/lunar.h"
#include "calendar/solarterms.h"
