#pragma once
// The question a calendar asks before changing or deleting one occurrence of a
// repeating plan: this one, or all of them.

#include <functional>

class QWidget;

namespace vostrel {

enum class OccurrenceScope { Cancel, ThisOne, All };

// Asks modally in the language of textBase; `deleting` picks the question's words.
OccurrenceScope AskOccurrenceScope(QWidget *parent, int textBase, bool deleting);
// Replaces the question (tests answer it); empty restores the dialog.
void SetOccurrenceScopeHandler(std::function<OccurrenceScope(bool deleting)> handler);

} // namespace vostrel
