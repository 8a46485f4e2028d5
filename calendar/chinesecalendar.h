#pragma once
// Everything a day caption needs from the Chinese calendar.

#include "calendarnames.h"
#include "daynumber.h"
#include "festivals.h"
#include "lunar.h"
#include "solarterms.h"
