#pragma once

// The reference grammar as it was before references were read as readers
// type them, kept for the tests alone: every standard form the engine
// writes must read back exactly as it did under it.

#include "bible/ReferenceGrammar.h"

namespace GrammarAtStart {

ReferenceItem ParseReference(const QString& reference);
QList<ReferenceItem> ParseReferenceList(const QString& references);
QString BookKey(const QString& name);

} // namespace GrammarAtStart
