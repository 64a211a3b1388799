#pragma once

#include "app/PassageHost.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// A stand-in for the main window's face: records every call, keeps the title
// and passage box as those calls would leave them, and serves the bookmarks
// a test puts in Names and References.
class RecordingPassageHost : public PassageHost {
public:
    RecordingPassageHost();
    ~RecordingPassageHost() override;

    QWidget* OwnerWidget() override;
    void ShowReference(const QString& reference) override;
    bool ShowTitledText(const QString& title, const QString& text) override;
    // Recorded in TitledTexts as well, and in TitledPassages.
    // Its references in PassageReferences.
    bool ShowTitledPassage(const QString& title, const QString& passage, const QStringList& references = {}) override;
    void AppendPassage(const QString& text) override;
    void QuickSearch(const QString& word) override;
    void BookmarksChanged() override;
    const QStringList& BookmarkNames() const override { return Names; }
    const QStringList& BookmarkReferences() const override { return References; }

    // ---- what the test sets -------------------------------------------------
    QStringList Names;
    QStringList References;
    // ShowTitledText answers false (the user stays with unsaved notes) and
    // changes nothing.
    bool StayWithNotes = false;

    // ---- what was asked -------------------------------------------------------
    struct TitledText {
        QString Title;
        QString Text;
        bool operator==(const TitledText&) const = default;
    };
    QStringList ReferencesShown;
    QList<TitledText> TitledTexts;        // every ShowTitledText, also refused ones
    QList<TitledText> TitledPassages;     // every ShowTitledPassage, also refused ones
    QList<QStringList> PassageReferences; // the references of each of them
    QStringList Appended;
    QStringList QuickSearches;
    int BookmarksChangedCount = 0;
    // The title and the passage box as the accepted calls left them.
    QString Title;
    QString Passage;

private:
    std::unique_ptr<QWidget> m_owner;
};
