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
    if (sourceText == nullptr || *sourceText == '\0')
        return QString();
    return Open + QString::fromUtf8(sourceText) + Close;
}
