#pragma once

#include "bible/FileProblem.h"

#include "bible/Translations.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class clsBible;
class clsIni;

// What the program knows of the translation that is open, made once when it
// opens: its folder, the folders of its two testaments, its book counts, the
// study files it has, and the search limit the searches use. The windows
// read it; nothing else holds these paths and counts.
struct OpenTranslation {
    QString Folder; // the folder's name under the program folder ("KJV"); "" when none is open
    QString Path;   // the folder, as the text engine was pointed at it
    // "OldTest\" and "NewTest\" under it, as the search scans them.
    std::array<QString, 2> TestamentFolders;
    quint8 OldTestamentCount = 0;
    quint8 NewTestamentCount = 0;
    quint8 BooksCount = 0;
    // The translation's own dictionary, and whether the file is there (and
    // opens). A file that is there but does not open is a problem the main
    // window says; a missing one is none (most translations have none).
    QString DictionaryPath;
    bool HasDictionary = false;
    std::optional<FileProblem> DictionaryProblem;
    // The most results a search lists (general.cfg).
    int MaxSearchResults = 0;

    // The record of the translation `engine` has open (its version path and
    // book table as loaded).
    static OpenTranslation Of(const clsBible& engine, const QString& folder, int maxSearchResults);
};

// The translations installed in the program folder, the one that is open,
// and the switch that opens the saved one at start-up. The chooser, Tools >
// Switch Translation, the options dialog and the import window draw it and
// change it through it; each hears of a change through OnChanged.
class TranslationCatalog {
public:
    TranslationCatalog(QString programFolder, clsIni& ini);
    ~TranslationCatalog();
    TranslationCatalog(const TranslationCatalog&) = delete;
    TranslationCatalog& operator=(const TranslationCatalog&) = delete;

    const QString& ProgramFolder() const { return m_folder; }

    // The installed translations, in the order of ListTranslations, as the
    // last Rescan found them.
    const QList<TranslationInfo>& Translations() const { return m_translations; }
    // The position of a folder in Translations() (compared as written); -1.
    qsizetype IndexOf(const QString& folder) const;
    // Lists the program folder again (after an import, say).
    void Rescan();

    // The translation open now ("" before the first one opens).
    const QString& OpenFolder() const { return m_open; }
    bool IsOpen() const { return !m_open.isEmpty(); }
    // Opens `folder`: with `record`, window.ini keeps it as the translation
    // to load ("version") and the autoload switch as it stands; then the
    // opener runs (it points the engines at the folder) and the listeners
    // hear of it. Without `record` (a translation named on the command
    // line), window.ini stays as it is.
    void Open(const QString& folder, bool record);
    using Opener = std::function<void(const QString& folder)>;
    void SetOpener(Opener opener) { m_opener = std::move(opener); }

    // The autoload switch: read from window.ini by ReadAutoLoad (on when its
    // value is positive); changed by the chooser's box and the options
    // dialog, and written when a translation opens with `record`.
    bool AutoLoad() const { return m_autoLoad; }
    void SetAutoLoad(bool on);
    void ReadAutoLoad();
    // The translation window.ini names for automatic loading.
    QString SavedFolder() const;

    // A listener runs after every change (a rescan, an opening, the
    // autoload switch); it stays until the returned handle goes.
    class Subscription {
    public:
        Subscription();
        Subscription(Subscription&&) noexcept;
        Subscription& operator=(Subscription&&) noexcept;
        ~Subscription();

    private:
        friend class TranslationCatalog;
        struct Link;
        std::unique_ptr<Link> m_link;
    };
    [[nodiscard]] Subscription OnChanged(std::function<void()> listener);

private:
    void Notify();

    QString m_folder;
    clsIni& m_ini;
    QList<TranslationInfo> m_translations;
    QString m_open;
    bool m_autoLoad = false;
    Opener m_opener;
    // Shared with the handles, so a handle that outlives the catalog is safe.
    struct Listeners;
    std::shared_ptr<Listeners> m_listeners;
};
