/*
 * Parses parable or miracle lists, from a path or from bytes, through the one private FromRead,
 * and derives display names and references from them. The gospel index 0 to 3 ties each item's
 * Places to GospelName.
 */
#include "library/GospelList.h"

GospelList GospelList::FromRead(const StudyListBytes& read)
{
    return ListOfRead<GospelList>(read, 1 + Gospels, [](GospelList& list, const QStringList& record) {
        GospelItem item;
        item.Name = record.at(0);
        // Field 0 holds the name, so gospel g sits one field further on: Luke, index 2, comes from
        // field 3.
        for (int g = 0; g < Gospels; ++g)
            item.Places[g] = record.at(g + 1);
        list.Items.append(item);
    });
}

GospelList GospelList::Read(const QString& path)
{
    return FromRead(ReadStudyListBytes(path));
}

GospelList GospelList::FromBytes(const QByteArray& bytes)
{
    return FromRead(StudyListBytes{std::nullopt, bytes});
}

QStringList GospelList::Names() const
{
    QStringList names;
    names.reserve(Items.size());
    for (const GospelItem& item : Items)
        names.append(item.Name);
    return names;
}

QString GospelList::GospelName(int gospel)
{
    static const char* const names[Gospels] = {"Matthew", "Mark", "Luke", "John"};
    return gospel >= 0 && gospel < Gospels ? QString::fromLatin1(names[gospel]) : QString();
}

QString GospelList::ReferenceOf(int gospel, const QString& place)
{
    if (place.isEmpty())
        return QString();
    return GospelName(gospel) + QLatin1Char(' ') + place;
}

QString GospelList::TitleLead(const QString& title)
{
    const qsizetype space = title.indexOf(QLatin1Char(' '));
    return space < 0 ? QString() : title.left(space + 1);
}
