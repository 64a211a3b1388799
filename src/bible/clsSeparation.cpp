/*
 * Splits a phrase into fields numbered from 1; setting the phrase or separator recounts them and
 * drops the stored separator places, which are searched again when a field is next read.
 */
#include "bible/clsSeparation.h"

#include "bible/RuntimeError.h"
#include "bible/TextUtil.h"

void clsSeparation::SetSeparator(const QString& separator)
{
    // An empty separator would match without moving the scan in Places() forward, so the old one
    // stays.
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
    m_placesKnown = false;
    m_places.clear();
}

const QList<qsizetype>& clsSeparation::Places() const
{
    if (!m_placesKnown) {
        const QString framed = m_separator + m_phrase + m_separator;
        qsizetype from = 0;
        for (;;) {
            const qsizetype found = framed.indexOf(m_separator, from, Qt::CaseSensitive);
            if (found < 0)
                break;
            m_places.append(found);
            from = found + m_separator.size();
        }
        m_placesKnown = true;
    }
    return m_places;
}

QString clsSeparation::Item(int n) const
{
    // Tested before the range, so an empty phrase gives empty text for any n.
    if (m_phrase.isEmpty())
        return QString();
    if (n > m_maxItems || n < 1)
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange);
    // The n-th field lies between the n-th and the (n + 1)-th separator of
    // the framed phrase; the frame's first separator puts it at the same
    // place in the phrase itself.
    const QList<qsizetype>& places = Places();
    // The count comes from a separate search, so the closing place is checked too.
    if (n >= places.size())
        return QString();
    // "a,b" framed is ",a,b," with places 0, 2, 4; item 2 is mid(2, 1), "b".
    const qsizetype a = places.at(n - 1);
    const qsizetype b = places.at(n);
    return m_phrase.mid(a, b - a - m_separator.size());
}

QStringList clsSeparation::Items() const
{
    QStringList items;
    items.reserve(m_maxItems);
    for (int n = 1; n <= m_maxItems; ++n)
        items.append(Item(n));
    return items;
}
