/*
 * Records what an opened translation offers, and keeps the catalog's list, open folder and
 * autoload switch. Rescan, Open and SetAutoLoad store their new state before they call Notify, so
 * a listener that asks the catalog sees the new values. The listeners sit in a shared table, where
 * a handle holds a weak reference and a key and erases its entry when it goes. SetOpener has to
 * come before Open, because without an opener Open still records and notifies but points nothing
 * at the folder.
 */
#include "settings/TranslationCatalog.h"

#include "bible/clsBible.h"
#include "platform/CaseInsensitivePath.h"
#include "settings/WindowIni.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

OpenTranslation OpenTranslation::Of(const clsBible& engine, const QString& folder, int maxSearchResults)
{
    OpenTranslation open;
    open.Folder = folder;
    open.Path = engine.VersionPath();
    open.TestamentFolders[0] = JoinPath(open.Path, QStringLiteral("OldTest\\"));
    open.TestamentFolders[1] = JoinPath(open.Path, QStringLiteral("NewTest\\"));
    open.OldTestamentCount = engine.OldTestamentCount();
    open.NewTestamentCount = engine.NewTestamentCount();
    open.BooksCount = engine.BooksCount();
    open.DictionaryPath = JoinPath(open.Path, QStringLiteral("Dictionary.dat"));
    // There, and its first bytes read: offered. There but not readable: a
    // problem to say. Not there (or a folder): no dictionary.
    const QString resolved = CaseInsensitivePath(open.DictionaryPath);
    if (!resolved.isEmpty() && QFileInfo(resolved).isFile()) {
        QFile file(resolved);
        char first[64];
        // Only a read result of -1 counts as unreadable. An empty file gives 0 and is offered as a
        // dictionary.
        if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && file.read(first, sizeof first) >= 0)
            open.HasDictionary = true;
        else
            open.DictionaryProblem = FileProblem::Unreadable(open.DictionaryPath, file.errorString());
    }
    open.MaxSearchResults = maxSearchResults;
    return open;
}

struct TranslationCatalog::Listeners {
    // Goes up with each subscription and never back, so a key left in an old handle cannot erase a
    // newer listener.
    int Next = 0;
    std::map<int, std::function<void()>> Each;
};

struct TranslationCatalog::Subscription::Link {
    std::weak_ptr<Listeners> Owner;
    int Key = 0;
};

// These members are defined here, after Link, because unique_ptr needs the complete type to delete
// it.
TranslationCatalog::Subscription::Subscription() = default;
TranslationCatalog::Subscription::Subscription(Subscription&&) noexcept = default;

TranslationCatalog::Subscription& TranslationCatalog::Subscription::operator=(Subscription&& other) noexcept
{
    // On a self-move the local below would take the link and erase the listener that should stay.
    if (this != &other) {
        Subscription dropped(std::move(*this)); // the old listener goes
        m_link = std::move(other.m_link);
    }
    return *this;
}

TranslationCatalog::Subscription::~Subscription()
{
    // A handle made by default or moved from has no link, and so nothing to erase.
    if (!m_link)
        return;
    if (const std::shared_ptr<Listeners> owner = m_link->Owner.lock())
        owner->Each.erase(m_link->Key);
}

TranslationCatalog::TranslationCatalog(QString programFolder, clsIni& ini)
    : m_folder(std::move(programFolder)), m_ini(ini), m_listeners(std::make_shared<Listeners>())
{}

TranslationCatalog::~TranslationCatalog() = default;

qsizetype TranslationCatalog::IndexOf(const QString& folder) const
{
    for (qsizetype i = 0; i < m_translations.size(); ++i) {
        if (m_translations.at(i).Folder == folder)
            return i;
    }
    return -1;
}

void TranslationCatalog::Rescan()
{
    m_translations = ListTranslations(m_folder);
    Notify();
}

void TranslationCatalog::Open(const QString& folder, bool record)
{
    if (record) {
        // (clsIni tells the user when window.ini cannot be written; the
        // translation opens all the same.)
        WindowIni::Write(m_ini, WindowIni::Version, folder);
        WindowIni::Write(m_ini, WindowIni::AutoLoad, m_autoLoad);
    }
    // Set before the opener runs, so an opener that asks OpenFolder gets the new folder.
    m_open = folder;
    if (m_opener)
        m_opener(folder);
    Notify();
}

void TranslationCatalog::SetAutoLoad(bool on)
{
    // Setting the same value again notifies nobody, so a listener that sets the switch to what it
    // already shows starts no loop.
    if (m_autoLoad == on)
        return;
    m_autoLoad = on;
    Notify();
}

void TranslationCatalog::ReadAutoLoad()
{
    SetAutoLoad(WindowIni::Read(m_ini, WindowIni::AutoLoad));
}

QString TranslationCatalog::SavedFolder() const
{
    return WindowIni::Read(m_ini, WindowIni::Version);
}

TranslationCatalog::Subscription TranslationCatalog::OnChanged(std::function<void()> listener)
{
    Subscription handle;
    handle.m_link = std::make_unique<Subscription::Link>();
    handle.m_link->Owner = m_listeners;
    handle.m_link->Key = m_listeners->Next++;
    m_listeners->Each.emplace(handle.m_link->Key, std::move(listener));
    return handle;
}

void TranslationCatalog::Notify()
{
    // A listener may drop its own handle (or another's) while it runs: the
    // keys are taken first, and each is looked up again before it runs.
    std::vector<int> keys;
    keys.reserve(m_listeners->Each.size());
    for (const auto& entry : m_listeners->Each)
        keys.push_back(entry.first);
    // This copy keeps the table alive to the end of the loop, even if a listener destroys the
    // catalog. A listener added meanwhile is not among the keys and first hears the next change.
    const std::shared_ptr<Listeners> listeners = m_listeners;
    for (const int key : keys) {
        const auto found = listeners->Each.find(key);
        if (found == listeners->Each.end())
            continue;
        const std::function<void()> listener = found->second; // (it may erase itself)
        listener();
    }
}
