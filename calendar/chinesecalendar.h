#pragma once
// Everything a day caption needs from the calendars: the Chinese calendar, the
// official days off of China and the public holidays of Japan.

#include "calendarnames.h"
#include "daynumber.h"
#include "festivals.h"
#include "japaneseholidays.h"
#include "lunar.h"
#include "officialdays.h"
#include "solarterms.h"
