#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class SearchHits;

// What other windows (the search window, the bookmark windows, the study
// windows) may ask of the main window, and nothing more: they take this, not
// the main window itself, so their tests can hand them a recording stand-in.
// The main window implements it; Program hands it out.
class PassageHost {
public:
    virtual ~PassageHost() = default;

    // The window the others belong to (their owner, and what a window with no
    // remembered position is placed over).
    virtual QWidget* OwnerWidget() = 0;

    // Shows a reference as the reference box would: the box takes the text
    // and Get runs, the engine's errors reported as Get reports them.
    virtual void ShowReference(const QString& reference) = 0;

    // Puts plain text in the passage box, in the passage style, under
    // `title`, after bringing the passage tab to the front. False, and
    // nothing changed, when the user stays with unsaved notes: the caller
    // then shows nothing.
    virtual bool ShowTitledText(const QString& title, const QString& text) = 0;

    // The same for passage text from the engine (Passagebystandard): shown
    // as the main window shows its own passages, words in "[" "]" in
    // italics, in the passage style. `references` are what the text was
    // read from, each as Passagebystandard took it, in order (a topic's
    // pieces); empty: the engine's current passage.
    virtual bool ShowTitledPassage(const QString& title, const QString& passage,
                                   const QStringList& references = {}) = 0;

    // Adds passage text from the engine at the end of the passage box (a
    // text shown piece by piece after ShowTitledText), shown as passages
    // are: words in "[" "]" in italics.
    virtual void AppendPassage(const QString& text) = 0;

    // Marks, in the result lines the passage box shows now, the words a
    // search looked for (see SearchHits), without changing the text; the
    // marks go when the box shows something else.
    virtual void MarkSearchHits(const SearchHits& hits) { (void)hits; }

    // Runs the quick search for a word, as if typed in its box.
    virtual void QuickSearch(const QString& word) = 0;

    // bookmarks.dat was changed: the Bookmarks menu and list are read again.
    virtual void BookmarksChanged() = 0;

    // The bookmarks as last read (all of them, also those beyond the menu's
    // limit): names and references, in file order, one per bookmark.
    virtual const QStringList& BookmarkNames() const = 0;
    virtual const QStringList& BookmarkReferences() const = 0;

protected:
    PassageHost() = default;
    PassageHost(const PassageHost&) = default;
    PassageHost& operator=(const PassageHost&) = default;
};
