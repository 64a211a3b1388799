#pragma once

#include "settings/gui/WindowContext.h"

#include "library/GospelList.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class clsBible;

class PassageHost;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class RichTextBox;

// The parables or the miracles of Jesus Christ: one class, one window per
// list. The items of the list's file (parables.dat or miracles.dat) on the
// left; picking one shows its name in txtTitle and, on the tab of each gospel
// that tells it ("Matthew", "Mark", "Luke", "John"), that gospel's passage,
// fetched through the reference engine (Program::RefBible), so the main
// window's passage and place never change. A gospel that does not tell the
// item has its tab disabled; the first enabled tab comes to the front.
//
// A window of its own, owned by the main window and shown without blocking;
// placed over the middle of the main window unless a remembered position is
// restored. The file is read once, at the first display(); a missing or
// unreadable file is reported once and leaves the window empty with its
// design captions. Closing it writes its position to window.ini (section
// "parables", shared by both lists) and deletes it.
class frmParables : public QWidget {
    Q_OBJECT
public:
    // The two lists the main window opens, each found again by its tag.
    enum class Kind { Parables, Miracles };

    // Builds the window (design captions, nothing read); display() loads and
    // shows it.
    frmParables(const WindowContext& context, PassageHost& host, clsBible& bible, QString programFolder);
    ~frmParables() override;

    // References > "Parables of &Jesus Christ" / "&Miracles of Jesus Christ",
    // with the kind's single window in `slot`: when it is open, does nothing
    // and returns it (not even brought forward); otherwise makes one over
    // `host`, display()s it on "parables.dat" or "miracles.dat" of
    // `programFolder` and tags it ("PARABLES", "MIRACLES"). The window
    // deletes itself when closed.
    static frmParables& Open(const WindowContext& context, PassageHost& host, clsBible& bible,
                             const QString& programFolder, QPointer<frmParables>& slot, Kind kind);
    // The open (not closing) window with this tag among `owner`'s windows
    // (every top-level window when `owner` is null); null when there is none.
    static frmParables* FindByTag(const QWidget* owner, const QString& tag);

    // Stores the data file's name (a name in the program folder, such as
    // "parables.dat"), runs Form_Load on the first call, and shows the window
    // without blocking.
    void display(const QString& fileName);

    // The tag the main window finds the window by ("" until set).
    const QString& Tag() const { return m_tag; }
    void SetTag(const QString& tag) { m_tag = tag; }
    // True once the window's close came (it goes away with the event loop).
    bool Closing() const { return m_closing; }

    // ---- handlers -------------------------------------------------------------
    void Form_Load();
    // Run when the window closes: position to window.ini.
    void Form_Unload();
    void lstParables_Click();
    void SSTab1_Click();

    // ---- state ------------------------------------------------------------------
    const QString& FileName() const { return m_fileName; }
    // The items as read at load (empty before it and when the file could not
    // be read).
    const GospelList& Items() const { return m_items; }

    // ---- controls -------------------------------------------------------------
    QLabel* Label1 = nullptr;
    QListWidget* lstParables = nullptr;
    QLineEdit* txtTitle = nullptr;
    QTabWidget* SSTab1 = nullptr;
    std::array<RichTextBox*, GospelList::Gospels> rtfGospel{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    // Shows gospel g's passage of item i on its tab, and enables the tab when
    // the gospel tells the item.
    void ShowGospelPassage(int g, int i);

    WindowContext m_context;
    PassageHost& m_host;
    clsBible& m_bible;
    QString m_programFolder;
    QString m_fileName;
    QString m_tag;
    GospelList m_items;
    bool m_loaded = false;
    bool m_closing = false;
};
