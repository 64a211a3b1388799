#include "bible/clsSeparation.h"

#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"

void clsSeparation::SetSeparator(const QString& separator)
{
    if (separator.isEmpty())
        return;
    m_separator = separator;
    Recount();
}

void clsSeparation::SetPhrase(const QString& phrase)
{
    m_phrase = phrase;
    Recount();
}

void clsSeparation::Recount()
{
    m_maxItems = CountOccurrences(m_phrase, m_separator, true) + 1;
}

QString clsSeparation::Item(int n) const
{
    if (m_phrase.isEmpty())
        return QString();
    if (n > m_maxItems || n < 1)
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange);
    const QString framed = m_separator + m_phrase + m_separator;
    const int a = FindOccurrence(n, framed, m_separator);
    const int b = FindOccurrence(n + 1, framed, m_separator);
    if (a == 0 || b == 0)
        return QString();
    return m_phrase.mid(a - 1, b - a - m_separator.size());
}
