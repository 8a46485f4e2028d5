#!/usr/bin/env python3
"""Builds the GB2312-to-Big5 table and the code-page indexes of i18n/.

Run from the repository root (development time only; the build uses the committed
output):

    python3 tools/gbbig5/gen_gbtobig5.py

Writes i18n/gbtobig5table.cpp, i18n/codepagetables.h, i18n/codepagetables.cpp and
i18n/traditionalwords.cpp and prints a summary.

Sources, all from Debian packages:
  - glibc charmaps GB2312, GBK and BIG5 (package "locales",
    /usr/share/i18n/charmaps). BIG5 there is Microsoft's code page 950, the code
    page of a Traditional Chinese system.
  - OpenCC's Simplified-to-Traditional data (packages "libopencc-data" for the
    dictionaries and "opencc" for the opencc and opencc_dict tools):
    STCharacters, TWVariants, and the phrase-aware conversion s2tw.json.
  - The Unicode character names of Python's unicodedata (box-drawing shapes).

Rules for the entry of each GB2312 position (first byte 0xA1..0xF7, second byte
0xA1..0xFE):
  1. A position GB2312 leaves unassigned is 0x2020 (two blanks).
  2. Otherwise the first candidate that Big5 encodes wins:
     a. the traditional form that the calendar's own words need
        (calendar_words.txt converted with OpenCC's phrase dictionary);
     b. OpenCC's traditional forms of the character (or the character itself where
        OpenCC has none), in OpenCC's order, each in its Taiwan variant first;
     c. the character itself (as glibc's GB2312 reads it, then as GBK reads it);
     d. for a heavy or mixed box-drawing character, the double-line character of the
        same shape (heavy -> double, light -> single).
     Box-drawing characters take their code in Big5's extension area 0xF9xx where
     they have one there, so that all of them come from one set of glyphs; other
     characters take their reversible code.
  3. No candidate: 0x2020.
  4. The fixed rows below are data of the program and hold regardless of the rules;
     the generator lists each one that overrides a rule.

Whole words for the screen: every calendar word is converted with OpenCC's phrase
conversion and, character by character, with the finished table. Where the two
differ (a fixed row such as 冬 -> 鼕 or 历 -> 歷 gives a form a Traditional Chinese
reader would not write in that word), the word and OpenCC's form go into
traditionalwords.cpp, which the display path prefers to the table.
"""

import argparse
import gzip
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

ROWS = range(0xA1, 0xF8)
CELLS = range(0xA1, 0xFF)
TABLE_SIZE = len(ROWS) * len(CELLS)  # 8178
BLANKS = 0x2020

# Fixed entries: GB2312 pair -> Big5 code.
FIXED = {
    0xA1A1: 0x2020,  # ideographic space -> two blanks
    0xA1A2: 0xA142,  # 、
    0xA3B1: 0xA2B0,  # １
    0xA7A1: 0x2020,  # Cyrillic А -> two blanks
    0xA9A5: 0xF9F9,  # ━ -> ═
    0xB0A1: 0xB0DA,  # 啊
    0xB6AC: 0xC35D,  # 冬 -> 鼕
    0xB9FA: 0xB0EA,  # 国 -> 國
    0xBDDA: 0xB860,  # 节 -> 節
    0xC0FA: 0xBEFA,  # 历 -> 歷
    0xC1FA: 0xC073,  # 龙 -> 龍
    0xC5A9: 0xB941,  # 农 -> 農
    0xC8F2: 0xB67C,  # 闰 -> 閏
    0xD6D0: 0xA4A4,  # 中
    0xF7FE: 0x2020,  # 齄 -> two blanks
}

HERE = os.path.dirname(os.path.abspath(__file__))


def read_charmap(path):
    """Returns (bytes -> unicode, unicode -> [(bytes, reversible)])."""
    decode, encode = {}, {}
    pattern = re.compile(r'^(%IRREVERSIBLE%)?<U([0-9A-Fa-f]+)>\s+((?:/x[0-9a-fA-F]{2})+)')
    with gzip.open(path, 'rt', encoding='latin-1') as f:
        for line in f:
            m = pattern.match(line)
            if not m:
                continue
            code = bytes(int(x, 16) for x in m.group(3).split('/x')[1:])
            if len(code) != 2:
                continue
            uni = int(m.group(2), 16)
            decode.setdefault(code, uni)
            encode.setdefault(uni, []).append((code, m.group(1) is None))
    return decode, encode


