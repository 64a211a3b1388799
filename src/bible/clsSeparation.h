#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Field splitter: the fields of `Phrase` between occurrences of `Separator`.
// Fields are not trimmed; empty fields count.
class clsSeparation {
public:
    clsSeparation() = default;

    const QString& Separator() const { return m_separator; }
    // An empty separator is refused (the previous one stays).
    void SetSeparator(const QString& separator);
    const QString& Phrase() const { return m_phrase; }
    void SetPhrase(const QString& phrase);

    // Occurrences of the separator in the phrase + 1.
    int MaxItems() const { return m_maxItems; }

    // The n-th field (1-based); "" for any n when the phrase is "". Throws
    // RuntimeError 9 (subscript out of range) when n > MaxItems() or n < 1.
    QString Item(int n) const;
    // Item(1) .. Item(MaxItems()) at once.
    QStringList Items() const;

private:
    void Recount();
    // The places of the separator in Separator + Phrase + Separator (found
    // from left to right without overlap, exact comparison), worked out once
    // per phrase, so that asking for every item in turn stays linear.
    const QList<qsizetype>& Places() const;

    QString m_separator = QStringLiteral(" ");
    QString m_phrase;
    int m_maxItems = 1;
    mutable QList<qsizetype> m_places;
    mutable bool m_placesKnown = false;
};
