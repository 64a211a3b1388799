/*
 * Records the calls made on a passage host in public lists and plays back just enough of their
 * effect, the title and the passage text, for a test to compare.
 */
#include "RecordingPassageHost.h"

#include <QWidget>

RecordingPassageHost::RecordingPassageHost() = default;

// The owner goes last, taking with it any window still owned by it.
RecordingPassageHost::~RecordingPassageHost() = default;

QWidget* RecordingPassageHost::OwnerWidget()
{
    // The owner is made at the first request, so a test that never asks for it creates no widget.
    if (!m_owner) {
        m_owner = std::make_unique<QWidget>();
        m_owner->setGeometry(100, 100, 800, 600);
    }
    return m_owner.get();
}

void RecordingPassageHost::ShowReference(const QString& reference)
{
    ReferencesShown.append(reference);
}

bool RecordingPassageHost::ShowTitledText(const QString& title, const QString& text)
{
    // Recorded before the refusal is checked, so a refused text is still listed while Title and
    // Passage keep their old values.
    TitledTexts.append(TitledText{title, text});
    if (StayWithNotes)
        return false;
    Title = title;
    Passage = text;
    return true;
}

bool RecordingPassageHost::ShowTitledPassage(const QString& title, const QString& passage,
                                             const QStringList& references)
{
    TitledPassages.append(TitledText{title, passage});
    PassageReferences.append(references);
    // Goes through ShowTitledText, so the call lands in both lists and StayWithNotes refuses it
    // too.
    return ShowTitledText(title, passage);
}

void RecordingPassageHost::AppendPassage(const QString& text)
{
    Appended.append(text);
    Passage += text;
}

void RecordingPassageHost::QuickSearch(const QString& word)
{
    QuickSearches.append(word);
}

void RecordingPassageHost::BookmarksChanged()
{
    ++BookmarksChangedCount;
}
