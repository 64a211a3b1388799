#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// quorvane-cli lexicon H430|G2316|NUMBER|WORD [--greek]: the Strong's lexicon
// entry as its window shows it after Find (number, transliteration,
// pronunciation and definition on one line). A tag (H or G and a number)
// chooses its language; otherwise the number or word is looked up in the
// Hebrew lexicon, or with --greek in the Greek one ("--" ends the options).
// `words` are the arguments after "lexicon". Exit code 0 when an entry was
// found, 1 when none was, 2 on a usage error or when a lexicon file is
// missing or cannot be read (one line on `err` naming it).
int RunLexicon(const QString& home, const QStringList& words, QByteArray& out, QByteArray& err);