def read_opencc_dict(opencc_dir, name, workdir):
    """Dumps an OpenCC .ocd2 dictionary to text and returns key -> [values]."""
    out = os.path.join(workdir, name + '.txt')
    subprocess.run(['opencc_dict', '-i', os.path.join(opencc_dir, name + '.ocd2'),
                    '-o', out, '-f', 'ocd2', '-t', 'text'], check=True)
    table = {}
    with open(out, encoding='utf-8') as f:
        for line in f:
            key, _, values = line.rstrip('\n').partition('\t')
            table[key] = values.split(' ')
    return table


def read_calendar_words(path):
    words, stems, branches = [], [], []
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.startswith('#'):
                continue
            parts = line.split()
            if parts and parts[0] == 'STEMS':
                stems = parts[1:]
            elif parts and parts[0] == 'BRANCHES':
                branches = parts[1:]
            else:
                words += parts
    # Stems and branches only ever appear as the sixty year names, stem (y mod 10)
    # with branch (y mod 12); alone, a branch may read as another word (丑 as 醜).
    words += [stems[i % 10] + branches[i % 12] for i in range(60)]
    return words


def phrase_conversion(words, opencc_dir):
    """OpenCC's phrase-aware Simplified-to-Traditional (Taiwan) form of each word."""
    config = os.path.join(opencc_dir, 's2tw.json')
    return subprocess.run(['opencc', '-c', config], input='\n'.join(words),
                          capture_output=True, text=True, check=True).stdout.split('\n')


def calendar_preferences(words, opencc_dir):
    """Simplified character -> the traditional character the calendar words need."""
    converted = phrase_conversion(words, opencc_dir)
    seen = {}
    for word, trad in zip(words, converted):
        if len(word) != len(trad):
            sys.exit(f'phrase conversion changed the length of {word!r}: {trad!r}')
        for s, t in zip(word, trad):
            seen.setdefault(s, set()).add(t)
    conflicts = {s: ts for s, ts in seen.items() if len(ts) > 1}
    if conflicts:
        sys.exit(f'calendar words need different forms of one character: {conflicts}')
    return {s: next(iter(ts)) for s, ts in seen.items()}, len(set(''.join(words)))


def box_counterpart(ch):
    """The double-line box-drawing character of the same shape, or None."""
    try:
        name = unicodedata.name(ch)
    except ValueError:
        return None
    if not name.startswith('BOX DRAWINGS ') or 'HEAVY' not in name:
        return None
    words = ['DOUBLE' if w == 'HEAVY' else 'SINGLE' if w == 'LIGHT' else w for w in name.split()]
    try:
        return unicodedata.lookup(' '.join(words))
    except KeyError:
        return None


def big5_code(uni, big5_encode):
    codes = big5_encode.get(uni)
    if not codes:
        return None
    if 0x2500 <= uni <= 0x257F:
        for code, _ in codes:
            if code[0] == 0xF9:
                return code[0] << 8 | code[1]
    for code, reversible in codes:
        if reversible:
            return code[0] << 8 | code[1]
    return codes[0][0][0] << 8 | codes[0][0][1]


