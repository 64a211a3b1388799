#pragma once

// The marking translator of `quorvane-screenshots --pseudo-translate`: every
// text that goes through tr() or QCoreApplication::translate() comes back
// wrapped in markers, so that a text shown without them did not go through
// the translation and would stay English in any translation of the program.
// The text inside the markers is the English one, so "&" access keys and
// "%1" placeholders keep working.
#include <QString>
#include <QTranslator>

class PseudoTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    static const QString Open;  // the marker before a translated text
    static const QString Close; // the marker after it

    // True when `text` holds a translated text, or the start of one.
    static bool Marked(const QString& text);

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};
