#pragma once
// Everything a day caption needs from the calendars: the Chinese calendar, the
// official days off of China and the public holidays of Japan.

#include "calendar/calendarnames.h"
#include "calendar/daynumber.h"
#include "calendar/festivals.h"
#include "calendar/japaneseholidays.h"
#include "calendar/lunar.h"
#include "calendar/officialdays.h"
#include "calendar/solarterms.h"