def build(args):
    gb_decode, _ = read_charmap(os.path.join(args.charmaps, 'GB2312.gz'))
    gbk_decode, _ = read_charmap(os.path.join(args.charmaps, 'GBK.gz'))
    big5_decode, big5_encode = read_charmap(os.path.join(args.charmaps, 'BIG5.gz'))
    with tempfile.TemporaryDirectory() as workdir:
        st_chars = read_opencc_dict(args.opencc, 'STCharacters', workdir)
        tw_variants = read_opencc_dict(args.opencc, 'TWVariants', workdir)
    words = read_calendar_words(os.path.join(HERE, 'calendar_words.txt'))
    prefs, calendar_chars = calendar_preferences(words, args.opencc)

    table = []
    gb_unicode = []  # (unicode, index), both readings of a position
    stats = dict(unassigned=0, same=0, different=0, blank=0)
    overridden = []
    for b1 in ROWS:
        for b2 in CELLS:
            index = len(table)
            pair = bytes((b1, b2))
            uni = gb_decode.get(pair)
            if uni is None:
                entry, target = BLANKS, None
            else:
                readings = [uni] + [u for u in [gbk_decode.get(pair)] if u not in (None, uni)]
                gb_unicode += [(u, index) for u in readings]
                ch = chr(uni)
                candidates = []
                if ch in prefs:
                    candidates.append(prefs[ch])
                for t in st_chars.get(ch, [ch]):
                    candidates += tw_variants.get(t, []) + [t]
                candidates += [chr(u) for u in readings]
                counterpart = box_counterpart(ch)
                if counterpart:
                    candidates.append(counterpart)
                entry, target = BLANKS, None
                for c in candidates:
                    code = big5_code(ord(c), big5_encode)
                    if code is not None:
                        entry, target = code, ord(c)
                        break
            key = b1 << 8 | b2
            if key in FIXED and FIXED[key] != entry:
                overridden.append((key, entry, FIXED[key]))
                entry = FIXED[key]
                target = big5_decode[bytes((entry >> 8, entry & 0xFF))] if entry != BLANKS else None
            if uni is None:
                stats['unassigned'] += 1
            elif entry == BLANKS:
                stats['blank'] += 1
            elif target in (uni, gbk_decode.get(pair)):
                stats['same'] += 1
            else:
                stats['different'] += 1
            table.append(entry)
    assert len(table) == TABLE_SIZE
    for key, value in FIXED.items():
        assert table[(key >> 8) * 94 + (key & 0xFF) - 15295] == value

    big5_unicode = sorted({(code, big5_decode[bytes((code >> 8, code & 0xFF))])
                           for code in table if code != BLANKS})
    gb_unicode.sort()
    for (u1, i1), (u2, i2) in zip(gb_unicode, gb_unicode[1:]):
        assert u1 != u2, f'U+{u1:04X} read from two positions'

    uncovered = [c for c in sorted(set(''.join(words)))
                 if ord(c) >= 0x80 and not any(u == ord(c) for u, _ in gb_unicode)]
    # The words whose characters the table gives otherwise than the phrase conversion.
    index_of = dict(gb_unicode)
    def by_table(word):
        out = ''
        for c in word:
            if ord(c) < 0x80:
                out += c
                continue
            code = table[index_of[ord(c)]]
            out += '  ' if code == BLANKS else chr(big5_decode[bytes((code >> 8, code & 0xFF))])
        return out
    whole_words = sorted({(w, t) for w, t in zip(words, phrase_conversion(words, args.opencc))
                          if by_table(w) != t}, key=lambda p: (-len(p[0]), p[0]))
    write_table(args.out, table)
    write_indexes(args.out, gb_unicode, big5_unicode)
    write_whole_words(args.out, whole_words)
    print(f'entries: {len(table)}; with a Big5 code: {stats["same"] + stats["different"]} '
          f'({stats["same"]} same character, {stats["different"]} traditional form); '
          f'0x2020: {stats["unassigned"] + stats["blank"]} ({stats["unassigned"]} unassigned, '
          f'{stats["blank"]} without counterpart)')
    print(f'calendar words: {len(words)} using {calendar_chars} characters; '
          f'not in GB2312: {"".join(uncovered) or "none"}')
    for key, rule, fixed in overridden:
        print(f'fixed row {key:04X}: rules gave {rule:04X}, table holds {fixed:04X}')
    print(f'GB2312 readings: {len(gb_unicode)}; Big5 codes used: {len(big5_unicode)}')
    print('whole words for the screen: ' + ', '.join(f'{w} -> {t}' for w, t in whole_words))


HEADER = '''\
// Generated by tools/gbbig5/gen_gbtobig5.py from glibc's GB2312, GBK and BIG5
// charmaps and OpenCC's Simplified-to-Traditional data. Do not edit: change the
// generator and run `python3 tools/gbbig5/gen_gbtobig5.py` from the repository root
// (needs the Debian packages locales, opencc and libopencc-data).
'''


