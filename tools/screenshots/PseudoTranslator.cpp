#include "PseudoTranslator.h"

const QString PseudoTranslator::Open = QStringLiteral("\u27E6");
const QString PseudoTranslator::Close = QStringLiteral("\u27E7");

bool PseudoTranslator::Marked(const QString& text)
{
    // A text cut short (a message box shows a long text's first lines) keeps
    // only its opening marker.
    return text.contains(Open);
}

QString PseudoTranslator::translate([[maybe_unused]] const char* context, const char* sourceText,
                                    [[maybe_unused]] const char* disambiguation, [[maybe_unused]] int n) const
{
    const QString source = QString::fromUtf8(sourceText);
    if (source.isEmpty())
        return source;
    return Open + source + Close;
}
