#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// quorvane-cli lexicon H430|G2316|NUMBER|WORD [--greek]: the Strong's lexicon
// entry as its window shows it after Find (number, transliteration,
// pronunciation and definition on one line). A tag (H or G and a number)
// chooses its language; otherwise the number or word is looked up in the
// Hebrew lexicon, or when `greek` (--greek) in the Greek one. `words` are the
// words after "lexicon" (its options taken out). Exit code 0 when an entry
// was found, 1 when none was (one line on `err` says so), 2 on a usage error
// or when a lexicon file is missing or cannot be read (one line on `err`
// naming it).
int RunLexicon(const QString& home, const QStringList& words, bool greek, QByteArray& out, QByteArray& err);