def write_table(out, table):
    lines = [HEADER, '#include "i18n/gb2312tobig5.h"', '', 'namespace vostrel {', '',
             '// Entry (b1 - 0xA1) * 94 + (b2 - 0xA1): the Big5 code for GB2312 pair b1 b2,',
             '// or 0x2020 (two blanks) where there is none.',
             '// clang-format off',
             'constexpr std::array<std::uint16_t, kGbToBig5TableSize> GbToBig5Table = {']
    for r, b1 in enumerate(ROWS):
        lines.append(f'    // row 0x{b1:02X}')
        row = table[r * 94:(r + 1) * 94]
        for i in range(0, 94, 16):
            lines.append('    ' + ' '.join(f'0x{v:04X},' for v in row[i:i + 16]))
    lines += ['};', '// clang-format on', '', '} // namespace vostrel', '']
    with open(os.path.join(out, 'gbtobig5table.cpp'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))


def write_pairs(lines, name, size_name, pairs):
    lines.append(f'constexpr std::array<CodePair, {size_name}> {name} = {{{{')
    for i in range(0, len(pairs), 8):
        lines.append('    ' + ' '.join(f'{{0x{a:04X}, 0x{b:04X}}},' for a, b in pairs[i:i + 8]))
    lines.append('}};')


def write_indexes(out, gb_unicode, big5_unicode):
    header = [HEADER, '#pragma once', '', '#include <array>', '#include <cstddef>',
              '#include <cstdint>', '', 'namespace vostrel::codepage {', '',
              'struct CodePair {', '    std::uint16_t key;', '    std::uint16_t value;', '};', '',
              f'inline constexpr std::size_t kGbReadingCount = {len(gb_unicode)};',
              f'inline constexpr std::size_t kBig5CodeCount = {len(big5_unicode)};', '',
              '// Unicode scalar -> index of its GB2312 pair in GbToBig5Table, sorted by scalar.',
              '// A1A4 and A1AA appear twice: as glibc\'s GB2312 and as GBK reads them.',
              'extern const std::array<CodePair, kGbReadingCount> kGbIndexByUnicode;', '',
              '// Big5 code -> Unicode scalar for every code GbToBig5Table holds, sorted by code.',
              'extern const std::array<CodePair, kBig5CodeCount> kUnicodeByBig5;', '',
              '} // namespace vostrel::codepage', '']
    with open(os.path.join(out, 'codepagetables.h'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(header))
    lines = [HEADER, '#include "i18n/codepagetables.h"', '', 'namespace vostrel::codepage {', '',
             '// clang-format off']
    write_pairs(lines, 'kGbIndexByUnicode', 'kGbReadingCount', gb_unicode)
    lines.append('')
    write_pairs(lines, 'kUnicodeByBig5', 'kBig5CodeCount', big5_unicode)
    lines += ['// clang-format on', '', '} // namespace vostrel::codepage', '']
    with open(os.path.join(out, 'codepagetables.cpp'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))


WORDS_HEADER = '''\
// Generated by tools/gbbig5/gen_gbtobig5.py: the calendar words whose traditional
// form in OpenCC's phrase conversion (s2tw) differs from the character table's. Do
// not edit: change the generator or tools/gbbig5/calendar_words.txt and run
// `python3 tools/gbbig5/gen_gbtobig5.py` from the repository root (needs the Debian
// packages locales, opencc and libopencc-data).
'''


def write_whole_words(out, pairs):
    lines = [WORDS_HEADER, '#include "i18n/traditionaldisplay.h"', '', '#include <iterator>', '',
             'namespace vostrel {', '',
             '// Simplified word (UTF-8) and the traditional form the screen shows for it, the',
             '// longest words first.', '// clang-format off',
             'const TraditionalWord kTraditionalWords[] = {']
    for w, t in pairs:
        lines.append(f'    {{"{w}", "{t}"}},')
    lines += ['};', '// clang-format on', '',
              'const std::size_t kTraditionalWordCount = std::size(kTraditionalWords);', '',
              '} // namespace vostrel', '']
    with open(os.path.join(out, 'traditionalwords.cpp'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--charmaps', default='/usr/share/i18n/charmaps')
    parser.add_argument('--opencc', default='/usr/share/opencc')
    parser.add_argument('--out', default=os.path.join(HERE, '..', '..', 'i18n'))
    build(parser.parse_args())


if __name__ == '__main__':
    main()
