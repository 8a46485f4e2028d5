#!/usr/bin/env python3
"""Prints the 24 mean-year solar-term moments of a year as C++ table rows.

Independent of the C++ code: exact rational arithmetic, the base moment
6 January 1900 02:05 plus (year - 1900) mean years of 31556925974.7 ms plus the
term's offset in minutes, rounded to whole milliseconds (halves to even).
Usage: solarterm_moments.py 2024
"""
import sys
from datetime import datetime, timedelta
from fractions import Fraction

MINUTES = [0, 21208, 42467, 63836, 85337, 107014, 128867, 150921, 173149, 195551,
           218072, 240693, 263343, 285989, 308563, 331033, 353350, 375494, 397447,
           419210, 440795, 462224, 483532, 504758]

year = int(sys.argv[1]) if len(sys.argv) > 1 else 2024
for n, minutes in enumerate(MINUTES):
    exact = (year - 1900) * Fraction("31556925974.7") + minutes * 60000
    ms = round(exact)  # round() of a Fraction rounds halves to even
    t = datetime(1900, 1, 6, 2, 5) + timedelta(milliseconds=ms)
    print(f"    {{{n:2}, {t.month:2}, {t.day:2}, {t.hour:2}, {t.minute:2}}}, // {t.second:02}.{t.microsecond // 1000:03}")
