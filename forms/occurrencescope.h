#pragma once
// The question a calendar asks before changing or deleting one occurrence of a
// repeating plan: this one, or all of them.

class QWidget;

namespace vostrel {

enum class OccurrenceScope { Cancel, ThisOne, All };

// Asks modally in the language of textBase; `deleting` picks the question's words.
// The real question of the services (forms/services.h).
OccurrenceScope AskOccurrenceScope(QWidget *parent, int textBase, bool deleting);

} // namespace vostrel
