#pragma once

// The numbered interface texts in four languages (UTF-8). Text n of the active
// language is Text(TextBase, n); numbers run from 1 to kTextCount.

#include <string>

namespace vostrel {

// The language numbers read from the configuration; text n of a language is the
// entry TextBase + n.
inline constexpr int kTextBaseSimplifiedChinese = 10000;
inline constexpr int kTextBaseEnglish = 20000;
inline constexpr int kTextBaseTraditionalChinese = 30000;
inline constexpr int kTextBaseJapanese = 40000;

inline constexpr int kTextCount = 98;

// Text 27: the publisher's page, built from the shared host constant.
inline constexpr int kPublisherLinkText = 27;

bool IsKnownTextBase(int textBase);

// Text n of the language textBase. A number the language lacks, a number outside
// 1..kTextCount or an unknown textBase gives the empty text: a missing text is never
// an error, the control just shows nothing.
std::string Text(int textBase, int n);

} // namespace vostrel
